#include "frm_qzn_taxpayer.h"

#include "adopted_rows.h"
#include "box_list_boxes.h"
#include "frm_qzn_nondomiciled_list.h"
#include "placeholder_header.h"
#include "return_control_names.h"

#include "command.h"
#include "status_panels.h"
#include "stored_boxes.h"
#include "vb_text.h"
#include "working_copies.h"

#include <utility>

namespace kvr {

namespace {

const QString kAlreadyStored =
    QStringLiteral("La declaración que desea registrar ya existe, elija la opción modificar "
                   "declaración o elija otro contribuyente.");

// The answer box that keeps the zone of the location code on screen.
constexpr int kZoneOfLocation = 811;

// The characters of a taxpayer list item: the RUC in the first 11, the name
// from the 16th (three separating blanks, then the name cut after 47).
QString rucOfItem(const QString& item) {
    return vb::Trim(vb::Left(item, 11));
}
// The taxpayer's name of a list item, without the blanks that set it apart
// from the number in the list.
QString nameOfItem(const QString& item) {
    return vb::Trim(vb::Mid(item, 16, 50));
}

} // namespace

void FrmQZNTaxpayer::install(FrmQZNModel& form) {
    ControlRegistry& controls = form.controls();
    controls.combo(ctl::CmbRuc).onClick = [&form] { FrmQZNTaxpayer(form).CmbRuc_Click(); };
    controls.setHandler(ctl::TxtRazon, ControlEvent::Change,
                        [&form] { FrmQZNTaxpayer(form).TxtRazon_Change(); });
    for (int index = 0; index <= 1; ++index) {
        const QString name = ctl::TxtNumOrdenE[index];
        controls.setHandler(name, ControlEvent::Change,
                            [&form, index] { FrmQZNTaxpayer(form).TxtNumOrdenE_Change(index); });
        controls.setKeyFilter(name, [&form, index](int key) {
            return FrmQZNTaxpayer(form).TxtNumOrdenE_KeyPress(index, key);
        });
    }
}

void FrmQZNTaxpayer::CmbRuc_Click() {
    FrmQZNModel& f = form();
    ControlRegistry& controls = f.controls();
    ComboState& list = controls.combo(ctl::CmbRuc);
    // A list left without a chosen entry names no taxpayer to check or adopt.
    if (list.listIndex() < 0) {
        return;
    }
    const QString item = list.text();
    const QString name = nameOfItem(item);
    list.dropWidth = 65;
    if (f.iAccion != 0) {
        controls.setFieldText(ctl::TxtRazon, name);
        return;
    }

    const QString ruc = rucOfItem(item);
    const QString held = f.rowsRuc();
    // An entry with the name of the taxpayer chosen before leaves the name as
    // it is shown, and so the boxes: neither reloaded nor emptied. The first
    // choice always shows its name.
    const QString shownName = std::as_const(controls).field(ctl::TxtRazon).text;
    const bool nameKept = !f.sDeclaracionNueva.isEmpty() && shownName == name;
    // A name that changes empties the boxes: what the assistants stored for
    // the taxpayer held goes with them, unless that taxpayer is chosen again.
    if (!nameKept && !held.isEmpty() && held != ruc) {
        dropPlaceholderOf(held);
    }
    const bool stored = hasStoredReturn(ruc);
    // The rows of the return follow the taxpayer it adopts. When they cannot
    // (the database refused, and has said so), the taxpayer is not adopted:
    // the rows stay with the one held, and the save refuses until a choice
    // succeeds.
    const bool adopted = !stored && (ruc == held || carryRows(held, ruc, nameKept));
    f.sDeclaracionNueva =
        adopted ? QStringLiteral("S") : (stored ? QStringLiteral("N") : QString());
    f.sRuc = adopted ? ruc : QString();
    if (adopted && ruc != held) {
        f.adoptedRuc = ruc;
        showReturnRows();
    }

    // The boxes follow the taxpayer now chosen: its stored boxes, or none;
    // the boxes that total the lists whose rows it took along show their totals.
    if (!nameKept) {
        if (shownName == name) {
            TxtRazon_Change();
        } else {
            controls.setFieldText(ctl::TxtRazon, name);
        }
        if (adopted) {
            showEveryListTotal(f);
        }
    }

    if (adopted) {
        controls.requestFocus(ctl::TxtTelefono);
        const FrmQZNModel::Services& s = f.services();
        if (s.statusBar) {
            s.statusBar->pBarraEstado(ruc,
                                      vb::Trim(std::as_const(controls).field(ctl::TxtRazon).text),
                                      s.periodo, s.formulario);
        }
        f.markChanged();
        return;
    }
    if (stored) {
        controls.tabs(ctl::SSTab1).current = 0;
        if (Messages* messages = f.services().messages) {
            messages->critical(kAlreadyStored, f.caption);
        }
    }
    controls.requestFocus(ctl::CmbRuc);
}

bool FrmQZNTaxpayer::hasStoredReturn(const QString& ruc) {
    const FrmQZNModel& f = form();
    db::Database* db = f.services().db;
    if (!db) {
        return false;
    }
    const HeaderStanding header =
        headerStanding(*db, ruc, f.services().periodo, f.services().formulario);
    if (header == HeaderStanding::None) {
        return false;
    }
    // The placeholder that the assistants wrote for the taxpayer whose rows
    // this return holds is this return's own header.
    const QString held = f.rowsRuc();
    return held.isEmpty() || ruc != held || header != HeaderStanding::Placeholder;
}

bool FrmQZNTaxpayer::carryRows(const QString& held, const QString& adopted, bool withPlaceholder) {
    FrmQZNModel& f = form();
    const FrmQZNModel::Services& s = f.services();
    if (!s.db || !s.messages) {
        return true;
    }
    // The carry decides the copies of both taxpayers itself.
    const auto unwatched = f.unwatchedWritesInPlace();
    std::optional<last_save::DamagedCopy> setAside;
    const bool carried = runCommand(*s.db, *s.messages, f.caption, [&] {
        setAside =
            carryReturnRows(*s.db, {held, adopted, s.periodo, s.formulario, withPlaceholder});
    });
    if (carried && setAside) {
        s.messages->inform(setAside->setAsideText(), f.caption, Icon::Exclamation);
    }
    return carried;
}

void FrmQZNTaxpayer::showReturnRows() {
    FrmQZNModel& f = form();
    const FrmQZNModel::Services& s = f.services();
    if (!s.db) {
        return;
    }
    WorkingCopyKey key;
    key.ruc = f.rowsRuc();
    key.periodo = s.periodo;
    key.formulario = s.formulario;
    loadWorkingLists(f, *s.db, key);
    FrmQZNNonDomiciledList(f).loadBeneficiaries();
}

void FrmQZNTaxpayer::dropPlaceholderOf(const QString& ruc) {
    const FrmQZNModel& f = form();
    db::Database* db = f.services().db;
    const QString key = keyRuc(ruc);
    if (!db || !f.services().messages || key.isEmpty()) {
        return;
    }
    runCommand(*db, *f.services().messages, f.caption, [&] {
        removePlaceholderHeader(*db, key, f.services().periodo, f.services().formulario);
    });
}

void FrmQZNTaxpayer::TxtRazon_Change() {
    FrmQZNModel& f = form();
    // Nothing of the taxpayer shown before stays: its boxes and the answer
    // texts its stored rows gave (an exoneration would set this one's tax).
    // The zone of the location code still on screen stays with the code.
    BoxStore& boxes = f.boxes();
    for (const int n : aListaCasillas()) {
        boxes.setText(n, QString());
    }
    const QString zone = f.storedAnswer(kZoneOfLocation);
    f.sCasilla.clear();
    f.loadedAnswers.clear();
    if (!zone.isEmpty()) {
        f.sCasilla[kZoneOfLocation] = zone;
    }
    CargaCasillas(f);
    // The result of the year follows the working trial balance, which the
    // taxpayer's choice leaves as it is: the opening of the return shows it
    // again the same.
    if (db::Database* db = f.services().db) {
        pMuestraTotalesBalance(f, *db);
    }
}

void FrmQZNTaxpayer::TxtNumOrdenE_Change(int Index) {
    static_cast<void>(Index);
    form().markChanged();
}

int FrmQZNTaxpayer::TxtNumOrdenE_KeyPress(int Index, int KeyAscii) {
    static_cast<void>(Index);
    const cUtilitarios* util = form().services().util;
    return util ? util->FiltraTeclaNumerica(KeyAscii, 0, 0, 0) : KeyAscii;
}

} // namespace kvr
