/*
 * Declares the entry dialog for tax paid abroad, built once on the first call as a function-local
 * static and then returned by reference. Each row is keyed by the chosen country code together
 * with a fixed box column. The checks require a chosen country and a typed amount above zero, and
 * a new row whose key is already stored is refused. The country list comes from parameter 976 with
 * a drop width of 45, leaving out 9589.
 */
#include "entry_dialogs.h"
#include "list_fillers.h"
#include "param_amount_entry.h"
#include "row_mapping.h"

// The tax paid abroad on foreign-source income, one working row of
// TMPFMBWRTAFTEEXT per country under box 123: the country from the PARAM 976
// list (without 9589) and the tax as a plain whole number.
namespace kvr::details {

namespace {

const QString kForeignTaxCountry = QStringLiteral("cboPais");
const QString kForeignTaxAmount = QStringLiteral("TxtMtoImpuesto");
const QString kBox = QStringLiteral("123");
const QString kCountryGroup = QStringLiteral("fraPais");

} // namespace

const EntryDecl& foreignTaxEntry() {
    static const EntryDecl decl = [] {
        EntryDecl d;
        d.dialog = QStringLiteral("frmDetalleFuenteExt");
        // The member sCodPais feeds both the country key column and the load member below, so the
        // two read the same value.
        d.protocol.members = {{QStringLiteral("sRuc"), MemberType::Text},
                              {QStringLiteral("iAccion"), MemberType::Byte},
                              {QStringLiteral("bHistorico"), MemberType::Boolean},
                              {QStringLiteral("sCorrel"), MemberType::Text},
                              {QStringLiteral("sCodPais"), MemberType::Text}};
        d.caption = [](const EntryDialog&) {
            return QStringLiteral("Registro Inversiones en el Extranjero");
        };
        d.helpContext = 1032;
        d.frameCaption = QStringLiteral("Detalle de la Inversión en el Extranjero");
        d.fields = {
            chosenCodeKey(paramComboField(kForeignTaxCountry, QStringLiteral("Código :")),
                          QStringLiteral("cod_pais"), Written::AsTyped, QStringLiteral("sCodPais"),
                          4),
            stored(wholeAmountField(kForeignTaxAmount, QStringLiteral("Monto del Impuesto :"), 12),
                   QStringLiteral("mto_impuesto"), Written::Amount)};
        // The country's code under the caption of its group.
        d.moreControls = {groupCaption(kCountryGroup, QStringLiteral("País"))};
        d.rowOrder = {kCountryGroup, kForeignTaxCountry, kForeignTaxAmount};
        d.buttons = acceptButtons();
        d.mode.loadMember = QStringLiteral("sCodPais");

        d.table = QStringLiteral("TMPFMBWRTAFTEEXT");
        // Every row this dialog writes carries casilla "123" as part of its key, next to the
        // country.
        d.moreKeyColumns = {fixedColumn(QStringLiteral("casilla"), kBox)};
        d.firstFocus = kForeignTaxCountry;

        d.checks = {itemChosenCheck(kForeignTaxCountry, QStringLiteral("Seleccione el país "))};
        // The amount checks are appended, which keeps the country check first in the list.
        for (EntryCheck& check :
             amountChecks(kForeignTaxAmount, QStringLiteral("Registre el monto del impuesto."),
                          QStringLiteral("El monto del impuesto debe ser mayor a 0."))) {
            d.checks.push_back(std::move(check));
        }
        // This check applies only to new rows and takes no message of its own, unlike the expense
        // entry's.
        d.newRowChecks = {duplicateCheck()};
        d.fillLists =
            paramComboFiller(kForeignTaxCountry, QStringLiteral("976"), 45, QStringLiteral("9589"));
        return d;
    }();
    return decl;
}

} // namespace kvr::details
