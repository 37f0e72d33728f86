#pragma once

#include "frm_qzn_part.h"
#include "written_row.h"

#include <QString>
#include <QVariantList>
#include <optional>

namespace kvr {

struct DetailList;

// The ten detail lists on the return form: New, Modify, Delete and Import
// over their working tables, with their availability, messages and refresh.
// Each list is a grid over its working table and a button array: Index 0
// "&Nuevo", 1 "&Modificar", 2 "&Eliminar" and, for the partners and the
// profit distribution, 3 "&Importar". New and Modify open the list's dialog
// by its key; Delete removes the current row, bound to its key values, in
// one transaction; after every dialog or delete the list reads its rows again,
// the row a dialog wrote then current, and the return is marked changed when
// its rows changed.
class FrmQZNLists : public FrmQZNPart {
public:
    using FrmQZNPart::FrmQZNPart;

    // Installs the handlers of these controls on the form's model.
    static void install(FrmQZNModel& form);

    void cmdSocios_Click(int Index);
    void cmdAlquileres_Click(int Index);
    void cmdMermas_Click(int Index);
    void cmdDesmedros_Click(int Index);
    void cmdRegalias_Click(int Index);
    void cmdPerdidasExtraord_Click(int Index);
    void cmdOperAdminis_Click(int Index);
    void cmdAdministradorOper_Click(int Index);
    void cmdDistribucion_Click(int Index);
    void cmdVehiculos_Click(int Index);

    // A double-click on the profit-distribution or vehicle grid: Modify of
    // that list while the return is being edited; nothing on a sent return.
    // Choosing another row of a list changes nothing of the return.
    void grdDistribucion_DblClick();
    void grdVehiculos_DblClick();

    // The taxpayer number of the return as the lists read it: the one whose
    // rows the return holds (rowsRuc), which the dialogs write under.
    QString listRuc() const;

private:
    void click(const DetailList& def, int index);
    void nuevo(const DetailList& def);
    void modificar(const DetailList& def);
    void eliminar(const DetailList& def);
    void importar(const DetailList& def);

    // Opens the list's dialog (or import) by its key; nothing opens while the
    // program has no dialog of that key.
    void openDialog(const QString& key, int mode, const QVariantList& values);
    // Opens the list's entry dialog in the mode given; the return is marked
    // changed when the dialog changed the list's rows.
    void openDialogOver(const DetailList& def, int mode, const QVariantList& values);
    // The row the list's dialog is about to write, to be found again after it.
    std::optional<WrittenRow> writtenRow(const DetailList& def);
    // The list's rows read again (the vehicle list of a new return with the
    // taxpayer now chosen), the first row current or, after a dialog, the
    // row it wrote.
    void refresh(const DetailList& def, const std::optional<WrittenRow>& written = std::nullopt);
    // The text of the current row's first grid column ("" with no current row).
    QString firstColumnText(const DetailList& def);
    void showError(const QString& text);
};

} // namespace kvr
