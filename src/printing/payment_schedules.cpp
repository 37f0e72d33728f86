#include "payment_schedules.h"

#include "fitted_amount.h"
#include "schedule_amounts.h"

#include "vb_format.h"

#include <array>
#include <span>

// The page of the payments on account: the monthly advance payments of box
// 128 from January of the fiscal year to April of the next, the third-
// category retentions of box 130 for the twelve months, and the prior year's
// balance in favour that was not applied.
namespace kvr {

namespace {

// A column heading of two lines over its frame.
struct HeadingColumn {
    const char* first;
    int firstX;
    const char* second; // none for a one-line heading
    int secondX;
    int left;
    int right;
};

// A schedule's heading: two bold title lines, then the column headings two
// rows high and a frame around them all.
struct ScheduleHeading {
    const char* title;
    const char* subtitle;
    std::span<const HeadingColumn> columns;
    int right;
};

const std::array<HeadingColumn, 8> kColumns128{{
    {" Mes de", 350, "  Pago", 350, 300, 1150},
    {"Utilización", 1250, "saldo a favor", 1250, 1150, 2600},
    {"Compensación", 2700, "    SFMB", 2700, 2600, 4050},
    {"Compensación", 4150, "    ITAN", 4150, 4050, 5500},
    {"Compensación", 5600, "LEY 28843", 5800, 5500, 6900},
    {"Otros créditos", 6950, nullptr, 0, 6900, 8400},
    {"Monto", 8850, "Pagado", 8850, 8400, 9800},
    {"Total", 10300, nullptr, 0, 9800, 11300},
}};
const ScheduleHeading kHeading128{
    "VIII.-  ASISTENTE DE LA CASILLA 128 (Pagos a cuenta mensuales del Ejercicio)",
    "PAGOS A CUENTA DEL IMPUESTO A LA RENTA DEL EJERCICIO 2006", kColumns128, 11300};

const std::array<HeadingColumn, 2> kColumns130{{
    {"  Mes", 350, "Retención", 335, 300, 1250},
    {"  Monto de", 1310, " la Retención", 1310, 1250, 2900},
}};
const ScheduleHeading kHeading130{
    "ASISTENTE DE LA CASILLA 130",
    "Retenciones Renta 3ra Categoría (Art. 73-B de la Ley del Impto. Rta, 54-A del Reg.)",
    kColumns130, 2900};

// The amounts of a month of box 128 (assistant type "4"), left to right: the
// x of each cell and the rule at its left.
struct PaymentColumn {
    int x;
    int left;
};
// The cells of the amounts of kMonthlyPaymentColumns (saluti, compen,
// pago_iean, pago_iean_r, otrcre, pago_r), in their order.
const std::array<PaymentColumn, kMonthlyPaymentColumns.size()> kPaymentColumns{{
    {1150, 1150},
    {2600, 2600},
    {4050, 4050},
    {5450, 5500},
    {6900, 6900},
    {8350, 8400},
}};
constexpr PaymentColumn kRowTotal{9850, 9800};
// The totals' labels and where each total stands.
constexpr int kTotal128LabelX = 7000;
constexpr int kTotal128X = 9300;
constexpr int kTotal130X = 770;
constexpr int kRetention130X = 1300;
constexpr int kRule130 = 1250; // between the month and the amount
const std::array<RowFrame, 7> kRowFrames128{{{300, 1150},
                                             {2600, 4050},
                                             {5500, 6900},
                                             {6900, 8400},
                                             {8400, 9800},
                                             {9800, 11300},
                                             {300, 11300}}};
const std::array<RowFrame, 2> kRowFrames130{{{300, 1250}, {300, 2900}}};

constexpr int kMonths130 = 12;
constexpr int kPeriodX = 400;

const std::array<BoxRow, 4> kPriorYearBalance{{
    {202, "Saldo a favor del ejercicio 2005"},
    {203, "(-) Saldo a favor del ejercicio 2005 aplicado en el ejercicio 2006"},
    {204, "(-) Saldo a favor del ejercicio 2005 aplicado en el ejercicio 2007"},
    {127, ""},
}};

void heading(PrintPage& page, const ScheduleHeading& h) {
    page.advance(2);
    page.text(350, page.iYTexto(), QString::fromUtf8(h.title), true);
    page.cell(300, 9400);
    page.advance();
    page.text(370, page.iYTexto(), QString::fromUtf8(h.subtitle), true);
    page.cell(300, 9400);
    page.advance();
    for (const HeadingColumn& column : h.columns) {
        page.text(column.firstX, page.iYTexto(), QString::fromUtf8(column.first));
        if (column.second) {
            page.text(column.secondX, page.iYTexto() + kRowHeight,
                      QString::fromUtf8(column.second));
        }
        page.cell(column.left, column.right, 2);
    }
    page.cell(300, h.right, 2);
    page.advance(2);
}

// An amount in its cell of a month's row, clear of the rule at the cell's left.
void amountCell(const ReturnPrintJob& job, PrintPage& page, const PaymentColumn& column,
                const QString& amount) {
    page.text(column.x, page.iYTexto(),
              fitAmount(job.util, amount, kScheduleCellWidth, column.x, column.left));
}

void rowFrames(PrintPage& page, std::span<const RowFrame> frames) {
    for (const RowFrame& frame : frames) {
        page.cell(frame.left, frame.right);
    }
}

// Box 128: a row a month with its six amounts and their sum.
void advancePayments(const ReturnPrintJob& job, PrintPage& page) {
    const MonthlyPayments payments = monthlyPayments(job.db, job.printed);
    heading(page, kHeading128);
    for (const MonthlyPayment& month : payments.months) {
        page.text(kPeriodX, page.iYTexto(), month.period.label);
        for (std::size_t c = 0; c < kPaymentColumns.size(); ++c) {
            amountCell(job, page, kPaymentColumns[c], month.amounts[c]);
        }
        amountCell(job, page, kRowTotal, month.total);
        rowFrames(page, kRowFrames128);
        page.advance();
    }
    const QString label =
        job.util.AjustaNumero(QStringLiteral("TOTAL IMPORTE"), kScheduleCellWidth);
    page.text(kTotal128LabelX, page.iYTexto(), label, true);
    page.text(kTotal128X, page.iYTexto(),
              scheduleTotal(job.util, payments.total, kTotal128X, textEnd(kTotal128LabelX, label)),
              true);
    page.cell(300, 11300);
}

// Box 130: the retention of each month of the fiscal year.
void retentions(const ReturnPrintJob& job, PrintPage& page) {
    std::array<QString, kMonths130> amounts;
    double total = 0;
    for (int m = 1; m <= kMonths130; ++m) {
        db::Query row = monthRow(job.db, job.printed, paymentMonth(QStringLiteral("2006"), m), "8");
        if (row.next()) {
            amounts[m - 1] = scheduleText(row.text(QStringLiteral("saluti")));
        }
        total += readBack(amounts[m - 1]);
    }

    heading(page, kHeading130);
    for (int m = 1; m <= kMonths130; ++m) {
        page.text(kPeriodX, page.iYTexto(), paymentMonth(QStringLiteral("2006"), m).label);
        amountCell(job, page, {kRetention130X, kRule130}, amounts[m - 1]);
        rowFrames(page, kRowFrames130);
        page.advance();
    }
    page.text(400, page.iYTexto(), job.util.AjustaTexto(QStringLiteral("TOTAL"), 8), true);
    page.text(kTotal130X, page.iYTexto(), scheduleTotal(job.util, total, kTotal130X, kRule130),
              true);
    rowFrames(page, kRowFrames130);
}

} // namespace

PaymentMonth paymentMonth(const QString& fiscalYear, int m) {
    const bool following = m > 12;
    const int month = following ? m - 12 : m;
    return {following ? QStringLiteral("2007") : fiscalYear, month,
            vb::Format(month, QStringLiteral("#00")) +
                (following ? QStringLiteral("-2007") : QStringLiteral("-2006"))};
}

db::Query monthRow(db::Database& db, const PrintedReturn& printed, const PaymentMonth& period,
                   const char* type) {
    return printed.rows(
        db, QStringLiteral("ACTA"), QStringLiteral(" AND PER_PAG = ? AND TIPO_ASIST = ?"),
        {period.year + vb::Format(period.month, QStringLiteral("00")), QString::fromLatin1(type)});
}

MonthlyPayments monthlyPayments(db::Database& db, const PrintedReturn& printed) {
    MonthlyPayments payments;
    for (int m = 1; m <= kMonthlyPaymentMonths; ++m) {
        MonthlyPayment& month = payments.months[m - 1];
        month.period = paymentMonth(printed.periodo, m);
        db::Query row = monthRow(db, printed, month.period, "4");
        if (row.next()) {
            for (std::size_t c = 0; c < kMonthlyPaymentColumns.size(); ++c) {
                month.amounts[c] =
                    scheduleText(row.text(QString::fromLatin1(kMonthlyPaymentColumns[c])));
            }
            const QVariant factor = row.value(QStringLiteral("factor"));
            if (!factor.isNull()) {
                month.factor = factor.toDouble();
            }
        }
        double sum = 0;
        for (const QString& amount : month.amounts) {
            sum += readBack(amount);
        }
        month.total = vb::Format(sum, QString::fromLatin1(kScheduleAmountMask));
        payments.total += readBack(month.total);
    }
    return payments;
}

void pImprimeAsistente128(ReturnPrintJob& job) {
    PrintPage page = startSchedulePage(job);
    advancePayments(job, page);
    retentions(job, page);
    page.advance(2);
    page.sectionTitle(QStringLiteral("Saldos a favor no aplicado del ejercicio anterior"),
                      kFullWidth);
    page.boxRows(kPriorYearBalance, kFullWidth);
}

} // namespace kvr
