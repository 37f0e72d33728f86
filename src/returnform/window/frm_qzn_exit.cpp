#include "frm_qzn_exit.h"

#include "in_place_rows.h"
#include "last_save_copy.h"
#include "placeholder_header.h"
#include "return_control_names.h"

#include "command.h"
#include "frm_qzn_save.h"
#include "session.h"
#include "status_panels.h"
#include "working_copies.h"

namespace kvr {

namespace {

const QString kSaveChanges =
    QStringLiteral("¿La declaración ha sido modificada, desea guardar los cambios?");

// The exit's own state of the return.
constexpr int kLeaving = 3;

} // namespace

void FrmQZNExit::install(FrmQZNModel& form) {
    form.controls().setHandler(ctl::CmdCancelar, ControlEvent::Click,
                               [&form] { FrmQZNExit(form).CmdCancelar_Click(); });
}

void FrmQZNExit::CmdCancelar_Click() {
    FrmQZNModel& f = form();
    // Leaving decides the copy of the last save itself: what it writes in
    // place (the rows put back, a new return's placeholder removed) keeps
    // nothing.
    const auto unwatched = f.unwatchedWritesInPlace();
    f.giEstadoDecl = kLeaving;
    // An answer, list, check box or text whose stored value now differs is
    // a change like any other, whatever its own handler marked.
    f.markChangedWhenEntriesChanged();
    if (f.AlgunCambio) {
        const Answer answer = f.services().messages->show(
            {kSaveChanges, f.caption, Buttons::YesNo, Icon::Question, 0});
        if (answer == Answer::Yes) {
            // A save that was refused or failed has told the user why; the
            // form stays open with the changes so nothing is lost.
            if (FrmQZNSave(f).CmdGrabar_Click()) {
                // The rows are the last save's now: its copy is let go (one
                // left behind by a failure would only put them back as they
                // are).
                leaveLastSave(false);
                close();
            }
            return;
        }
    }
    if (!leaveLastSave(true) || !removePlaceholder()) {
        closeWhenDatabaseGone();
        return;
    }
    close();
}

bool FrmQZNExit::leaveLastSave(bool putBack) {
    FrmQZNModel& f = form();
    const FrmQZNModel::Services& s = f.services();
    // A sent copy keeps no copy of a last save: its rows are the history's.
    const QString ruc = keyRuc(f.rowsRuc());
    if (!s.db || f.bHistorico || ruc.isEmpty()) {
        return true;
    }
    std::optional<last_save::DamagedCopy> setAside;
    const bool left = runCommand(*s.db, *s.messages, f.caption, [&] {
        if (putBack) {
            setAside = last_save::restore(*s.db, ruc, s.periodo, s.formulario);
        } else {
            last_save::forget(*s.db, ruc, s.periodo, s.formulario);
        }
    });
    if (left && setAside) {
        s.messages->inform(setAside->setAsideText(), f.caption, Icon::Exclamation);
    }
    return left;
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
    return runCommand(*s.db, *s.messages, f.caption, [&] {
        removePlaceholderHeader(*s.db, ruc, s.periodo, s.formulario);
        removeUnsavedListRows(*s.db, ruc, s.periodo, s.formulario);
    });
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
