#include "entry_dialogs.h"
#include "list_fillers.h"
#include "param_amount_entry.h"
#include "row_mapping.h"

// The amounts tied to a legal norm, in TMPFMBWCREDITOS under the box of the
// list that opened the dialog (136, 125, 546 or 554): the norm type from the
// PARAM 833 list, the norm's number and the amount. The dialog has no year
// or article: its rows hold "0000" and "00000" there and are told apart by
// box, type and number; a row to modify is found and rewritten by its whole
// stored key.
namespace kvr::details {

namespace {

const QString kCreditType = QStringLiteral("cboNorma");
const QString kCreditNumber = QStringLiteral("txtNumero");
const QString kCreditAmount = QStringLiteral("TxtMtoRetenido");

QString captionFor(const QString& casilla) {
    if (casilla == u"546") {
        return QStringLiteral("Ingreso del detalle de Otras Adiciones");
    }
    if (casilla == u"554") {
        return QStringLiteral("Ingreso del detalle de Otras Deducciones");
    }
    if (casilla == u"136") {
        return QStringLiteral("Detalle Crédito por Reinversiones");
    }
    if (casilla == u"125") {
        return QStringLiteral("Detalle Otros Créditos sin Derecho a Devolución");
    }
    return QStringLiteral("Ingreso de Detalle de Créditos por Reinversiones");
}

QString creditCasillaOf(const EntryDialog& e) {
    return e.memberText(QStringLiteral("sCasilla"));
}

// The norm of the box typed on screen, whatever year and article its row holds.
ColumnValues normOnScreen(const EntryDialog& e) {
    return onlyColumns(screenKeyOf(e), {QStringLiteral("casilla"), QStringLiteral("tip_norma"),
                                        QStringLiteral("num_norma")});
}

} // namespace

const EntryDecl& creditEntry() {
    static const EntryDecl decl = [] {
        EntryDecl d;
        d.dialog = QStringLiteral("frmDetalleCredReinversIng");
        d.protocol.members = {{QStringLiteral("sRuc"), MemberType::Text},
                              {QStringLiteral("iAccion"), MemberType::Byte},
                              {QStringLiteral("sCasilla"), MemberType::Text},
                              {QStringLiteral("bHistorico"), MemberType::Boolean},
                              {QStringLiteral("sCorrel"), MemberType::Text},
                              {QStringLiteral("sTipoNorma"), MemberType::Text},
                              {QStringLiteral("sNumNorma"), MemberType::Text},
                              {QStringLiteral("sAnhoNorma"), MemberType::Text},
                              {QStringLiteral("sArticNorma"), MemberType::Text}};
        d.caption = [](const EntryDialog& e) { return captionFor(creditCasillaOf(e)); };
        d.helpContext = 1032;
        d.frameCaption = QStringLiteral("Norma");
        // The list hands over the norm of the row to modify, shown as handed
        // over; the number is written without the blanks around it and without
        // apostrophes.
        FieldDecl number =
            keyed({kCreditNumber, QStringLiteral("Número :"), FieldKind::NormNumber, 15},
                  QStringLiteral("num_norma"), Written::AsTyped, QStringLiteral("sNumNorma"),
                  KeyShown::HandedOver);
        number.column.read = [](const EntryDialog& e) {
            return e.trimmed(kCreditNumber).remove(u'\'');
        };
        d.fields = {chosenCodeKey(paramComboField(kCreditType, QStringLiteral("Tipo  :")),
                                  QStringLiteral("tip_norma"), Written::Code,
                                  QStringLiteral("sTipoNorma"), 1),
                    number,
                    stored(wholeAmountField(kCreditAmount, QStringLiteral("Monto :"), 11),
                           QStringLiteral("mto_credito"), Written::Amount)};
        d.buttons = acceptButtons();
        d.mode.loadMember = QStringLiteral("sNumNorma");

        d.table = QStringLiteral("TMPFMBWCREDITOS");
        // The dialog has no year or article: a new row holds "0000" and "00000".
        d.moreKeyColumns = {
            memberColumn(QStringLiteral("casilla"), QStringLiteral("sCasilla")),
            {QStringLiteral("anho_norma"),
             [](const EntryDialog&) { return QVariant(QStringLiteral("0000")); },
             QStringLiteral("sAnhoNorma")},
            {QStringLiteral("art_norma"),
             [](const EntryDialog&) { return QVariant(QStringLiteral("00000")); },
             QStringLiteral("sArticNorma")},
        };
        d.firstFocus = kCreditType;

        d.checks = {itemChosenCheck(kCreditType, QStringLiteral("Seleccione el tipo de norma ")),
                    {[](const EntryDialog& e) { return e.trimmed(kCreditNumber).isEmpty(); },
                     QStringLiteral("Registre el número de la norma."), kCreditNumber}};
        for (EntryCheck& check :
             amountChecks(kCreditAmount, QStringLiteral("Registre el monto del crédito."),
                          QStringLiteral("El monto del crédito debe ser mayor a 0."))) {
            d.checks.push_back(std::move(check));
        }
        // A norm of the box is entered once, whatever year and article its row holds.
        d.newRowChecks = {{[](const EntryDialog& e) { return e.rows().exists(normOnScreen(e)); },
                           QStringLiteral("Ya se registró el dato.")}};
        d.fillLists = paramComboFiller(kCreditType, QStringLiteral("833"), 25);
        return d;
    }();
    return decl;
}

} // namespace kvr::details
