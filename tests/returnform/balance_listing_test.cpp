// The trial-balance listing: the file written byte for byte against listings
// laid out by hand, the file name that only a taxpayer number makes, an empty
// trial balance, a second run and the list's current account.
#include "balance_listing.h"
#include "cases_not_tried.h"
#include "file_faults.h"
#include "frm_qzn_handlers.h"
#include "opening_fixture.h"
#include "return_control_names.h"
#include "text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kvr;
using kvr::test::kRuc;

namespace {

// The folder of case folders, each holding a rows.txt and the listing expected for it under
// kFileName; its path comes from a compile definition.
const QString kGoldenDir = QStringLiteral(KVR_BALANCE_LISTING_GOLDEN_DIR);
// The name every run for the fixture's taxpayer number must produce; balanceListingFileName gives
// it for that number even with blanks around it, as the last check of
// OnlyATaxpayerNumberNamesAFile shows.
const QString kFileName = QStringLiteral("KVR0QZN_20100070970.txt");

// The columns of a row of rows.txt, in its order.
const char* const kColumns[] = {"codigo",       "descrip",      "saldos_ini_d", "saldos_ini_h",
                                "mov_ejerci_d", "mov_ejerci_h", "suma_mayor_d", "suma_mayor_h",
                                "saldo_deudor", "saldo_acreed", "tran_cance_d", "tran_cance_h",
                                "cuenta_bal_a", "cuenta_bal_p", "result_nat_p", "result_nat_g"};

// A missing or unreadable file gives an empty array, so expectListing can tell a lost golden file
// apart from a listing that merely differs.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The first line where two listings differ, for the failure message.
QString firstDifference(const QByteArray& actual, const QByteArray& expected) {
    // Splitting on '\n' keeps any '\r', so a line-ending difference shows as a differing line, and
    // a final newline adds one empty last element on that side.
    const QList<QByteArray> a = actual.split('\n');
    const QList<QByteArray> e = expected.split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), e.size()); ++i) {
        const QByteArray left = i < a.size() ? a[i] : QByteArray("<none>");
        const QByteArray right = i < e.size() ? e[i] : QByteArray("<none>");
        if (left != right) {
            // The line number is 1-based, while the index is 0-based.
            return QStringLiteral("line %1\n  written:  [%2]\n  expected: [%3]")
                .arg(i + 1)
                .arg(QString::fromLatin1(left))
                .arg(QString::fromLatin1(right));
        }
    }
    // Reached only when the two arrays are equal, because any byte difference lands in some line.
    return QString();
}

// Each test starts from an empty TMPFMBWBALANCE, a form opened on an existing return of taxpayer
// kRuc, and a fresh temporary folder that the listing is written into and that is removed with the
// fixture.
class BalanceListing : public test::OpeningFixture {
protected:
    void SetUp() override {
        installFrmQZNHandlers(form);
        // The ASSERT stops the test before any listing is attempted if the temporary folder could
        // not be made.
        ASSERT_TRUE(tmp.isValid());
        // The trailing '/' lets the click handler and expectListing append the file name directly.
        folder = tmp.path() + u'/';
        // With iAccion 1 the file is named from txtNumRUC;
        // ANewReturnNamesTheFileAfterTheChosenTaxpayer shows that iAccion 0 takes the number from
        // the CmbRuc list instead.
        form.iAccion = 1;
        form.sRuc = kRuc;
        controls.field(ctl::txtNumRUC).text = kRuc;
        // Emptying the table here is what lets AnEmptyTrialBalanceWritesAndSaysNothing run on an
        // empty trial balance.
        db().execute("DELETE FROM TMPFMBWBALANCE");
    }

    // The working trial balance from a rows.txt: each line the code, the
    // description and the 14 amounts, "|"-separated, "<null>" for Null.
    void loadRows(const QString& path) {
        const auto lines = readTextLines(path);
        ASSERT_TRUE(lines.has_value()) << path.toStdString();
        for (const QString& line : *lines) {
            const QStringList fields = line.split(u'|');
            // A description containing '|' would split into a 17th field and stop the test here,
            // since the 16 fields must line up with kColumns.
            ASSERT_EQ(fields.size(), 16) << line.toStdString();
            test::Values values;
            for (int i = 0; i < 16; ++i) {
                // Only the literal "<null>" becomes Null; an empty field is stored as an empty
                // string.
                values[QString::fromLatin1(kColumns[i])] =
                    fields[i] == u"<null>" ? QVariant() : QVariant(fields[i]);
            }
            test::insertRow(db(), "TMPFMBWBALANCE", values);
        }
    }

    void expectListing(const QString& goldenCase) {
        const QByteArray expected = readAll(kGoldenDir + u'/' + goldenCase + u'/' + kFileName);
        // Without this ASSERT an empty expected listing would match an empty or missing written
        // file and pass.
        ASSERT_FALSE(expected.isEmpty()) << goldenCase.toStdString();
        const QByteArray written = readAll(folder + kFileName);
        // The comparison is byte for byte, so line endings and trailing blanks count. The streamed
        // message is built only when the check fails.
        EXPECT_TRUE(written == expected) << firstDifference(written, expected).toStdString();
    }

