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
#include <map>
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

// The schedule's two blocks, one under the other, each with a line a month:
// the text y of month m (1 to 16) in block 1 or 2.
int monthY(int block, int month) {
    return (block == 1 ? 1970 : 7100) + 270 * (month - 1);
}
// The x of the value cells of the four value columns of a block, 19
// characters each, the last two of block 2 the month's total and its updated
// total.
constexpr std::array<int, 4> kValueX{1650, 4120, 6590, 9060};
constexpr int kTotalX = 6590;
constexpr int kUpdatedX = 9060;

// The value cells of a month's line in a block: everything but the label.
QStringList valueCells(const QStringList& lines, int block, int month) {
    const QString y = QString::number(monthY(block, month));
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
        acta("ACTA", "200703", "4", "pago_r=200"),                       // no factor
        acta("ACTA", "200704", "4", "otrcre=800|pago_r=77777|factor=0"), // as the save leaves it
        acta("ACTA", "200705", "4", "pago_r=4000|factor=1"),             // past April 2007
    });
    PreviewJob job = f.job();
    pAsistentePagos128(job, kPage);
    const QStringList& lines = f.sink.lines;
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), "pNuevaHoja");

    // The eight value cells of a month: in the first block the use of the
    // balance and the compensations of the SFMB, the ITAN and Ley 28843; in
    // the second other credits, the amount paid, the total and the total
    // updated, each at the x of its column.
    struct Month {
        int m;
        std::array<const char*, 4> first;
        std::array<const char*, 4> second;
    };
    const Month months[] = {
        {1, {"1,000", "500", "700", "300"}, {"", "2,500", "5,000", "5,100"}},
        {2, {"", "", "", ""}, {"", "-1,500", "-1,500", "-1,500"}},
        {3, {"", "", "", ""}, {"", "", "0", "0"}}, // a row of another assistant
        {13, {"", "", "", ""}, {"", "100,000", "100,000", "100,010"}},
        {15, {"", "", "", ""}, {"", "200", "200", "200"}},
        {16, {"", "", "", ""}, {"800", "77,777", "78,577", "78,577"}},
    };
    for (const Month& month : months) {
        SCOPED_TRACE(month.m);
        for (const int block : {1, 2}) {
            const auto& texts = block == 1 ? month.first : month.second;
            QStringList expected;
            for (std::size_t i = 0; i < texts.size(); ++i) {
                expected << cell(kValueX[i], monthY(block, month.m),
                                 QString::fromLatin1(texts[i]).rightJustified(19));
            }
            EXPECT_EQ(valueCells(lines, block, month.m), expected) << "block " << block;
        }
    }
    for (const int block : {1, 2}) {
        EXPECT_TRUE(lines.contains(cell(400, monthY(block, 1), "01-2006")));
        EXPECT_TRUE(lines.contains(cell(400, monthY(block, 15), "03-2007")));
        EXPECT_TRUE(lines.contains(cell(400, monthY(block, 16), "04-2007")));
    }
    EXPECT_TRUE(lines.filter("4,000").isEmpty());
    EXPECT_TRUE(lines.filter("99,999").isEmpty());
    // What box 128 totals: the months' totals, 5,000 - 1,500 + 100,000 +
    // 200 + 78,577, under the column of the totals.
    EXPECT_EQ(lines.mid(lines.size() - 3, 2),
              (QStringList{cell(3690, 11420, " TOTAL IMPORTE", true),
                           cell(kTotalX, 11420, "            182,277", true)}));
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
              cell(kTotalX, 11420, "                  0", true));

    f.sink.lines.clear();
    PreviewJob sent = f.job(true, "002");
    pAsistentePagos128(sent, kPage);
    EXPECT_EQ(valueCells(f.sink.lines, 2, 5).last(),
              cell(kUpdatedX, monthY(2, 5), QStringLiteral("700").rightJustified(19)));
    EXPECT_TRUE(f.sink.lines.filter("-3,000").isEmpty());
}

// The text drawn on the line of "TOTAL IMPORTE" after it: the schedule's
// total ("" when there is none).
QString totalImporte(const QStringList& lines) {
    QString y;
    for (const QString& line : lines) {
        const QStringList f = line.split(u'|');
        if (f[0] == u"pPos" && f[3].trimmed() == u"TOTAL IMPORTE") {
            y = f[2];
        } else if (!y.isEmpty() && f[0] == u"pPos" && f[2] == y) {
            return f[3].trimmed();
        }
    }
    return {};
}

