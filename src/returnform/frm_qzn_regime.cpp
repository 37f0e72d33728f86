#include "frm_qzn_regime.h"

#include "vb_text.h"

#include <cstring>
#include <utility>

namespace kvr {

namespace {

// The regime questions whose answer text the rate of box 113 reads.
struct AnswerBox {
    const char* question;
    int box;
};
const AnswerBox kAnswerBoxes[] = {
    {"OptDomiciliado", 807},
    {"OptInafectacion", 217},
    {"OptTipoCont", 803},
    {"OptConvEstab", 804},
};

int answerBoxOf(const char* question) {
    for (const AnswerBox& a : kAnswerBoxes) {
        if (std::strcmp(a.question, question) == 0) {
            return a.box;
        }
    }
    return 0;
}

const QString kYes = QStringLiteral("1");
const QString kNo = QStringLiteral("0");

} // namespace

void FrmQZNRegime::install(FrmQZNModel& form) {
    ControlRegistry& c = form.controls();
    c.option(QStringLiteral("OptDomiciliado")).onClick = [&form](int index) {
        FrmQZNRegime(form).OptDomiciliado_Click(index);
    };
    c.option(QStringLiteral("OptInafectacion")).onClick = [&form](int index) {
        FrmQZNRegime(form).OptInafectacion_Click(index);
    };
    c.option(QStringLiteral("OptTipoCont")).onClick = [&form](int index) {
        FrmQZNRegime(form).OptTipoCont_Click(index);
    };
    c.option(QStringLiteral("OptBeneficiosTrib")).onClick = [&form](int index) {
        FrmQZNRegime(form).OptBeneficiosTrib_Click(index);
    };
    c.option(QStringLiteral("OptConvEstab")).onClick = [&form](int index) {
        FrmQZNRegime(form).OptConvEstab_Click(index);
    };
    // The lists are chosen from, not typed into: their selection runs the
    // click handlers; the change handlers stay callable for a typed text.
    c.combo(QStringLiteral("cboBaseLegalInafecta")).onClick = [&form] {
        FrmQZNRegime(form).cboBaseLegalInafecta_Click();
    };
    c.combo(QStringLiteral("cboBaseLegalExonera")).onClick = [&form] {
        FrmQZNRegime(form).cboBaseLegalExonera_Click();
    };
    c.combo(QStringLiteral("cboBeneficiosTrib")).onClick = [&form] {
        FrmQZNRegime(form).cboBeneficiosTrib_Click();
    };
}

// --- Domicile ----------------------------------------------------------------

void FrmQZNRegime::OptDomiciliado_Click(int Index) {
    FrmQZNModel& f = form();
    if (Index == 1) {
        f.sCasilla[807] = kYes;
        for (const char* frame : {"Frame12", "Frame14", "Frame15"}) {
            enableFrame(frame, true);
        }
        enableLabels({4, 6, 7, 47, 48, 49, 50}, true);
        for (const char* q :
             {"OptTipoCont", "OptConvEstab", "OptBeneficiosTrib", "OptInafectacion"}) {
            unlockPair(q);
        }
        openAmazonTabWhen({"OptInafectacion", "OptTipoCont", "OptBeneficiosTrib"});
        // The reorganisation topic is open again with the answer it shows.
        enableFrame("Frame40", true);
        unlockPair("OptReorganizacion");
        const OptionPair& reorganisation = pair("OptReorganizacion");
        if (reorganisation.isSelected(0)) {
            applyAnswer("OptReorganizacion", 0);
        } else if (reorganisation.isSelected(1)) {
            applyAnswer("OptReorganizacion", 1);
        }
    } else if (Index == 0) {
        f.sCasilla[807] = kNo;
        OptInafectacion_Click(0);
        f.controls().tabs(QStringLiteral("SSTab2")).enabled[3] = false;
        for (const char* frame : {"Frame12", "Frame14", "Frame15"}) {
            enableFrame(frame, false);
        }
        for (const char* q : {"OptTipoCont", "OptConvEstab", "OptBeneficiosTrib"}) {
            select(q, 0);
        }
        for (const char* q : {"OptTipoCont", "OptConvEstab", "OptBeneficiosTrib"}) {
            lockPair(q);
        }
        deselect("OptContMonExt");
        enableLabels({4, 6, 7, 47, 48, 49, 50}, false);
        for (const char* q : {"OptTipoCont", "OptConvEstab", "OptBeneficiosTrib"}) {
            deselect(q);
        }
        if (!f.bCargando) {
            f.boxes().setText(113, QString());
        }
        enableFrame("Frame40", false);
        applyAnswer("OptReorganizacion", 0);
        lockPair("OptReorganizacion");
        deselect("OptReorganizacion");
        // The non-taxable answer stays as it is, locked.
        lockPair("OptInafectacion");
        withdrawTab("SSTab2", 3);
    }
    recalculateTax();
}

// --- Non-taxable -------------------------------------------------------------

void FrmQZNRegime::OptInafectacion_Click(int Index) {
    FrmQZNModel& f = form();
    ControlRegistry& c = f.controls();
    BoxStore& boxes = f.boxes();
    const bool rentals = pair("OptAlquileres").isSelected(1);
    if (Index == 1) {
        enableLabel(33, true);
        openCombo("cboBaseLegalInafecta");
        boxes.close(144, true);
        f.sCasilla[217] = kYes;

        applyAnswer("OptReorganizacion", 0);
        select("OptReorganizacion", 0);
        applyAnswer("OptItan", 0);
        TabState& identification = c.tabs(QStringLiteral("SSTab2"));
        identification.visible[4] = false;
        identification.visible[3] = false;

        withdraw("OptTipoCont", &FrmQZNRegime::OptTipoCont_Click, "Frame12");

        withdraw("OptDonaciones", nullptr, nullptr, 39);

        withdraw("OptConvEstab", &FrmQZNRegime::OptConvEstab_Click, "Frame14");

        withdraw("OptBeneficiosTrib", &FrmQZNRegime::OptBeneficiosTrib_Click, "Frame15");

        applyAnswer("OptITF", 0);
        select("OptITF", 0);
        lockPair("OptITF");

        // No income tax: its tabs and the debt go.
        TabState& main = c.tabs(QStringLiteral("SSTab1"));
        main.visible[2] = false;
        main.visible[3] = false;
        for (const int n : {137, 138, 139, 505, 146, 180}) {
            boxes.setText(n, QString());
        }
        main.visible[4] = false;

        showComplementaryPages(false, rentals);
        lockPair("OptIngAnual");
        deselect("OptIngAnual");
        boxes.close(215, true);
        withdrawTab("SSTab2", 3);
    } else if (Index == 0) {
        f.sCasilla[217] = kNo;
        enableLabel(33, false);
        closeCombo("cboBaseLegalInafecta");
        enableLabel(34, false);
        boxes.close(222, true);
        clear113ForAgreement();
        openAmazonTabWhen({"OptTipoCont", "OptConvEstab", "OptBeneficiosTrib"});
        boxes.open(144);

        unlockPair("OptTipoCont");
        enableFrame("Frame12", true);
        unlockPair("OptDonaciones");
        enableLabel(39, true);
        unlockPair("OptConvEstab");
        deselect("OptConvEstab");
        enableFrame("Frame14", true);
        unlockPair("OptBeneficiosTrib");
        enableFrame("Frame15", true);

        c.tabs(QStringLiteral("SSTab2")).visible[4] = true;
        unlockPair("OptITF");
        TabState& main = c.tabs(QStringLiteral("SSTab1"));
        for (const int tab : {2, 3, 4}) {
            main.visible[tab] = true;
        }
        showComplementaryPages(true, rentals);
        unlockPair("OptIngAnual");
    }
    recalculateTax();
    f.AlgunCambio = true;
}

// --- Total exoneration -------------------------------------------------------

void FrmQZNRegime::OptTipoCont_Click(int Index) {
    FrmQZNModel& f = form();
    ControlRegistry& c = f.controls();
    if (Index == 1) {
        f.sCasilla[803] = kYes;
        enableLabel(28, true);
        openCombo("cboBaseLegalExonera");
        c.tabs(QStringLiteral("SSTab2")).enabled[3] = false;

        select("OptInafectacion", 0);
        deselect("OptInafectacion");
        lockPair("OptInafectacion");

        withdraw("OptDonaciones", nullptr, nullptr, 39);

        withdraw("OptConvEstab", &FrmQZNRegime::OptConvEstab_Click, "Frame14");

        withdraw("OptBeneficiosTrib", &FrmQZNRegime::OptBeneficiosTrib_Click, "Frame15");

        withdrawTab("SSTab2", 3);
        c.frame(QStringLiteral("FrameArrastre2005")).visible = false;
    } else if (Index == 0) {
        f.sCasilla[803] = kNo;
        enableLabel(28, false);
        closeCombo("cboBaseLegalExonera");
        enableLabel(15, false);
        clear113ForAgreement();
        openAmazonTabWhen({"OptInafectacion", "OptConvEstab", "OptBeneficiosTrib"});

        unlockPair("OptInafectacion");
        unlockPair("OptDonaciones");
        enableLabel(39, true);
        unlockPair("OptConvEstab");
        deselect("OptConvEstab");
        enableFrame("Frame14", true);
        unlockPair("OptBeneficiosTrib");
        enableFrame("Frame15", true);
    }
    recalculateTax();
    f.AlgunCambio = true;
}

// --- Tax benefits ------------------------------------------------------------

void FrmQZNRegime::OptBeneficiosTrib_Click(int Index) {
    FrmQZNModel& f = form();
    if (Index == 1) {
        enableLabel(9, true);
        openCombo("cboBeneficiosTrib");
        f.AlgunCambio = true;
        if (chosenCode("cboBeneficiosTrib") == u"1") {
            withdrawTab("SSTab2", 3);
        } else {
            openTab("SSTab2", 3);
        }
    } else if (Index == 0) {
        enableLabel(9, false);
        f.AlgunCambio = true;
        closeCombo("cboBeneficiosTrib");
        f.boxes().close(201, true);
        openAmazonTabWhen({"OptInafectacion", "OptTipoCont", "OptConvEstab"});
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
        enableFrame("Frame16", true);
        enableFrame("Frame32", true);
        unlockPair("OptContMonExt");
        c.tabs(QStringLiteral("SSTab2")).enabled[3] = false;
        f.Calcular505_138y139();
        if (f.storedAnswer(803) != kYes && !pair("OptTipoCont").isSelected(1)) {
            clear113ForAgreement();
        }
        // Hydrocarbons and mining are answered again under the agreement.
        unlockPair("OptHidrocarburos");
        deselect("OptHidrocarburos");
        TabState& statements = c.tabs(QStringLiteral("SSTab3"));
        statements.enabled[5] = false;
        enableLabel(44, false);
        lockPair("OptMineria");
        deselect("OptMineria");
        statements.enabled[4] = false;
        openTab("SSTab2", 2);
        withdrawTab("SSTab2", 3);

        OptBeneficiosTrib_Click(0);
        deselect("OptBeneficiosTrib");
        lockPair("OptBeneficiosTrib");
        f.AlgunCambio = true;
    } else if (Index == 0) {
        f.sCasilla[804] = kNo;
        boxes.close(224, true);
        enableLabels({46, 30, 31}, false);
        enableFrame("Frame16", false);
        enableFrame("Frame32", false);
        for (const char* q : {"OptContMonExt", "OptDecPagMonExt"}) {
            lockPair(q);
            deselect(q);
        }
        openAmazonTabWhen({"OptInafectacion", "OptTipoCont", "OptBeneficiosTrib"});
        f.Calcular505_138y139();

        TabState& statements = c.tabs(QStringLiteral("SSTab3"));
        applyAnswer("OptHidrocarburos", 0);
        enableLabel(41, false);
        lockPair("OptHidrocarburos");
        deselect("OptHidrocarburos");
        statements.enabled[5] = false;
        applyAnswer("OptMineria", 0);
        enableLabel(44, false);
        lockPair("OptMineria");
        deselect("OptMineria");
        statements.enabled[4] = false;
        withdrawTab("SSTab2", 2);
        openTab("SSTab2", 3);
        f.AlgunCambio = true;

        enableLabel(6, true);
        OptBeneficiosTrib_Click(0);
        deselect("OptBeneficiosTrib");
        lockPair("OptBeneficiosTrib");
        enableLabel(9, true);
        if (pair("OptDomiciliado").isSelected(1)) {
            // The benefit question is offered again with its list; the
            // "Otros - Especifique" box follows the benefit chosen in the
            // list, so an empty list leaves it closed and the rate of box
            // 113 never takes an unanswered benefit for "Otros".
            unlockPair("OptBeneficiosTrib");
            openCombo("cboBeneficiosTrib");
            const bool other = chosenCode("cboBeneficiosTrib") == u"9";
            enableLabel(36, other);
            if (other) {
                boxes.open(201);
            }
        }
    }
    recalculateTax();
}

// --- Legal bases and benefits ------------------------------------------------

void FrmQZNRegime::cboBaseLegalInafecta_Click() {
    otherLegalBasis("cboBaseLegalInafecta", u"6", 34, 222);
}

void FrmQZNRegime::cboBaseLegalExonera_Click() {
    otherLegalBasis("cboBaseLegalExonera", u"4", 15, 216);
}

void FrmQZNRegime::otherLegalBasis(const char* list, QStringView otherCode, int label, int box) {
    const bool other = chosenCode(list) == otherCode;
    enableLabel(label, other);
    if (other) {
        form().boxes().open(box);
    } else {
        form().boxes().close(box, true);
    }
}

void FrmQZNRegime::cboBaseLegalExonera_Change() {
    enableLabel(15, chosenCode("cboBaseLegalExonera") == u"4");
}

void FrmQZNRegime::cboBeneficiosTrib_Click() {
    FrmQZNModel& f = form();
    const QString code = chosenCode("cboBeneficiosTrib");
    const bool other = code == u"9";
    enableLabel(36, other);
    if (other) {
        f.boxes().open(201);
    } else {
        f.boxes().close(201, true);
    }
    if (code == u"1" || code == u"2") {
        withdrawTab("SSTab2", 3);
    } else {
        openAmazonTabWhen({"OptInafectacion", "OptTipoCont", "OptConvEstab"});
    }
    recalculateTax();
    f.AlgunCambio = true;
}

void FrmQZNRegime::cboBeneficiosTrib_Change() {
    FrmQZNModel& f = form();
    const QString code = chosenCode("cboBeneficiosTrib");
    const bool other = code == u"9";
    enableLabel(36, other);
    if (other) {
        f.boxes().open(201);
    } else {
        f.boxes().close(201, true);
    }
    if (code == u"3") {
        openAmazonTabWhen({"OptInafectacion", "OptTipoCont", "OptConvEstab"});
    } else {
        withdrawTab("SSTab2", 3);
    }
    recalculateTax();
    f.AlgunCambio = true;
}

// --- Steps the handlers share ------------------------------------------------

OptionPair& FrmQZNRegime::pair(const char* name) {
    return form().controls().option(QString::fromLatin1(name));
}

void FrmQZNRegime::unlockPair(const char* name) {
    OptionPair& p = pair(name);
    p.enabled.assign(p.enabled.size(), true);
}

void FrmQZNRegime::lockPair(const char* name) {
    OptionPair& p = pair(name);
    p.enabled.assign(p.enabled.size(), false);
}

void FrmQZNRegime::deselect(const char* name) {
    pair(name).clear();
    if (const int box = answerBoxOf(name); box != 0) {
        form().sCasilla[box] = QString();
    }
}

void FrmQZNRegime::select(const char* name, int index) {
    pair(name).select(index);
}

void FrmQZNRegime::showComplementaryPages(bool shown, bool rentals) {
    TabState& complementary = form().controls().tabs(QStringLiteral("SSTab4"));
    for (const int tab : {1, 2, 3, 4, 7, 8, 9}) {
        complementary.visible[tab] = shown;
    }
    complementary.visible[6] = rentals;
    enableFrame("Frame45", shown);
    BoxStore& boxes = form().boxes();
    for (const int n : {289, 290, 291}) {
        if (shown) {
            boxes.open(n);
        } else {
            boxes.close(n, true);
        }
    }
    enableFrame("Frame5", shown);
}

void FrmQZNRegime::withdraw(const char* name, void (FrmQZNRegime::*no)(int), const char* frame,
                            int label) {
    if (no) {
        (this->*no)(0);
    } else {
        applyAnswer(name, 0);
    }
    deselect(name);
    lockPair(name);
    if (frame) {
        enableFrame(frame, false);
    }
    if (label >= 0) {
        enableLabel(label, false);
    }
}

void FrmQZNRegime::applyAnswer(const char* name, int index) {
    const OptionPair& p = pair(name);
    if (p.onClick) {
        // A copy: the handler may install handlers anew while it runs.
        const std::function<void(int)> handler = p.onClick;
        handler(index);
    }
}

void FrmQZNRegime::enableLabel(int index, bool enabled) {
    form().controls().field(QStringLiteral("Label1_%1").arg(index)).enabled = enabled;
}

void FrmQZNRegime::enableLabels(std::initializer_list<int> indexes, bool enabled) {
    for (const int index : indexes) {
        enableLabel(index, enabled);
    }
}

void FrmQZNRegime::enableFrame(const char* name, bool enabled) {
    form().controls().frame(QString::fromLatin1(name)).enabled = enabled;
}

void FrmQZNRegime::openCombo(const char* name) {
    form().controls().combo(QString::fromLatin1(name)).enabled = true;
}

void FrmQZNRegime::closeCombo(const char* name) {
    ComboState& combo = form().controls().combo(QString::fromLatin1(name));
    combo.enabled = false;
    if (combo.listIndex() != -1) {
        combo.setListIndex(-1);
    }
}

QString FrmQZNRegime::chosenCode(const char* name) const {
    return vb::Trim(vb::Right(form().controls().combo(QString::fromLatin1(name)).text(), 10));
}

void FrmQZNRegime::openTab(const char* tabs, int tab) {
    TabState& t = form().controls().tabs(QString::fromLatin1(tabs));
    t.enabled[tab] = true;
    t.visible[tab] = true;
}

void FrmQZNRegime::withdrawTab(const char* tabs, int tab) {
    TabState& t = form().controls().tabs(QString::fromLatin1(tabs));
    t.enabled[tab] = false;
    t.visible[tab] = false;
}

bool FrmQZNRegime::amazonCondition(std::initializer_list<const char*> questions) {
    if (!pair("OptDomiciliado").isSelected(1)) {
        return false;
    }
    for (const char* q : questions) {
        if (!pair(q).isSelected(0)) {
            return false;
        }
    }
    return true;
}

void FrmQZNRegime::openAmazonTabWhen(std::initializer_list<const char*> questions) {
    if (amazonCondition(questions)) {
        openTab("SSTab2", 3);
    }
}

void FrmQZNRegime::clear113ForAgreement() {
    FrmQZNModel& f = form();
    const bool agreement = f.storedAnswer(804) == kYes || pair("OptConvEstab").isSelected(1);
    if (agreement && !f.bCargando) {
        f.boxes().setText(113, QString());
    }
}

void FrmQZNRegime::recalculateTax() {
    if (!form().bCargando) {
        form().Calcular113();
    }
}

} // namespace kvr
