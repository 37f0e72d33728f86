/*
 * Checks the schedules that pImprimeAsistente draws for one box text, in two ways. One is golden
 * spool runs of the case folders. The other is draws into a recording target from hand-built rows,
 * whose commands are then found by their position. The rows are written as "table|column=value|…"
 * strings by scheduleRow and paymentRow and stored by insertCaseRows. The draw helper first
 * empties the three schedule tables, so each draw sees only its own rows. Every draw starts at
 * page 7, and lastPage keeps the page index the printer leaves.
 */
#include "annex_cases.h"
#include "annex_printout.h"
#include "printed_ruc.h"
#include "recording_target.h"

#include <vector>

// The assistant schedules: the fixed-asset schedules of boxes 317, 328, 417
// and 428 and the payments-on-account page of box 128.
namespace kvr::test {
namespace {

// A return with the historical flag off and no correlative, for period 2006 and form 0QZN.
PrintedReturn workingReturn(const QString& ruc) {
    return {ruc, QStringLiteral("2006"), QStringLiteral("0QZN"), false, {}};
}

// The boxes one case prints, in the order the callers pass them.
struct ScheduleCase {
    const char* name;
    std::vector<const char*> boxes;
};
// A case's boxes are printed in order into one job, so each schedule's page follows the last one
// drawn.
const std::vector<ScheduleCase> kScheduleCases{
    {"schedules_working", {"317", "328", "128"}},
    {"schedules_adjusted", {"417"}},
    {"schedules_sent", {"317", "328", "417", "128"}},
    {"schedules_empty", {"317", "328", "417", "128"}},
};

AnnexPrinter printBoxes(const std::vector<const char*>& boxes) {
    // `boxes` is captured by value, so the printer outlives the vector it was built from.
    return [boxes](ReturnPrintJob& job) {
        for (const char* box : boxes) {
            pImprimeAsistente(job, QString::fromLatin1(box));
        }
    };
}

// The texts drawn at (x, y).
QStringList textsAt(const QStringList& lines, int x, int y) {
    // The trailing '|' in the prefix stops x 50 from matching x 500. The text is the field up to
    // the next '|'.
    const QString prefix = QStringLiteral("pPos|%1|%2|").arg(x).arg(y);
    QStringList texts;
    for (const QString& line : lines) {
        if (line.startsWith(prefix)) {
            texts << line.mid(prefix.size()).section(u'|', 0, 0);
        }
    }
    return texts;
}

// A row of a schedule table of the return printed.
QString scheduleRow(const char* table, const char* box, int assetClass, const QString& columns) {
    // The first arg call fills %1 to %3. The later calls fill %4 with the asset class and %5 with
    // the extra column pairs.
    return QStringLiteral("%1|TIP_DOC_D=6|DOC_ID_D=%2|PERIODO=2006|FORMULARIO=0QZN|semana=1|"
                          "casilla=%3|claseact=%4|%5")
        .arg(QString::fromLatin1(table), kPrintedRuc, QString::fromLatin1(box))
        .arg(assetClass)
        .arg(columns);
}

// per_pag is year and month as yyyymm. Going by the checks below, type 4 rows feed the box 128
// months and type 8 rows the box 130 months.
QString paymentRow(const char* period, const char* type, const QString& columns) {
    return QStringLiteral("ACTA|TIP_DOC_D=6|DOC_ID_D=%1|PERIODO=2006|FORMULARIO=0QZN|per_pag=%2|"
                          "tipo_asist=%3|%4")
        .arg(kPrintedRuc, QString::fromLatin1(period), QString::fromLatin1(type), columns);
}

class AssistantSchedule : public testing::Test, protected AnnexRun {
protected:
    // Stores `rows` as the return's schedule rows and draws `box` for it,
    // after page 7, into a recording target.
    QStringList draw(const QStringList& rows, const QString& box) {
        // Emptied before every draw, so rows from earlier draws in the same test are gone.
        for (const char* table : {"FMBWMOV_IME", "FMBWMOVDA_IME", "ACTA"}) {
            session.db().execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
        }
        insertCaseRows(session.db(), rows);
        RecordingTarget target;
        ReturnPrintJob job{session.db(), target, testServices.services.util,
                           testServices.services.messages, workingReturn(kPrintedRuc)};
        job.giPagina = 7;
        pImprimeAsistente(job, box);
        lastPage = job.giPagina;
        return target.spoolLines();
    }

