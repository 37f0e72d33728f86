#include "frm_qzn_tabs.h"

#include "box_values.h"
#include "frm_qzn_nondomiciled_list.h"
#include "messages.h"
#include "return_control_names.h"
#include "vb_format.h"
#include "vb_number.h"

#include <array>

namespace kvr {

namespace {

constexpr int kIdentificationHelp = 1043;
constexpr int kStatementsHelp = 1034;
constexpr int kNonDomiciledPage = 3;

// The notices of the financial statements.
const QString kConsolidated =
    QStringLiteral("La información ingresada es consolidada sólo para efectos de la presentación "
                   "y no para la determinación del Impuesto");
const QString kInflation = QStringLiteral("Debe ingresar la información ajustada por inflación");

} // namespace

void FrmQZNTabs::install(FrmQZNModel& form) {
    ControlRegistry& controls = form.controls();
    const auto on = [&form, &controls](QLatin1StringView tabs, void (FrmQZNTabs::*click)(),
                                       void (FrmQZNTabs::*gotFocus)()) {
        const QString name = tabs;
        if (click) {
            controls.tabs(name).onClick = [&form, click](int) { (FrmQZNTabs(form).*click)(); };
        }
        if (gotFocus) {
            controls.setHandler(name, ControlEvent::GotFocus,
                                [&form, gotFocus] { (FrmQZNTabs(form).*gotFocus)(); });
        }
    };
    on(ctl::SSTab1, &FrmQZNTabs::SSTab1_Click, &FrmQZNTabs::SSTab1_GotFocus);
    on(ctl::SSTab2, nullptr, &FrmQZNTabs::SSTab2_GotFocus);
    on(ctl::SSTab3, &FrmQZNTabs::SSTab3_Click, &FrmQZNTabs::SSTab3_GotFocus);
    on(ctl::SSTab4, &FrmQZNTabs::SSTab4_Click, &FrmQZNTabs::SSTab4_GotFocus);
    on(ctl::SSTab6, &FrmQZNTabs::SSTab6_Click, nullptr);
    on(ctl::SSTab7, &FrmQZNTabs::SSTab7_Click, nullptr);
}

int FrmQZNTabs::mainTabHelp(int tab) {
    static constexpr std::array<int, 7> kHelp{1043, 1034, 1045, 1032, 1033, 1047, 1046};
    return tab >= 0 && tab < static_cast<int>(kHelp.size()) ? kHelp[static_cast<std::size_t>(tab)]
                                                            : -1;
}

int FrmQZNTabs::statementTabHelp(int tab) {
    static constexpr std::array<int, 6> kHelp{1035, 1040, 1037, 1036, 1039, 1039};
    return tab >= 0 && tab < static_cast<int>(kHelp.size()) ? kHelp[static_cast<std::size_t>(tab)]
                                                            : -1;
}

int FrmQZNTabs::complementaryTabHelp(int tab) {
    static constexpr std::array<int, 10> kHelp{1049, 1054, 1052, 1042, 1044,
                                               1048, 1031, 1050, 1051, 1053};
    return tab >= 0 && tab < static_cast<int>(kHelp.size()) ? kHelp[static_cast<std::size_t>(tab)]
                                                            : -1;
}

int FrmQZNTabs::currentTab(QLatin1StringView tabs) const {
    return form().controls().tabs(tabs).current;
}

bool FrmQZNTabs::optionSelected(QLatin1StringView pair, int index) const {
    return form().controls().option(pair).isSelected(index);
}

bool FrmQZNTabs::boxEnabled(int box) const {
    return form().boxes().box(box).enabled;
}

void FrmQZNTabs::focusBox(int box) {
    form().controls().requestFocus(QStringLiteral("TxtValor_%1").arg(box));
}

// --- The main tab control ------------------------------------------------------

void FrmQZNTabs::SSTab1_Click() {
    if (const int help = mainTabHelp(currentTab(ctl::SSTab1)); help >= 0) {
        form().helpContext = help;
    }
}

void FrmQZNTabs::SSTab1_GotFocus() {
    FrmQZNModel& f = form();
    f.busyPointer = true;
    if (f.defaultButton == ctl::cmdNoDomic[0]) {
        f.defaultButton.clear();
    }
    f.Calcular126(126);
    f.Calcular505_138y139();
    const int tab = currentTab(ctl::SSTab1);
    if (tab == 0) {
        ControlRegistry& controls = f.controls();
        for (const QString& frame : {ctl::Frame1[1], ctl::Frame1[2], ctl::Frame1[4]}) {
            controls.frame(frame).visible = true;
        }
        f.helpContext = kIdentificationHelp;
    } else if (tab >= 1 && tab <= 6) {
        // Leaving the identification of a return that covers the income tax
        // checks it first; a failed check has brought the first tab back.
        if (f.coversIncomeTax() && !f.ValidaContForm1()) {
            f.busyPointer = false;
            return;
        }
        preparePage(tab);
    }
    f.busyPointer = false;
}

void FrmQZNTabs::preparePage(int tab) {
    FrmQZNModel& f = form();
    ControlRegistry& controls = f.controls();
    switch (tab) {
    case 1:
        prepareStatements();
        break;
    case 2:
        controls.frame(ctl::Frame1[2]).visible = true;
        focusBox(103);
        f.helpContext = 1045;
        break;
    case 3:
        if (std::as_const(controls).frame(ctl::Frame1[3]).visible && boxEnabled(123)) {
            focusBox(123);
        }
        f.helpContext = 1032;
        break;
    case 4:
        prepareDebt();
        f.helpContext = 1033;
        break;
    case 5:
        f.helpContext = 1047;
        SSTab4_GotFocus();
        if (std::as_const(controls).field(ctl::TxtNombreA).enabled) {
            controls.requestFocus(ctl::TxtNombreA);
        }
        break;
    default:
        break; // the ITF page: its help topic came with the click
    }
}

void FrmQZNTabs::prepareStatements() {
    FrmQZNModel& f = form();
    // The three statement frames are shown again (redrawn) before the focus
    // goes to the first box of the assets.
    ControlRegistry& controls = f.controls();
    for (const QString& frame : {ctl::Frame1[1], ctl::Frame1[6], ctl::Frame1[7]}) {
        controls.frame(frame).visible = true;
    }
    focusBox(300);
    f.helpContext = kStatementsHelp;
    SSTab3_GotFocus();
    reloadTrialBalance();
}

void FrmQZNTabs::reloadTrialBalance() {
    FrmQZNModel& f = form();
    if (db::Database* db = f.services().db) {
        f.list(ctl::grdBalanceAPP).refresh(*db);
    }
}

void FrmQZNTabs::prepareDebt() {
    FrmQZNModel& f = form();
    BoxStore& boxes = f.boxes();
    const bool covered = !f.rectifiesWithoutIncomeTax();
    const auto closeEmptied = [&boxes](int n) { boxes.close(n, true); };
    // Boxes 141 and 145 closed, and emptied unless the return is loading.
    const auto closeCredits = [&] {
        for (const int n : {141, 145}) {
            boxes.close(n, !f.bCargando);
        }
    };
    f.Calcular505_138y139();
    if (optionSelected(ctl::OptMineria, 1)) {
        if (boxes::read(vb::Format(boxes.text(138), QStringLiteral("#############"))) == 0) {
            closeEmptied(137);
        } else if (covered) {
            boxes.open(137);
        }
        closeCredits();
    } else if (vb::Val(boxes.text(139)) > 0) {
        closeEmptied(137);
        if (f.answeredNoOrIncomeTaxTicked()) {
            boxes.open(141);
            boxes.open(145);
        }
    } else {
        if (boxes.text(138) == u"0" && boxes.text(139) == u"0") {
            closeEmptied(137);
        } else if (covered) {
            boxes.open(137);
        }
        closeCredits();
    }
    for (const int n : {137, 141, 144, 145}) {
        if (boxEnabled(n)) {
            focusBox(n);
            break;
        }
    }
}

// --- Nested tab controls -------------------------------------------------------

void FrmQZNTabs::SSTab2_GotFocus() {
    form().helpContext = kIdentificationHelp;
}

void FrmQZNTabs::SSTab3_Click() {
    form().helpContext = kStatementsHelp;
    if (const int help = statementTabHelp(currentTab(ctl::SSTab3)); help >= 0) {
        form().helpContext = help;
    }
}

void FrmQZNTabs::SSTab3_GotFocus() {
    FrmQZNModel& f = form();
    f.helpContext = kStatementsHelp;
    const int tab = currentTab(ctl::SSTab3);
    // Both notices come one after the other, before the page's first box is
    // asked for: the box takes the keyboard once they are answered, and none
    // takes it under a notice still shown.
    Messages& messages = *f.services().messages;
    if (!f.bHistorico && tab >= 0 && tab <= 3 &&
        (optionSelected(ctl::OptMineria, 1) || optionSelected(ctl::OptHidrocarburos, 1))) {
        messages.inform(kConsolidated, f.caption, Icon::Information);
    }
    if (!f.bHistorico && optionSelected(ctl::OptConvEstab, 1) &&
        optionSelected(ctl::OptContMonExt, 0)) {
        messages.inform(kInflation, f.caption, Icon::Exclamation);
    }
    switch (tab) {
    case 0:
        if (boxEnabled(300)) {
            focusBox(300);
        }
        break;
    case 1:
        focusBox(331);
        break;
    case 2:
        focusBox(461);
        break;
    default:
        break;
    }
    if (const int help = statementTabHelp(tab); help >= 0) {
        f.helpContext = help;
    }
}

void FrmQZNTabs::SSTab4_Click() {
    SSTab4_GotFocus();
    if (form().bHistorico) {
        FrmQZNNonDomiciledList(form()).pCargaNoDomiciliados();
    }
}

void FrmQZNTabs::SSTab4_GotFocus() {
    FrmQZNModel& f = form();
    if (f.defaultButton == ctl::cmdNoDomic[0]) {
        f.defaultButton.clear();
    }
    const int tab = currentTab(ctl::SSTab4);
    if (tab == 0 && std::as_const(f.controls()).field(ctl::TxtNombreA).enabled) {
        f.controls().requestFocus(ctl::TxtNombreA);
    }
    if (tab == kNonDomiciledPage) {
        loadNonDomiciled();
    }
    if (const int help = complementaryTabHelp(tab); help >= 0) {
        f.helpContext = help;
    }
}

void FrmQZNTabs::loadNonDomiciled() {
    FrmQZNNonDomiciledList(form()).pCargaNoDomiciliados();
    // Enter presses New while the page is prepared.
    form().defaultButton = ctl::cmdNoDomic[0];
}

void FrmQZNTabs::SSTab6_Click() {
    form().helpContext = 1050;
}

void FrmQZNTabs::SSTab7_Click() {
    form().helpContext = 1051;
}

} // namespace kvr
