#include "payments_schedule_page.h"

#include "fitted_amount.h"
#include "payment_schedules.h"
#include "schedule_amounts.h"
#include "vb_format.h"
#include "vb_number.h"

#include <array>

namespace kvr {

namespace {

// The months box 128 counts: January to December of the period, then
// January to April of the next year.
constexpr int kMonths = 16;
constexpr int kLineHeight = 270;
constexpr int kLeft = 300;
constexpr int kRight = 11000;
constexpr int kHeadingSize = 8; // headings are always 8 points
constexpr int kInset = 40;      // a text's distance from its column's rule
// A value cell holds 14 characters; it stands so that its last character
// ends before the column's right rule, and a value too wide for its column
// with its thousands separators is drawn without them (fitAmount).
constexpr int kValueWidth = 14;
constexpr int kTotalWidth = 19;
constexpr int kTotalLabelX = 4650;

// A column of the schedule: its heading lines and its rules. The three
// compensations share their first heading line, drawn once across them. The
// nine columns fill the page's width, each wide enough for its headings and
// for the widest value the monthly assistant takes (ten digits; the month's
// total eleven), so each value stands whole under its own heading.
struct Column {
    const char* first; // none under the shared heading
    const char* second;
    int left;
    int right;
};
enum ColumnIndex {
    kMonth,
    kSaldoAFavor,
    kSfmb,
    kItan,
    kLey28843,
    kOtrosCreditos,
    kMontoPagado,
    kTotal,
    kActualizado,
    kColumnCount
};
const std::array<Column, kColumnCount> kColumns{{
    {" Mes de", "  Pago", 300, 1120},
    {"Utilización del", "saldo a favor", 1120, 2680},
    {nullptr, "    SFMB", 2680, 3740},
    {nullptr, "    ITAN", 3740, 4800},
    {nullptr, "LEY 28843", 4800, 5860},
    {"Otros créditos.", "No incluye IEAN", 5860, 7420},
    {"Monto", "Pagado", 7420, 8480},
    {"Total", nullptr, 8480, 9640},
    {"Actualizado", "al 31/12/2006", 9640, 11000},
}};
struct SharedHeading {
    const char* text;
    int x;
    int left;
    int right;
};
const SharedHeading kCompensaciones{"Compensación", 3670, 2680, 5860};

// The stored amounts a month shows, and the column each stands under: every
// amount box 128 adds up.
struct StoredAmount {
    const char* name;
    ColumnIndex column;
};
const std::array<StoredAmount, 6> kStoredAmounts{{
    {"saluti", kSaldoAFavor},
    {"compen", kSfmb},
    {"pago_iean", kItan},
    {"pago_iean_r", kLey28843},
    {"otrcre", kOtrosCreditos},
    {"pago_r", kMontoPagado},
}};

constexpr int valueX(int right, int width) {
    return right - kInset - width * kCharTwips;
}

// One month of the schedule as it is shown.
struct MonthTexts {
    QString label;                                     // "01-2006"
    std::array<QString, kStoredAmounts.size()> stored; // empty without a row
    QString total = QStringLiteral("0");
    QString updated = QStringLiteral("0");
};

// Month m (1 to 16): the months of the period, then January to April of the
// next year.
MonthTexts readMonth(const PreviewJob& job, int m) {
    const PaymentMonth period = paymentMonth(job.printed.periodo, m);
    MonthTexts texts;
    texts.label = period.label;
    db::Query row = monthRow(*job.db, job.printed, period, "4");
    if (!row.next()) {
        return texts;
    }
    double total = 0;
    for (std::size_t i = 0; i < kStoredAmounts.size(); ++i) {
        texts.stored[i] = scheduleText(row.text(QString::fromLatin1(kStoredAmounts[i].name)));
        total += readBack(texts.stored[i]);
    }
    // The factor counts with four decimals; a month stored without one keeps
    // its total as it stands.
    const QVariant factor = row.value(QStringLiteral("factor"));
    const double updated =
        factor.isNull()
            ? total
            : (vb::Currency::fromDouble(total) * vb::Currency::fromDouble(factor.toDouble()))
                  .toDouble();
    texts.total = vb::Format(total, QString::fromLatin1(kScheduleAmountMask));
    texts.updated = vb::Format(updated, QString::fromLatin1(kScheduleAmountMask));
    return texts;
}

class ScheduleDrawer {
public:
    ScheduleDrawer(PreviewJob& job, int page) : job_(job), page_(page) {}

