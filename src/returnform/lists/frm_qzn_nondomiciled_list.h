#pragma once

#include "frm_qzn_part.h"

namespace kvr {

class WrittenRow;

// The non-domiciled beneficiaries list, kept in its final table: New,
// Modify, Delete with the expense detail, and its two totals. A change of
// its rows marks the return changed; leaving the return unsaved puts them
// back (InPlaceRows).
class FrmQZNNonDomiciledList : public FrmQZNPart {
public:
    using FrmQZNPart::FrmQZNPart;

    // Installs the handlers of these controls on the form's model.
    static void install(FrmQZNModel& form);

    // Prepares the page of the complementary information shown: the
    // general page takes the focus to its first name field; the page of the
    // non-domiciled beneficiaries loads its list and totals. Called by the
    // tab navigation.
    void pCargaNoDomiciliados();

    // Index 0 New, 1 Modify, 2 Delete of a beneficiary.
    void cmdNoDomic_Click(int Index);
    // A double-click on a row modifies it, except on a sent return.
    void grdGastos_DblClick();
    // The current row moved: the totals again (choosing a row changes nothing).
    void grdGastos_RowColChange();

    // The beneficiaries of the return read into the list, and its totals
    // (also when a new return adopts another taxpayer).
    void loadBeneficiaries();

    // The taxpayer number of the return as the list reads it: the one whose
    // rows the return holds (rowsRuc).
    QString rucDeclarante() const;

private:
    // The two totals of the beneficiaries the list shows.
    void pTotales();
    // The beneficiary of the key given (RUC, period, form, document type and
    // number) and its expense detail, working and final, deleted.
    static void deleteBeneficiary(db::Database& db, const db::Params& params);
    // The list read again, the first row current or, after the dialog, the
    // beneficiary it wrote.
    void refresh(const WrittenRow* written = nullptr);
};

} // namespace kvr
