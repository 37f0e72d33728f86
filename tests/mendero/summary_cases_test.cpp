// Each folder of cases/ is one run of mendero against a stored return:
// "argument.txt" (the argument string), "rows.txt" (the rows stored before the
// run), and the files the run must leave, byte for byte: the registered spool
// file (expected_spool.PRN), the summary text file (expected_summary.PRN), its
// plain rendering (expected_rendering.txt), the copy in the TMP folder
// (expected_tmp.TXT), Trace.txt (expected_trace.txt) and the SPOOL row
// (expected_spool_row.txt). The clock stands at 28/03/2007 09:05:07.
#include "file_size_limit.h"
#include "mendero_config.h"
#include "mendero_installation.h"
#include "same_lines.h"
#include "summary_builder.h"

#include <QDir>
#include <gtest/gtest.h>

namespace kvr::test {
namespace {

const QString kCases = QStringLiteral(KVR_MENDERO_CASES_DIR);

void expectSameFile(const QString& expectedPath, const QString& actualPath) {
    SCOPED_TRACE(actualPath.toStdString());
    const QByteArray expected = fileBytes(expectedPath);
    const QByteArray actual = fileBytes(actualPath);
    if (expected == actual) {
        return;
    }
    expectSameLines(splitLines(decodeFileText(expected)), splitLines(decodeFileText(actual)),
                    QFileInfo(expectedPath).fileName());
    EXPECT_EQ(expected, actual) << "the bytes differ";
}

QString spoolRow(db::Database& db) {
    db::Query row(db, "SELECT CodRep, Secuencia, Archivo, Fecha, Usuario, TIP_DOC_D, Doc_id_d "
                      "FROM SPOOL");
    QStringList rows;
    while (row.next()) {
        QStringList fields;
        for (int i = 0; i < row.columnCount(); ++i) {
            fields << row.text(i);
        }
        rows << fields.join(u'|');
    }
    return rows.join(u'\n');
}

TEST(MenderoCases, EachCaseLeavesItsFilesByteForByte) {
    const QStringList cases = QDir(kCases).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_GE(cases.size(), 7);
    for (const QString& name : cases) {
        SCOPED_TRACE(name.toStdString());
        MenderoInstallation installation;
        const StoredCase stored = storeCase(installation, name);
        const QString& dir = stored.dir;

        EXPECT_EQ(installation.run({stored.argument}), 0)
            << installation.log.join('\n').toStdString();
        EXPECT_EQ(installation.messageTexts(), QStringList{});
        EXPECT_EQ(installation.printersOpened, 0);

        const QString base = stored.base();
        const QString root = installation.folder();
        expectSameFile(dir + "expected_spool.PRN", root + "RPT/00000001.PRN");
        expectSameFile(dir + "expected_summary.PRN", root + "RPT/" + base + ".PRN");
        expectSameFile(dir + "expected_rendering.txt", root + "RPT/" + base + ".txt");
        expectSameFile(dir + "expected_tmp.TXT", root + "tmp/" + base + ".TXT");
        expectSameFile(dir + "expected_trace.txt", root + "Trace.txt");
        EXPECT_EQ(spoolRow(installation.database.db()),
                  readTextLines(dir + "expected_spool_row.txt").value().join(u'\n'));
    }
}

// A second run adds a second registration and two more trace lines, and
// replaces the summary files of the same base name.
TEST(MenderoCases, ASecondRunRegistersAgainAndReplacesTheSummary) {
    MenderoInstallation installation;
    const StoredCase stored = storeCase(installation, "working_cash");
    const QString& argument = stored.argument;
    ASSERT_EQ(installation.run({argument}), 0);
    ASSERT_EQ(installation.run({argument}), 0);

    EXPECT_EQ(installation.database.db()
                  .scalar("SELECT group_concat(Secuencia || ' ' || Archivo, ', ') FROM SPOOL")
                  .toString(),
              "000001 00000001.PRN, 000002 00000002.PRN");
    expectSameFile(stored.dir + "expected_tmp.TXT",
                   installation.folder() + "tmp/" + stored.base() + ".TXT");
    EXPECT_EQ(readTextLines(installation.folder() + "Trace.txt").value().size(), 4);
}

// The copy in TMP replaces an earlier one spelt in another case.
TEST(MenderoCases, TheCopyReplacesAnEarlierOneInAnyCase) {
    MenderoInstallation installation;
    const StoredCase stored = storeCase(installation, "working_cash");
    const QString tmp = installation.folder() + "tmp/";
    ASSERT_TRUE(writeTextLines(tmp + stored.base() + ".txt", {"viejo"}));
    ASSERT_EQ(installation.run({stored.argument}), 0);
    EXPECT_EQ(QDir(tmp).entryList({stored.base() + ".*"}, QDir::Files),
              QStringList{stored.base() + ".TXT"});
    expectSameFile(stored.dir + "expected_tmp.TXT", tmp + stored.base() + ".TXT");
}

// The summary files are replaced whole or not at all: a second run that the
// disk stops half-way (here every write past 200 bytes of a file fails, as
// on a full disk) leaves each file of the first run as it was, never emptied
// or cut, and ends with status 1.
TEST(MenderoCases, ARunTheDiskStopsLeavesTheEarlierSummaryWhole) {
    MenderoInstallation installation;
    const StoredCase stored = storeCase(installation, "working_cash");
    ASSERT_EQ(installation.run({stored.argument}), 0);
    const QString root = installation.folder();
    const QStringList files{"RPT/" + stored.base() + ".PRN", "RPT/" + stored.base() + ".txt",
                            "tmp/" + stored.base() + ".TXT"};
    const QStringList tmpNames = QDir(root + "tmp").entryList(QDir::Files | QDir::Hidden);
    QList<QByteArray> before;
    for (const QString& file : files) {
        before << fileBytes(root + file);
        ASSERT_GT(before.last().size(), 300) << file.toStdString();
    }
    // The second run would write other amounts.
    installation.database.db().execute("UPDATE DET SET i_valor = '9999' WHERE Casilla = '146'");
    int status = -1;
    {
        const FileSizeLimit full(200);
        status = installation.run({stored.argument});
    }
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(installation.log.join('\n').contains("cierre del resumen"))
        << installation.log.join('\n').toStdString();
    for (qsizetype i = 0; i < files.size(); ++i) {
        EXPECT_EQ(fileBytes(root + files[i]), before[i]) << files[i].toStdString();
    }
    EXPECT_EQ(QDir(root + "tmp").entryList(QDir::Files | QDir::Hidden), tmpNames);
}

// A first run on a disk without room (every write past 200 bytes of a file
// fails, as on a full disk; mendero's own lock file fits) says so and leaves
// no new file behind: no empty summary or plain rendering, and of Trace.txt
// only whole lines that fitted after what it held.
TEST(MenderoCases, AFullDiskIsToldAndLeavesNoNewFile) {
    for (const QByteArray& former : {QByteArray(), QByteArray("una traza anterior\r\n")}) {
        SCOPED_TRACE(former.isEmpty() ? "without a Trace.txt" : "with a Trace.txt");
        MenderoInstallation installation;
        const StoredCase stored = storeCase(installation, "working_cash");
        const QString trace = installation.folder() + "Trace.txt";
        if (!former.isEmpty()) {
            ASSERT_TRUE(writeTextLines(trace, {"una traza anterior"}));
        }
        auto before = installation.files();
        const int spoolRows = installation.spoolRows();
        int status = -1;
        {
            const FileSizeLimit full(200);
            status = installation.run({stored.argument});
        }
        EXPECT_EQ(status, 1);
        EXPECT_EQ(installation.messageTexts(),
                  QStringList{"El resumen de envío no se completó y no quedó registrado: falló "
                              "el paso \"registro del reporte\".\nError Número : 3026\nNo hay "
                              "suficiente espacio en el disco."});
        EXPECT_EQ(installation.spoolRows(), spoolRows);
        if (QFile::exists(trace)) {
            const QByteArray traced = fileBytes(trace);
            ASSERT_TRUE(traced.startsWith(former));
            const QByteArray added = traced.mid(former.size());
            EXPECT_TRUE(added.isEmpty() || (added.startsWith("SELECT * FROM CAB ") &&
                                            added.endsWith("'\r\n") && added.count('\n') == 1))
                << added.toStdString();
            EXPECT_FALSE(traced.isEmpty());
        }
        auto after = installation.files();
        after.remove("Trace.txt");
        before.remove("Trace.txt");
        EXPECT_EQ(after.keys(), before.keys());
        EXPECT_EQ(after, before) << "a file changed";
    }
}

// The working cash case run after `statement` took away something it reads.
struct RunAfter {
    MenderoInstallation installation;
    StoredCase stored = storeCase(installation, "working_cash");
    int status = -1;

