// The row kinds of the statement pages: the amount text of a box, rows
// placed by their declared y wherever the block starts, and the liabilities
// block drawn where its caller points.
#include "preview_fixture.h"
#include "statement_rows.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Each test writes box values into job.data and reads back the command lines the preview sends to
// the recording sink.
struct StatementRowsTest : testing::Test {
    ScriptedMessages messages;
    cUtilitarios util{messages};
    RecordingSink sink;
    PreviewJob job = previewJob(sink, util, {kPreviewRuc, "2006", "0QZN", false, {}});
};

TEST_F(StatementRowsTest, AnAmountIsGroupedAndFittedToItsWidth) {
    struct Case {
        const char* stored;
        const char* shown;
    };
    // Each stored text and the exact text the preview shows for it. A negative amount takes
    // parentheses and one more character than a positive one (17 against 16). "1234.56" comes out
    // as 1,235, rounded to a whole number. An empty value gives 16 spaces, and "abc" is only
    // right-aligned.
    const Case cases[] = {
        {"-1234", "          (1,234)"}, // 17 characters
        {"1234", "           1,234"},   // 16
        {"0", "               0"},       {"", "                "},
        {"1234.56", "           1,235"}, {"123456789", "     123,456,789"},
        {"abc", "             abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        job.data.sValorCasilla.set(300, QString::fromUtf8(c.stored));
        EXPECT_EQ(amountOf(job, 300), QString::fromUtf8(c.shown));
    }
}

// Rows are placed by the gap between their declared y values, counted from the cursor. The second
// row is declared 540 below the first (5540 − 5000), so its text goes to 1000 + 540 = 1540 and its
// cells to 950 + 540 = 1490.
TEST_F(StatementRowsTest, RowsStandWhereTheirYPutsThemFromTheCursor) {
    // The second row gives no caption. The expected lines show the caption that is drawn for box
    // 462.
    const StatementRow rows[] = {{461, 5000, "Primera"}, {462, 5540}};
    job.data.sValorCasilla.set(462, "-7");
    RowCursor cursor{1000, 950};
    StatementPage page(job, 3, cursor);
    page.incomeRows(rows);

    const QStringList expected{
        "pPos|300|1000|Primera|False|8|3|",
        "pCuadro|150|950|6000|1220|3|",
        "pPos|6050|1000|461|False|8|3|",
        "pCuadro|6000|950|6400|1220|3|",
        "pPos|6500|1000|                |False|8|3|",
        "pCuadro|6400|950|8500|1220|3|",
        "pPos|300|1540|(-) Descuentos, rebajas y bonificaciones concedidas|False|8|3|",
        "pCuadro|150|1490|6000|1760|3|",
        "pPos|6050|1540|462|False|8|3|",
        "pCuadro|6000|1490|6400|1760|3|",
        "pPos|6500|1540|              (7)|False|8|3|",
        "pCuadro|6400|1490|8500|1760|3|",
    };
    EXPECT_EQ(sink.lines, expected);
    // The cursor ends one cell height (270, as 950 to 1220) below the last row: 1540 + 270 = 1810
    // and 1490 + 270 = 1760.
    EXPECT_EQ(cursor.xLinea, 1810);
    EXPECT_EQ(cursor.xCuadro, 1760);
}

// pHoja1_1 takes both positions by reference. The test checks that it draws from them but hands
// them back unchanged.
TEST_F(StatementRowsTest, TheLiabilitiesAreDrawnWhereTheCallerPoints) {
    int xLinea = 1000;
    int xCuadro = 900; // cells need not start 50 above the texts
    pHoja1_1(job, xLinea, xCuadro);
    EXPECT_EQ(xLinea, 1000);
    EXPECT_EQ(xCuadro, 900);

    const QStringList& lines = sink.lines;
    ASSERT_EQ(lines.size(), 118);
    EXPECT_EQ(lines.at(0), "pPos|2600|1000|PASIVO|False|8|0|");
    EXPECT_EQ(lines.at(1), "pCuadro|150|900|6000|1440|0|");
    // The year in the column heading is the period of the job, 2006.
    EXPECT_EQ(lines.at(6), "pPos|6250|1270|Al 31 Dic. de 2006|False|8|0|");
    EXPECT_EQ(lines.at(8), "pPos|300|1540|Sobregiros bancarios|False|8|0|");
    EXPECT_EQ(lines.at(9), "pCuadro|150|1440|6000|1710|0|");
    EXPECT_EQ(lines.at(108), "pPos|300|4240|TOTAL PASIVO|False|8|0|");
    EXPECT_EQ(lines.at(117), "pCuadro|8900|4140|11000|4410|0|");
}

} // namespace
} // namespace kvr::test
