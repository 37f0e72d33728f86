#pragma once

#include "frm_qzn_part.h"
#include "last_save_copy.h"
#include "working_copies.h"

#include <optional>

namespace kvr {

// Opening a return in the return form: the new, stored and sent modes, the
// lists filled from the parameter table, the stored boxes and identification
// answers written into the model while it is loading (bCargando), every
// working copy taken from the final or history tables, the read-only view of
// a sent copy, and the calculations of the payments and of the tax. It works
// on the model; the calculations it sets off stay on the model. It never
// writes a history table, nor a final one but to put back, from the copy of
// a stored return's last save, the rows a run that ended without leaving the
// return wrote in place (last_save_copy.h); from then on, until the form
// goes, the first row written in place keeps that save first.
class FrmQZNLoad : public FrmQZNPart {
public:
    using FrmQZNPart::FrmQZNPart;

    // The opening (Form_Load), from the model's members (iAccion, sRuc,
    // sRazon, bHistorico, sCorrel). sentOrderNumber is the order number the
    // sent-return chooser shows for the copy ("0" when none). The opening runs
    // as one transaction: on a failure every working table is left as it was,
    // "Error Número : n" and the description are shown once, and false tells
    // the window to close. The return is unchanged (AlgunCambio False) after
    // the load, unless a save would store another tax than the one stored
    // (the tax is recalculated last).
    bool load(const QString& sentOrderNumber);

    // The identification data (pCargaIdent): the taxpayer list and the
    // Amazon-region answers of a new return; the taxpayer, the stored boxes
    // and every stored answer of a stored or sent return. The stored boxes are
    // loaded by a call of their own, so a taxpayer without a name loads them too.
    void pCargaIdent();

    // The return whose rows the working tables take once the identification
    // data are in place: the taxpayer chosen in CmbRuc for a new return, the
    // return's own RUC otherwise.
    WorkingCopyKey workingKey();

    // The form closes (Form_Unload): true when the working-return chooser is
    // to be enabled again (a stored or sent return was shown).
    bool unload();

private:
    void open(const QString& sentOrderNumber);
    void restoreAnswers();
    void makeReadOnly();
    void itfBoxesOnOpen();
    void disableAfterCalculations();
    void disable(const QString& control);
    void writeStatusBar(const QString& ruc, const QString& name);

    // The copy of the last save that the opening set aside, told once the
    // opening has landed.
    std::optional<last_save::DamagedCopy> setAsideCopy_;
};

} // namespace kvr