    explicit RunAfter(const char* statement) {
        installation.database.db().execute(QString::fromLatin1(statement));
        status = installation.run({stored.argument});
    }
};

// A registration that fails leaves no SPOOL row, and with it no file of the
// summary: no spool file, no summary text file, no plain rendering and no
// copy in TMP; the run tells the failed step and its cause, and ends with a
// non-zero status.
TEST(MenderoCases, AFailedRegistrationLeavesNoFileOfTheSummary) {
    RunAfter run("DROP TABLE SPOOL");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.installation.messages.shown(),
              (std::vector<MessageBox>{
                  {"El resumen de envío no se completó y no quedó registrado: falló el paso "
                   "\"registro del reporte\".\nError Número : 3078\nNo se encuentra la tabla o "
                   "consulta de entrada 'SPOOL'.",
                   "Ostrevia", Buttons::Ok, Icon::Critical, 0}}));
    ASSERT_FALSE(run.installation.log.isEmpty());
    EXPECT_TRUE(run.installation.log.first().startsWith("mendero: registro del reporte: Error "));
    EXPECT_EQ(QDir(run.installation.folder() + "RPT").entryList(QDir::Files | QDir::Hidden),
              QStringList{});
    EXPECT_EQ(QDir(run.installation.folder() + "tmp").entryList(QDir::Files | QDir::Hidden),
              QStringList{"envQZN.txt"});
}

// The summary built for `argument` within a registration of its own, as a
// run builds it; the files it wrote stay among the registration's files.
struct SummaryBuild {
    mendero::LineOutput output;
    ReportRegistration registration;
    mendero::SummaryOutcome outcome;

