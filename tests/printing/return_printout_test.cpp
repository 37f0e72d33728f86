// The return print-out against its golden spool files: each case folder
// stores a return, prints it through the installed print-out and compares
// the file byte for byte.
#include "frm_tip_prn_r_model.h"
#include "print_entry.h"
#include "printout_cases.h"
#include "return_printout.h"
#include "test_services.h"
#include "upgraded_database.h"

#include <QDir>

namespace kvr::test {
namespace {

// Every case folder, listed once.
const std::vector<const char*> kCases{
    "working_cash", "working_cheque", "sent", "many_donations", "listings", "listings_paged",
};

class ReturnPrintout : public testing::Test {
protected:
    UpgradedDatabase database;
    TestServices testServices;
    Session session;

    ReturnPrintout() {
        QDir(database.folder()).mkdir("RPT");
        session.config.gsDirRpt = database.folder() + "RPT";
        session.connection.gdbBase = db::Database::open(database.path(), {200});
        setReturnPrintOut(testServices.services);
    }

    // Prints the case's return; the spool file's lines and the page count.
    std::pair<QStringList, int> print(const PrintoutCase& c) {
        insertCaseRows(session.db(), c.lines("rows.txt"));
        return printStored(c);
    }

    // Prints the return the database holds with the case's print job.
    std::pair<QStringList, int> printStored(const PrintoutCase& c) {
        session.print.gsRuc = c.job("ruc");
        session.print.gsRazonSocial = c.job("razon");
        session.exchange.gbDeclEnviada = c.job("historico") == u"1";
        session.print.gsCorrel = c.job("correl");
        session.print.gsNumControl = c.job("control");
        session.print.gbConAnexos = c.job("anexos") == u"1";
        session.print.gsArchivo = QStringLiteral("00000001.PRN");
        const QString path = writeReturnPrintOut(testServices.services, session);
        return {readTextLines(path).value_or(QStringList{}), session.print.giPaginas};
    }
};

TEST_F(ReturnPrintout, EachCasePrintsItsGoldenSpoolFile) {
    for (const char* name : kCases) {
        SCOPED_TRACE(name);
        const PrintoutCase c{QStringLiteral(KVR_PRINTOUT_CASES_DIR "/") +
                             QString::fromLatin1(name)};
        session.db().execute("DELETE FROM DET");
        session.db().execute("DELETE FROM HDET");
        session.db().execute("DELETE FROM CAB");
        session.db().execute("DELETE FROM HCAB");
        session.db().execute("DELETE FROM FQZNDONAC");
        session.db().execute("DELETE FROM HFQZNDONAC");
        for (const char* table : {"FMBWNODOMIC", "HFMBWNODOMIC", "FQZNREDUIT", "HFQZNREDUIT"}) {
            session.db().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        }
        const auto [lines, pages] = print(c);
        expectSameLines(c.lines("expected.PRN"), lines, QStringLiteral("spool"));
        EXPECT_EQ(QString::number(pages), c.lines("expected_pages.txt").value(0));
        EXPECT_TRUE(testServices.messages.shown().empty());
    }
}

// Printed from the print chooser, the file is registered in SPOOL under the
// return print-out's code, with or without annexes, and holds the golden
// print-out.
TEST_F(ReturnPrintout, TheChooserRegistersTheFileUnderItsReportCode) {
    const PrintoutCase c{QStringLiteral(KVR_PRINTOUT_CASES_DIR "/working_cash")};
    insertCaseRows(session.db(), c.lines("rows.txt"));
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
    const PrintoutCase c{QStringLiteral(KVR_PRINTOUT_CASES_DIR "/working_cash")};
    insertCaseRows(session.db(), c.lines("rows.txt"));
    session.db().execute("DROP TABLE FQZNDONAC"); // the donations page reads it
    const auto [lines, pages] = printStored(c);
    ASSERT_EQ(testServices.messages.shown().size(), 1U);
    EXPECT_EQ(testServices.messages.shown().front().icon, Icon::Critical);
    EXPECT_EQ(pages, 8);
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.at(lines.size() - 2), "<!nHojas!>8<!/nHojas!>");
    EXPECT_EQ(lines.at(lines.size() - 1), "<!Color!>&H00FFFFC0&<!/Color!>");
    // Section 6 stands on page 3; nothing of a later page was written.
    EXPECT_TRUE(lines.at(lines.size() - 3).endsWith(u"|3|"));
}

} // namespace
} // namespace kvr::test