// The months box 128 counts with every amount it adds up, as a save stores
// them (each month up to March of the next year with the factor 1, April
// with 0) and as the payments import leaves them (no factor): the preview
// totals what box 128 and the print-out's schedule total, for the return and
// for its sent copy.
TEST(PaymentsSchedule, TheTotalsAreThoseOfThePrintOutForTheReturnAndItsSentCopy) {
    struct Factors {
        const char* name;
        const char* january;
        const char* april;
    };
    for (const Factors& factors : {Factors{"as a save stores them", "|factor=1", "|factor=0"},
                                   Factors{"as the import leaves them", "", ""}}) {
        SCOPED_TRACE(factors.name);
        PreviewFixture f;
        for (const char* table : {"ACTA", "HACTA"}) {
            const QString correl = QString::fromLatin1(table) == u"HACTA" ? "001" : "";
            f.store(
                {acta(table, "200601", "4",
                      QStringLiteral("saluti=1000|compen=500|pago_iean=700|pago_iean_r=300|"
                                     "otrcre=500|pago_r=2100") +
                          QString::fromLatin1(factors.january),
                      correl),
                 acta(table, "200704", "4",
                      QStringLiteral("pago_r=800") + QString::fromLatin1(factors.april), correl)});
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
            // January and April 2007: the month's total and its updated
            // total; then the schedule's total.
            EXPECT_EQ(previewText(kTotalX, monthY(2, 1)), "5,100");
            EXPECT_EQ(previewText(kUpdatedX, monthY(2, 1)), "5,100");
            EXPECT_EQ(printedText(9850, 1970), "5,100");
            EXPECT_EQ(previewText(400, monthY(2, 16)), "04-2007");
            EXPECT_EQ(printedText(400, 6020), "04-2007");
            EXPECT_EQ(previewText(kTotalX, monthY(2, 16)), "800");
            EXPECT_EQ(previewText(kUpdatedX, monthY(2, 16)), "800");
            EXPECT_EQ(printedText(9850, 6020), "800");
            EXPECT_EQ(totalImporte(f.sink.lines), "5,900");
            EXPECT_EQ(printedText(9300, 6290), "5,900");
        }
    }
}

// Every command stays inside the page, and every value stands in the column
// of its own heading: a value's digits and the heading's first line fall
// between the same two rules of the same block.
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
    // The frames of the first month of each block, and where each block's
    // headings start and its months end.
    std::map<int, std::vector<Rule>> columns;
    const std::map<int, std::pair<int, int>> blockRows{{1, {1380, 6240}}, {2, {6510, 11370}}};
    const auto blockOf = [&blockRows](int y) {
        for (const auto& [block, rows] : blockRows) {
            if (rows.first <= y && y < rows.second) {
                return block;
            }
        }
        return 0;
    };
    for (const QString& line : lines) {
        const QStringList p = line.split(u'|');
        if (p[0] == u"pCuadro") {
            EXPECT_LE(p[3].toInt(), 11000) << line.toStdString();
            EXPECT_LE(p[4].toInt(), 15900) << line.toStdString();
            if (p[2] == u"1920") {
                columns[1].push_back({p[1].toInt(), p[3].toInt()});
            } else if (p[2] == u"7050") {
                columns[2].push_back({p[1].toInt(), p[3].toInt()});
            }
        } else if (p[0] == u"pPos") {
            EXPECT_LE(p[1].toInt() + p[3].size() * 100, 11000) << line.toStdString();
        }
    }
    ASSERT_EQ(columns[1].size(), 5u);
    ASSERT_EQ(columns[2].size(), 5u);
    const auto columnOf = [&](int block, int x) -> std::optional<Rule> {
        for (const Rule& r : columns[block]) {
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
        // The month's value, not the schedule's total (bold) beside it.
        const QStringList valueLine = lines.filter("|" + value.rightJustified(19) + "|False|");
        const QStringList headingLine = lines.filter("|" + heading + "|");
        ASSERT_EQ(valueLine.size(), 1);
        ASSERT_EQ(headingLine.size(), 1);
        const QStringList v = valueLine[0].split(u'|');
        const QStringList h = headingLine[0].split(u'|');
        const int block = blockOf(v[2].toInt());
        ASSERT_NE(block, 0);
        EXPECT_EQ(blockOf(h[2].toInt()), block);
        const int valueX = v[1].toInt();
        const int firstDigit = valueX + (19 - value.size()) * 100;
        const auto valueColumn = columnOf(block, firstDigit);
        const auto lastDigitColumn = columnOf(block, valueX + 19 * 100 - 1);
        const auto headingColumn = columnOf(block, h[1].toInt());
        ASSERT_TRUE(valueColumn && lastDigitColumn && headingColumn);
        EXPECT_EQ(valueColumn->left, headingColumn->left);
        EXPECT_EQ(lastDigitColumn->left, headingColumn->left);
    }
}

} // namespace
} // namespace kvr::test
