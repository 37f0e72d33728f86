/*
 * Declares the five box detail lists as function-local statics, each built once on first call and
 * shared afterwards. The credit list's callbacks read the sCasilla member each time, so one
 * declaration yields captions, rows and a result picture for whichever box opened it. The four box
 * lists go through declareBoxList: the box's BoxListTotal supplies the table, the casilla
 * condition, the sum column or count, and the result picture, and the fixed hidden key columns are
 * put before the shown ones. The donation and reorganised-company lists then adjust the result,
 * adding a New cap and keeping the selection after a declined delete.
 */
#include "list_dialogs.h"

#include "box_list_totals.h"

// The five box detail lists. The credit list serves four boxes and takes its
// captions, rows and result picture from the box it receives; the other four
// share one shape (hidden key columns, the total in a locked text box, a
// double-click that modifies) and differ in their table, columns and result.
namespace kvr::details {

namespace {

// sCasilla is the member carrying the box the credit list serves; captions, rows and picture all
// follow it.
const QString kCasilla = QStringLiteral("sCasilla");
const QString kGrouped = QStringLiteral("###,###,###,##0");

// Adapts a fixed help context to the declaration's per-dialog callback.
std::function<int(const ListDialog&)> fixedHelp(int context) {
    return [context](const ListDialog&) { return context; };
}

// The captions of the credit list by the box it serves.
struct CreditCaptions {
    QString casilla;
    QString caption;
    QString frameCaption;
};

// The box codes are compared as text, so "136" matches but "0136" does not.
const std::vector<CreditCaptions>& creditCaptions() {
    static const std::vector<CreditCaptions> captions{
        {QStringLiteral("136"),
         QStringLiteral("Detalle de la casilla 136 - Crédito por Reinversiones"),
         QStringLiteral("Detalle de Créditos por Reinversiones")},
        {QStringLiteral("125"),
         QStringLiteral("Detalle de la casilla 125 - Otros créditos sin derecho a devolución"),
         QStringLiteral("Detalle de Créditos sin Derecho a Devolución")},
        {QStringLiteral("546"), QStringLiteral("Asistente de la casilla Otras Adiciones"),
         QStringLiteral("Detalle de Otras Adiciones")},
        {QStringLiteral("554"), QStringLiteral("Asistente de la casilla Otras Deducciones"),
         QStringLiteral("Detalle de Otras Deducciones")},
    };
    return captions;
}

// The captions of the box received; the design captions for any other box.
CreditCaptions creditCaptionsOf(const ListDialog& list) {
    // A box missing from the table still gets its own code, with captions of the reinvestment
    // credit.
    const QString casilla = list.memberText(kCasilla);
    for (const CreditCaptions& c : creditCaptions()) {
        if (c.casilla == casilla) {
            return c;
        }
    }
    return {casilla, QStringLiteral("Detalle de la casilla 136 - Crédito por Reinversiones"),
            QStringLiteral("Detalle de Crédito por Reinversiones")};
}

// Rows 546 and 554 of the assistants take the total with digit grouping;
// the boxes of the return take it in parentheses.
bool assistantRow(const ListDialog& list) {
    // For 546 or 554 this makes resultPicture pick the grouped picture instead of the box's.
    const QString casilla = list.memberText(kCasilla);
    return casilla == u"546" || casilla == u"554";
}

ListDecl declareCreditList() {
    ListDecl d;
    d.dialog = QStringLiteral("frmLstDetalleCredReinvers");
    d.protocol = dispatchedProtocol(d.dialog);
    d.caption = [](const ListDialog& l) { return creditCaptionsOf(l).caption; };
    d.frameCaption = [](const ListDialog& l) { return creditCaptionsOf(l).frameCaption; };
    d.helpContext = fixedHelp(1032);
    // The credits of boxes 136 and 125, and the rows of the assistants.
    const BoxListTotal& credits = *boxListTotalOf(136);
    // The credits of several boxes share box 136's table, and the casilla condition separates
    // them.
    d.table = credits.table;
    d.conditions = [](const ListDialog& l) {
        return ColumnValues{{QStringLiteral("casilla"), l.memberText(kCasilla)}};
    };
    // tip_norma shows its catalogue text while the stored code is what Modify passes on; the year
    // and article stay hidden but are still read for the key.
    d.columns = {
        {QStringLiteral("tip_norma"), QStringLiteral("Tipo de norma"), false, QString(),
         ParamValues{QStringLiteral("833"), 1, 25, true}},
        {QStringLiteral("num_norma"), QStringLiteral("Número")},
        {QStringLiteral("anho_norma"), QStringLiteral("Año"), true},
        {QStringLiteral("art_norma"), QStringLiteral("Artículo"), true},
        {QStringLiteral("mto_credito"), QStringLiteral("Monto"), false,
         QStringLiteral("#,###,###,##0")},
    };
    d.recordSelectors = false;
    d.sumColumn = credits.sumColumn;
    d.totalControl = QStringLiteral("lblTotal");
    d.totalInLabel = true;
    d.totalCaption = fixedText(QStringLiteral("Total Monto Crédito :"));
    // For "546" or "554", or a box with no total declared, the grouped picture is used; for "125"
    // it is box 125's own picture.
    d.resultPicture = [](const ListDialog& l) {
        const BoxListTotal* box = boxListTotalOf(l.memberText(kCasilla).toInt());
        return assistantRow(l) || !box ? kGrouped : box->resultPicture;
    };
    // With the casilla condition, these four columns name one row, both for Delete and for the
    // entry opened by Modify.
    d.deleteKey = {QStringLiteral("tip_norma"), QStringLiteral("num_norma"),
                   QStringLiteral("anho_norma"), QStringLiteral("art_norma")};
    // The entry receives the box as its first text and the four key columns. For New these values
    // are empty, so the entry knows the box but no row.
    d.entry = {QStringLiteral("frmDetalleCredReinversIng"),
               ListArg::member(kCasilla),
               {ListArg::column(QStringLiteral("tip_norma")),
                ListArg::column(QStringLiteral("num_norma")),
                ListArg::column(QStringLiteral("anho_norma")),
                ListArg::column(QStringLiteral("art_norma"))}};
    d.doubleClickModifies = false;
    return d;
}

// What sets one of the four box lists apart; the box gives the table, the
// rows, the total and the result its list hands back.
struct BoxList {
    // Every field has a default, so each list names only what sets it apart, through designated
    // initializers.
    QString dialog = {};
    QString caption = {};
    QString frameCaption = {};
    QString totalCaption = {};
    int helpContext = 0;
    int box = 0;
    // Most box lists show their total in this text field; the donation list names its own.
    QString totalControl = QStringLiteral("TxtTotalEmpresas");
    std::vector<ListColumn> shown = {};
    QStringList deleteKey = {};
    QString entry = {};
    // For New these values come through empty, since there is no current row.
    std::vector<ListArg> key = {}; // the values for Modify
};

ListDecl declareBoxList(const BoxList& v) {
    // The box must have a total declared; its table, casilla, sum column and picture shape the
    // whole list.
    const BoxListTotal& total = *boxListTotalOf(v.box);
    ListDecl d;
    d.dialog = v.dialog;
    d.protocol = dispatchedProtocol(d.dialog);
    d.caption = fixedText(v.caption);
    d.frameCaption = fixedText(v.frameCaption);
    d.helpContext = fixedHelp(v.helpContext);
    d.table = total.table;
    // A box without a casilla takes every row of the return in its table, unfiltered.
    if (!total.casilla.isEmpty()) {
        d.conditions = [casilla = total.casilla](const ListDialog&) {
            return ColumnValues{{QStringLiteral("casilla"), casilla}};
        };
    }
    // The declaration key and the first detail key column lead, hidden.
    const QString firstKey =
        total.casilla.isEmpty() ? QStringLiteral("tip_documento") : QStringLiteral("casilla");
    // The five hidden columns lead every box list; the fifth is casilla, or tip_documento when the
    // table has no box code.
    for (const QString& column :
         {QStringLiteral("tip_doc_d"), QStringLiteral("doc_id_d"), QStringLiteral("periodo"),
          QStringLiteral("formulario"), firstKey}) {
        d.columns.push_back({column, column, true});
    }
    d.columns.insert(d.columns.end(), v.shown.begin(), v.shown.end());
    // An empty sum column makes the total a row count. The reorganised-company list, with no
    // amount column, relies on this.
    d.total = total.sumColumn.isEmpty() ? ListTotal::Count : ListTotal::Sum;
    d.sumColumn = total.sumColumn;
    d.totalControl = v.totalControl;
    d.totalCaption = fixedText(v.totalCaption);
    d.resultPicture = fixedText(total.resultPicture);
    d.deleteKey = v.deleteKey;
    // The entry's first text stays empty, and New and Modify keep the default iAccion of 1 and 2.
    d.entry.key = v.entry;
    d.entry.arr = v.key;
    return d;
}

const QString kRucCaption = QStringLiteral("Número de RUC");
const QString kNameCaption = QStringLiteral("Razón Social");

} // namespace

// Built on first call and kept, so the registry's pointer to it stays valid.
const ListDecl& creditList() {
    static const ListDecl decl = declareCreditList();
    return decl;
}

const ListDecl& donationList() {
    static const ListDecl decl = [] {
        ListDecl d = declareBoxList({
            .dialog = QStringLiteral("frmListDetDonaciones"),
            .caption = QStringLiteral("Detalle Casilla 227 - Detalle de Donaciones"),
            .frameCaption = QStringLiteral("Registro Detalle de Donaciones"),
            .totalCaption = QStringLiteral("Total Monto Donaciones :"),
            .helpContext = 1043,
            .box = 227,
            .totalControl = QStringLiteral("txtTotalDonaciones"),
            .shown = {{QStringLiteral("num_documento"),
                       QStringLiteral("RUC de la entidad beneficiaria")},
                      {QStringLiteral("des_nom_razon"),
                       QStringLiteral("Nombre o denominación de la entidad beneficiaria")},
                      {QStringLiteral("fec_donacion"), QStringLiteral("Fecha de la Donación"),
                       false, QStringLiteral("dd/mm/yyyy")},
                      storedAmount(QStringLiteral("mto_donacion"),
                                   QStringLiteral("Monto de la Donación"))},
            .deleteKey = {QStringLiteral("tip_documento"), QStringLiteral("num_documento"),
                          QStringLiteral("fec_donacion")},
            .entry = QStringLiteral("frmDetalleDonaciones"),
            .key = {ListArg::column(QStringLiteral("num_documento")),
                    ListArg::date(QStringLiteral("fec_donacion"))},
        });
        // The cap is shared with the entry dialog, so New refuses at the same count the entry
        // would.
        d.newLimit = &donationLimit();
        return d;
    }();
    return decl;
}

const ListDecl& reorganisedCompanyList() {
    static const ListDecl decl = [] {
        // This list shows only RUC and name, and relies on its box for the count.
        ListDecl d = declareBoxList({
            .dialog = QStringLiteral("frmListaDetEmpReorg"),
            .caption = QStringLiteral("Detalle de Reorganización de Empresas"),
            .frameCaption = QStringLiteral("Empresas Registradas"),
            .totalCaption = QStringLiteral("Total de Empresas Registradas :"),
            .helpContext = 1043,
            .box = 278,
            .shown = {{QStringLiteral("nro_ruc"), kRucCaption},
                      {QStringLiteral("des_razon"), kNameCaption}},
            .deleteKey = {QStringLiteral("nro_ruc")},
            .entry = QStringLiteral("frmDetEmpresasReorg"),
            .key = {ListArg::none(), ListArg::column(QStringLiteral("nro_ruc"))},
        });
        // A declined delete leaves the selected row current.
        d.firstRowAfterDeclinedDelete = false;
        return d;
    }();
    return decl;
}

// Built directly, without a lambda, since nothing is added after declareBoxList.
const ListDecl& amazonInvestmentList() {
    static const ListDecl decl = declareBoxList({
        .dialog = QStringLiteral("frmListDetInverAmazonia"),
        .caption = QStringLiteral("Detalle Casilla 150 - Inversión en la Amazonía"),
        .frameCaption = QStringLiteral("Registro Detalle Inversión en la Amazonía"),
        .totalCaption = QStringLiteral("Total Monto Invertido :"),
        .helpContext = 1045,
        .box = 150,
        .shown = {{QStringLiteral("nro_ruc"), kRucCaption},
                  {QStringLiteral("des_razon"), kNameCaption},
                  storedAmount(QStringLiteral("monto"), QStringLiteral("Monto Invertido"))},
        .deleteKey = {QStringLiteral("nro_ruc")},
        .entry = QStringLiteral("frmDetInverAmazoniaIng"),
        .key = {ListArg::none(), ListArg::column(QStringLiteral("nro_ruc"))},
    });
    return decl;
}

const ListDecl& foreignTaxList() {
    // The country column shows its catalogue name, while Modify passes the stored cod_pais.
    static const ListDecl decl = declareBoxList({
        .dialog = QStringLiteral("frmLstDetFuenteExt"),
        .caption = QStringLiteral(
            "Detalle Casilla 123 - Crédito por Impuesto a la Renta de Fuente Extranjera"),
        .frameCaption = QStringLiteral("Registro Detalle Fuente Extranjera"),
        .totalCaption = QStringLiteral("Total Monto del Impuesto :"),
        .helpContext = 1032,
        .box = 123,
        .shown = {{QStringLiteral("cod_pais"), QStringLiteral("Nombre del País"), false, QString(),
                   ParamValues{QStringLiteral("976"), 1, 45, true}},
                  storedAmount(QStringLiteral("mto_impuesto"),
                               QStringLiteral("Monto del Impuesto"))},
        .deleteKey = {QStringLiteral("cod_pais")},
        .entry = QStringLiteral("frmDetalleFuenteExt"),
        .key = {ListArg::none(), ListArg::column(QStringLiteral("cod_pais"))},
    });
    return decl;
}

} // namespace kvr::details
