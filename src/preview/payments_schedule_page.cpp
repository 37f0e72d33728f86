#include "payments_schedule_page.h"

#include "fitted_amount.h"
#include "payment_schedules.h"
#include "schedule_amounts.h"
#include "vb_format.h"
#include "vb_number.h"

#include <array>
#include <span>

namespace kvr {

namespace {

constexpr int kLineHeight = 270;
constexpr int kLeft = 300;
constexpr int kRight = 11000;
constexpr int kHeadingSize = 8; // headings are always 8 points
constexpr int kInset = 40;      // a text's distance from its column's rule
// A value cell holds 19 characters, as many as the widest total; it stands
// so that its last character ends before the column's right rule, and a
// value too wide for its column with its thousands separators is drawn
// without them (fitAmount).
constexpr int kValueWidth = 19;
constexpr int kMonthLabelX = 400;

// The schedule is drawn in two blocks, one under the other, each with the
// sixteen months: the amounts set against the month's payment, then the
// other credits, the amount paid and the month's totals. Each column is wide
// enough for its headings and for the widest value the rows hold (an
// imported amount of fifteen characters; a month's total more), so each value
// stands whole under its own heading.
struct Column {
    const char* first; // none under a heading shared with the next columns
    const char* second;
    int left;
    int right;
};
// A heading line drawn once across columns that share it.
struct SharedHeading {
    const char* text;
    int left;
    int right;
};
// One of the two blocks: its columns, from the month's, and what each value
// column shows of a month.
enum class Shown { Amount, Total, Updated };
struct ValueColumn {
    Column column;
    Shown shown;
    std::size_t amount = 0; // the index in kMonthlyPaymentColumns of an Amount
};
struct Block {
    std::span<const ValueColumn> values;
    const SharedHeading* shared;
};

constexpr Column kMonthColumn{" Mes de", "  Pago", 300, 1120};
const std::array<ValueColumn, 4> kAmountsBlock{{
    {{"Utilización del", "saldo a favor", 1120, 3590}, Shown::Amount, 0},
    {{nullptr, "    SFMB", 3590, 6060}, Shown::Amount, 1},
    {{nullptr, "    ITAN", 6060, 8530}, Shown::Amount, 2},
    {{nullptr, "LEY 28843", 8530, 11000}, Shown::Amount, 3},
}};
const SharedHeading kCompensaciones{"Compensación", 3590, 11000};
const std::array<ValueColumn, 4> kTotalsBlock{{
    {{"Otros créditos.", "No incluye IEAN", 1120, 3590}, Shown::Amount, 4},
    {{"Monto", "Pagado", 3590, 6060}, Shown::Amount, 5},
    {{"Total", nullptr, 6060, 8530}, Shown::Total},
    {{"Actualizado", "al 31/12/2006", 8530, 11000}, Shown::Updated},
}};
const std::array<Block, 2> kBlocks{{{kAmountsBlock, &kCompensaciones}, {kTotalsBlock, nullptr}}};
// The grand total stands in the column of the months' totals it adds up.
constexpr int kTotalLabelX = 3690;
constexpr int kTotalColumnRight = 8530;

// The x of a value cell that ends before the rule at `right`.
constexpr int valueX(int right) {
    return right - kInset - kValueWidth * kCharTwips;
}

// A month's total updated by its factor, counted with four decimals. The
// save stamps each month it updates with its factor and leaves April of the
// next year at 0: a month without a factor (none stored, or 0) shows its
// total as it stands.
QString updatedTotal(const MonthlyPayment& month) {
    const double total = readBack(month.total);
    if (!month.factor || *month.factor == 0) {
        return month.total;
    }
    const double updated =
        (vb::Currency::fromDouble(total) * vb::Currency::fromDouble(*month.factor)).toDouble();
    return vb::Format(updated, QString::fromLatin1(kScheduleAmountMask));
}

class ScheduleDrawer {
public:
    ScheduleDrawer(PreviewJob& job, int page) : job_(job), page_(page) {}

