#include "box_list_totals.h"
#include "document_types.h"
#include "list_dialogs.h"

// The counterparties behind a financial-statement box (301, 303, 304, 335 or
// 337): the box's rows of TMPFMBWCASEF with their balances, the box's total
// handed back as its value, and an Import button that adds rows in bulk
// from a file. The box and its title come from the return form.
namespace kvr::details {

namespace {

const QString kDetailListCasilla = QStringLiteral("sCasilla");

QString casillaOf(const ListDialog& list) {
    return list.memberText(kDetailListCasilla);
}

// The help topic of the asset boxes, and of the liability boxes.
int helpOf(const ListDialog& list) {
    const QString casilla = casillaOf(list);
    return casilla == u"301" || casilla == u"303" || casilla == u"304" ? 1035 : 1040;
}

ListDecl declareStatementDetailList() {
    ListDecl d;
    d.dialog = QStringLiteral("frmAsisCasillasEF");
    d.protocol = dispatchedProtocol(d.dialog);
    d.caption = [](const ListDialog& l) {
        return QStringLiteral("Asistente de la Casilla ") + casillaOf(l);
    };
    d.frameCaption = [](const ListDialog& l) { return l.memberText(QStringLiteral("sTitulo")); };
    d.helpContext = helpOf;
    // The same table and total for each of the five boxes.
    const BoxListTotal& counterparties = *boxListTotalOf(301);
    d.table = counterparties.table;
    d.conditions = [](const ListDialog& l) {
        return ColumnValues{{QStringLiteral("casilla"), casillaOf(l)}};
    };
    d.columns = {
        {QStringLiteral("tip_doc_d"), QStringLiteral("tip_doc_d"), true},
        {QStringLiteral("doc_id_d"), QStringLiteral("Doc_id_d"), true},
        {QStringLiteral("periodo"), QStringLiteral("Periodo"), true},
        {QStringLiteral("formulario"), QStringLiteral("Formulario"), true},
        {QStringLiteral("casilla"), QStringLiteral("casilla"), true},
        // The type's short name, of the types offered for a counterparty.
        {QStringLiteral("tipo_doc"), QStringLiteral("Tipo de Documento"), false, QString(),
         ParamValues{QStringLiteral("044"), 32, 10, true, kContextCounterparty}},
        {QStringLiteral("nro_doc"), QStringLiteral("Número de documento")},
        {QStringLiteral("des_nom_razon"), QStringLiteral("Nombre o Razón Social")},
        {QStringLiteral("saldo"), QStringLiteral("Saldo al 31/12/2006"), false,
         QStringLiteral("##,###,###,###,##0")},
    };
    d.sumColumn = counterparties.sumColumn;
    d.totalControl = QStringLiteral("TxtTotalImp");
    d.totalCaption = [](const ListDialog& l) {
        return QStringLiteral("Total Casilla ") + casillaOf(l) + QStringLiteral(" : ");
    };
    // The shown total ("##,###,###,###,##0") is the box's value as it stands.
    d.deleteKey = {QStringLiteral("tipo_doc"), QStringLiteral("nro_doc")};
    d.entry = {QStringLiteral("frasiscasillasefing"),
               ListArg::none(),
               {ListArg::member(kDetailListCasilla), ListArg::column(QStringLiteral("tipo_doc")),
                ListArg::column(QStringLiteral("nro_doc"))}};
    d.import = ListImport{QStringLiteral("&Importar"),
                          {QStringLiteral("frasiscasillasefimp"),
                           ListArg::none(),
                           {ListArg::member(kDetailListCasilla)}},
                          0};
    return d;
}

} // namespace

const ListDecl& statementDetailList() {
    static const ListDecl decl = declareStatementDetailList();
    return decl;
}

} // namespace kvr::details
