// The monthly payment assistants: the payments on account of box 128, the
// retentions of box 130, the ITAN payments of box 131 and the payments
// credited against the ITAN of box 126, each a worksheet of months in
// TMPACTA under its own row type.
#include "detail_list.h"
#include "monthly_sheet.h"
#include "register_assistants.h"

namespace kvr::assistants {

namespace {

const QString kMonthsOfPayment = QStringLiteral("Mes en que efectuó el Pago");

// Each single-column sheet reuses the first column of box 128: the same field array, TMPACTA
// column and heading control, with only the heading text changed. Rows of boxes 130, 131 and 126
// in that column are kept apart only by their row type.
MonthlyColumn singleColumn(const QString& heading) {
    return {QStringLiteral("TxtUtilSaldo"),
            QStringLiteral("saluti"),
            {QStringLiteral("lblA131_16"), heading}};
}

// Starts from everything monthlyDecl builds from the sheet, then adds the dialog's name, the
// protocol dispatched from that name, the caption and the frame's title. The grid and its controls
// stay as monthlyDecl laid them out.
AssistantDecl declared(const QString& dialog, const MonthlySheet& sheet, const QString& caption,
                       const QString& title) {
    AssistantDecl d = monthlyDecl(sheet);
    d.dialog = dialog;
    d.protocol = details::dispatchedProtocol(dialog);
    d.caption = caption;
    d.layout.frameCaption = title;
    return d;
}

// Box 128: sixteen months, January 2006 to April 2007, each split over six
// ways of settling the payment, with a total per month.
const AssistantDecl& frmAnexo128() {
    // Built once, on the first call. registerMonthly keeps a reference to the declaration, which
    // stays valid because it is static.
    static const AssistantDecl decl = [] {
        MonthlySheet sheet;
        sheet.kind = QStringLiteral("4");
        sheet.firstMonth = 1;
        // Months above 12 fall in 2007: monthPeriod turns month 16 into "2007" followed by "04".
        // Six columns over sixteen months make 96 amount fields, plus a row total for each month.
        sheet.lastMonth = 16;
        sheet.columns = {
            {QStringLiteral("TxtUtilSaldo"),
             QStringLiteral("saluti"),
             {QStringLiteral("lblA131_16"), QStringLiteral("Utilización del saldo a favor")}},
            {QStringLiteral("TxtCompen"),
             QStringLiteral("compen"),
             {QStringLiteral("lblA131_17"), QStringLiteral("Compensación  SFMB")}},
            {QStringLiteral("TxtCompenItan"),
             QStringLiteral("pago_iean"),
             {QStringLiteral("lblA131_21"), QStringLiteral("Compensación ITAN")}},
            {QStringLiteral("TxtCompenLey"),
             QStringLiteral("pago_iean_r"),
             {QStringLiteral("lblA131_23"), QStringLiteral("Compensación LEY 28843")}},
            {QStringLiteral("TxtOtrosCred"),
             QStringLiteral("otrcre"),
             {QStringLiteral("lblA131_18"), QStringLiteral("Otros créditos ")}},
            {QStringLiteral("TxtPagos"),
             QStringLiteral("pago_r"),
             {QStringLiteral("lblA131_19"), QStringLiteral("       Monto       Pagado")}},
        };
        sheet.monthsHeading = {QStringLiteral("lblA131_15"), kMonthsOfPayment};
        // With row totals set, each month's total is the sum of its six cells and may be negative.
        // The grand total adds the row totals and is held at zero or above.
        sheet.rowTotals = QStringLiteral("TxtTotal");
        sheet.rowTotalsHeading = {QStringLiteral("lblA131_20"), QStringLiteral("Total")};
        sheet.total = QStringLiteral("TxtTotalImp");
        sheet.totalLabel = {QString(), QStringLiteral("Total importe :")};
        // While loading, box 128 hands back 0. Only Accept hands back the total shown.
        sheet.result = MonthlyResult::AcceptedTotal;
        // Here the RUC reaches the exchange only when Importar is pressed.
        sheet.rucAtLoad = false;
        sheet.importDialog = QStringLiteral("FrmImportar");
        return declared(QStringLiteral("FrmAnexo128"), sheet,
                        QStringLiteral("Asistente de Cálculo de Casilla 128"),
                        QStringLiteral("Pagos a cuenta mensuales del ejercicio :"));
    }();
    return decl;
}

// Box 130: the retentions of January to December 2006.
const AssistantDecl& frmAnexo130() {
    static const AssistantDecl decl = [] {
        MonthlySheet sheet;
        sheet.kind = QStringLiteral("8");
        sheet.firstMonth = 1;
        sheet.lastMonth = 12;
        sheet.columns = {singleColumn(QStringLiteral("Monto de la Retención"))};
        sheet.monthsHeading = {QStringLiteral("lblA131_15"),
                               QStringLiteral("Mes en que efectuó la Retención")};
        // Without row totals, the grand total adds every cell directly. It is emptied when all
        // cells are empty, because totalAlwaysShown is left false.
        sheet.total = QStringLiteral("TxtTotal");
        sheet.totalLabel = {QStringLiteral("Label2"), QStringLiteral("Total Casilla 130 :")};
        // At Accept the total goes back as text in the bracketed picture, or empty when no total
        // shows. While loading it goes back as the plain number's text.
        sheet.result = MonthlyResult::RetentionText;
        return declared(QStringLiteral("FrmAnexo130"), sheet,
                        QStringLiteral("Asistente de Cálculo de Casilla "),
                        QStringLiteral("Retenciones Renta 3ra Categoría (Art. 73-B de la Ley del "
                                       "Impto a la Rta, 54-A del Reg.) :"));
    }();
    return decl;
}

// Boxes 131 and 126: one payment per month and their total, always shown.
MonthlySheet paymentsPerMonth(const QString& kind, int lastMonth, const QString& heading) {
    MonthlySheet sheet;
    sheet.kind = kind;
    // Both boxes start in April. A lastMonth of 16 gives thirteen months, ending April 2007; 12
    // gives nine months, ending December 2006.
    sheet.firstMonth = 4;
    sheet.lastMonth = lastMonth;
    sheet.columns = {singleColumn(heading)};
    sheet.monthsHeading = {QStringLiteral("lblA131_15"), kMonthsOfPayment};
    sheet.total = QStringLiteral("TxtTotal");
    // The label's text is left empty because loadMonths writes "Total Casilla " followed by the
    // box number from sCasilla, since totalLabelFromBox is set.
    sheet.totalLabel = {QStringLiteral("Label1_0"), QString()};
    sheet.totalLabelFromBox = true;
    // The total shows 0 even when no month holds an amount.
    sheet.totalAlwaysShown = true;
    // Loading hands back the stored total at once, and Accept hands back the total then shown.
    sheet.result = MonthlyResult::LoadedTotal;
    return sheet;
}

// Box 131: the ITAN payments of April 2006 to April 2007, which can be
// imported from an archive.
const AssistantDecl& frmAnexo131() {
    static const AssistantDecl decl = [] {
        MonthlySheet sheet = paymentsPerMonth(QStringLiteral("9"), 16,
                                              QStringLiteral("Pago  (No incluye intereses)"));
        // Only boxes 128 and 131 name an import dialog, so box 126 gets no Importar button and no
        // click handler.
        sheet.importDialog = QStringLiteral("frmImportAnticipo");
        return declared(QStringLiteral("FrmAnexo131"), sheet,
                        QStringLiteral("Asistente de Cálculo de Casilla "),
                        QStringLiteral("Pagos del ITAN :"));
    }();
    return decl;
}

// Box 126: the payments of April to December 2006 credited against the ITAN.
const AssistantDecl& frmAnexo126() {
    static const AssistantDecl decl = [] {
        const MonthlySheet sheet = paymentsPerMonth(QStringLiteral("7"), 12,
                                                    QStringLiteral("Pago (No incluye intereses)"));
        return declared(QStringLiteral("FrmAnexo126"), sheet,
                        QStringLiteral("Asistente de Cálculo de Casilla "),
                        QStringLiteral("Pagos a cuenta del Impuesto a la Renta acreditados "
                                       "contra el ITAN :"));
    }();
    return decl;
}

} // namespace

// The caption of boxes 130, 131 and 126 ends in "Casilla ". MonthlyDialog appends the box from
// sCasilla when the protocol has that member.
void registerMonthlyAssistants(FormRegistry& registry, const ServicesFactory& services,
                               const details::DetailDialog::Presenter& present) {
    for (const AssistantDecl* decl :
         {&frmAnexo128(), &frmAnexo130(), &frmAnexo131(), &frmAnexo126()}) {
        // Each declaration is registered under its dialog name and protocol. The factory builds a
        // new MonthlyDialog with fresh services on every opening.
        registerMonthly(registry, *decl, services, present);
    }
}

} // namespace kvr::assistants
