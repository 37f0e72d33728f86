// The schedule of box 128 as the preview draws it: the month rows with their
// totals and updated amounts, the grand total, the rows it reads, the same
// months and totals as the print-out's schedule, and every value under its own
// heading inside the page.
#include "annex_printout.h"
#include "payments_schedule_page.h"
#include "preview_fixture.h"
#include "recording_target.h"

#include <array>
#include <gtest/gtest.h>
#include <optional>

namespace kvr::test {
namespace {

constexpr int kPage = 6;

QString acta(const char* table, const QString& perPag, const QString& tipo, const QString& amounts,
             const QString& correl = {}) {
    return QStringLiteral("%1|TIP_DOC_D=6|DOC_ID_D=20100066603|PERIODO=2006|FORMULARIO=0QZN|%2"
                          "per_pag=%3|tipo_asist=%4|%5")
        .arg(QString::fromLatin1(table), correl.isEmpty() ? QString() : "CORREL=" + correl + "|",
             perPag, tipo, amounts);
}

// The value cells of the month row at text y `y`: everything but the label.
QStringList valueCells(const QStringList& lines, int month) {
    const QString y = QString::number(1970 + 270 * (month - 1));
    QStringList cells;
    for (const QString& line : lines) {
        const QStringList f = line.split(u'|');
        if (f[0] == u"pPos" && f[2] == y && f[1] != u"400") {
            cells << line;
        }
    }
    return cells;
}

QString cell(int x, int y, const QString& text, bool bold = false) {
    return QStringLiteral("pPos|%1|%2|%3|%4|8|%5|")
        .arg(x)
        .arg(y)
        .arg(text, bold ? QStringLiteral("TRUE") : QStringLiteral("False"))
        .arg(kPage);
}

TEST(PaymentsSchedule, MonthsShowTheirAmountsTotalsAndUpdatedTotals) {
    PreviewFixture f;
    f.store({
        acta("ACTA", "200601", "4",
             "saluti=1000|compen=500|pago_iean=700|pago_iean_r=300|pago_r=2500|factor=1.02"),
        acta("ACTA", "200602", "4", "pago_r=-1500|factor=1"),
        acta("ACTA", "200603", "3", "pago_r=99999|factor=1"), // another assistant
        // a factor counts with four decimals: 1.0001, not 1.00006
        acta("ACTA", "200701", "4", "pago_r=100000|factor=1.00006"),
        acta("ACTA", "200704", "4", "otrcre=800|pago_r=77777"), // a month without a factor
        acta("ACTA", "200705", "4", "pago_r=4000|factor=1"),    // past April 2007
    });
    PreviewJob job = f.job();
    pAsistentePagos128(job, kPage);
    const QStringList& lines = f.sink.lines;
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), "pNuevaHoja");

    // The eight value cells of a month: the use of the balance, the
    // compensations of the SFMB, the ITAN and Ley 28843, other credits, the
    // amount paid, the total and the total updated, each at the x of its
    // column.
    const int kValueX[] = {1240, 2300, 3360, 4420, 5980, 7040, 8200, 9560};
    struct Month {
        int m;
        std::array<const char*, 8> texts;
    };
    const Month months[] = {
        {1, {"1,000", "500", "700", "300", "", "2,500", "5,000", "5,100"}},
        {2, {"", "", "", "", "", "-1,500", "-1,500", "-1,500"}},
        {3, {"", "", "", "", "", "", "0", "0"}}, // a row of another assistant
        {13, {"", "", "", "", "", "100,000", "100,000", "100,010"}},
        {16, {"", "", "", "", "800", "77,777", "78,577", "78,577"}},
    };
    for (const Month& month : months) {
        SCOPED_TRACE(month.m);
        const int y = 1970 + 270 * (month.m - 1);
        QStringList expected;
        for (std::size_t i = 0; i < month.texts.size(); ++i) {
            expected << cell(kValueX[i], y, QString::fromLatin1(month.texts[i]).rightJustified(14));
        }
        EXPECT_EQ(valueCells(lines, month.m), expected);
    }
    EXPECT_TRUE(lines.contains("pPos|400|5750|03-2007|False|8|6|"));
    EXPECT_TRUE(lines.contains("pPos|400|6020|04-2007|False|8|6|"));
    EXPECT_TRUE(lines.filter("4,000").isEmpty());
    EXPECT_TRUE(lines.filter("99,999").isEmpty());
    // 5,100 - 1,500 + 100,010 + 78,577
    EXPECT_EQ(lines.mid(lines.size() - 3, 2),
              (QStringList{cell(4650, 6290, " TOTAL IMPORTE", true),
                           cell(9060, 6290, "            182,187", true)}));
}

TEST(PaymentsSchedule, ANegativeSumPrintsZeroAndASentReturnReadsItsCopy) {
    PreviewFixture f;
    f.store({
        acta("ACTA", "200601", "4", "pago_r=1000|factor=1"),
        acta("ACTA", "200602", "4", "pago_r=-3000|factor=1"),
        acta("HACTA", "200605", "4", "pago_r=700|factor=1", "002"),
        acta("HACTA", "200605", "4", "pago_r=1|factor=1", "001"),
    });
    PreviewJob working = f.job();
    pAsistentePagos128(working, kPage);
    EXPECT_EQ(f.sink.lines.at(f.sink.lines.size() - 2),
              cell(9060, 6290, "                  0", true));

    f.sink.lines.clear();
    PreviewJob sent = f.job(true, "002");
    pAsistentePagos128(sent, kPage);
    EXPECT_EQ(valueCells(f.sink.lines, 5).last(), cell(9560, 3050, "           700"));
    EXPECT_TRUE(f.sink.lines.filter("-3,000").isEmpty());
}

