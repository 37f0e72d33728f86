#include "cases_not_tried.h"
#include "displaced_database.h"
#include "file_faults.h"
#include "file_size_limit.h"
#include "import_cases.h"
#include "registration_moments.h"
#include "retention_import.h"
#include "retention_rate.h"

#include <map>
#include <new>
#include <sqlite3.h>

namespace kvr::test {
namespace {

const QString kCaption =
    QStringLiteral("Importar Detalle de Retención 4.1% - Distribución de Utilidades");
const QString kFile = QStringLiteral("0QZN20100066603RETENC41.TXT");

struct RetentionImport : ImportsFixture {
    QTemporaryDir importDir;
    QTemporaryDir reportDir;

    RetentionImport() {
        db().execute("DELETE FROM PARAM WHERE Numero = '916'");
        db().execute("INSERT INTO PARAM VALUES ('916', '20030101', ' 0.041', '000')");
    }

    // Told how far the run has read its file.
    ReadProgress progress;

    importing::ImportRun run() { return run(app.messages); }
    importing::ImportRun run(Messages& messages) {
        importing::ImportContext context{
            db(),       messages, fixedClock, reportDir.path(), QStringLiteral("tester"),
            kDeclarant, kCaption};
        context.progress = progress;
        const importing::ReturnKey key{kDeclarant};
        const auto member = importing::retentionImport(db(), app.services.util, key);
        return importing::fImportaArchivo(context, member, importDir.path());
    }

    QStringList rows() {
        return dumpRows(db(),
                        "SELECT tipo_doc, nro_doc, num_correlativo, tipo_des, des_nom_razon, "
                        "des_apellido_p, des_apellido_m, des_nombres, des_razon, fec_dist_div, "
                        "mto_imp_base, mto_retenc, fec_pago, cnumero FROM TMPFQZNREDUIT "
                        "ORDER BY num_correlativo",
                        14);
    }
};

// Each case folder under cases/retentions.
const std::vector<const char*> kCases{
    "valid_lines",
    "line_checks",
    "hostile_fields",
    "damaged_file",
    "missing_end",
    "blank_line",
    "reimport",
    "rounded_retention",
    "paged_report",
    "shape_fault_before_long_line",
    "long_line_before_shape_fault",
    "windows1252_name",
    "unwritable_name",
    "letters_without_capital",
};

TEST_F(RetentionImport, CasesGiveTheirRowsReportAndCounts) {
    for (const char* name : kCases) {
        SCOPED_TRACE(name);
        db().execute("DELETE FROM TMPFQZNREDUIT");
        const ImportCaseFolder folder{QStringLiteral(KVR_IMPORT_CASES_DIR "/retentions/") +
                                      QString::fromLatin1(name)};
        checkCase(folder,
                  CaseRunner{importDir.filePath(kFile), reportDir.path(), [this] { return run(); },
                             [this] { return rows(); }, [this] { return takeMessages(); }});
    }
}

// The case folder "retentions_without_rate" runs where the catalogue holds
// no rate up to the period (only one from 2007): no retention can be taken,
// so every line is refused with the reason on the report and nothing is stored.
TEST_F(RetentionImport, WithoutARateForThePeriodEveryLineIsRefused) {
    db().execute("DELETE FROM PARAM WHERE Numero = '916'");
    db().execute("INSERT INTO PARAM VALUES ('916', '20070101', ' 0.041', '000')");
    ASSERT_EQ(details::retentionRateOn(db(), QStringLiteral("2006"), QStringLiteral("20061231")),
              std::nullopt);
    const ImportCaseFolder folder{QStringLiteral(KVR_IMPORT_CASES_DIR "/retentions_without_rate")};
    checkCase(folder,
              CaseRunner{importDir.filePath(kFile), reportDir.path(), [this] { return run(); },
                         [this] { return rows(); }, [this] { return takeMessages(); }});
}

// Each line takes the rate in force on its agreement day, the rate the entry
// dialog takes for the same day: where the catalogue changes the rate inside
// the period, or holds rates of the period only, the day decides.
TEST_F(RetentionImport, EachLineTakesTheRateInForceOnItsAgreementDay) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> rates;
        const char* agreed;
        const char* retention; // "" when the line is refused
    };
    const std::vector<Case> cases{
        {"an older rate", {{"20030101", " 0.041"}, {"20060701", " 0.05"}}, "20060315", "41.00"},
        {"a rate changed in the year",
         {{"20030101", " 0.041"}, {"20060701", " 0.05"}},
         "20060810",
         "50.00"},
        {"changed on the day agreed",
         {{"20030101", " 0.041"}, {"20060701", " 0.05"}},
         "20060701",
         "50.00"},
        {"a day before the year's only rate", {{"20060801", " 0.05"}}, "20060731", ""},
        {"the year's only rate", {{"20060801", " 0.05"}}, "20061015", "50.00"},
        {"of the year before",
         {{"20030101", " 0.041"}, {"20050101", " 0.03"}},
         "20041231",
         "41.00"},
        {"a rate of the next year is never in force", {{"20070101", " 0.05"}}, "20061231", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().execute("DELETE FROM PARAM WHERE Numero = '916'");
        for (const auto& [day, factor] : c.rates) {
            db().execute("INSERT INTO PARAM VALUES ('916', ?, ?, '000')",
                         {QString::fromLatin1(day), QString::fromLatin1(factor)});
        }
        db().execute("DELETE FROM TMPFQZNREDUIT");
        QFile file(importDir.filePath(kFile));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray("1|10203040|1|PEREZ|GOMEZ|JUAN||") + c.agreed + "|1000||\r\n");
        file.close();
        run();
        takeMessages();
        const QVariant stored = db().scalar("SELECT mto_retenc FROM TMPFQZNREDUIT");
        EXPECT_EQ(stored.isValid() && !stored.isNull() ? stored.toString() : QString(),
                  QString::fromLatin1(c.retention));
    }
}

