// The return print-out against its golden spool files: each case folder
// stores a return, prints it through the installed print-out and compares
// the file byte for byte.
#include "frm_tip_prn_r_model.h"
#include "printout_cases.h"

#include <set>

namespace kvr::test {
namespace {

// Every case folder, listed once.
const std::vector<const char*> kCases{
    "working_cash",   "working_cheque",    "sent",        "many_donations", "listings",
    "listings_paged", "partners_vehicles", "annex_empty", "annex_full",
};

class ReturnPrintout : public testing::Test, protected PrintoutRun {};

// The page indices the file's commands are drawn on.
std::set<int> drawnPages(const QStringList& lines) {
    std::set<int> pages;
    for (const QString& line : lines) {
        const QStringList f = line.split(u'|');
        if (f.first() == u"pPos" && f.size() > 6) {
            pages.insert(f[6].toInt());
        } else if (f.first() == u"pCuadro" && f.size() > 5) {
            pages.insert(f[5].toInt());
        }
    }
    return pages;
}

TEST_F(ReturnPrintout, EachCasePrintsItsGoldenSpoolFile) {
    for (const char* name : kCases) {
        SCOPED_TRACE(name);
        const PrintoutCase c = printoutCase(name);
        const QStringList lines = readTextLines(print(c)).value_or(QStringList{});
        expectSameLines(c.lines("expected.PRN"), lines, QStringLiteral("spool"));
        EXPECT_EQ(QString::number(session.print.giPaginas), c.lines("expected_pages.txt").value(0));
        // The count is the pages drawn on, numbered from 0 without a gap.
        const std::set<int> pages = drawnPages(lines);
        EXPECT_EQ(session.print.giPaginas, static_cast<int>(pages.size()));
        EXPECT_EQ(pages.empty() ? -1 : *pages.rbegin(), static_cast<int>(pages.size()) - 1);
        EXPECT_TRUE(testServices.messages.shown().empty());
    }
}

// With annexes, a box's detail listing stands only when the box has detail
// rows; the schedules stand whether or not they have rows.
TEST_F(ReturnPrintout, ABoxDetailListingStandsOnlyWhenTheBoxHasRows) {
    const struct {
        const char* name;
        bool listings;
    } cases[] = {{"annex_empty", false}, {"annex_full", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList lines =
            readTextLines(print(printoutCase(c.name))).value_or(QStringList{});
        for (const char* title : {"|Anexo Casilla  301|", "|Anexo Casilla  123|"}) {
            EXPECT_EQ(lines.filter(QLatin1String(title)).size(), c.listings ? 1 : 0) << title;
        }
        EXPECT_EQ(lines.filter(QStringLiteral("ASISTENTE DE LA CASILLA 317")).size(), 1);
    }
}

// Printed from the print chooser, the file is registered in SPOOL under the
// return print-out's code, with or without annexes, and holds the golden
// print-out.
TEST_F(ReturnPrintout, TheChooserRegistersTheFileUnderItsReportCode) {
    const PrintoutCase c = printoutCase("working_cash");
    store(c);
    session.db().execute("INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, USUARIO, NOMBRE) "
                         "VALUES (6, ?, 'ana', ?)",
                         {c.job("ruc"), c.job("razon")});
    session.connection.gsUsuario = "ana";
    StatusPanels panels;
    for (const bool anexos : {false, true}) {
        SCOPED_TRACE(anexos);
        FrmTipPrnRModel chooser(testServices.services, session, panels, false);
        chooser.load();
        const QString file = chooser.prepare(0, anexos);
        ASSERT_FALSE(file.isEmpty());
        EXPECT_EQ(session.db()
                      .scalar("SELECT CodRep FROM SPOOL WHERE Archivo = ? AND Doc_id_d = ?",
                              {file, c.job("ruc")})
                      .toString(),
                  anexos ? "RPJ025" : "RPJ023");
        if (!anexos) {
            expectSameLines(
                c.lines("expected.PRN"),
                readTextLines(session.config.gsDirRpt + u'/' + file).value_or(QStringList{}),
                QStringLiteral("spool"));
        }
    }
}

// A failure inside a page printer is shown and ends the pages where they
// stand; the file still ends with the page-count and colour tags.
TEST_F(ReturnPrintout, AFailingPageEndsThePagesAndTheFileStillCloses) {
    const PrintoutCase c = printoutCase("working_cash");
    store(c);
    session.db().execute("DROP TABLE FQZNDONAC"); // the donations page reads it
    const QStringList lines = readTextLines(printStored(c)).value_or(QStringList{});
    const int pages = session.print.giPaginas;
    ASSERT_EQ(testServices.messages.shown().size(), 1U);
    EXPECT_EQ(testServices.messages.shown().front().icon, Icon::Critical);
    // The count is the four pages written before the failure.
    EXPECT_EQ(pages, 4);
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.at(lines.size() - 2), "<!nHojas!>4<!/nHojas!>");
    EXPECT_EQ(lines.at(lines.size() - 1), "<!Color!>&H00FFFFC0&<!/Color!>");
    // Section 6 stands on page 3; nothing of a later page was written.
    EXPECT_TRUE(lines.at(lines.size() - 3).endsWith(u"|3|"));
}

} // namespace
} // namespace kvr::test
