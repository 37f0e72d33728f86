#include "list_dialogs.h"

// The expenses subject to retention paid to one non-domiciled beneficiary:
// its working rows of TMPFMBWGNDOMRRTA, one per service, with the totals of
// expense, taxable base and retained amount. New and Modify open the expense
// entry (0 New, 1 Modify); Leave hands the expense total and the retained
// total back to the beneficiary dialog.
namespace kvr::details {

namespace {

const QString kTipoDoc = QStringLiteral("sTipoDoc");
const QString kNumeroDoc = QStringLiteral("sNumeroDoc");
const QString kCodPais = QStringLiteral("sCodPais");
// "999,999,999.99" whole.
constexpr int kAmountDigits = 14;

} // namespace

const ListDecl& expenseList() {
    static const ListDecl decl = [] {
        ListDecl d;
        d.dialog = QStringLiteral("frmAsistGastosSujRet");
        d.protocol = dispatchedProtocol(d.dialog);
        d.caption = fixedText(QStringLiteral("Asistente de Gastos Sujetos a Retención"));
        d.frameCaption = fixedText(QStringLiteral("Ingresar datos de los Gastos realizados con No "
                                                  "domiciliados deducibles de la Renta Bruta :"));
        d.helpContext = [](const ListDialog&) { return 1042; };

        d.table = QStringLiteral("TMPFMBWGNDOMRRTA");
        d.conditions = [](const ListDialog& l) {
            return ColumnValues{{QStringLiteral("tipo_doc"), l.memberText(kTipoDoc)},
                                {QStringLiteral("nro_doc"), l.memberText(kNumeroDoc)}};
        };
        const QString money = QStringLiteral("###,###,###,###.00");
        d.columns = {
            {QStringLiteral("Tip_doc_d"), QStringLiteral("Tip_doc_d"), true},
            {QStringLiteral("Doc_id_d"), QStringLiteral("Doc_id_d"), true},
            {QStringLiteral("Periodo"), QStringLiteral("Periodo"), true},
            {QStringLiteral("Formulario"), QStringLiteral("Formulario"), true},
            {QStringLiteral("tipo_doc"), QStringLiteral("tipo_doc"), true},
            {QStringLiteral("nro_doc"), QStringLiteral("nro_doc"), true},
            {QStringLiteral("Cod_denom"), QStringLiteral("Denominación"), false, QString(),
             ParamValues{QStringLiteral("842"), 1, 70, false}},
            // The expense as wide as an amount of nine figures and its
            // cents, wider than the percentage beside it however short its
            // heading and its figures.
            {QStringLiteral("mto_gasto_costo"), QStringLiteral("Gasto"), false, money, std::nullopt,
             false, kAmountDigits},
            {QStringLiteral("mto_tasa"), QStringLiteral("Porcentaje"), false,
             QStringLiteral("###,###.00")},
            {QStringLiteral("mto_base"), QStringLiteral("Base Imponible"), false, money},
            storedAmount(QStringLiteral("mto_retenc"), QStringLiteral("Monto Retenido")),
        };

        d.sumColumn = QStringLiteral("mto_gasto_costo");
        d.totalControl = QStringLiteral("lblTotalGastoCosto");
        d.totalInLabel = true;
        d.totalCaption = fixedText(QStringLiteral("Total Gasto :"));
        // The three totals side by side, each under its caption.
        d.totalCaptionLabel = QStringLiteral("lblCab_3");
        d.moreTotals = {{QStringLiteral("lblTotBase"), QStringLiteral("Total Base Imponible :"),
                         QStringLiteral("mto_base"), QStringLiteral("lblCab_1")},
                        {QStringLiteral("lblTotMtoRet"), QStringLiteral("Total Monto Retenido :"),
                         QStringLiteral("mto_retenc"), QStringLiteral("lblCab_2")}};

        d.deleteKey = {QStringLiteral("cod_denom")};
        d.entry = {QStringLiteral("frmGastosNoDomDet"),
                   ListArg::none(),
                   {ListArg::member(kTipoDoc), ListArg::member(kNumeroDoc),
                    ListArg::column(QStringLiteral("cod_denom")), ListArg::member(kCodPais)}};
        d.newAccion = 0;
        d.modifyAccion = 1;
        d.doubleClickModifies = false;
        return d;
    }();
    return decl;
}

} // namespace kvr::details
