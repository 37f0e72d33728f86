#include "entry_dialogs.h"
#include "list_fillers.h"
#include "param_amount_entry.h"
#include "vb_number.h"

// The amounts tied to a legal norm, in TMPFMBWCREDITOS under the box of the
// list that opened the dialog (136, 125, 546 or 554): the norm type from the
// PARAM 833 list, the norm's number and the amount. The dialog has no year
// or article: its rows hold "0000" and "00000" there and are told apart by
// box, type and number; a row to modify is found and rewritten by its whole
// stored key.
namespace kvr::details {

namespace {

const QString kType = QStringLiteral("cboNorma");
const QString kNumber = QStringLiteral("txtNumero");
const QString kAmount = QStringLiteral("TxtMtoRetenido");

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

QString casillaOf(const EntryDialog& e) {
    return e.memberText(QStringLiteral("sCasilla"));
}

// A norm type received as text: its value when it is a number, else Null
// (which matches no stored row).
QVariant normType(const QString& text) {
    return vb::ToNumber(text) ? QVariant(text) : QVariant();
}

// The norm typed on screen: box, type and number (the apostrophe never
// reaches the number).
ColumnValues normOnScreen(const EntryDialog& e) {
    QString number = e.trimmed(kNumber);
    number.remove(u'\'');
    return {{QStringLiteral("casilla"), casillaOf(e)},
            {QStringLiteral("tip_norma"), normType(chosenCode(e, kType))},
            {QStringLiteral("num_norma"), number}};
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
        d.caption = [](const EntryDialog& e) { return captionFor(casillaOf(e)); };
        d.helpContext = 1032;
        d.frameCaption = QStringLiteral("Norma");
        d.fields = {paramComboField(kType, QStringLiteral("Tipo  :")),
                    {kNumber, QStringLiteral("Número :"), FieldKind::NormNumber, 15},
                    wholeAmountField(kAmount, QStringLiteral("Monto :"), 11)};
        d.buttons = acceptButtons();
        d.mode.loadMember = QStringLiteral("sNumNorma");

        d.table = QStringLiteral("TMPFMBWCREDITOS");
        d.keyColumns = {QStringLiteral("casilla"), QStringLiteral("tip_norma"),
                        QStringLiteral("num_norma"), QStringLiteral("anho_norma"),
                        QStringLiteral("art_norma")};
        d.loadKey = [](const EntryDialog& e) {
            return ColumnValues{
                {QStringLiteral("casilla"), casillaOf(e)},
                {QStringLiteral("tip_norma"), normType(e.memberText(QStringLiteral("sTipoNorma")))},
                {QStringLiteral("num_norma"), e.memberText(QStringLiteral("sNumNorma"))},
                {QStringLiteral("anho_norma"), e.memberText(QStringLiteral("sAnhoNorma"))},
                {QStringLiteral("art_norma"), e.memberText(QStringLiteral("sArticNorma"))}};
        };
        d.screenKey = [](const EntryDialog& e) {
            ColumnValues key = normOnScreen(e);
            key.push_back({QStringLiteral("anho_norma"), QStringLiteral("0000")});
            key.push_back({QStringLiteral("art_norma"), QStringLiteral("00000")});
            return key;
        };
        d.values = [](const EntryDialog& e) {
            return ColumnValues{{QStringLiteral("mto_credito"), plainAmount(e.fieldText(kAmount))}};
        };
        d.fill = [](EntryDialog& e, const ColumnValues& row) {
            pSeleccionaCodigoFinal(e.controls().combo(kType),
                                   e.memberText(QStringLiteral("sTipoNorma")), 1);
            e.setFieldText(kNumber, e.memberText(QStringLiteral("sNumNorma")));
            e.setFieldText(kAmount, columnText(row, QStringLiteral("mto_credito")));
        };
        d.keyFields = {kType, kNumber};
        d.firstFocus = kType;

        d.checks = {itemChosenCheck(kType, QStringLiteral("Seleccione el tipo de norma ")),
                    {[](const EntryDialog& e) { return e.trimmed(kNumber).isEmpty(); },
                     QStringLiteral("Registre el número de la norma."), kNumber}};
        for (EntryCheck& check :
             amountChecks(kAmount, QStringLiteral("Registre el monto del crédito."),
                          QStringLiteral("El monto del crédito debe ser mayor a 0."))) {
            d.checks.push_back(std::move(check));
        }
        // A norm of the box is entered once, whatever year and article its row holds.
        d.newRowChecks = {{[](const EntryDialog& e) { return e.rows().exists(normOnScreen(e)); },
                           QStringLiteral("Ya se registró el dato.")}};
        d.fillLists = paramComboFiller(kType, QStringLiteral("833"), 25);
        return d;
    }();
    return decl;
}

} // namespace kvr::details
