/*
 * Tests the row-mapping helpers and the dialog declarations they serve. `writtenValue` turns a
 * field's text into the value stored for its column kind. `columnText` and `columnDate` read one
 * column of a row and raise `ItemNotFound` when it is absent. `onlyColumns` narrows a key row to
 * the named columns. The last two tests go through every entry declaration from `entryDecls` and
 * check its key fields, its key columns and the `shownAfter` links between fields.
 */
#include "entry_dialogs.h"
#include "error.h"
#include "row_mapping.h"

#include <QDate>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace kvr::test {
namespace {

using details::Written;

// Worked cases per kind: `Amount` drops leading zeros (`"000150"` gives 150) and turns empty into
// 0. `Code` gives null when empty or for `"A"`. `Date` gives null for the blank mask and for the
// impossible 31 February. `Number` parses `"06"` as 6.
TEST(RowMapping, AFieldsTextIsWrittenAsItsColumnTells) {
    struct Case {
        Written written;
        QString text;
        QVariant value;
    };
    const Case cases[] = {
        {Written::AsTyped, QStringLiteral(" 0123 "), QStringLiteral(" 0123 ")},
        {Written::Trimmed, QStringLiteral("  PEREZ  "), QStringLiteral("PEREZ")},
        {Written::Amount, QStringLiteral("000150"), QStringLiteral("150")},
        {Written::Amount, QString(), QStringLiteral("0")},
        {Written::Code, QStringLiteral("06"), QStringLiteral("06")},
        {Written::Code, QString(), QVariant()},
        {Written::Code, QStringLiteral("A"), QVariant()},
        {Written::Date, QStringLiteral("15/03/2006"), QDate(2006, 3, 15)},
        {Written::Date, QStringLiteral("__/__/____"), QVariant()},
        {Written::Date, QStringLiteral("31/02/2006"), QVariant()},
        {Written::Year, QStringLiteral("1999"), QStringLiteral("1999")},
        {Written::Year, QStringLiteral("____"), QString()},
        {Written::Number, QStringLiteral("06"), 6},
        {Written::Number, QString(), 0},
    };
    for (const Case& c : cases) {
        const QVariant value = details::writtenValue(c.written, c.text);
        // Nullness is compared first, and text only when a value is expected. So a `QDate` or an
        // int is checked through its `toString` form rather than by type.
        EXPECT_EQ(value.isNull(), c.value.isNull()) << c.text.toStdString();
        if (!c.value.isNull()) {
            EXPECT_EQ(value.toString(), c.value.toString()) << c.text.toStdString();
        }
    }
}

// Column lookup ignores case: `"DES_RAZON"` finds `"des_razon"`. A column that is present but null
// reads as an empty string for both text and date.
TEST(RowMapping, AColumnTheRowLacksRaisesItemNotFound) {
    const details::ColumnValues row{{QStringLiteral("des_razon"), QStringLiteral("MINERA SUR")},
                                    {QStringLiteral("fec_contrato"), QVariant()}};
    EXPECT_EQ(details::columnText(row, QStringLiteral("DES_RAZON")), QStringLiteral("MINERA SUR"));
    EXPECT_EQ(details::columnText(row, QStringLiteral("fec_contrato")), QString());
    EXPECT_EQ(details::columnDate(row, QStringLiteral("fec_contrato")), QString());
    for (const QString& missing : {QStringLiteral("des_nombres"), QStringLiteral("fec_pago")}) {
        try {
            (void)details::columnText(row, missing);
            // Reached only when `columnText` returns normally for a column the row does not have.
            ADD_FAILURE() << missing.toStdString();
        } catch (const Error& error) {
            EXPECT_EQ(error.number(), err::ItemNotFound);
        }
        EXPECT_THROW((void)details::columnDate(row, missing), Error);
    }
}

// `onlyColumns` matches names without regard to case and keeps the source row's order, not the
// order of the name list. Here `anho_norma` is dropped, and `casilla` stays ahead of `tip_norma`.
TEST(RowMapping, TheOnlyColumnsNamedAreKeptInTheirOrder) {
    const details::ColumnValues key{{QStringLiteral("casilla"), QStringLiteral("136")},
                                    {QStringLiteral("tip_norma"), 2},
                                    {QStringLiteral("anho_norma"), QStringLiteral("0000")}};
    const details::ColumnValues kept =
        details::onlyColumns(key, {QStringLiteral("TIP_NORMA"), QStringLiteral("casilla")});
    ASSERT_EQ(kept.size(), 2U);
    EXPECT_EQ(kept[0].column, QStringLiteral("casilla"));
    EXPECT_EQ(kept[1].column, QStringLiteral("tip_norma"));
}

// Each dialog locks in Modify exactly the fields of its key, as stated here,
// and names each key column once.
TEST(RowMapping, TheFieldsLockedInModifyAreTheFieldsOfTheKey) {
    // An empty list, as for `frmPerdidasExtraord`, means no field is locked. That dialog must
    // still name key columns, as checked below.
    const std::map<QString, QStringList> locked{
        {"frmDetEmpresasReorg", {"txtNumDoc"}},
        {"frmDetInverAmazoniaIng", {"txtNumDoc"}},
        {"frmDetalleDonaciones", {"txtNumRUC", "mkeFecDonacion"}},
        {"frmDetalleFuenteExt", {"cboPais"}},
        {"frmDetalleCredReinversIng", {"cboNorma", "txtNumero"}},
        {"frmFideicomiso",
         {"cboDocumentoFide", "txtNumDocFide", "cboTipoFid", "txtRazonFidu", "cboDocumentoBen",
          "txtNumDocBen", "cboPatrimonio"}},
        {"frmPerdidasExtraord", {}},
        {"frmDetVehiculos", {"txtPlaca"}},
        {"frmOperacFinancieras", {"cboTipoDoc", "txtNumDoc"}},
        {"frmDetalleSocios", {"cboTipoSocio240", "CmbTipDoc245", "txtNumDoc"}},
        {"frmAsisCasillasEFIng", {"cboDocumento", "txtNumDoc"}},
        {"frmNoDomic", {"txtTipoDoc", "txtNumDoc"}},
        {"frmGastosNoDomDet", {"cboGastos"}},
        {"frmRetDistribucionUtil", {"cboDocumento", "txtNumDoc"}},
        {"frmDetalleMermas", {"cboInformeElabPor", "txtNumInforme", "cboTipoDoc", "txtNumDoc"}},
        {"frmDetalleDesmedros",
         {"cboDestruccionEfectuada", "cboTipoDocumento", "txtNumDoc", "txtNombres", "txtJuzgado"}},
        {"frmDetalleRegalias", {"mkeFecContrato", "cboTipoDoc", "txtNumDoc"}},
        {"frmDetalleAlquileres", {"CmbTipDoc245", "txtNumDoc"}},
    };
    // Equal sizes, together with `at` throwing for an unknown dialog, make the map and the
    // declarations cover the same dialogs.
    ASSERT_EQ(details::entryDecls().size(), locked.size());
    for (const details::EntryDecl* decl : details::entryDecls()) {
        QStringList keyFields = details::keyFieldsOf(*decl);
        QStringList expected = locked.at(decl->dialog);
        // Both lists are sorted so that the order in which key fields are declared does not
        // matter.
        keyFields.sort();
        expected.sort();
        EXPECT_EQ(keyFields, expected) << decl->dialog.toStdString();
        QStringList columns = details::keyColumnsOf(*decl);
        EXPECT_FALSE(columns.isEmpty()) << decl->dialog.toStdString();
        // `removeDuplicates` returns how many entries it removed, so 0 means each key column
        // appears once.
        EXPECT_EQ(columns.removeDuplicates(), 0) << decl->dialog.toStdString();
    }
}

// A field shown after another names another field of its dialog (a name no
// field has would leave it never shown).
TEST(RowMapping, AFieldShownAfterAnotherNamesAnotherFieldOfItsDialog) {
    int followers = 0;
    for (const details::EntryDecl* decl : details::entryDecls()) {
        QStringList names;
        for (const details::FieldDecl& field : decl->fields) {
            names << field.name;
        }
        for (const details::FieldDecl& field : decl->fields) {
            const QString after = field.column.shownAfter;
            if (!after.isEmpty()) {
                ++followers;
                EXPECT_TRUE(names.contains(after) && after != field.name)
                    << field.name.toStdString();
            }
        }
    }
    // At least two fields must use `shownAfter`, so the check above cannot pass by finding no
    // followers.
    EXPECT_GE(followers, 2);
}

} // namespace
} // namespace kvr::test
