// Runs whose summary cannot be written whole: a folder this user may not
// write in, a disk without room, the files of another user in a shared
// installation. Each tells the first step that failed, with its cause, in one
// message titled as mendero's others; ends with status 1; and leaves no SPOOL
// row, nor the report registered under it.
#include "acting_as_another_user.h"
#include "cases_not_tried.h"
#include "displaced_database.h"
#include "file_faults.h"
#include "mendero_installation.h"
#include "non_regular_files.h"
#include "permissions_set.h"
#include "registration_moments.h"
#include "small_disk.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <sqlite3.h>

namespace kvr::test {
namespace {

const QString kHead = QStringLiteral("El resumen de envío no se completó y no quedó registrado: ");

// The registered reports in RPT.
QStringList registeredReports(const MenderoInstallation& installation) {
    return registeredReportsIn(installation.folder() + "RPT");
}

// The installation shared by the users of one machine: every folder and the
// database writable by all, as a shared installation's group gives it.
void shareWithEveryone(MenderoInstallation& installation) {
    const QFile::Permissions everyone(0x7777);
    for (const QString& folder : {installation.folder(), installation.folder() + "RPT",
                                  installation.folder() + "tmp", installation.lockFolder.path()}) {
        ASSERT_TRUE(QFile::setPermissions(folder, everyone));
    }
    ASSERT_TRUE(QFile::setPermissions(installation.database.path(), QFile::Permissions(0x6666)));
}

// What a failed run must leave: status 1, the one message, the SPOOL rows
// and the registered reports as they were.
void expectFailedRun(MenderoInstallation& installation, const QString& argument,
                     const MessageBox& told, bool asAnotherUser) {
    const int rows = installation.spoolRows();
    const QStringList reports = registeredReports(installation);
    installation.messages.clear();
    int status = -1;
    if (asAnotherUser) {
        const ActingAsAnotherUser other;
        status = installation.run({argument});
    } else {
        status = installation.run({argument});
    }
    EXPECT_EQ(status, 1);
    EXPECT_EQ(installation.messages.shown(), std::vector<MessageBox>{told})
        << installation.messageTexts().join("\n---\n").toStdString();
    EXPECT_EQ(installation.spoolRows(), rows);
    EXPECT_EQ(registeredReports(installation), reports);
}

MessageBox menderoBox(const QString& text) {
    return MessageBox{text, "Ostrevia", Buttons::Ok, Icon::Critical, 0};
}

// The installation folder, where the database makes its journal, is not
// writable for this user; RPT and TMP are. The registration cannot be
// committed: the run says so, naming the folder.
TEST(MenderoFailures, AnInstallationFolderThatCannotBeWrittenIsNamed) {
    MenderoInstallation installation;
    const StoredCase stored = storeCase(installation, "working_cash");
    shareWithEveryone(installation);
    const QString folder = QFileInfo(installation.folder()).absolutePath();
    const PermissionsSet closed(installation.folder(), QFile::Permissions(0x7555));
    ASSERT_TRUE(closed.set());
    expectFailedRun(installation, stored.argument,
                    menderoBox(kHead +
                               "falló el paso \"registro del reporte\".\nError Número : "
                               "3027\nNo se puede escribir en la carpeta " +
                               folder + ", donde está la base de datos " +
                               installation.database.path() +
                               ": cada grabación crea allí su diario. Pida permiso de escritura "
                               "en esa carpeta y vuelva a intentarlo."),
                    true);
}

// A second user runs mendero for the same control number in a shared
// installation whose files the first user's run left, each writable by its
// owner alone: the first file this user may not change is named with its
// owner, by the step that met it (the rendering's plain file in the
// rendering's own words), and the run says that the summary was not
// registered. The trace file, which only logs the run, is
// the first user's throughout.
TEST(MenderoFailures, AnotherUsersFileInASharedInstallationIsNamedWithItsOwner) {
    MenderoInstallation installation;
    const StoredCase stored = storeCase(installation, "working_cash");
    shareWithEveryone(installation);
    ASSERT_EQ(installation.run({stored.argument}), 0);
    ASSERT_EQ(installation.spoolRows(), 1);
    const QString root = installation.folder();
    const QString trace = root + "Trace.txt";
    const QString summary = root + "RPT/" + stored.base() + ".PRN";
    const QString plain = root + "RPT/" + stored.base() + ".txt";
    const QString owner = QFileInfo(trace).owner();
    const QString asks = " es del usuario " + owner +
                         " y usted no tiene permiso para modificarlo. Pida a ese usuario, o a "
                         "quien administre el equipo, que le dé permiso o lo borre, y vuelva a "
                         "intentarlo.";
    const QFile::Permissions ownerOnly(0x6444);
    const QFile::Permissions everyone(0x6666);
    const struct {
        const char* name;
        QString writable; // made writable for everyone before the run
        MessageBox told;
    } cases[] = {
        {"the summary",
         {},
         menderoBox(kHead +
                    "falló el paso \"apertura del resumen\".\nError Número : 75\nEl "
                    "archivo " +
                    summary + asks)},
        {"the plain rendering", summary,
         menderoBox(kHead +
                    "falló el paso \"impresión del resumen en su archivo\".\nError "
                    "Técnico : ( 75) El archivo " +
                    plain + asks)},
    };
    for (const QString& file : {trace, summary, plain}) {
        ASSERT_TRUE(QFile::setPermissions(file, ownerOnly));
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.writable.isEmpty()) {
            ASSERT_TRUE(QFile::setPermissions(c.writable, everyone));
        }
        expectFailedRun(installation, stored.argument, c.told, true);
    }
}

// The summary text file of an earlier run is another user's, whom alone
// may change it (and, with a stricter mask, read it): the run that cannot
// replace it fails without rendering it, so the earlier complete plain file
// and its copy in TMP stay as they were, neither emptied nor replaced.
TEST(MenderoFailures, ASummaryThatCannotBeReplacedLeavesTheEarlierFilesWhole) {
    const struct {
        const char* name;
        QFile::Permissions mode;
    } cases[] = {
        {"another user's summary that all may read", QFile::Permissions(0x6444)},
        {"another user's summary that only its owner may read", QFile::Permissions(0x6000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MenderoInstallation installation;
        const StoredCase stored = storeCase(installation, "working_cash");
        shareWithEveryone(installation);
        ASSERT_EQ(installation.run({stored.argument}), 0);
        const QString summary = installation.folder() + "RPT/" + stored.base() + ".PRN";
        const QString plain = installation.folder() + "RPT/" + stored.base() + ".txt";
        const QString copy = installation.folder() + "tmp/" + stored.base() + ".TXT";
        const QByteArray earlierPlain = fileBytes(plain);
        ASSERT_GT(earlierPlain.size(), 0);
        ASSERT_EQ(fileBytes(copy), earlierPlain);
        for (const QString& file : {plain, copy, installation.folder() + "Trace.txt"}) {
            ASSERT_TRUE(QFile::setPermissions(file, QFile::Permissions(0x6666)));
        }
        ASSERT_TRUE(QFile::setPermissions(summary, c.mode));
        expectFailedRun(installation, stored.argument,
                        menderoBox(kHead +
                                   "falló el paso \"apertura del resumen\".\nError Número : "
                                   "75\nEl archivo " +
                                   summary + " es del usuario " + QFileInfo(summary).owner() +
                                   " y usted no tiene permiso para modificarlo. Pida a ese "
                                   "usuario, o a quien administre el equipo, que le dé permiso o "
                                   "lo borre, y vuelva a intentarlo."),
                        true);
        EXPECT_EQ(fileBytes(plain), earlierPlain);
        EXPECT_EQ(fileBytes(copy), earlierPlain);
    }
}

// The trace file only logs the runs. In a shared installation whose
// Trace.txt the first user's run made (writable by that user alone), or
// where something that is no regular file stands in its place, the second
// user's run says that its lines could not be added, with the cause, and
// still writes and registers the whole summary: it ends with status 0.
TEST(MenderoFailures, ATraceThatCannotBeWrittenIsToldAndTheSummaryStillRegistered) {
    const struct {
        const char* name;
        bool anotherUsers; // else a pipe in its place
    } cases[] = {
        {"another user's Trace.txt", true},
        {"a pipe in Trace.txt's place", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MenderoInstallation installation;
        const StoredCase stored = storeCase(installation, "working_cash");
        shareWithEveryone(installation);
        const QString trace = installation.folder() + "Trace.txt";
        QString cause;
        if (c.anotherUsers) {
            ASSERT_TRUE(writeTextLines(trace, {"SELECT del primer usuario"}));
            ASSERT_TRUE(QFile::setPermissions(trace, QFile::Permissions(0x6444)));
            cause = "El archivo " + trace + " es del usuario " + QFileInfo(trace).owner() +
                    " y usted no tiene permiso para modificarlo. Pida a ese usuario, o a quien "
                    "administre el equipo, que le dé permiso o lo borre, y vuelva a intentarlo.";
        } else {
            ASSERT_TRUE(nonRegularFiles().front().make(trace));
            cause = "No se escribe en " + trace + ": no es un archivo regular.";
        }
        const QByteArray earlierTrace = c.anotherUsers ? fileBytes(trace) : QByteArray();
        int status = -1;
        {
            const ActingAsAnotherUser other;
            status = installation.run({stored.argument});
        }
        EXPECT_EQ(status, 0);
        const MessageBox told{"El resumen de envío quedó completo y registrado, pero no se pudo "
                              "anotar su consulta en el archivo de traza.\nError Número : 75\n" +
                                  cause,
                              "Ostrevia", Buttons::Ok, Icon::Exclamation, 0};
        EXPECT_EQ(installation.messages.shown(), std::vector<MessageBox>{told})
            << installation.messageTexts().join("\n---\n").toStdString();
        EXPECT_EQ(installation.spoolRows(), 1);
        EXPECT_EQ(registeredReports(installation).size(), 1);
        EXPECT_EQ(fileBytes(installation.folder() + "RPT/" + stored.base() + ".txt"),
                  fileBytes(stored.dir + "expected_rendering.txt"));
        EXPECT_EQ(fileBytes(installation.folder() + "tmp/" + stored.base() + ".TXT"),
                  fileBytes(stored.dir + "expected_tmp.TXT"));
        if (c.anotherUsers) {
            EXPECT_EQ(fileBytes(trace), earlierTrace);
        } else {
            EXPECT_FALSE(QFileInfo(trace).isFile());
        }
    }
}

// A disk that fills during the run (the report folder, or the TMP folder,
// with little room left): whatever step meets the full disk, the run says
// 3026, never another cause, and leaves no SPOOL row; with room enough it
// writes everything.
TEST(MenderoFailures, ADiskWithoutRoomIsToldAs3026AndLeavesNoSpoolRow) {
    const struct {
        const char* name;
        const char* folder;
        int freeBytes;
        QString told; // "" for a run that has room enough
    } cases[] = {
        {"no room for the report", "RPT", 0,
         kHead + "falló el paso \"cierre del reporte\".\nError Número : 3026\nNo hay "
                 "suficiente espacio en el disco."},
        {"room for the report alone", "RPT", SmallDisk::kPage,
         kHead + "falló el paso \"cierre del resumen\".\nError Número : 3026\nNo hay suficiente "
                 "espacio en el disco."},
        {"no room for the copy", "tmp", 0,
         kHead + "no se pudo copiar %1RPT/%2.txt a %1tmp/%2.TXT.\nError Número : 3026\nNo hay "
                 "suficiente espacio en el disco."},
        {"room enough", "tmp", 4 * SmallDisk::kPage, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MenderoInstallation installation;
        const StoredCase stored = storeCase(installation, "working_cash");
        const SmallDisk disk(installation.folder() + c.folder, c.freeBytes);
        if (!disk.mounted()) {
            GTEST_SKIP() << "this user may not mount a file system";
        }
        if (c.told.isEmpty()) {
            EXPECT_EQ(installation.run({stored.argument}), 0);
            EXPECT_EQ(installation.spoolRows(), 1);
            EXPECT_EQ(registeredReports(installation).size(), 1);
            EXPECT_TRUE(QFile::exists(installation.folder() + "tmp/" + stored.base() + ".TXT"));
            continue;
        }
        const QString told = c.told.contains("%1")
                                 ? QString(c.told).arg(installation.folder(), stored.base())
                                 : c.told;
        expectFailedRun(installation, stored.argument, menderoBox(told), false);
    }
}

// The database file moved away or replaced while the run registers its
// report, or while that commit writes the file: the run ends with status 1
// and says so, never "done" with a row that no file at the path holds, and
// says "no quedó registrado" only when the commit had not landed. Put back,
// the file holds the SPOOL row with its report when the commit had landed,
// else neither.
class MenderoDuringDisplacement : public testing::TestWithParam<DuringCommand> {};

TEST_P(MenderoDuringDisplacement, EndsAsFailedAndSaysWhereTheRegistrationWent) {
    const auto [how, moment] = GetParam();
    MenderoInstallation installation;
    const StoredCase stored = storeCase(installation, "working_cash");
    const QString path = installation.database.path();
    const DisplacedDuringCommand displaced(path, how, moment);

    EXPECT_EQ(installation.run({stored.argument}), 1);

    ASSERT_TRUE(displaced.displaced());
    const QString head =
        moment == Moment::AtCommit
            ? "El resumen de envío quedó completo y registrado, pero no en la base de datos que "
              "está en esa ruta.\n"
            : kHead + "falló el paso \"registro del reporte\".\n";
    EXPECT_EQ(installation.messages.shown(),
              std::vector<MessageBox>{
                  menderoBox(head + "Error Número : 3024\n" + toldText(path, how, moment))})
        << installation.messageTexts().join("\n---\n").toStdString();
    EXPECT_TRUE(displaced.filesAsExpected());
    displaced.putBack();
    EXPECT_EQ(registeredIn(path, installation.folder() + "RPT"),
              promisedAfterPuttingBack(moment, "00000001.PRN"));
}

INSTANTIATE_TEST_SUITE_P(Displacements, MenderoDuringDisplacement, duringCommand(), nameOfCase);

// A run stopped or failing around the commit of its report's registration:
// the user finds the report and its SPOOL row both or neither (the report
// alone after a kill before the commit landed), and is told what failed.
class MenderoRegistration : public testing::TestWithParam<RegistrationMoment> {};

TEST_P(MenderoRegistration, LeavesTheReportWithItsRow) {
    const RegistrationMoment moment = GetParam();
    MenderoInstallation installation;
    const StoredCase stored = storeCase(installation, "working_cash");
    const QString rpt = installation.folder() + "RPT";
    const QString report = "00000001.PRN";
    AtRegistrationMoment at(moment, installation.database.path(), rpt, report);

    const int status = installation.run({stored.argument}, at.watching(installation.messages));

    ASSERT_TRUE(at.came());
    EXPECT_EQ(at.left(), promisedAfter(moment, report));
    EXPECT_TRUE(at.toldOnceSettled());
    using enum RegistrationMoment;
    const std::map<RegistrationMoment, QString> failures{
        {ReportRefused, kHead +
                            "falló el paso \"apertura del reporte\".\nError Número : 75\nNo "
                            "se pudo escribir el archivo " +
                            rpt + "/00000001.PRN."},
        {CommitRefused, kHead + "falló el paso \"registro del reporte\".\nError Número : "
                                "3260\nNo se pudo actualizar: la base de datos está bloqueada por "
                                "otro programa."},
    };
    const auto failure = failures.find(moment);
    EXPECT_EQ(status, failure == failures.end() ? 0 : 1);
    EXPECT_EQ(installation.messages.shown(),
              failure == failures.end() ? std::vector<MessageBox>{}
                                        : std::vector<MessageBox>{menderoBox(failure->second)})
        << installation.messageTexts().join("\n---\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Moments, MenderoRegistration,
                         testing::ValuesIn(registrationMoments(false)), nameOfMoment);
// The folder of the lock that keeps a second copy from running (the
// temporary folder) cannot take the lock file: the run names the lock file
// and the cause, and never says that another copy is running.
TEST(MenderoFailures, ALockFolderThatCannotTakeTheLockFileIsNamedWithTheCause) {
    const struct {
        const char* name;
        bool fullDisk;
        QString cause; // %1: the lock folder
    } cases[] = {
        {"a folder this user may not write in", false,
         "Error Número : 75\nNo se puede escribir en la carpeta %1. Pida permiso de escritura en "
         "esa carpeta y vuelva a intentarlo."},
        {"a full disk", true, "Error Número : 3026\nNo hay suficiente espacio en el disco."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MenderoInstallation installation;
        const StoredCase stored = storeCase(installation, "working_cash");
        shareWithEveryone(installation);
        const QString lockFolder = installation.lockFolder.path();
        std::unique_ptr<SmallDisk> disk;
        std::optional<PermissionsSet> closed;
        if (c.fullDisk) {
            disk = std::make_unique<SmallDisk>(lockFolder, 0);
            if (!disk->mounted()) {
                GTEST_SKIP() << "this user may not mount a file system";
            }
        } else {
            closed.emplace(lockFolder, QFile::Permissions(0x7555));
            ASSERT_TRUE(closed->set());
        }
        expectFailedRun(installation, stored.argument,
                        menderoBox("No se pudo crear el archivo de bloqueo " +
                                   installation.lockPath() +
                                   ", que impide que el programa se ejecute dos veces.\n" +
                                   (c.fullDisk ? c.cause : QString(c.cause).arg(lockFolder))),
                        !c.fullDisk);
    }
}

// The registered report meets a disk that refuses it where an earlier file
// of its name stands (the report folder closed to this user, another user's
// file left under that name, a full disk): the run tells the step and the
// file's cause, registers nothing and leaves the earlier file as it was,
// never removing a file it did not write.
TEST(MenderoFailures, AReportTheDiskRefusesIsToldWithItsCauseAndTheEarlierFileStays) {
    kvr::test::CasesNotTried notTried;
    for (const FileFault::Kind kind : FileFault::kinds()) {
        SCOPED_TRACE(FileFault::name(kind));
        MenderoInstallation installation;
        const StoredCase stored = storeCase(installation, "working_cash");
        shareWithEveryone(installation);
        const FileFault fault(kind, installation.folder() + "RPT/00000001.PRN");
        if (!fault.made()) {
            notTried.note(kvr::test::FileFault::name(kind),
                          "this user may not mount a file system");
            continue;
        }
        const QString step =
            kind == FileFault::Kind::FullDisk ? "cierre del reporte" : "apertura del reporte";
        // The fault's own identity already meets the files as another user.
        expectFailedRun(installation, stored.argument,
                        menderoBox(kHead + "falló el paso \"" + step + "\".\nError Número : " +
                                   QString::number(fault.number()) + "\n" + fault.text()),
                        false);
        EXPECT_TRUE(fault.intact()) << fault.entries().join(", ").toStdString();
    }
    notTried.skipIfAny();
}

// The leftovers of the system's temporaries in a folder.
QStringList leftoversIn(const QString& folder) {
    return QDir(folder).entryList({"*.kvrtmp", "*.kvrprev"}, QDir::AllEntries | QDir::Hidden);
}

// A run that fails, wherever it fails, leaves every file of the summary as
// it was: none of its own (no report without its SPOOL row: the registered
// report, the summary text file, its plain rendering, the copy in TMP), and
// no earlier file of those names replaced, also when an earlier run of the
// same control number left its files and its row. Trace.txt, the log of the
// queries the run made, keeps its lines. Once the fault is gone, the next
// run writes and registers every file.
TEST(MenderoFailures, AFailedRunLeavesEveryFileOfTheSummaryAsItWas) {
    enum class Fault { ReportBlocked, SummaryBlocked, PlainBlocked, CopyBlocked, CommitRefused };
    const struct {
        const char* name;
        Fault fault;
        QString step;
    } cases[] = {
        {"the registered report cannot be written", Fault::ReportBlocked, "apertura del reporte"},
        {"the summary text file cannot be written", Fault::SummaryBlocked, "apertura del resumen"},
        {"the plain rendering cannot be written", Fault::PlainBlocked,
         "impresión del resumen en su archivo"},
        {"the copy in TMP cannot be written", Fault::CopyBlocked, "no se pudo copiar"},
        {"the registration cannot be committed", Fault::CommitRefused, "registro del reporte"},
    };
    for (const bool earlierRun : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(earlierRun ? "after an earlier run, " : "") + c.name);
            MenderoInstallation installation;
            const StoredCase stored = storeCase(installation, "working_cash");
            const QString root = installation.folder();
            const QString rpt = root + "RPT/";
            if (earlierRun) {
                ASSERT_EQ(installation.run({stored.argument}), 0);
                // The next summary would differ from the earlier one.
                installation.database.db().execute(
                    "UPDATE DET SET I_VALOR = '7777' WHERE CASILLA = '146'");
            }
            const int rows = installation.spoolRows();
            const QString report = rpt + QString::number(rows + 1).rightJustified(8, u'0') + ".PRN";
            QString blocked;
            switch (c.fault) {
            case Fault::ReportBlocked:
                blocked = report;
                break;
            case Fault::SummaryBlocked:
                blocked = rpt + stored.base() + ".PRN";
                break;
            case Fault::PlainBlocked:
                blocked = rpt + stored.base() + ".txt";
                break;
            case Fault::CopyBlocked:
                blocked = root + "tmp/" + stored.base() + ".TXT";
                break;
            case Fault::CommitRefused:
                break;
            }
            if (!blocked.isEmpty()) {
                QFile::remove(blocked);
                ASSERT_TRUE(QDir().mkdir(blocked));
            }
            // A reader in the middle of its rows holds the database: the
            // commit cannot take the file, after the files were placed.
            sqlite3* reader = nullptr;
            sqlite3_stmt* reading = nullptr;
            if (c.fault == Fault::CommitRefused) {
                ASSERT_EQ(
                    sqlite3_open_v2(QFile::encodeName(installation.database.path()).constData(),
                                    &reader, SQLITE_OPEN_READONLY, nullptr),
                    SQLITE_OK);
                ASSERT_EQ(sqlite3_prepare_v2(reader, "SELECT name FROM sqlite_master", -1, &reading,
                                             nullptr),
                          SQLITE_OK);
                ASSERT_EQ(sqlite3_step(reading), SQLITE_ROW);
            }
            auto before = installation.files();
            before.remove("Trace.txt");

            installation.messages.clear();
            EXPECT_EQ(installation.run({stored.argument}), 1);
            sqlite3_finalize(reading);
            sqlite3_close(reader);

            ASSERT_EQ(installation.messages.shown().size(), 1u);
            EXPECT_TRUE(installation.messages.shown().front().text.startsWith(kHead))
                << installation.messageTexts().join("\n").toStdString();
            EXPECT_TRUE(installation.messages.shown().front().text.contains(c.step))
                << installation.messageTexts().join("\n").toStdString();
            auto after = installation.files();
            after.remove("Trace.txt");
            EXPECT_EQ(after, before) << "a file of the summary changed";
            EXPECT_EQ(installation.spoolRows(), rows);
            EXPECT_EQ(leftoversIn(rpt), QStringList{});
            EXPECT_EQ(leftoversIn(root + "tmp"), QStringList{});

            if (!blocked.isEmpty()) {
                ASSERT_TRUE(QDir().rmdir(blocked));
            }
            installation.messages.clear();
            EXPECT_EQ(installation.run({stored.argument}), 0);
            EXPECT_EQ(installation.spoolRows(), rows + 1);
            EXPECT_TRUE(QFileInfo::exists(report));
            EXPECT_EQ(fileBytes(root + "tmp/" + stored.base() + ".TXT"),
                      fileBytes(rpt + stored.base() + ".txt"));
            EXPECT_EQ(fileBytes(rpt + stored.base() + ".PRN"),
                      fileBytes(rpt + stored.base() + ".txt"));
        }
    }
}

// The clock of a run that looks, each time the run asks it the time, whether
// the report the run registers already stands at its name.
class WatchingClock final : public Clock {
public:
    explicit WatchingClock(QString report) : report_(std::move(report)) {}
    QDateTime now() const override {
        seenEarly_ = seenEarly_ || QFileInfo::exists(report_);
        ++asked_;
        return QDateTime(QDate(2007, 3, 28), QTime(9, 5, 7));
    }
    bool seenEarly() const { return seenEarly_; }
    int asked() const { return asked_; }

private:
    QString report_;
    mutable bool seenEarly_ = false;
    mutable int asked_ = 0;
};

// The registered report takes its name only with its registration: while
// the run builds, renders and copies the summary (it asks the time for the
// last line of the summary text file, after the report was written), no
// file stands at the report's name, so a run stopped there leaves no
// report without its SPOOL row. Once the run ends, both are there; a run
// that fails leaves neither.
TEST(MenderoFailures, TheReportTakesItsNameOnlyWithItsRegistration) {
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "a run that fails" : "a run that ends well");
        MenderoInstallation installation;
        const StoredCase stored = storeCase(installation, "working_cash");
        const QString report = installation.folder() + "RPT/00000001.PRN";
        if (fails) {
            // No room for the copy in TMP: the last file of the run fails.
            ASSERT_TRUE(QDir(installation.folder() + "tmp").removeRecursively());
            ASSERT_TRUE(QDir().mkpath(installation.folder() + "tmp/" + stored.base() + ".TXT"));
        }
        const WatchingClock clock(report);
        mendero::MenderoSetup setup(installation.messages, clock, installation.iniPath(),
                                    installation.lockPath());
        setup.openOptions = {200};
        EXPECT_EQ(mendero::runMendero(setup, {stored.argument}), fails ? 1 : 0);
        EXPECT_GT(clock.asked(), 2);
        EXPECT_FALSE(clock.seenEarly());
        EXPECT_EQ(QFileInfo::exists(report), !fails);
        EXPECT_EQ(installation.spoolRows(), fails ? 0 : 1);
    }
}

} // namespace
} // namespace kvr::test