    QTemporaryDir tmp;
    QString folder;
};

class BalanceListingGolden : public BalanceListing,
                             public testing::WithParamInterface<const char*> {};

TEST_P(BalanceListingGolden, WritesTheListingByteForByte) {
    const QString goldenCase = QString::fromLatin1(GetParam());
    loadRows(kGoldenDir + u'/' + goldenCase + QStringLiteral("/rows.txt"));

    // A true result means the file was written.
    EXPECT_TRUE(cmdArchivo_Click(form, folder));

    expectListing(goldenCase);
    // Exactly one message, the Information box naming the folder and the file; any extra warning
    // fails the test.
    ASSERT_EQ(messages.shown().size(), 1U);
    EXPECT_EQ(messages.shown()[0], (MessageBox{"La declaración se encuentra en el directorio " +
                                                   folder + " con el nombre: " + kFileName,
                                               form.caption, Buttons::Ok, Icon::Information, 0}));
    // The busy pointer must be reset once the run has finished.
    EXPECT_FALSE(form.busyPointer);
}

// Each value names a case folder under kGoldenDir.
INSTANTIATE_TEST_SUITE_P(Cases, BalanceListingGolden,
                         testing::Values("only_account_10", "mixed_accounts"));

// A case folder whose trial balance holds an amount longer than its column:
// rows.txt and expected_message.txt, the refusal that names the account. No
// file is written, not even the accounts before it.
class BalanceListingRefused : public BalanceListing,
                              public testing::WithParamInterface<const char*> {};

TEST_P(BalanceListingRefused, RefusesTheListingNamingTheAccount) {
    const QString folderOfCase = kGoldenDir + u'/' + QString::fromLatin1(GetParam());
    loadRows(folderOfCase + QStringLiteral("/rows.txt"));
    const auto expected = readTextLines(folderOfCase + QStringLiteral("/expected_message.txt"));
    // The first line of expected_message.txt is the whole refusal text.
    ASSERT_TRUE(expected.has_value() && !expected->isEmpty());

    EXPECT_FALSE(cmdArchivo_Click(form, folder));

    // No file of any name remains in the folder, so the refusal comes before the first account is
    // written.
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
    ASSERT_EQ(messages.shown().size(), 1U);
    EXPECT_EQ(messages.shown()[0],
              (MessageBox{expected->first(), form.caption, Buttons::Ok, Icon::Critical, 0}));
    EXPECT_FALSE(form.busyPointer);
}

INSTANTIATE_TEST_SUITE_P(Cases, BalanceListingRefused,
                         testing::Values("refused_16_digits", "refused_long_negative"));

TEST_F(BalanceListing, TheButtonRunsTheListing) {
    // The handler was wired by installFrmQZNHandlers in SetUp.
    EXPECT_TRUE(controls.hasHandler(ctl::cmdArchivo, ControlEvent::Click));
}

TEST_F(BalanceListing, AnEmptyTrialBalanceWritesAndSaysNothing) {
    // An empty trial balance returns false yet shows no message, unlike the other failures, which
    // each show one Critical box.
    EXPECT_FALSE(cmdArchivo_Click(form, folder));
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(BalanceListing, ANewReturnNamesTheFileAfterTheChosenTaxpayer) {
    loadRows(kGoldenDir + QStringLiteral("/only_account_10/rows.txt"));
    // A new return: txtNumRUC is emptied so it cannot be the source of the name, and the selected
    // CmbRuc item, the number followed by blanks and a company name, must yield the same file
    // name.
    form.iAccion = 0;
    controls.field(ctl::txtNumRUC).text = QString();
    ComboState& list = controls.combo(ctl::CmbRuc);
    list.clear();
    list.addItem(kRuc + QStringLiteral("    EMPRESA UNO"));
    list.setListIndex(0);
    messages.clear();

    EXPECT_TRUE(cmdArchivo_Click(form, folder));

    expectListing(QStringLiteral("only_account_10"));
}

TEST_F(BalanceListing, OnlyATaxpayerNumberNamesAFile) {
    loadRows(kGoldenDir + QStringLiteral("/only_account_10/rows.txt"));
    // Each value is refused: a relative path, 10 digits, digits with a letter, 12 digits and an
    // empty number. Each gives the same Critical message and leaves no file behind.
    for (const char* ruc : {"../../etc/x", "2010007097", "2010007097A", "201000709701", ""}) {
        controls.field(ctl::txtNumRUC).text = QString::fromLatin1(ruc);
        messages.clear();

        EXPECT_FALSE(cmdArchivo_Click(form, folder)) << ruc;

        EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty()) << ruc;
        ASSERT_EQ(messages.shown().size(), 1U) << ruc;
        EXPECT_EQ(messages.shown()[0].icon, Icon::Critical) << ruc;
        EXPECT_EQ(messages.shown()[0].text,
                  "El RUC del contribuyente no es válido; no se puede generar el archivo del "
                  "balance de comprobación.");
    }
    EXPECT_EQ(balanceListingFileName(QStringLiteral(" 20100070970 ")), kFileName);
}

