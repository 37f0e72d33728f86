/*
 * Declares the foreign-tax entry dialog once, as a function-local static. The declaration covers
 * the members it receives, a country combo, an amount field, and how a row is keyed, written and
 * shown. A row to modify is found from the handed-over sCodPais, while a saved row is keyed by the
 * code chosen in the combo. Both keys go through countryKey, so box 123 always belongs to the key.
 */
#include "entry_dialogs.h"
#include "list_fillers.h"
#include "param_amount_entry.h"

// The tax paid abroad on foreign-source income, one working row of
// TMPFMBWRTAFTEEXT per country under box 123: the country from the PARAM 976
// list (without 9589) and the tax as a plain whole number.
namespace kvr::details {

namespace {

const QString kCountry = QStringLiteral("cboPais");
const QString kAmount = QStringLiteral("TxtMtoImpuesto");
// Every key built here carries this box, so only the rows of box 123 are read, tested or written.
const QString kBox = QStringLiteral("123");

// Gives casilla then cod_pais, in the same order as keyColumns.
ColumnValues countryKey(const QString& code) {
    return {{QStringLiteral("casilla"), kBox}, {QStringLiteral("cod_pais"), code}};
}

} // namespace

const EntryDecl& foreignTaxEntry() {
    static const EntryDecl decl = [] {
        EntryDecl d;
        d.dialog = QStringLiteral("frmDetalleFuenteExt");
        // The members handed to the dialog; sCodPais names the row to load and the country to
        // select.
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
        d.fields = {paramComboField(kCountry, QStringLiteral("Código :")),
                    wholeAmountField(kAmount, QStringLiteral("Monto del Impuesto :"), 12)};
        d.buttons = acceptButtons();
        d.mode.loadMember = QStringLiteral("sCodPais");

        d.table = QStringLiteral("TMPFMBWRTAFTEEXT");
        d.keyColumns = {QStringLiteral("casilla"), QStringLiteral("cod_pais")};
        // When modifying, the row is looked up by the country handed over rather than by the
        // combo.
        d.loadKey = [](const EntryDialog& e) {
            return countryKey(e.memberText(QStringLiteral("sCodPais")));
        };
        // On save, the key comes from the country chosen on screen. newRowChecks then tests this
        // key for a duplicate.
        d.screenKey = [](const EntryDialog& e) { return countryKey(chosenCode(e, kCountry)); };
        d.values = [](const EntryDialog& e) {
            return ColumnValues{
                {QStringLiteral("mto_impuesto"), plainAmount(e.fieldText(kAmount))}};
        };
        // The country is selected from the member, not from the row's cod_pais; only the amount is
        // read from the row.
        d.fill = [](EntryDialog& e, const ColumnValues& row) {
            pSeleccionaCodigoFinal(e.controls().combo(kCountry),
                                   e.memberText(QStringLiteral("sCodPais")), 4);
            e.setFieldText(kAmount, columnText(row, QStringLiteral("mto_impuesto")));
        };
        d.keyFields = {kCountry};
        d.firstFocus = kCountry;

        d.checks = {itemChosenCheck(kCountry, QStringLiteral("Seleccione el país "))};
        // The amount checks run after the country check, so a missing country is reported first.
        for (EntryCheck& check :
             amountChecks(kAmount, QStringLiteral("Registre el monto del impuesto."),
                          QStringLiteral("El monto del impuesto debe ser mayor a 0."))) {
            d.checks.push_back(std::move(check));
        }
        d.newRowChecks = {duplicateCheck()};
        d.fillLists = paramComboFiller(kCountry, QStringLiteral("976"), 45, QStringLiteral("9589"));
        return d;
    }();
    return decl;
}

} // namespace kvr::details