    void title(int y, const char* text, int x) {
        job_.draw(pPos(x, y, QString::fromUtf8(text), true, kHeadingSize, page_));
        frame(kLeft, y - 50, kRight, y - 50 + kLineHeight);
    }
    // The block's headings two lines high from text y `y`, then its months;
    // the text y after its last month.
    int block(int y, const Block& b, const MonthlyPayments& payments) {
        headings(y, b);
        y += 2 * kLineHeight;
        for (const MonthlyPayment& month : payments.months) {
            job_.draw(pPos(kMonthLabelX, y, month.period.label, false, job_.iTamLetra, page_));
            for (const ValueColumn& v : b.values) {
                value(v.column, y, shown(v, month));
            }
            frame(kMonthColumn.left, y - 50, kMonthColumn.right, y - 50 + kLineHeight);
            for (const ValueColumn& v : b.values) {
                frame(v.column.left, y - 50, v.column.right, y - 50 + kLineHeight);
            }
            y += kLineHeight;
        }
        return y;
    }
    void totalLine(int y, double total) {
        const QString label = job_.util.AjustaNumero(QStringLiteral("TOTAL IMPORTE "), 14);
        job_.draw(pPos(kTotalLabelX, y, label, true, job_.iTamLetra, page_));
        const int x = valueX(kTotalColumnRight);
        job_.draw(pPos(x, y, scheduleTotal(job_.util, total, x, textEnd(kTotalLabelX, label)), true,
                       job_.iTamLetra, page_));
        frame(kLeft, y - 50, kRight, y - 50 + kLineHeight);
    }

private:
    static QString shown(const ValueColumn& v, const MonthlyPayment& month) {
        switch (v.shown) {
        case Shown::Amount:
            return month.amounts.at(v.amount);
        case Shown::Total:
            return month.total;
        case Shown::Updated:
            break;
        }
        return updatedTotal(month);
    }
    void headings(int y, const Block& b) {
        column(y, kMonthColumn);
        for (const ValueColumn& v : b.values) {
            column(y, v.column);
        }
        if (b.shared) {
            heading(b.shared->left + kInset, y, b.shared->text);
            frame(b.shared->left, y - 50, b.shared->right, y - 50 + kLineHeight);
        }
    }
    void column(int y, const Column& c) {
        if (c.first) {
            heading(c.left + kInset, y, c.first);
        }
        if (c.second) {
            heading(c.left + kInset, y + kLineHeight, c.second);
        }
        frame(c.left, y - 50 + (c.first ? 0 : kLineHeight), c.right, y - 50 + 2 * kLineHeight);
    }
    void heading(int x, int y, const char* text) {
        job_.draw(pPos(x, y, QString::fromUtf8(text), false, kHeadingSize, page_));
    }
    void value(const Column& c, int y, const QString& text) {
        const int x = valueX(c.right);
        job_.draw(pPos(x, y, fitAmount(job_.util, text, kValueWidth, x, c.left), false,
                       job_.iTamLetra, page_));
    }
    void frame(int x1, int y1, int x2, int y2) { job_.draw(pCuadro(x1, y1, x2, y2, page_)); }

    PreviewJob& job_;
    int page_;
};

} // namespace

void pAsistentePagos128(PreviewJob& job, int page) {
    const MonthlyPayments payments = monthlyPayments(*job.db, job.printed);

    job.draw(pNuevaHoja());
    ScheduleDrawer drawer(job, page);
    drawer.title(890, "VII.-  ASISTENTE DE LA CASILLA 128 (Pagos a cuenta mensuales del Ejercicio)",
                 350);
    drawer.title(1160, "PAGOS A CUENTA DEL IMPUESTO A LA RENTA DEL EJERCICIO 2006", 370);
    int y = drawer.block(1430, kBlocks[0], payments);
    // A blank line between the blocks; the total under the second.
    y = drawer.block(y + kLineHeight, kBlocks[1], payments);
    drawer.totalLine(y, payments.total);
}

} // namespace kvr
