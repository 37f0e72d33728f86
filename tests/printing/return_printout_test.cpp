// The return print-out against its golden spool files: each case folder
// stores a return, prints it through the installed print-out and compares
// the file byte for byte.
#include "printout_cases.h"

namespace kvr::test {
namespace {

// Every case folder, listed once.
const std::vector<const char*> kCases{
    "working_cash", "working_cheque", "sent", "many_donations", "listings", "listings_paged",
};

class ReturnPrintout : public testing::Test, protected PrintoutRun {};

TEST_F(ReturnPrintout, EachCasePrintsItsGoldenSpoolFile) {
    for (const char* name : kCases) {
        SCOPED_TRACE(name);
        const PrintoutCase c = printoutCase(name);
        const QStringList lines = readTextLines(print(c)).value_or(QStringList{});
        expectSameLines(c.lines("expected.PRN"), lines, QStringLiteral("spool"));
        EXPECT_EQ(QString::number(session.print.giPaginas), c.lines("expected_pages.txt").value(0));
        EXPECT_TRUE(testServices.messages.shown().empty());
    }
}

} // namespace
} // namespace kvr::test