TEST_F(RetentionImport, TheFileIsFoundWhateverTheCaseOfItsName) {
    QFile lower(importDir.filePath(kFile.toLower()));
    ASSERT_TRUE(lower.open(QIODevice::WriteOnly));
    lower.write("1|10203040|1|PEREZ|GOMEZ|JUAN|||20060310|1000|||\r\n");
    lower.close();
    EXPECT_EQ(importing::importFileIn(importDir.path(), kFile), lower.fileName());
    EXPECT_EQ(
        importing::importFileIn(importDir.path(), QStringLiteral("0QZN20100066604RETENC41.TXT")),
        QString());
}

TEST_F(RetentionImport, AFolderWithoutTheFileChangesNothing) {
    db().execute("INSERT INTO TMPFQZNREDUIT (tip_doc_d, doc_id_d, periodo, formulario, tipo_doc, "
                 "nro_doc, num_correlativo) VALUES (6, ?, '2006', '0QZN', 1, '10203040', 1)",
                 {kDeclarant});
    const importing::ImportRun result = run();
    EXPECT_EQ(result.outcome, importing::ImportOutcome::NoFile);
    EXPECT_EQ(takeMessages(),
              QStringList{QStringLiteral("En el directorio no existen archivos a importar.")});
    EXPECT_EQ(db().scalar("SELECT count(*) FROM TMPFQZNREDUIT").toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM SPOOL").toInt(), 0);
}

// A disk without room fails the run: told as a full disk in Spanish, with
// the former rows kept and no report registered.
TEST_F(RetentionImport, AFullDiskIsToldAndKeepsTheFormerRows) {
    const ImportCaseFolder valid{QStringLiteral(KVR_IMPORT_CASES_DIR "/retentions/valid_lines")};
    placeImportFile(valid, QStringLiteral("input.txt"), importDir.filePath(kFile));
    const QStringList before = rows();
    const int spoolRows = db().scalar("SELECT count(*) FROM SPOOL").toInt();
    takeMessages();
    importing::ImportRun result;
    {
        const FileSizeLimit full(0);
        result = run();
    }
    EXPECT_EQ(result.outcome, importing::ImportOutcome::Failed);
    EXPECT_EQ(takeMessages(),
              QStringList{"Error Número  3026 - No hay suficiente espacio en el disco."});
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM SPOOL").toInt(), spoolRows);
}

// The database file moved away or replaced while the import writes, or
// while its commit writes the file: never "Registros Adicionados", and
// nothing of it at the path. Put back, the file holds the SPOOL row with its
// report when the commit had landed, else neither.
struct RetentionImportDuringDisplacement : RetentionImport,
                                           testing::WithParamInterface<DuringCommand> {};

TEST_P(RetentionImportDuringDisplacement, IsNeverToldAsDone) {
    const auto [how, moment] = GetParam();
    const ImportCaseFolder valid{QStringLiteral(KVR_IMPORT_CASES_DIR "/retentions/valid_lines")};
    placeImportFile(valid, QStringLiteral("input.txt"), importDir.filePath(kFile));
    takeMessages();
    const QString path = db().path();
    const DisplacedDuringCommand displaced(path, how, moment);

    const importing::ImportRun result = run();

    ASSERT_TRUE(displaced.displaced());
    EXPECT_EQ(result.outcome, importing::ImportOutcome::Failed);
    EXPECT_FALSE(result.showReport());
    EXPECT_EQ(takeMessages(), QStringList{"Error Número  3024 - " + toldText(path, how, moment)});
    EXPECT_TRUE(displaced.filesAsExpected());
    displaced.putBack();
    EXPECT_EQ(registeredIn(path, reportDir.path()),
              promisedAfterPuttingBack(moment, "00000001.PRN"));
}

INSTANTIATE_TEST_SUITE_P(Displacements, RetentionImportDuringDisplacement, duringCommand(),
                         nameOfCase);

// The import stopped or failing around the commit of its error report's
// registration: the user finds the report and its SPOOL row both or neither
// (the report alone after a kill before the commit landed), and is told what
// failed.
struct RetentionImportRegistration : RetentionImport,
                                     testing::WithParamInterface<RegistrationMoment> {};

TEST_P(RetentionImportRegistration, LeavesTheReportWithItsRow) {
    const RegistrationMoment moment = GetParam();
    const ImportCaseFolder valid{QStringLiteral(KVR_IMPORT_CASES_DIR "/retentions/valid_lines")};
    placeImportFile(valid, QStringLiteral("input.txt"), importDir.filePath(kFile));
    takeMessages();
    // Another program's reading is waited for as briefly as the programs do.
    sqlite3_busy_timeout(db().handle(), 200);
    const QString report = "00000001.PRN";
    AtRegistrationMoment at(moment, db().path(), reportDir.path(), report);

    const importing::ImportRun result = run(at.watching(app.messages));

    ASSERT_TRUE(at.came());
    EXPECT_EQ(at.left(), promisedAfter(moment, report));
    EXPECT_TRUE(at.toldOnceSettled());
    using enum RegistrationMoment;
    const std::map<RegistrationMoment, QString> failures{
        {ReportRefused, "Error Número  75 - No se pudo escribir el archivo " + reportDir.path() +
                            "/00000001.PRN."},
        {CommitRefused, "Error Número  3260 - No se pudo actualizar: la base de datos está "
                        "bloqueada por otro programa."},
    };
    const auto failure = failures.find(moment);
    EXPECT_EQ(result.outcome, failure == failures.end() ? importing::ImportOutcome::Completed
                                                        : importing::ImportOutcome::Failed);
    EXPECT_EQ(takeMessages(),
              failure == failures.end() ? QStringList{} : QStringList{failure->second});
}

INSTANTIATE_TEST_SUITE_P(Moments, RetentionImportRegistration,
                         testing::ValuesIn(registrationMoments(false)), nameOfMoment);

// The report of a run meets a disk that refuses it where an earlier file of
// its name stands (the report folder closed to this user, another user's
// file left under that name, a full disk): the run is told failed with the
// file's cause, keeps the former rows, registers nothing and leaves the
// earlier file as it was, never removing a file it did not write.
TEST_F(RetentionImport, AReportTheDiskRefusesIsToldWithItsCauseAndTheEarlierFileStays) {
    kvr::test::CasesNotTried notTried;
    const ImportCaseFolder valid{QStringLiteral(KVR_IMPORT_CASES_DIR "/retentions/valid_lines")};
    placeImportFile(valid, QStringLiteral("input.txt"), importDir.filePath(kFile));
    // A shared installation: the database's folder and file open to every user.
    ASSERT_TRUE(QFile::setPermissions(database.folder(), QFile::Permissions(0x7777)));
    ASSERT_TRUE(QFile::setPermissions(database.path(), QFile::Permissions(0x6666)));
    ASSERT_TRUE(QFile::setPermissions(importDir.path(), QFile::Permissions(0x7777)));
    const QStringList before = rows();
    const int spoolRows = db().scalar("SELECT count(*) FROM SPOOL").toInt();
    for (const FileFault::Kind kind : FileFault::kinds()) {
        SCOPED_TRACE(FileFault::name(kind));
        takeMessages();
        const FileFault fault(kind, reportDir.filePath("00000001.PRN"));
        if (!fault.made()) {
            notTried.note(kvr::test::FileFault::name(kind),
                          "this user may not mount a file system");
            continue;
        }
        EXPECT_EQ(run().outcome, importing::ImportOutcome::Failed);
        EXPECT_EQ(
            takeMessages(),
            QStringList{
                QStringLiteral("Error Número  %1 - %2").arg(fault.number()).arg(fault.text())});
        EXPECT_EQ(rows(), before);
        EXPECT_EQ(db().scalar("SELECT count(*) FROM SPOOL").toInt(), spoolRows);
        EXPECT_TRUE(fault.intact()) << fault.entries().join(", ").toStdString();
    }
    notTried.skipIfAny();
}

// A write that fails halfway (the engine refuses the second row) rolls the
// whole run back: the former rows stay, no report is registered or kept,
// and the run does not say it succeeded.
TEST_F(RetentionImport, AFailingWriteLeavesTheFormerRowsAndNoReport) {
    const ImportCaseFolder valid{QStringLiteral(KVR_IMPORT_CASES_DIR "/retentions/valid_lines")};
    placeImportFile(valid, QStringLiteral("input.txt"), importDir.filePath(kFile));
    ASSERT_EQ(run().outcome, importing::ImportOutcome::Completed);
    const QStringList before = rows();
    const int spoolRows = db().scalar("SELECT count(*) FROM SPOOL").toInt();
    const QStringList reports = QDir(reportDir.path()).entryList(QDir::Files);
    db().execute("CREATE TRIGGER refuse_second BEFORE INSERT ON TMPFQZNREDUIT "
                 "WHEN NEW.num_correlativo = 2 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    takeMessages();

    const importing::ImportRun result = run();

    EXPECT_EQ(result.outcome, importing::ImportOutcome::Failed);
    EXPECT_FALSE(result.showReport());
    const QStringList shown = takeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.front().startsWith(QStringLiteral("Error Número  ")))
        << shown.front().toStdString();
    expectSameLines(before, rows(), QStringLiteral("rows"));
    EXPECT_EQ(db().scalar("SELECT count(*) FROM SPOOL").toInt(), spoolRows);
    EXPECT_EQ(QDir(reportDir.path()).entryList(QDir::Files), reports);
}

// A file the run must not read through: a link to an endless device, one line
// of 8 MiB, a file whose reading meets an allocation failure. Each ends in
// the error box; the rows an earlier run stored stay, no report is registered
// or kept, and the long line is refused once its first block is read.
TEST_F(RetentionImport, AFileThatCannotBeReadThroughEndsInTheErrorBox) {
    const QString file = importDir.filePath(kFile);
    const ImportCaseFolder valid{QStringLiteral(KVR_IMPORT_CASES_DIR "/retentions/valid_lines")};
    struct Case {
        const char* name;
        std::function<void()> place;
        bool failReading; // the progress throws once the import's reading starts
        const char* message;
        qint64 mostRead; // bytes read when the run ended
    };
    const std::vector<Case> cases{
        {"link to /dev/zero", [&] { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), file)); },
         false, "Error Número  53 - No se encontró el archivo", 0},
        {"one line of 8 MiB",
         [&] {
             QFile big(file);
             ASSERT_TRUE(big.open(QIODevice::WriteOnly));
             big.write(QByteArray(8 * 1024 * 1024, '1'));
         },
         false, "Error Número  6 - Desbordamiento", 64 * 1024},
        {"allocation failure while reading",
         [&] { placeImportFile(valid, QStringLiteral("input.txt"), file); }, true,
         "Error Número  7 - Memoria insuficiente", 2 * 168}, // the second reading of 168 bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().execute("DELETE FROM TMPFQZNREDUIT");
        placeImportFile(valid, QStringLiteral("input.txt"), file);
        progress = nullptr;
        ASSERT_EQ(run().outcome, importing::ImportOutcome::Completed);
        const int spoolRows = db().scalar("SELECT count(*) FROM SPOOL").toInt();
        const QStringList reports = QDir(reportDir.path()).entryList(QDir::Files);
        takeMessages();
        QFile::remove(file);
        c.place();
        qint64 mostRead = 0;
        progress = [&](qint64 done, qint64 total) {
            mostRead = done;
            if (c.failReading && done == total) {
                throw std::bad_alloc();
            }
        };

        const importing::ImportRun result = run();

        EXPECT_EQ(result.outcome, importing::ImportOutcome::Failed);
        EXPECT_EQ(takeMessages(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(mostRead, c.mostRead);
        EXPECT_EQ(
            rows(),
            QStringList({"1|10203040|1|1|PEREZ GOMEZ, JUAN|PEREZ|GOMEZ|JUAN|<null>|2006-03-10|1000|"
                         "41.00|<null>|000000",
                         "6|20100066603|2|0|COMERCIAL ANDINA SAC|<null>|<null>|<null>|COMERCIAL "
                         "ANDINA SAC|2005-06-01|2500.50|102.54|2007-04-17|000000",
                         "1|10203040|3|1|PEREZ , ANA|PEREZ||ANA|<null>|2006-03-10|300|12.30|"
                         "2006-09-20|000000"}));
        EXPECT_EQ(db().scalar("SELECT count(*) FROM SPOOL").toInt(), spoolRows);
        EXPECT_EQ(QDir(reportDir.path()).entryList(QDir::Files), reports);
    }
}

} // namespace
} // namespace kvr::test
