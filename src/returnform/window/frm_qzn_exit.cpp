#include "frm_qzn_exit.h"

#include "in_place_rows.h"
#include "placeholder_header.h"
#include "return_control_names.h"

#include "command.h"
#include "db_row.h"
#include "frm_qzn_save.h"
#include "row_control_code.h"
#include "session.h"
#include "status_panels.h"
#include "vb_format.h"
#include "vb_text.h"
#include "working_copies.h"

#include <utility>

namespace kvr {

namespace {

const QString kSaveChanges =
    QStringLiteral("¿La declaración ha sido modificada, desea guardar los cambios?");

// The key of a return in the host's tables, bound in this order: the RUC,
// the period and the form.
const QString kStoredReturnKey =
    QStringLiteral(" WHERE DOC_ID_D = ? AND TIP_DOC_D = 6 AND PERIODO = ? AND FORMULARIO = ?");

// The state of a header whose return did not pass the check.
constexpr int kInconsistent = 9;
// The row control code of a header covers its key and date (k = 5).
constexpr int kHeaderK = 5;
// The exit's own state of the return.
constexpr int kLeaving = 3;

const QString kWholeNumber = QStringLiteral("###########0");

} // namespace

void FrmQZNExit::install(FrmQZNModel& form) {
    form.controls().setHandler(ctl::CmdCancelar, ControlEvent::Click,
                               [&form] { FrmQZNExit(form).CmdCancelar_Click(); });
}

void FrmQZNExit::CmdCancelar_Click() {
    FrmQZNModel& f = form();
    f.giEstadoDecl = kLeaving;
    if (box113RemarkApplies() && !remarkChangedBox113()) {
        closeWhenDatabaseGone();
        return;
    }
    if (f.AlgunCambio) {
        const Answer answer = f.services().messages->show(
            {kSaveChanges, f.caption, Buttons::YesNo, Icon::Question, 0});
        if (answer == Answer::Yes) {
            // A save that was refused or failed has told the user why; the
            // form stays open with the changes so nothing is lost.
            if (FrmQZNSave(f).CmdGrabar_Click()) {
                close();
            }
            return;
        }
    }
    if (!putBackRowsWrittenInPlace() || !removePlaceholder()) {
        closeWhenDatabaseGone();
        return;
    }
    close();
}

bool FrmQZNExit::putBackRowsWrittenInPlace() {
    FrmQZNModel& f = form();
    const FrmQZNModel::Services& s = f.services();
    if (!s.db || !f.savedInPlaceRows) {
        return true;
    }
    return runCommand(*s.db, *s.messages, f.caption, [&] { f.savedInPlaceRows->putBack(*s.db); });
}

void FrmQZNExit::closeWhenDatabaseGone() {
    // A file moved away can be put back, and the form keeps what was typed
    // until then; the file the form opened cannot be reached once another
    // one stands at its path.
    const db::Database* db = form().services().db;
    if (db && db->whereabouts() == db::Database::Whereabouts::Replaced) {
        close();
    }
}

bool FrmQZNExit::box113RemarkApplies() const {
    const FrmQZNModel& f = form();
    const ControlRegistry& controls = f.controls();
    const ReturnExchange* exchange = f.services().exchange;
    if (f.bHistorico || !exchange || exchange->giModo != 1) {
        return false;
    }
    if (!controls.option(ctl::OptTipoCont).isSelected(0)) {
        return false;
    }
    const bool itfAlone = controls.option(ctl::OptRectifica).isSelected(1) &&
                          controls.check(ctl::ChkITF).value() == 1 &&
                          controls.check(ctl::ChkRenta).value() == 0;
    return !itfAlone;
}

bool FrmQZNExit::remarkChangedBox113() {
    FrmQZNModel& f = form();
    const FrmQZNModel::Services& s = f.services();
    const QString ruc = keyRuc(f.controls().field(ctl::txtNumRUC).text);
    if (!s.db || ruc.isEmpty()) {
        return true;
    }
    const db::Params key{ruc, s.periodo, s.formulario};
    return runCommand(*s.db, *s.messages, f.caption, [&] {
        db::Database& db = *s.db;
        const QString shown = vb::Format(f.boxes().text(113), kWholeNumber);
        db::Params boxKey = key;
        boxKey.push_back(QStringLiteral("113"));
        const QVariant storedValue =
            db.scalar(QStringLiteral("SELECT i_valor FROM DET") + kStoredReturnKey +
                          QStringLiteral(" AND CASILLA = ?"),
                      boxKey);
        const QString stored =
            storedValue.isNull() ? QString() : vb::Format(storedValue.toString(), kWholeNumber);
        if (shown == stored) {
            return;
        }
        db::RowWriter writer(db, QStringLiteral("CAB"));
        db::Row header = writer.newRow();
        db::Query q = db.query(QStringLiteral("SELECT * FROM CAB") + kStoredReturnKey, key);
        if (!q.next()) {
            return;
        }
        header.load(q);
        header.set(QStringLiteral("estado"), kInconsistent);
        header.set(QStringLiteral("cNumero"), fCalculaCNumero(header, kHeaderK));
        writer.update(header, {QStringLiteral("DOC_ID_D"), QStringLiteral("TIP_DOC_D"),
                               QStringLiteral("PERIODO"), QStringLiteral("FORMULARIO")});
    });
}

bool FrmQZNExit::removePlaceholder() {
    FrmQZNModel& f = form();
    const FrmQZNModel::Services& s = f.services();
    // Only a new return can have a placeholder of its own: a stored return
    // and a sent copy shown from the history never delete rows here.
    if (!s.db || f.iAccion != 0 || f.bHistorico) {
        return true;
    }
    // The taxpayer whose rows the return holds: the assistants stored under it.
    const QString ruc = keyRuc(f.rowsRuc());
    if (ruc.isEmpty()) {
        return true;
    }
    return runCommand(*s.db, *s.messages, f.caption,
                      [&] { removePlaceholderHeader(*s.db, ruc, s.periodo, s.formulario); });
}

void FrmQZNExit::close() {
    FrmQZNModel& f = form();
    const FrmQZNModel::Services& s = f.services();
    if (s.statusBar) {
        s.statusBar->pBarraEstado(QString(), QString(), s.periodo, s.formulario);
    }
    if (s.exchange) {
        s.exchange->gsUbigeo.clear();
    }
    f.closeRequested = true;
}

} // namespace kvr