    // Stays −1 until a draw has run.
    int lastPage = -1;
};

TEST_F(AssistantSchedule, EachCaseDrawsItsGoldenCommands) {
    for (const ScheduleCase& c : kScheduleCases) {
        expectCase(c.name, printBoxes(c.boxes));
    }
}

TEST_F(AssistantSchedule, ARecordingTargetReceivesTheSameCommandsAsTheSpoolFile) {
    const PrintoutCase c = annexCase("schedules_adjusted");
    store(c);
    RecordingTarget target;
    ReturnPrintJob job{session.db(), target, testServices.services.util,
                       testServices.services.messages, workingReturn(c.job("ruc"))};
    job.giPagina = c.job("pagina").toInt();
    pImprimeAsistente(job, QStringLiteral("417"));
    // The recorder's command lines must match the golden spool file line for line.
    expectSameLines(c.lines("expected.PRN"), target.spoolLines(), QStringLiteral("recorded"));
    EXPECT_EQ(target.lastPage(), job.giPagina);
}

TEST_F(AssistantSchedule, AnyOtherBoxTextDrawsNothingAndKeepsThePage) {
    const QStringList rows{scheduleRow("FMBWMOV_IME", "317", 1, QStringLiteral("SaldoFin=5")),
                           paymentRow("200601", "4", QStringLiteral("pago_r=5"))};
    // The box text must match exactly. Padding, a leading zero and other box numbers draw nothing
    // and leave the page at 7.
    for (const char* box : {"999", "", "317 ", " 128", "0417", "428", "130", "103"}) {
        SCOPED_TRACE(box);
        EXPECT_TRUE(draw(rows, QString::fromLatin1(box)).isEmpty());
        EXPECT_EQ(lastPage, 7);
    }
}

TEST_F(AssistantSchedule, EachBoxStartsTheNextPageAndDrawsOnlyThere) {
    for (const char* box : {"317", "328", "417", "128"}) {
        SCOPED_TRACE(box);
        const QStringList lines = draw({}, QString::fromLatin1(box));
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(lines.first(), u"pNuevaHoja");
        EXPECT_EQ(lines.count(QStringLiteral("pNuevaHoja")), 1);
        for (const QString& line : lines.mid(1)) {
            // Every command after the single page break carries page 8.
            EXPECT_TRUE(line.endsWith(u"|8|")) << line.toStdString();
        }
        EXPECT_EQ(lastPage, 8);
    }
}

TEST_F(AssistantSchedule, RetirementsPrintTheirMagnitudeInParentheses) {
    struct Retirement {
        const char* stored;
        const char* shown; // none: no command for the cell
    };
    // The sign is dropped and the magnitude is put in parentheses, padded to 14 characters. Commas
    // are removed and no grouping is added ("-1,250" gives "(1250)"). Zero gives "()". A null or
    // empty value writes no command.
    const std::vector<Retirement> cases{
        {"-500", "         (500)"},
        {"500", "         (500)"},
        {"0", "            ()"},
        {"1234567", "     (1234567)"},
        {"-1,250", "        (1250)"},
        {"<null>", nullptr},
        {"", nullptr},
    };
    for (const Retirement& r : cases) {
        SCOPED_TRACE(r.stored);
        const QString stored = QString::fromLatin1(r.stored);
        const QStringList expected =
            r.shown ? QStringList{QString::fromLatin1(r.shown)} : QStringList{};
        // Schedule 317: sales and other retirements of the first class, second panel.
        QStringList lines =
            draw({scheduleRow("FMBWMOV_IME", "317", 1,
                              QStringLiteral("RetVentas=%1|RetOtros=%1").arg(stored))},
                 QStringLiteral("317"));
        EXPECT_EQ(textsAt(lines, 5050, 9260), expected);
        EXPECT_EQ(textsAt(lines, 6500, 9260), expected);
        // Schedule 328: sales and others of the third class (three label lines).
        lines = draw(
            {scheduleRow("FMBWMOVDA_IME", "328", 3, QStringLiteral("RetVentas=%1").arg(stored))},
            QStringLiteral("328"));
        // The third class's row on schedule 328 lands at 8940 + 1080 + 590 = 10610.
        EXPECT_EQ(textsAt(lines, 6500, 8940 + 1080 + 590), expected);
    }
    // A class without a row writes no retirement cell at all.
    const QStringList lines = draw({}, QStringLiteral("317"));
    EXPECT_TRUE(textsAt(lines, 5050, 9260).isEmpty());
    EXPECT_EQ(textsAt(lines, 8050, 9260), QStringList{QString(14, u' ')});
}

TEST_F(AssistantSchedule, ANegativeTotalPrintsZeroAndEachBalanceKeepsItsSign) {
    struct Totals {
        std::vector<const char*> closing; // classes 1, 2, ...
        const char* total;
    };
    // Totals are 19 wide and grouped. −300 + 100 = −200, which prints as 0. 1,500,000 − 200 =
    // 1,499,800. 2,000,000 + "" + "-0" stays 2,000,000. No rows prints 0.
    const std::vector<Totals> cases{
        {{"-300", "100"}, "                  0"},
        {{"1500000", "-200"}, "          1,499,800"},
        {{"2,000,000", "", "-0"}, "          2,000,000"},
        {{}, "                  0"},
    };
    for (const Totals& t : cases) {
        SCOPED_TRACE(t.total);
        QStringList rows;
        int assetClass = 0;
        for (const char* closing : t.closing) {
            rows << scheduleRow("FMBWMOV_IME", "317", ++assetClass,
                                QStringLiteral("SaldoFin=%1").arg(QString::fromLatin1(closing)));
        }
        const QStringList lines = draw(rows, QStringLiteral("317"));
        EXPECT_EQ(textsAt(lines, 7550, 14120), QStringList{QString::fromLatin1(t.total)});
    }
    // The balances themselves: the first class's row of the second panel.
    const QStringList lines =
        draw({scheduleRow("FMBWMOV_IME", "317", 1, QStringLiteral("SaldoFin=-300"))},
             QStringLiteral("317"));
    // A class balance keeps its minus sign, is not grouped and is 14 wide.
    EXPECT_EQ(textsAt(lines, 8050, 9260), QStringList{QStringLiteral("          -300")});

    // The payments: a negative sum of the months prints 0, the month its own sum.
    const QStringList payments =
        draw({paymentRow("200601", "4", QStringLiteral("pago_r=-700|saluti=200")),
              paymentRow("200602", "4", QStringLiteral("pago_r=100")),
              paymentRow("200601", "8", QStringLiteral("saluti=-50"))},
             QStringLiteral("128"));
    // January's type 4 row adds to −700 + 200 = −500 and is shown as it is. The box 128 total,
    // −500 + 100 = −400, and the box 130 total, −50, both print as 0.
    EXPECT_EQ(textsAt(payments, 9850, 1970), QStringList{QStringLiteral("          -500")});
    EXPECT_EQ(textsAt(payments, 9300, 6290), QStringList{QStringLiteral("                  0")});
    EXPECT_EQ(textsAt(payments, 770, 11150), QStringList{QStringLiteral("                  0")});
}

// Rows fall before, inside and after each schedule's months, including the month number 13.
TEST_F(AssistantSchedule, OnlyTheMonthsOfEachScheduleAreRead) {
    const QStringList lines = draw({paymentRow("200512", "4", QStringLiteral("pago_r=1000")),
                                    paymentRow("200601", "4", QStringLiteral("pago_r=1")),
                                    paymentRow("200701", "4", QStringLiteral("pago_r=20")),
                                    paymentRow("200704", "4", QStringLiteral("pago_r=30")),
                                    paymentRow("200705", "4", QStringLiteral("pago_r=4000")),
                                    paymentRow("200613", "4", QStringLiteral("pago_r=50000")),
                                    paymentRow("200612", "8", QStringLiteral("saluti=7")),
                                    paymentRow("200701", "8", QStringLiteral("saluti=600000")),
                                    paymentRow("200512", "8", QStringLiteral("saluti=7000000"))},
                                   QStringLiteral("128"));
    // Box 128: January of the fiscal year to April of the next, 270 apart from 1970.
    struct Month {
        int y;
        const char* period;
        const char* paid;
    };
    // Box 128 covers 01-2006 to 04-2007, a line each, 270 apart from y 1970. December 2006 has no
    // row, so its cell is 14 spaces.
    const std::vector<Month> months{{1970, "01-2006", "             1"},
                                    {1970 + 11 * 270, "12-2006", "              "},
                                    {1970 + 12 * 270, "01-2007", "            20"},
                                    {1970 + 15 * 270, "04-2007", "            30"}};
    for (const Month& m : months) {
        SCOPED_TRACE(m.period);
        EXPECT_EQ(textsAt(lines, 400, m.y), QStringList{QString::fromLatin1(m.period)});
        EXPECT_EQ(textsAt(lines, 8350, m.y), QStringList{QString::fromLatin1(m.paid)});
    }
    // There is no seventeenth month line, so 200705 is not read.
    EXPECT_EQ(textsAt(lines, 400, 1970 + 16 * 270), QStringList{});
    // The box 128 total is 1 + 20 + 30 = 51. The 200512, 200705 and 200613 rows are left out.
    EXPECT_EQ(textsAt(lines, 9300, 6290), QStringList{QStringLiteral("                 51")});
    // Box 130: the twelve months of 2006 only.
    EXPECT_EQ(textsAt(lines, 400, 7910 + 11 * 270), QStringList{QStringLiteral("12-2006")});
    // Box 130's lines start at 7910. Only the type 8 row of 200612 falls in 2006, so both the
    // month and the total are 7.
    EXPECT_EQ(textsAt(lines, 1300, 7910 + 11 * 270), QStringList{QStringLiteral("             7")});
    EXPECT_EQ(textsAt(lines, 770, 11150), QStringList{QStringLiteral("                  7")});
}

} // namespace
} // namespace kvr::test
