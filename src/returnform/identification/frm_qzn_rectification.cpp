#include "frm_qzn_rectification.h"

#include "return_control_names.h"
#include "return_rows.h"
#include "vb_text.h"

#include <functional>

namespace kvr {

namespace {

const QString kRectificationNotice =
    QStringLiteral("Recuerde que debe consignar información en todas las casillas inclusive "
                   "aquellas que no está rectificando.");
// The title of a failed statement's error box.

} // namespace

void FrmQZNRectification::install(FrmQZNModel& form) {
    ControlRegistry& c = form.controls();
    c.option(ctl::OptRectifica).onClick = [&form](int index) {
        FrmQZNRectification(form).OptRectifica_Click(index);
    };
    c.check(ctl::ChkRenta).onClick = [&form] { FrmQZNRectification(form).ChkRenta_Click(); };
    c.check(ctl::ChkITF).onClick = [&form] { FrmQZNRectification(form).ChkITF_Click(); };
    c.option(ctl::OptITF).onClick = [&form](int index) {
        FrmQZNRectification(form).OptITF_Click(index);
    };
    c.option(ctl::OptItan).onClick = [&form](int index) {
        FrmQZNRectification(form).OptItan_Click(index);
    };
    c.option(ctl::OptItanAnexo).onClick = [&form](int index) {
        FrmQZNRectification(form).OptItanAnexo_Click(index);
    };
    c.check(ctl::chkItanPagos[0]).onClick = [&form] {
        FrmQZNRectification(form).chkItanPagos_Click(0);
    };
    c.check(ctl::chkItanPagos[1]).onClick = [&form] {
        FrmQZNRectification(form).chkItanPagos_Click(1);
    };
}

// --- Rectification -----------------------------------------------------------

void FrmQZNRectification::OptRectifica_Click(int Index) {
    FrmQZNModel& f = form();
    ControlRegistry& c = f.controls();
    if (Index == 0) {
        f.sCasilla[805] = QStringLiteral("0");
        for (const QLatin1StringView name : {ctl::ChkRenta, ctl::ChkITF}) {
            CheckState& taxCovered = c.check(name);
            taxCovered.enabled = false;
            taxCovered.set(0);
        }
        enableItfQuestion(true);
        showIncomeTaxTabs();
        setTabVisible(ctl::SSTab2, {1, 3, 4}, true);
        f.HabilitaDeuda(true);
        f.markChanged();
        enableRentalsQuestion(true);
        enableTrialBalanceQuestion(true);
    } else if (Index == 1) {
        f.sCasilla[805] = QStringLiteral("1");
        if (!f.bCargando) {
            f.services().messages->inform(kRectificationNotice, f.caption, Icon::Exclamation);
        }
        c.check(ctl::ChkRenta).enabled = true;
        c.check(ctl::ChkITF).enabled = true;
        enableItfQuestion(false);
        f.markChanged();
        setTabVisible(ctl::SSTab1, {6}, false);
        enableTrialBalanceQuestion(false);
        // With no tax covered yet there is no ITF to regularise. While a
        // return is being opened its stored ITF answer and the taxes it covers
        // are restored after this answer, so its ITF boxes stay as stored.
        const bool noTaxCovered =
            c.check(ctl::ChkRenta).value() == 0 && c.check(ctl::ChkITF).value() == 0;
        if (noTaxCovered && !f.bCargando) {
            c.option(ctl::OptITF).select(0);
        }
    }
}

void FrmQZNRectification::ChkRenta_Click() {
    if (!rectifies()) {
        return;
    }
    FrmQZNModel& f = form();
    const int renta = f.controls().check(ctl::ChkRenta).value();
    if (renta == 1) {
        showIncomeTaxTabs();
        setTabVisible(ctl::SSTab2, {1, 2, 3, 4}, true);
        f.HabilitaDeuda(true);
        reapplyItfAnswer();
        if (f.controls().check(ctl::ChkITF).value() == 0) {
            setTabVisible(ctl::SSTab1, {6}, false);
        }
        reapplyNonTaxableAnswer();
        enableRentalsQuestion(true);
        enableTrialBalanceQuestion(true);
    } else if (renta == 0) {
        hideIncomeTaxTabs();
        f.HabilitaDeuda(false);
        reapplyItfAnswer();
        reapplyNonTaxableAnswer();
        enableRentalsQuestion(false);
        enableTrialBalanceQuestion(false);
    }
}

void FrmQZNRectification::ChkITF_Click() {
    if (!rectifies()) {
        return;
    }
    FrmQZNModel& f = form();
    ControlRegistry& c = f.controls();
    const int itf = c.check(ctl::ChkITF).value();
    if (itf == 0) {
        enableItfQuestion(false);
        c.option(ctl::OptITF).select(0);
        reapplyItfAnswer();
        setTabVisible(ctl::SSTab1, {6}, false);
    } else if (itf == 1) {
        reapplyItfAnswer();
        enableItfQuestion(true);
    } else {
        return;
    }
    // The income tax as the other concept box has it, with the same tabs as
    // when that box is clicked: a mining or hydrocarbons return keeps the
    // income-tax tabs its own questions hide.
    const int renta = c.check(ctl::ChkRenta).value();
    if (renta == 1) {
        coverIncomeTax(true);
    } else if (renta == 0) {
        coverIncomeTax(false);
    }
}

// --- ITF ---------------------------------------------------------------------

void FrmQZNRectification::OptITF_Click(int Index) {
    FrmQZNModel& f = form();
    BoxStore& boxes = f.boxes();
    if (Index == 1) {
        setTabVisible(ctl::SSTab1, {6}, true);
        for (const int n : {155, 156, 163, 164, 181}) {
            boxes.open(n);
        }
    } else if (Index == 0) {
        const bool hadItf =
            !vb::Trim(boxes.text(155)).isEmpty() || !vb::Trim(boxes.text(156)).isEmpty();
        for (const int n : {155, 156, 157, 158, 159, 160, 163, 164}) {
            emptyAndClose(n);
        }
        for (const int n : {161, 565, 165, 181}) {
            boxes.setText(n, QString());
        }
        boxes.close(181, false);
        if (hadItf && f.controls().option(ctl::OptRectifica).isSelected(0)) {
            f.busyPointer = false;
        }
        setTabVisible(ctl::SSTab1, {6}, false);
    }
}

// --- ITAN --------------------------------------------------------------------

void FrmQZNRectification::OptItan_Click(int Index) {
    FrmQZNModel& f = form();
    ControlRegistry& c = f.controls();
    if (Index == 1) {
        enableLabel(68, true);
        enablePair(ctl::OptItanAnexo, true);
        openAssistantBox(126);
        openAssistantBox(131);
    } else if (Index == 0) {
        enableLabel(68, false);
        enablePair(ctl::OptItanAnexo, false);
        c.option(ctl::OptItanAnexo).clear();
        for (const QString& name : {ctl::chkItanPagos[0], ctl::chkItanPagos[1]}) {
            CheckState& use = c.check(name);
            use.enabled = false;
            use.set(0);
        }
        emptyAndClose(279);
        deletePayments({"7", "9"});
        emptyAndClose(126);
        emptyAndClose(131);
    }
}

void FrmQZNRectification::OptItanAnexo_Click(int Index) {
    FrmQZNModel& f = form();
    ControlRegistry& c = f.controls();
    if (Index == 1) {
        emptyAndClose(279);
        enableLabel(67, true);
        c.check(ctl::chkItanPagos[0]).enabled = true;
        c.check(ctl::chkItanPagos[1]).enabled = true;
        deletePayments({"9"});
        emptyAndClose(131);
    } else if (Index == 0) {
        f.boxes().open(279);
        enableLabel(67, false);
        for (const QString& name : {ctl::chkItanPagos[0], ctl::chkItanPagos[1]}) {
            CheckState& use = c.check(name);
            use.enabled = false;
            use.set(0);
        }
        deletePayments({"7"});
        emptyAndClose(126);
        openAssistantBox(131);
    }
}

void FrmQZNRectification::chkItanPagos_Click(int Index) {
    if (Index != 0 && Index != 1) {
        return;
    }
    // Box 126 follows the "Crédito" box, whichever box was clicked.
    const int credit = form().controls().check(ctl::chkItanPagos[1]).value();
    const bool asCredit = Index == 1 ? credit == 1 : credit != 0;
    if (asCredit) {
        openAssistantBox(126);
        return;
    }
    deletePayments({"7"});
    emptyAndClose(126);
}

// --- Steps the handlers share ------------------------------------------------

bool FrmQZNRectification::rectifies() const {
    return form().controls().option(ctl::OptRectifica).isSelected(1);
}

bool FrmQZNRectification::mining() const {
    return form().controls().option(ctl::OptMineria).isSelected(1);
}

bool FrmQZNRectification::miningOrHydrocarbons() const {
    return mining() || form().controls().option(ctl::OptHidrocarburos).isSelected(1);
}

void FrmQZNRectification::showIncomeTaxTabs() {
    TabState& main = form().controls().tabs(ctl::SSTab1);
    main.visible[1] = true;
    main.visible[2] = !miningOrHydrocarbons();
    main.visible[3] = !mining();
    main.visible[5] = true;
}

void FrmQZNRectification::hideIncomeTaxTabs() {
    setTabVisible(ctl::SSTab1, {1, 2, 3, 5}, false);
    setTabVisible(ctl::SSTab2, {1, 2, 3, 4}, false);
}

void FrmQZNRectification::coverIncomeTax(bool covered) {
    FrmQZNModel& f = form();
    if (covered) {
        showIncomeTaxTabs();
        setTabVisible(ctl::SSTab2, {1, 2, 3, 4}, true);
    } else {
        hideIncomeTaxTabs();
    }
    f.HabilitaDeuda(covered);
    enableRentalsQuestion(covered);
    enableTrialBalanceQuestion(covered);
}

void FrmQZNRectification::enableItfQuestion(bool enabled) {
    form().controls().frame(ctl::Frame27).enabled = enabled;
    enableLabel(27, enabled);
    enablePair(ctl::OptITF, enabled);
}

void FrmQZNRectification::enableRentalsQuestion(bool enabled) {
    enablePair(ctl::OptAlquileres, enabled);
    enableLabel(8, enabled);
    form().controls().frame(ctl::fraAlquileres).enabled = enabled;
}

void FrmQZNRectification::enableTrialBalanceQuestion(bool enabled) {
    enablePair(ctl::OptActEco, enabled);
    enableLabel(25, enabled);
    form().controls().frame(ctl::Frame4).enabled = enabled;
}

void FrmQZNRectification::reapplyItfAnswer() {
    const OptionPair& itf = form().controls().option(ctl::OptITF);
    if (itf.isSelected(1)) {
        OptITF_Click(1);
    }
    if (itf.isSelected(0)) {
        OptITF_Click(0);
    }
}

void FrmQZNRectification::reapplyNonTaxableAnswer() {
    const OptionPair& nonTaxable = form().controls().option(ctl::OptInafectacion);
    if (nonTaxable.isSelected(1) && nonTaxable.onClick) {
        const std::function<void(int)> handler = nonTaxable.onClick;
        handler(1);
    }
}

void FrmQZNRectification::setTabVisible(QLatin1StringView tabs, std::initializer_list<int> tab,
                                        bool visible) {
    TabState& t = form().controls().tabs(tabs);
    for (const int n : tab) {
        t.visible[n] = visible;
    }
}

void FrmQZNRectification::enableLabel(int index, bool enabled) {
    form().controls().field(ctl::Label1[index]).enabled = enabled;
}

void FrmQZNRectification::enablePair(QLatin1StringView name, bool enabled) {
    OptionPair& p = form().controls().option(name);
    p.enabled.assign(p.enabled.size(), enabled);
}

void FrmQZNRectification::emptyAndClose(int box) {
    BoxStore& boxes = form().boxes();
    // An answer the opening restores closes the box over what the return
    // stored in it.
    if (!form().bCargando) {
        boxes.setText(box, QString());
    }
    boxes.close(box, false);
}

void FrmQZNRectification::openAssistantBox(int box) {
    Box& b = form().boxes().box(box);
    b.enabled = true;
    b.color = BoxColor::Cyan;
}

void FrmQZNRectification::deletePayments(std::initializer_list<const char*> kinds) {
    FrmQZNModel& f = form();
    db::Database* db = f.services().db;
    // An answer the opening restores deletes none of the return's rows.
    if (!db || f.bCargando) {
        return;
    }
    QString sql = QStringLiteral("DELETE FROM TMPACTA WHERE ");
    db::Params params;
    for (const char* kind : kinds) {
        if (!params.empty()) {
            sql += QStringLiteral(" OR ");
        }
        sql += QStringLiteral("TIPO_ASIST = ?");
        params.emplace_back(QString::fromLatin1(kind));
    }
    // A failure is reported and the answer goes on as if the rows were gone;
    // the delete lands whole or not at all. Payments deleted are a change of
    // the return.
    runRowsCommand(f, {QStringLiteral("TMPACTA")}, [&] { db->execute(sql, params); });
}

} // namespace kvr
