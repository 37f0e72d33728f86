/*
 * Handles the tax regime questions (domicile, non-taxable, exonerated, tax benefits, stability
 * agreements) and their legal-basis and benefit lists, wired to the form's model by install. Each
 * click handler stores its answer text ("1" or "0") in sCasilla and switches labels, frames,
 * lists, tabs and boxes. Handlers often run other questions' handlers with "No" through withdraw,
 * select or applyAnswer, so one answer cascades through several topics. Shared state is the form's
 * sCasilla, control registry and box store. bCargando keeps box 113 untouched while the form
 * loads, and most handlers end with recalculateTax once every answer is set.
 */
#include "frm_qzn_regime.h"

#include "frm_qzn_mining_lists.h"
#include "return_control_names.h"
#include "vb_text.h"

#include <utility>

namespace kvr {

namespace {

// The regime questions whose answer text the rate of box 113 reads.
struct AnswerBox {
    QLatin1StringView question;
    int box;
};
// Only these four questions have an answer box. OptBeneficiosTrib and the others are absent, so
// deselecting them clears no stored text.
const AnswerBox kAnswerBoxes[] = {
    {ctl::OptDomiciliado, 807},
    {ctl::OptInafectacion, 217},
    {ctl::OptTipoCont, 803},
    {ctl::OptConvEstab, 804},
};

// Linear search over kAnswerBoxes. For example, OptConvEstab gives 804, while OptBeneficiosTrib
// gives 0, which deselect takes to mean "no stored answer".
int answerBoxOf(QLatin1StringView question) {
    for (const AnswerBox& a : kAnswerBoxes) {
        if (a.question == question) {
            return a.box;
        }
    }
    return 0;
}

// Stored answer texts, compared against storedAnswer(803) and (804) further down.
const QString kYes = QStringLiteral("1");
const QString kNo = QStringLiteral("0");

} // namespace

// Each lambda captures the form by reference, so the model must outlive its registry's handlers.
// Each call builds a short-lived FrmQZNRegime over that form.
void FrmQZNRegime::install(FrmQZNModel& form) {
    ControlRegistry& c = form.controls();
    c.option(ctl::OptDomiciliado).onClick = [&form](int index) {
        FrmQZNRegime(form).OptDomiciliado_Click(index);
    };
    c.option(ctl::OptInafectacion).onClick = [&form](int index) {
        FrmQZNRegime(form).OptInafectacion_Click(index);
    };
    c.option(ctl::OptTipoCont).onClick = [&form](int index) {
        FrmQZNRegime(form).OptTipoCont_Click(index);
    };
    c.option(ctl::OptBeneficiosTrib).onClick = [&form](int index) {
        FrmQZNRegime(form).OptBeneficiosTrib_Click(index);
    };
    c.option(ctl::OptConvEstab).onClick = [&form](int index) {
        FrmQZNRegime(form).OptConvEstab_Click(index);
    };
    // The lists are chosen from, not typed into: their selection runs the
    // click handlers; the change handlers stay callable for a typed text.
    c.combo(ctl::cboBaseLegalInafecta).onClick = [&form] {
        FrmQZNRegime(form).cboBaseLegalInafecta_Click();
    };
    c.combo(ctl::cboBaseLegalExonera).onClick = [&form] {
        FrmQZNRegime(form).cboBaseLegalExonera_Click();
    };
    c.combo(ctl::cboBeneficiosTrib).onClick = [&form] {
        FrmQZNRegime(form).cboBeneficiosTrib_Click();
    };
}

// --- Domicile ----------------------------------------------------------------

void FrmQZNRegime::OptDomiciliado_Click(int Index) {
    FrmQZNModel& f = form();
    // Index 1 ("Si") reopens the domiciled topics. An Index other than 0 or 1 changes nothing but
    // still recalculates box 113.
    if (Index == 1) {
        f.sCasilla[807] = kYes;
        for (QLatin1StringView frame : {ctl::Frame12, ctl::Frame14, ctl::Frame15}) {
            enableFrame(frame, true);
        }
        enableLabels({4, 6, 7, 47, 48, 49, 50}, true);
        for (QLatin1StringView q :
             {ctl::OptTipoCont, ctl::OptConvEstab, ctl::OptBeneficiosTrib, ctl::OptInafectacion}) {
            unlockPair(q);
        }
        // SSTab2 tab 3 opens only if all three listed questions show "No". OptConvEstab is not
        // part of this check.
        openAmazonTabWhen({ctl::OptInafectacion, ctl::OptTipoCont, ctl::OptBeneficiosTrib});
        // The reorganisation topic is open again with the answer it shows.
        enableFrame(ctl::Frame40, true);
        unlockPair(ctl::OptReorganizacion);
        const OptionPair& reorganisation = pair(ctl::OptReorganizacion);
        // Re-running the answer the reorganisation question shows restores what it governs. With
        // neither option selected, no handler runs.
        if (reorganisation.isSelected(0)) {
            applyAnswer(ctl::OptReorganizacion, 0);
        } else if (reorganisation.isSelected(1)) {
            applyAnswer(ctl::OptReorganizacion, 1);
        }
    } else if (Index == 0) {
        f.sCasilla[807] = kNo;
        // The non-taxable "No" branch runs first and unlocks TipoCont, ConvEstab and
        // BeneficiosTrib. The lines below then lock them again, so this order decides the final
        // state.
        OptInafectacion_Click(0);
        f.controls().tabs(ctl::SSTab2).enabled[3] = false;
        for (QLatin1StringView frame : {ctl::Frame12, ctl::Frame14, ctl::Frame15}) {
            enableFrame(frame, false);
        }
        for (QLatin1StringView q : {ctl::OptTipoCont, ctl::OptConvEstab, ctl::OptBeneficiosTrib}) {
            // select runs each question's own "No" handler if it was not already selected, closing
            // its topics. The later deselect leaves them unanswered and clears stored texts 803
            // and 804.
            select(q, 0);
        }
        for (QLatin1StringView q : {ctl::OptTipoCont, ctl::OptConvEstab, ctl::OptBeneficiosTrib}) {
            lockPair(q);
        }
        deselect(ctl::OptContMonExt);
        enableLabels({4, 6, 7, 47, 48, 49, 50}, false);
        for (QLatin1StringView q : {ctl::OptTipoCont, ctl::OptConvEstab, ctl::OptBeneficiosTrib}) {
            deselect(q);
        }
        // While loading, box 113 keeps the text it was loaded with.
        if (!f.bCargando) {
            f.boxes().setText(113, QString());
        }
        enableFrame(ctl::Frame40, false);
        // The reorganisation handler runs with "No" before its options are locked and cleared.
        applyAnswer(ctl::OptReorganizacion, 0);
        lockPair(ctl::OptReorganizacion);
        deselect(ctl::OptReorganizacion);
        // The non-taxable answer stays as it is, locked.
        lockPair(ctl::OptInafectacion);
        withdrawTab(ctl::SSTab2, 3);
    }
    recalculateTax();
}

// --- Non-taxable -------------------------------------------------------------

void FrmQZNRegime::OptInafectacion_Click(int Index) {
    FrmQZNModel& f = form();
    ControlRegistry& c = f.controls();
    BoxStore& boxes = f.boxes();
    // Read once, before any change, so the rentals page (SSTab4 tab 6) follows that question in
    // both branches.
    const bool rentals = pair(ctl::OptAlquileres).isSelected(1);
    if (Index == 1) {
        enableLabel(33, true);
        openCombo(ctl::cboBaseLegalInafecta);
        boxes.close(144, true);
        f.sCasilla[217] = kYes;

        // The handler runs with "No" and the option is then selected. select does nothing further
        // when "No" was already shown.
        applyAnswer(ctl::OptReorganizacion, 0);
        select(ctl::OptReorganizacion, 0);
        applyAnswer(ctl::OptItan, 0);
        TabState& identification = c.tabs(ctl::SSTab2);
        identification.visible[4] = false;
        identification.visible[3] = false;

        // OptTipoCont_Click(0) runs first, then deselect clears 803, the pair locks and Frame12 is
        // disabled.
        withdraw(ctl::OptTipoCont, &FrmQZNRegime::OptTipoCont_Click, ctl::Frame12);

        // OptDonaciones has no handler here, so the handler installed on its control (if any) runs
        // with "No". No frame is passed and label 39 is disabled.
        withdraw(ctl::OptDonaciones, nullptr, nullptr, 39);

        withdraw(ctl::OptConvEstab, &FrmQZNRegime::OptConvEstab_Click, ctl::Frame14);

        withdraw(ctl::OptBeneficiosTrib, &FrmQZNRegime::OptBeneficiosTrib_Click, ctl::Frame15);

        applyAnswer(ctl::OptITF, 0);
        select(ctl::OptITF, 0);
        lockPair(ctl::OptITF);

        // No income tax: its tabs and the debt go.
        TabState& main = c.tabs(ctl::SSTab1);
        main.visible[2] = false;
        main.visible[3] = false;
        // Debt boxes are emptied even while loading, unlike box 113.
        for (const int n : {137, 138, 139, 505, 146, 180}) {
            boxes.setText(n, QString());
        }
        main.visible[4] = false;

        showComplementaryPages(false, rentals);
        lockPair(ctl::OptIngAnual);
        deselect(ctl::OptIngAnual);
        boxes.close(215, true);
        withdrawTab(ctl::SSTab2, 3);
    } else if (Index == 0) {
        f.sCasilla[217] = kNo;
        enableLabel(33, false);
        closeCombo(ctl::cboBaseLegalInafecta);
        enableLabel(34, false);
        boxes.close(222, true);
        // Empties box 113 only under an agreement (stored 804 "1" or its option "Si") and only
        // when not loading.
        clear113ForAgreement();
        openAmazonTabWhen({ctl::OptTipoCont, ctl::OptConvEstab, ctl::OptBeneficiosTrib});
        boxes.open(144);

        unlockPair(ctl::OptTipoCont);
        enableFrame(ctl::Frame12, true);
        unlockPair(ctl::OptDonaciones);
        enableLabel(39, true);
        unlockPair(ctl::OptConvEstab);
        deselect(ctl::OptConvEstab);
        enableFrame(ctl::Frame14, true);
        unlockPair(ctl::OptBeneficiosTrib);
        enableFrame(ctl::Frame15, true);

        // Tab 4 is shown again, while tab 3 reopens only through openAmazonTabWhen above.
        c.tabs(ctl::SSTab2).visible[4] = true;
        unlockPair(ctl::OptITF);
        TabState& main = c.tabs(ctl::SSTab1);
        for (const int tab : {2, 3, 4}) {
            main.visible[tab] = true;
        }
        showComplementaryPages(true, rentals);
        unlockPair(ctl::OptIngAnual);
    }
    recalculateTax();
    // Runs after the recalculation, so the change mark follows the final state of this answer.
    f.markChanged();
}

// --- Total exoneration -------------------------------------------------------

void FrmQZNRegime::OptTipoCont_Click(int Index) {
    FrmQZNModel& f = form();
    ControlRegistry& c = f.controls();
    if (Index == 1) {
        f.sCasilla[803] = kYes;
        enableLabel(28, true);
        openCombo(ctl::cboBaseLegalExonera);
        // Tab 3 is disabled here and hidden as well by withdrawTab below.
        c.tabs(ctl::SSTab2).enabled[3] = false;

        // Selecting "No" first runs the non-taxable "No" handler if needed. The question is then
        // left unanswered, with 217 cleared, and locked.
        select(ctl::OptInafectacion, 0);
        deselect(ctl::OptInafectacion);
        lockPair(ctl::OptInafectacion);

        withdraw(ctl::OptDonaciones, nullptr, nullptr, 39);

        withdraw(ctl::OptConvEstab, &FrmQZNRegime::OptConvEstab_Click, ctl::Frame14);

        withdraw(ctl::OptBeneficiosTrib, &FrmQZNRegime::OptBeneficiosTrib_Click, ctl::Frame15);

        withdrawTab(ctl::SSTab2, 3);
        c.frame(ctl::FrameArrastre2005).visible = false;
    } else if (Index == 0) {
        f.sCasilla[803] = kNo;
        enableLabel(28, false);
        closeCombo(ctl::cboBaseLegalExonera);
        // Label 15 belongs to the exonerated list's "Otros" box and closes with that list.
        enableLabel(15, false);
        clear113ForAgreement();
        openAmazonTabWhen({ctl::OptInafectacion, ctl::OptConvEstab, ctl::OptBeneficiosTrib});

        unlockPair(ctl::OptInafectacion);
        unlockPair(ctl::OptDonaciones);
        enableLabel(39, true);
        unlockPair(ctl::OptConvEstab);
        deselect(ctl::OptConvEstab);
        enableFrame(ctl::Frame14, true);
        unlockPair(ctl::OptBeneficiosTrib);
        enableFrame(ctl::Frame15, true);
    }
    recalculateTax();
    f.markChanged();
}

// --- Tax benefits ------------------------------------------------------------

void FrmQZNRegime::OptBeneficiosTrib_Click(int Index) {
    FrmQZNModel& f = form();
    if (Index == 1) {
        enableLabel(9, true);
        openCombo(ctl::cboBeneficiosTrib);
        f.markChanged();
        // The list's code decides tab 3 directly, with no domicile check: code "1" withdraws it
        // and any other code, "" included, opens it.
        if (chosenCode(ctl::cboBeneficiosTrib) == u"1") {
            withdrawTab(ctl::SSTab2, 3);
        } else {
            openTab(ctl::SSTab2, 3);
        }
    } else if (Index == 0) {
        enableLabel(9, false);
        f.markChanged();
        closeCombo(ctl::cboBeneficiosTrib);
        // Box 201 closes with the list, so an "Otros" benefit typed earlier does not stay open.
        f.boxes().close(201, true);
        openAmazonTabWhen({ctl::OptInafectacion, ctl::OptTipoCont, ctl::OptConvEstab});
    }
    recalculateTax();
}

// --- Stability agreements ----------------------------------------------------

void FrmQZNRegime::OptConvEstab_Click(int Index) {
    FrmQZNModel& f = form();
    ControlRegistry& c = f.controls();
    BoxStore& boxes = f.boxes();
    if (Index == 1) {
        f.sCasilla[804] = kYes;
        boxes.open(224);
        enableLabels({46, 30, 31}, true);
        enableFrame(ctl::Frame16, true);
        enableFrame(ctl::Frame32, true);
        unlockPair(ctl::OptContMonExt);
        c.tabs(ctl::SSTab2).enabled[3] = false;
        // Runs after sCasilla[804] has become "1".
        f.Calcular505_138y139();
        // Box 113 is emptied only when the return is not exonerated, that is, neither stored 803
        // "1" nor the TipoCont option "Si".
        if (f.storedAnswer(803) != kYes && !pair(ctl::OptTipoCont).isSelected(1)) {
            clear113ForAgreement();
        }
        // Hydrocarbons and mining are answered again under the agreement.
        unlockPair(ctl::OptHidrocarburos);
        deselect(ctl::OptHidrocarburos);
        TabState& statements = c.tabs(ctl::SSTab3);
        statements.enabled[5] = false;
        enableLabel(44, false);
        lockPair(ctl::OptMineria);
        deselect(ctl::OptMineria);
        statements.enabled[4] = false;
        // Under an agreement SSTab2 tab 2 is opened and tab 3 taken away. The "No" branch swaps
        // them.
        openTab(ctl::SSTab2, 2);
        withdrawTab(ctl::SSTab2, 3);

        // Benefits are reset: the "No" handler closes the list and box 201, then the question is
        // cleared and locked.
        OptBeneficiosTrib_Click(0);
        deselect(ctl::OptBeneficiosTrib);
        lockPair(ctl::OptBeneficiosTrib);
        f.markChanged();
    } else if (Index == 0) {
        f.sCasilla[804] = kNo;
        boxes.close(224, true);
        enableLabels({46, 30, 31}, false);
        enableFrame(ctl::Frame16, false);
        enableFrame(ctl::Frame32, false);
        for (QLatin1StringView q : {ctl::OptContMonExt, ctl::OptDecPagMonExt}) {
            lockPair(q);
            deselect(q);
        }
        openAmazonTabWhen({ctl::OptInafectacion, ctl::OptTipoCont, ctl::OptBeneficiosTrib});
        f.Calcular505_138y139();

        TabState& statements = c.tabs(ctl::SSTab3);
        // Both industries are answered "No" through their installed handlers before their pairs
        // lock, so what they govern closes first.
        applyAnswer(ctl::OptHidrocarburos, 0);
        enableLabel(41, false);
        lockPair(ctl::OptHidrocarburos);
        deselect(ctl::OptHidrocarburos);
        statements.enabled[5] = false;
        applyAnswer(ctl::OptMineria, 0);
        enableLabel(44, false);
        lockPair(ctl::OptMineria);
        deselect(ctl::OptMineria);
        statements.enabled[4] = false;
        withdrawTab(ctl::SSTab2, 2);
        openTab(ctl::SSTab2, 3);
        f.markChanged();

        enableLabel(6, true);
        // Benefits are reset to "No" and locked in either branch. Only a domiciled return unlocks
        // them again below.
        OptBeneficiosTrib_Click(0);
        deselect(ctl::OptBeneficiosTrib);
        lockPair(ctl::OptBeneficiosTrib);
        enableLabel(9, true);
        if (pair(ctl::OptDomiciliado).isSelected(1)) {
            // The benefit question is offered again with its list; the
            // "Otros - Especifique" box follows the benefit chosen in the
            // list, so an empty list leaves it closed and the rate of box
            // 113 never takes an unanswered benefit for "Otros".
            unlockPair(ctl::OptBeneficiosTrib);
            openCombo(ctl::cboBeneficiosTrib);
            const bool other = chosenCode(ctl::cboBeneficiosTrib) == u"9";
            enableLabel(36, other);
            if (other) {
                boxes.open(201);
            }
        }
    }
    // Either answer leaves both industries unanswered: their figures count
    // no rows any more.
    FrmQZNMiningLists(f).followAnswers();
    recalculateTax();
}

// --- Legal bases and benefits ------------------------------------------------

void FrmQZNRegime::cboBaseLegalInafecta_Click() {
    // "6" is this list's "Otros" code, with label 34 and box 222.
    otherChoiceBox(ctl::cboBaseLegalInafecta, u"6", 34, 222);
}

void FrmQZNRegime::cboBaseLegalExonera_Click() {
    // "4" is this list's "Otros" code, with label 15 and box 216.
    otherChoiceBox(ctl::cboBaseLegalExonera, u"4", 15, 216);
}

void FrmQZNRegime::otherChoiceBox(QLatin1StringView list, QStringView otherCode, int label,
                                  int box) {
    // Example: list text ending "6" gives label 34 enabled and box 222 opened. Any other code, ""
    // included, disables the label and closes the box.
    const bool other = chosenCode(list) == otherCode;
    enableLabel(label, other);
    if (other) {
        form().boxes().open(box);
    } else {
        form().boxes().close(box, true);
    }
}

void FrmQZNRegime::cboBaseLegalExonera_Change() {
    // Toggles only the label. Box 216 is left to the click handler.
    enableLabel(15, chosenCode(ctl::cboBaseLegalExonera) == u"4");
}

void FrmQZNRegime::cboBeneficiosTrib_Click() {
    const QString code = chosenCode(ctl::cboBeneficiosTrib);
    otherChoiceBox(ctl::cboBeneficiosTrib, u"9", 36, 201);
    // Codes "1" and "2" withdraw tab 3, and any other code may only open it. The change handler
    // differs: only "3" may open it, so for "9" a click can open the tab while a change withdraws
    // it.
    if (code == u"1" || code == u"2") {
        withdrawTab(ctl::SSTab2, 3);
    } else {
        openAmazonTabWhen({ctl::OptInafectacion, ctl::OptTipoCont, ctl::OptConvEstab});
    }
    // The benefit is stored (box 199): another one marks the return changed
    // by the form's rule over its stored entries; the same one chosen again
    // marks nothing.
    recalculateTax();
}

void FrmQZNRegime::cboBeneficiosTrib_Change() {
    const QString code = chosenCode(ctl::cboBeneficiosTrib);
    otherChoiceBox(ctl::cboBeneficiosTrib, u"9", 36, 201);
    if (code == u"3") {
        openAmazonTabWhen({ctl::OptInafectacion, ctl::OptTipoCont, ctl::OptConvEstab});
    } else {
        withdrawTab(ctl::SSTab2, 3);
    }
    recalculateTax();
}

// --- Steps the handlers share ------------------------------------------------

OptionPair& FrmQZNRegime::pair(QLatin1StringView name) {
    return form().controls().option(name);
}

void FrmQZNRegime::unlockPair(QLatin1StringView name) {
    OptionPair& p = pair(name);
    // assign keeps the size, so every option of the pair changes, whatever the count.
    p.enabled.assign(p.enabled.size(), true);
}

void FrmQZNRegime::lockPair(QLatin1StringView name) {
    OptionPair& p = pair(name);
    p.enabled.assign(p.enabled.size(), false);
}

void FrmQZNRegime::deselect(QLatin1StringView name) {
    pair(name).clear();
    // Only questions listed in kAnswerBoxes have a stored text to clear.
    if (const int box = answerBoxOf(name); box != 0) {
        form().sCasilla[box] = QString();
    }
}

void FrmQZNRegime::select(QLatin1StringView name, int index) {
    pair(name).select(index);
}

void FrmQZNRegime::showComplementaryPages(bool shown, bool rentals) {
    TabState& complementary = form().controls().tabs(ctl::SSTab4);
    // Tabs 0 and 5 are not touched here, and tab 6 follows the rentals answer alone.
    for (const int tab : {1, 2, 3, 4, 7, 8, 9}) {
        complementary.visible[tab] = shown;
    }
    complementary.visible[6] = rentals;
    enableFrame(ctl::Frame45, shown);
    BoxStore& boxes = form().boxes();
    for (const int n : {289, 290, 291}) {
        if (shown) {
            boxes.open(n);
        } else {
            boxes.close(n, true);
        }
    }
    enableFrame(ctl::Frame5, shown);
}

// A given member pointer is called on this object. Otherwise the control's installed handler runs
// through applyAnswer. A null frame and the default label of -1 are skipped.
void FrmQZNRegime::withdraw(QLatin1StringView name, void (FrmQZNRegime::*no)(int),
                            QLatin1StringView frame, int label) {
    if (no) {
        (this->*no)(0);
    } else {
        applyAnswer(name, 0);
    }
    deselect(name);
    lockPair(name);
    if (!frame.isNull()) {
        enableFrame(frame, false);
    }
    if (label >= 0) {
        enableLabel(label, false);
    }
}

void FrmQZNRegime::applyAnswer(QLatin1StringView name, int index) {
    const OptionPair& p = pair(name);
    // A question with no installed handler is simply not run.
    if (p.onClick) {
        // A copy: the handler may install handlers anew while it runs.
        const std::function<void(int)> handler = p.onClick;
        handler(index);
    }
}

void FrmQZNRegime::enableLabel(int index, bool enabled) {
    form().controls().field(ctl::Label1[index]).enabled = enabled;
}

void FrmQZNRegime::enableLabels(std::initializer_list<int> indexes, bool enabled) {
    for (const int index : indexes) {
        enableLabel(index, enabled);
    }
}

void FrmQZNRegime::enableFrame(QLatin1StringView name, bool enabled) {
    form().controls().frame(name).enabled = enabled;
}

void FrmQZNRegime::openCombo(QLatin1StringView name) {
    form().controls().combo(name).enabled = true;
}

void FrmQZNRegime::closeCombo(QLatin1StringView name) {
    ComboState& combo = form().controls().combo(name);
    combo.enabled = false;
    // The reset happens only when an item is selected, so an empty list is left as it is.
    if (combo.listIndex() != -1) {
        combo.setListIndex(-1);
    }
}

QString FrmQZNRegime::chosenCode(QLatin1StringView name) const {
    // The code is the last ten characters of the list text, trimmed. Example: "Otros          9"
    // gives "9", and empty text gives "".
    return vb::Trim(vb::Right(form().controls().combo(name).text(), 10));
}

void FrmQZNRegime::openTab(QLatin1StringView tabs, int tab) {
    TabState& t = form().controls().tabs(tabs);
    t.enabled[tab] = true;
    t.visible[tab] = true;
}

void FrmQZNRegime::withdrawTab(QLatin1StringView tabs, int tab) {
    TabState& t = form().controls().tabs(tabs);
    t.enabled[tab] = false;
    t.visible[tab] = false;
}

bool FrmQZNRegime::amazonCondition(std::initializer_list<QLatin1StringView> questions) {
    // Without a domiciled "Si" the tab never opens. An unanswered question fails the "No" check
    // just as a "Si" does.
    if (!pair(ctl::OptDomiciliado).isSelected(1)) {
        return false;
    }
    for (QLatin1StringView q : questions) {
        if (!pair(q).isSelected(0)) {
            return false;
        }
    }
    return true;
}

void FrmQZNRegime::openAmazonTabWhen(std::initializer_list<QLatin1StringView> questions) {
    if (amazonCondition(questions)) {
        openTab(ctl::SSTab2, 3);
    }
}

void FrmQZNRegime::clear113ForAgreement() {
    FrmQZNModel& f = form();
    // Either the stored text or the selected option counts, so an agreement restored from a saved
    // return is seen before its option is clicked.
    const bool agreement = f.storedAnswer(804) == kYes || pair(ctl::OptConvEstab).isSelected(1);
    if (agreement && !f.bCargando) {
        f.boxes().setText(113, QString());
    }
}

void FrmQZNRegime::recalculateTax() {
    // While a return is loading, Calcular113 is not called from here.
    if (!form().bCargando) {
        form().Calcular113();
    }
}

} // namespace kvr