    void title(int y, const char* text, int x) {
        job_.draw(pPos(x, y, QString::fromUtf8(text), true, kHeadingSize, page_));
        frame(kLeft, y - 50, kRight, y - 50 + kLineHeight);
    }
    void headings(int y) {
        for (const Column& column : kColumns) {
            if (column.first) {
                heading(column.left + kInset, y, column.first);
            }
            if (column.second) {
                heading(column.left + kInset, y + kLineHeight, column.second);
            }
            frame(column.left, y - 50 + (column.first ? 0 : kLineHeight), column.right,
                  y - 50 + 2 * kLineHeight);
        }
        heading(kCompensaciones.x, y, kCompensaciones.text);
        frame(kCompensaciones.left, y - 50, kCompensaciones.right, y - 50 + kLineHeight);
    }
    void month(int y, const MonthTexts& texts) {
        job_.draw(pPos(400, y, texts.label, false, job_.iTamLetra, page_));
        for (std::size_t i = 0; i < kStoredAmounts.size(); ++i) {
            value(kStoredAmounts[i].column, y, texts.stored[i]);
        }
        value(kTotal, y, texts.total);
        value(kActualizado, y, texts.updated);
        for (const Column& column : kColumns) {
            frame(column.left, y - 50, column.right, y - 50 + kLineHeight);
        }
    }
    void totalLine(int y, double total) {
        const QString label = job_.util.AjustaNumero(QStringLiteral("TOTAL IMPORTE "), kValueWidth);
        job_.draw(pPos(kTotalLabelX, y, label, true, job_.iTamLetra, page_));
        const int x = valueX(kRight, kTotalWidth);
        job_.draw(pPos(x, y, scheduleTotal(job_.util, total, x, textEnd(kTotalLabelX, label)), true,
                       job_.iTamLetra, page_));
        frame(kLeft, y - 50, kRight, y - 50 + kLineHeight);
    }

private:
    void heading(int x, int y, const char* text) {
        job_.draw(pPos(x, y, QString::fromUtf8(text), false, kHeadingSize, page_));
    }
    void value(ColumnIndex column, int y, const QString& text) {
        const int x = valueX(kColumns[column].right, kValueWidth);
        job_.draw(pPos(x, y, fitAmount(job_.util, text, kValueWidth, x, kColumns[column].left),
                       false, job_.iTamLetra, page_));
    }
    void frame(int x1, int y1, int x2, int y2) { job_.draw(pCuadro(x1, y1, x2, y2, page_)); }

    PreviewJob& job_;
    int page_;
};

} // namespace

void pAsistentePagos128(PreviewJob& job, int page) {
    std::array<MonthTexts, kMonths> months;
    double total = 0;
    for (int m = 1; m <= kMonths; ++m) {
        months[m - 1] = readMonth(job, m);
        total += readBack(months[m - 1].updated);
    }

    job.draw(pNuevaHoja());
    ScheduleDrawer drawer(job, page);
    drawer.title(890, "VII.-  ASISTENTE DE LA CASILLA 128 (Pagos a cuenta mensuales del Ejercicio)",
                 350);
    drawer.title(1160, "PAGOS A CUENTA DEL IMPUESTO A LA RENTA DEL EJERCICIO 2006", 370);
    drawer.headings(1430);
    int y = 1970;
    for (const MonthTexts& month : months) {
        drawer.month(y, month);
        y += kLineHeight;
    }
    drawer.totalLine(y, total);
}

} // namespace kvr