// The months box 128 counts with every amount it adds up, as the payments
// import leaves them (no factor): the preview shows the totals of the
// print-out's schedule, for the return and for its sent copy.
TEST(PaymentsSchedule, TheTotalsAreThoseOfThePrintOutForTheReturnAndItsSentCopy) {
    PreviewFixture f;
    for (const char* table : {"ACTA", "HACTA"}) {
        const QString correl = QString::fromLatin1(table) == u"HACTA" ? "001" : "";
        f.store({acta(table, "200601", "4",
                      "saluti=1000|compen=500|pago_iean=700|pago_iean_r=300|otrcre=500|"
                      "pago_r=2100",
                      correl),
                 acta(table, "200704", "4", "pago_r=800", correl)});
    }
    for (const bool sent : {false, true}) {
        SCOPED_TRACE(sent ? "sent copy" : "return");
        f.sink.lines.clear();
        PreviewJob job = f.job(sent, sent ? "001" : "");
        pAsistentePagos128(job, kPage);
        RecordingTarget target;
        ReturnPrintJob printOut{f.db, target, f.util, f.messages, job.printed};
        pImprimeAsistente(printOut, QStringLiteral("128"));

        const auto previewText = [&f](int x, int y) {
            const QStringList found =
                f.sink.lines.filter(QStringLiteral("pPos|%1|%2|").arg(x).arg(y));
            return found.isEmpty() ? QString() : found.first().split(u'|')[3].trimmed();
        };
        const auto printedText = [&target](int x, int y) {
            const std::vector<DrawnText> found = target.textsAt(x, y);
            return found.empty() ? QString() : found.front().text.trimmed();
        };
        // January and April 2007: the month's total; then the schedule's total.
        EXPECT_EQ(previewText(8200, 1970), "5,100");
        EXPECT_EQ(printedText(9850, 1970), "5,100");
        EXPECT_EQ(previewText(400, 6020), "04-2007");
        EXPECT_EQ(printedText(400, 6020), "04-2007");
        EXPECT_EQ(previewText(8200, 6020), "800");
        EXPECT_EQ(printedText(9850, 6020), "800");
        EXPECT_EQ(previewText(9060, 6290), "5,900");
        EXPECT_EQ(printedText(9300, 6290), "5,900");
    }
}

// Every command stays inside the page, and every value stands in the column
// of its own heading: a value's digits and the heading's first line fall
// between the same two rules.
TEST(PaymentsSchedule, EachValueStandsUnderItsHeadingInsideThePage) {
    PreviewFixture f;
    f.store({acta("ACTA", "200601", "4",
                  "saluti=1111|compen=2222|pago_iean=5555|pago_iean_r=6666|otrcre=3333|"
                  "pago_r=4444|factor=2")});
    PreviewJob job = f.job();
    pAsistentePagos128(job, kPage);
    const QStringList& lines = f.sink.lines;

    struct Rule {
        int left, right;
    };
    std::vector<Rule> columns; // the frames of the first month row
    for (const QString& line : lines) {
        const QStringList p = line.split(u'|');
        if (p[0] == u"pCuadro") {
            EXPECT_LE(p[3].toInt(), 11000) << line.toStdString();
            if (p[2] == u"1920") {
                columns.push_back({p[1].toInt(), p[3].toInt()});
            }
        } else if (p[0] == u"pPos") {
            EXPECT_LE(p[1].toInt() + p[3].size() * 100, 11000) << line.toStdString();
        }
    }
    ASSERT_EQ(columns.size(), 9u);
    const auto columnOf = [&](int x) -> std::optional<Rule> {
        for (const Rule& r : columns) {
            if (r.left <= x && x < r.right) {
                return r;
            }
        }
        return std::nullopt;
    };
    // Each value and the first line of the heading it belongs under.
    const std::pair<QString, QString> expected[] = {
        {"1,111", "Utilización del"}, {"2,222", "    SFMB"},        {"5,555", "    ITAN"},
        {"6,666", "LEY 28843"},       {"3,333", "Otros créditos."}, {"4,444", "Monto"},
        {"23,331", "Total"},          {"46,662", "Actualizado"},
    };
    for (const auto& [value, heading] : expected) {
        SCOPED_TRACE(value.toStdString());
        const QStringList valueLine = lines.filter("|" + value.rightJustified(14) + "|");
        const QStringList headingLine = lines.filter("|" + heading + "|");
        ASSERT_EQ(valueLine.size(), 1);
        ASSERT_EQ(headingLine.size(), 1);
        const int valueX = valueLine[0].split(u'|')[1].toInt();
        const int firstDigit = valueX + (14 - value.size()) * 100;
        const auto valueColumn = columnOf(firstDigit);
        const auto lastDigitColumn = columnOf(valueX + 14 * 100 - 1);
        const auto headingColumn = columnOf(headingLine[0].split(u'|')[1].toInt());
        ASSERT_TRUE(valueColumn && lastDigitColumn && headingColumn);
        EXPECT_EQ(valueColumn->left, headingColumn->left);
        EXPECT_EQ(lastDigitColumn->left, headingColumn->left);
    }
}

} // namespace
} // namespace kvr::test
