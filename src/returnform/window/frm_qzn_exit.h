#pragma once

#include "frm_qzn_part.h"

namespace kvr {

// The exit command of the return form ("&Salir"): offers to save unsaved
// changes, puts back what the assistants and lists stored at once since the
// last save, removes what the box assistants and lists stored for a new
// return that was never saved, clears the taxpayer from the status bar and
// asks the window to close. Left without saving, the stored return is the
// last save's, its header included: a box 113 that no longer matches the
// stored one is no reason to mark the stored header, which holds what that
// save checked.
class FrmQZNExit : public FrmQZNPart {
public:
    using FrmQZNPart::FrmQZNPart;

    // Installs the handler of the "&Salir" button on the form's model.
    static void install(FrmQZNModel& form);

    // Closes the form (closeRequested) unless the user chose to save and the
    // save was refused or failed, or the database failed on the way: then the
    // form stays open with its entries. A database moved away fails the
    // exit's own writes, told, and the form stays open: the user puts the
    // file back and saves or leaves again. A database replaced by another
    // file fails them once, told, and the form closes: nothing the exit
    // writes could ever land in the file it opened.
    void CmdCancelar_Click();

private:
    // The copy of the return's last save (last_save_copy.h) let go, once
    // `putBack` has put back from it what the assistants, schedules and the
    // non-domiciled list wrote at once since the opening or the last save,
    // so that leaving without saving leaves the stored return as it was (a
    // new return never saved, none of its rows). False when the database
    // failed.
    bool leaveLastSave(bool putBack);
    // The placeholder header of a new return never saved, with the boxes,
    // payments on account and schedules stored under it, and the list rows
    // written in place under its taxpayer, removed together. False when the
    // database failed.
    bool removePlaceholder();
    void close();
    // After a write of the exit failed: closes the form when the reason is a
    // database replaced by another file, which has been told.
    void closeWhenDatabaseGone();
};

} // namespace kvr