    SummaryBuild(MenderoInstallation& installation, const QString& argument)
        : registration(installation.database.db()) {
        const mendero::ConfigRead read = mendero::pLeeConfiguracion(installation.iniPath());
        EXPECT_FALSE(read.refusal);
        mendero::SummaryContext context{installation.database.db(), installation.clock, output,
                                        read.config};
        outcome =
            mendero::fGeneraResumen(context, mendero::cutSummaryArguments(argument), registration);
    }
};

// A line whose text cannot be built is written with the text the line held
// before: without the taxpayers' names (CONT keeps its place, as every host
// database has it) the taxpayer line repeats the document line. Read from
// the summary text file the build wrote among the run's files.
TEST(MenderoCases, ALineThatCannotBeBuiltRepeatsThePreviousText) {
    MenderoInstallation installation;
    const StoredCase stored = storeCase(installation, "working_cash");
    installation.database.db().execute("ALTER TABLE CONT RENAME COLUMN NOMBRE TO NOMBRE_ANTERIOR");
    SummaryBuild build(installation, stored.argument);
    const std::optional<QByteArray> written = build.registration.files().bytesFor(
        installation.folder() + "RPT/" + stored.base() + ".PRN");
    ASSERT_TRUE(written);
    const QStringList text = splitLines(decodeFileText(*written));
    ASSERT_GE(text.size(), 3);
    EXPECT_EQ(text.mid(0, 3),
              (QStringList{"DOCUMENTO      : RUC  20100066603", "DOCUMENTO      : RUC  20100066603",
                           "FORMULARIO     : 0QZN-KVR Renta Anual"}));
}

// Without the return's header the summary text file is not written, so an
// earlier one of the same name stays as it was.
TEST(MenderoCases, ASummaryWithoutItsReturnKeepsTheEarlierFile) {
    MenderoInstallation installation;
    const QString summary = installation.folder() + "RPT/0QZN200600100000006.PRN";
    ASSERT_TRUE(writeTextLines(summary, {"resumen anterior"}));
    const SummaryBuild build(installation, "0620999999995    0QZN200600100000006");
    const mendero::SummaryOutcome& outcome = build.outcome;
    EXPECT_TRUE(outcome.failedSteps.contains("apertura del resumen: Error 3265: No se encontró "
                                             "la declaración en la tabla CAB."))
        << outcome.failedSteps.join('\n').toStdString();
    EXPECT_EQ(readTextLines(summary).value(), QStringList{"resumen anterior"});
}

} // namespace
} // namespace kvr::test
