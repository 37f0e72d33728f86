// The return print-out against its golden spool files: each case folder
// stores a return, prints it through the installed print-out and compares
// the file byte for byte.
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

} // namespace
} // namespace kvr::test