TEST_F(BalanceListing, ASecondRunReplacesTheFile) {
    loadRows(kGoldenDir + QStringLiteral("/mixed_accounts/rows.txt"));
    ASSERT_TRUE(cmdArchivo_Click(form, folder));
    // The table is emptied between runs so that the second listing holds only the rows of
    // only_account_10.
    db().execute("DELETE FROM TMPFMBWBALANCE");
    loadRows(kGoldenDir + QStringLiteral("/only_account_10/rows.txt"));

    ASSERT_TRUE(cmdArchivo_Click(form, folder));

    // One file remains, and its content is that of the second run only.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{kFileName});
    expectListing(QStringLiteral("only_account_10"));
}

// The listing meets a disk that refuses it where an earlier listing stands
// (its folder closed to this user, another user's file, a full disk): the
// file's cause is told, nothing is told written, and the earlier listing
// stays as it was.
TEST_F(BalanceListing, AListingTheDiskRefusesIsToldWithItsCauseAndTheEarlierFileStays) {
    // Collects the fault kinds that could not be set up, so that the other kinds still run and the
    // test is marked skipped at the end.
    kvr::test::CasesNotTried notTried;
    loadRows(kGoldenDir + QStringLiteral("/mixed_accounts/rows.txt"));
    // A shared installation: the database's folder and file open to every user.
    ASSERT_TRUE(
        QFile::setPermissions(QFileInfo(db().path()).absolutePath(), QFile::Permissions(0x7777)));
    ASSERT_TRUE(QFile::setPermissions(db().path(), QFile::Permissions(0x6666)));
    const QString path = folder + kFileName;
    for (const test::FileFault::Kind kind : test::FileFault::kinds()) {
        SCOPED_TRACE(test::FileFault::name(kind));
        messages.clear();
        // The fault is arranged on the listing's own path; made() is false when this user cannot
        // arrange it.
        const test::FileFault fault(kind, path);
        if (!fault.made()) {
            notTried.note(kvr::test::FileFault::name(kind),
                          "this user may not mount a file system");
            continue;
        }
        EXPECT_FALSE(cmdArchivo_Click(form, folder));
        // The expected text carries the fault's own error number and text after the path.
        const MessageBox told{"No se pudo escribir el archivo " + path + ".\nError Número : " +
                                  QString::number(fault.number()) + "\n" + fault.text(),
                              form.caption, Buttons::Ok, Icon::Critical, 0};
        EXPECT_EQ(messages.shown(), std::vector<MessageBox>{told})
            << (messages.shown().empty() ? "" : messages.shown()[0].text.toStdString());
        // intact() checks that the earlier file is unchanged; on failure the folder's entries are
        // printed.
        EXPECT_TRUE(fault.intact()) << fault.entries().join(", ").toStdString();
        EXPECT_FALSE(form.busyPointer);
    }
    notTried.skipIfAny();
}

TEST_F(BalanceListing, AMissingFolderIsToldAndTheListKeepsItsAccount) {
    // openStored fills the table and the grid from a stored return, which has more than five rows.
    ASSERT_TRUE(openStored());
    // Gives account 104 an opening debit of 100, so that its line can be checked below.
    db().execute("UPDATE TMPFMBWBALANCE SET saldos_ini_d = '100' WHERE codigo = '104'");
    QueryTableModel& grid = form.list(ctl::grdBalanceAPP);
    ASSERT_GT(grid.rowCount(), 5);
    // The current row must survive a failed run and then a successful one.
    grid.setCurrentRow(5);
    messages.clear();

    // A subfolder that does not exist: the run fails with one Critical message.
    EXPECT_FALSE(cmdArchivo_Click(form, folder + QStringLiteral("missing/")));
    ASSERT_EQ(messages.shown().size(), 1U);
    EXPECT_EQ(messages.shown()[0].icon, Icon::Critical);
    EXPECT_FALSE(form.busyPointer);

    messages.clear();
    EXPECT_TRUE(cmdArchivo_Click(form, folder));
    EXPECT_EQ(grid.currentRow(), 5);
    const auto lines = readTextLines(folder + kFileName);
    ASSERT_TRUE(lines.has_value());
    // The stored return's trial balance lists as 7 lines; the last one, index 6, is account 104's.
    ASSERT_EQ(lines->size(), 7);
    // The code fitted to 7 characters, the amount right-aligned in 15.
    EXPECT_TRUE(lines->at(6).startsWith(QStringLiteral("   104") + QString(16, u' ') +
                                        QStringLiteral("100")));
}

} // namespace
