// Runs mendero must refuse before anything is registered or written: a
// command line that is not one valid argument string, a missing RPT or TMP
// folder, a second copy, a database that cannot be opened.
#include "beside_the_database.h"
#include "cases_not_tried.h"
#include "cut_short_commit.h"
#include "database_lock.h"
#include "mendero_installation.h"
#include "non_regular_files.h"
#include "sqlite_files.h"

#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace kvr::test {
namespace {

const QString kValid = QStringLiteral("0620100066603    0QZN200600112345678");

// What a refused run must leave: the message, exit status 1, no new SPOOL
// row and the installation's files as they were.
void expectRefused(MenderoInstallation& installation, const QStringList& arguments,
                   const MessageBox& expected) {
    const auto before = installation.files();
    const int rows = installation.spoolRows();
    EXPECT_EQ(installation.run(arguments), 1);
    ASSERT_EQ(installation.messages.shown().size(), 1u);
    EXPECT_EQ(installation.messages.shown().front(), expected);
    EXPECT_EQ(installation.spoolRows(), rows);
    EXPECT_EQ(installation.files(), before);
}

MessageBox refusal(const QString& text) {
    return MessageBox{text, "Ostrevia", Buttons::Ok, Icon::Critical, 0};
}

TEST(MenderoRefusals, BadArgumentsAreRefusedBeforeAnythingIsWritten) {
    struct Case {
        const char* what;
        QStringList arguments;
        QString message;
    };
    const std::vector<Case> cases{
        {"no argument",
         {},
         "mendero recibe un solo argumento de 36 caracteres (entre comillas); recibió 0."},
        {"the string split at its blanks",
         {"0620100066603", "0QZN200600112345678"},
         "mendero recibe un solo argumento de 36 caracteres (entre comillas); recibió 2."},
        {"short", {kValid.left(35)}, "El argumento debe tener 36 caracteres; tiene 35."},
        {"empty", {""}, "El argumento debe tener 36 caracteres; tiene 0."},
        {"a slash in the form",
         {"0620100066603    0Q/N200600112345678"},
         "El argumento no es válido: formulario (posiciones 18 a 21) \"0Q/N\"."},
        {"a parent folder in the form",
         {"0620100066603    ..ZN200600112345678"},
         "El argumento no es válido: formulario (posiciones 18 a 21) \"..ZN\"."},
        {"dots in the control number",
         {"0620100066603    0QZN2006001../../x9"},
         "El argumento no es válido: número de control (posiciones 29 a 36) \"../../x9\"."},
        {"a dot as the marker",
         {"0620100066603    0QZN200600.12345678"},
         "El argumento no es válido: marca de archivo (posiciones 28 a 28) \".\"."},
        {"a quote in the document number",
         {"062010006660' OR 0QZN200600112345678"},
         "El argumento no es válido: número de documento (posiciones 3 a 17) "
         "\"2010006660' OR \"."},
        {"a letter in the document type",
         {"A620100066603    0QZN200600112345678"},
         "El argumento no es válido: tipo de documento (posiciones 1 a 2) \"A6\"."},
        {"month 13",
         {"0620100066603    0QZN200613112345678"},
         "El argumento no es válido: periodo (posiciones 22 a 27) \"200613\"."},
        {"a line feed ending the document type",
         {"6\n20100066603    0QZN200600112345678"},
         "El argumento no es válido: tipo de documento (posiciones 1 a 2) \"6\n\"."},
        {"a line feed ending the document number",
         {"0620100066603   \n0QZN200600112345678"},
         "El argumento no es válido: número de documento (posiciones 3 a 17) "
         "\"20100066603   \n\"."},
        {"a blank document number",
         {"06               0QZN200600112345678"},
         "El argumento no es válido: número de documento (posiciones 3 a 17) "
         "\"               \"."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenderoInstallation installation;
        expectRefused(installation, c.arguments, refusal(c.message));
    }
}

// The report folder, the temporary folder or SysPath missing, or a file
// standing in its place: the run names the folder and says which, before
// anything is written.
TEST(MenderoRefusals, AReportOrTemporaryFolderThatCannotBeUsedIsRefused) {
    const struct {
        const char* what;
        const char* folder; // under the installation; "" for SysPath itself
        bool file;          // a file in its place, else nothing
        QString told;       // %1: the installation folder
    } cases[] = {
        {"RPT missing", "RPT", false, "No existe la carpeta %1RPT."},
        {"TMP missing", "tmp", false, "No existe la carpeta %1TMP."},
        {"a file in RPT's place", "RPT", true,
         "%1RPT no es una carpeta. Elija otra carpeta o quite lo que está en su lugar, y vuelva "
         "a intentarlo."},
        {"a file in TMP's place", "tmp", true,
         "%1tmp no es una carpeta. Elija otra carpeta o quite lo que está en su lugar, y vuelva "
         "a intentarlo."},
        {"a file in SysPath's place", "", true,
         "No se puede usar la carpeta del KVR indicada en NOVRA.INI: \"%1sistema/\"\n%1sistema no "
         "es una carpeta. Elija otra carpeta o quite lo que está en su lugar, y vuelva a "
         "intentarlo."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MenderoInstallation installation;
        QString name = installation.folder() + c.folder;
        if (QString(c.folder).isEmpty()) {
            name = installation.folder() + "sistema";
            ini::writeProfileString(installation.iniPath(), "Options", "SysPath", name);
        } else {
            ASSERT_TRUE(QDir(name).removeRecursively());
        }
        if (c.file) {
            QFile file(name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        expectRefused(installation, {kValid}, refusal(QString(c.told).arg(installation.folder())));
    }
}

TEST(MenderoRefusals, ASecondCopyShowsTheMessageAndLeavesEverything) {
    MenderoInstallation installation;
    storeCase(installation, "working_cash");
    QLockFile running(installation.lockPath());
    ASSERT_TRUE(running.tryLock(0));
    expectRefused(installation, {kValid},
                  MessageBox{"La aplicación ya se encuentra en Ejecución", "Ostrevia", Buttons::Ok,
                             Icon::Information, 0});
    running.unlock();
    installation.messages.clear();
    EXPECT_EQ(installation.run({kValid}), 0);
}

// A return CAB does not hold is refused before anything is written: neither
// a taxpayer without returns nor one whose argument carries the control
// number of another taxpayer's return, whose summary stays as it was. So is a
// control number that no sent copy of the return carries: the summary files
// are named by the control number and not by the RUC, so a run for a taxpayer
// who was never sent it would replace the summary of the taxpayer who was.
// The form is compared exactly; a lower-case marker is no marker.
TEST(MenderoRefusals, AReturnThatIsNotStoredIsRefused) {
    struct Case {
        const char* what;
        QString argument;
        QString message;
    };
    const QString notSent = "Ninguna copia enviada de la declaración del documento %1, "
                            "formulario %2, periodo 2006 tiene el número de control %3.";
    const std::vector<Case> cases{
        {"a taxpayer without returns", "0620999999995    0QZN200600100000006",
         "No existe la declaración del documento 20999999995, formulario 0QZN, periodo 2006."},
        {"another taxpayer's control number", "0620999999995    0QZN200600112345678",
         "No existe la declaración del documento 20999999995, formulario 0QZN, periodo 2006."},
        {"a month the taxpayer has no return of", "0620100066603    0QZN200612112345678",
         "No existe la declaración del documento 20100066603, formulario 0QZN, periodo "
         "12/2006."},
        {"another taxpayer's control number, the return stored but never sent",
         "0620100070970    0QZN200600112345678", notSent.arg("20100070970", "0QZN", "12345678")},
        {"a control number the taxpayer was not sent", "0620100066603    0QZN200600100000001",
         notSent.arg("20100066603", "0QZN", "00000001")},
        {"the form in lower case", "0620100066603    0qzn200600112345678",
         notSent.arg("20100066603", "0qzn", "12345678")},
        {"the marker in lower case", "0620100066603    0QZN200600e12345678",
         "El argumento no es válido: marca de archivo (posiciones 28 a 28) \"e\"."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenderoInstallation installation;
        const StoredCase stored = storeCase(installation, "working_cash");
        ASSERT_EQ(installation.run({stored.argument}), 0);
        // A second taxpayer with a return of the same period and form, never sent.
        installation.database.db().execute(
            "INSERT INTO CAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO) "
            "VALUES (6, '20100070970', '2006', '0QZN')");
        installation.messages.clear();
        expectRefused(installation, {c.argument}, refusal(c.message));
    }
}

// A file that is not the host's database is refused with its message before
// anything is written into it, its journal mode included.
TEST(MenderoRefusals, AFileThatIsNotTheHostsDatabaseIsLeftAsItWas) {
    for (const RefusedDatabase& c : refusedDatabases()) {
        SCOPED_TRACE(c.name);
        MenderoInstallation installation;
        const StoredCase stored = storeCase(installation, "working_cash");
        const QString path = installation.folder() + "otra.db";
        c.write(installation.database.db(), path);
        const QByteArray before = fileBytes(path);
        ini::writeProfileString(installation.iniPath(), "Options", "DBName", "otra.db");
        expectRefused(installation, {stored.argument},
                      MessageBox{"La base de datos '" + path + "' " + c.why, "Error de Conección",
                                 Buttons::Ok, Icon::None, 0});
        EXPECT_TRUE(fileBytes(path) == before);
        EXPECT_FALSE(QFileInfo::exists(path + "-wal"));
    }
}

// A save cut short left its journal beside the database. mendero plays it
// back into the file it was written for, however that file comes back, and
// prints the summary; a journal of another file is refused with 3049,
// saying why, nothing is written, and both files stay as they were.
TEST(MenderoRefusals, ACutShortSaveIsRolledBackOnlyInTheFileItWasWrittenInto) {
    CasesNotTried notTried;
    for (const CutShortCase& kind : cutShortCases()) {
        SCOPED_TRACE(kind.name);
        MenderoInstallation installation;
        const StoredCase stored = storeCase(installation, "working_cash");
        const QString base = installation.folder() + "base.db";
        installation.database.db().executeScript("VACUUM INTO '" + base + "'");
        // Every installation the same but for a user of its own.
        const auto make = [&base](const QString& path, int rows) {
            ASSERT_TRUE(QFile::copy(base, path));
            db::Database::open(path)->execute("INSERT INTO CLAVES VALUES (?, '0')",
                                              {QString("USUARIO%1").arg(rows)});
        };
        const QString root = QFileInfo(installation.folder()).canonicalFilePath() + '/';
        const std::optional<ArrangedCase> c =
            arrangeCase(kind, root + "caso/", "CLAVES", CutAt::AfterTheFirstPage, make, notTried);
        if (!c) {
            continue;
        }
        const CutShortDatabase& found = c->database;
        ini::writeProfileString(installation.iniPath(), "Options", "DBPath",
                                QFileInfo(found.reached).path() + '/');
        ini::writeProfileString(installation.iniPath(), "Options", "DBName",
                                QFileInfo(found.reached).fileName());
        if (found.ownedByAnotherUser) {
            // Another user of a shared installation writes its folders too.
            for (const QString& folder :
                 {root, installation.lockFolder.path(), root + "RPT", root + "tmp"}) {
                ASSERT_TRUE(QFile::setPermissions(folder, QFile::Permissions(0x7777)));
            }
        }
        const auto files = installation.files();
        int ended = -1;
        c->run([&] { ended = installation.run({stored.argument}); });
        if (c->outcome() != CutShortCase::Outcome::PlayedBack) {
            EXPECT_EQ(ended, 1);
            EXPECT_EQ(
                installation.messages.shown(),
                (std::vector<MessageBox>{
                    {refusedJournalText(c->outcome(), found.reached, found.journal) + "\n 3049",
                     "Error de Conección", Buttons::Ok, Icon::None, 0}}));
            EXPECT_EQ(installation.files(), files);
            c->expectLeftAsTheyWere();
            continue;
        }
        EXPECT_EQ(ended, 0) << installation.messageTexts().join('\n').toStdString();
        expectRolledBack(found.file);
        EXPECT_EQ(db::Database::open(found.file)->scalar("SELECT count(*) FROM SPOOL").toInt(), 1);
    }
    notTried.skipIfAny();
}

// A database no program may open as it stands: the journal of a save cut
// short beside it on a disk that came back read-only, or no file at its
// journal's place. mendero tells why, naming what stands there, never waits
// on it, writes nothing and ends with 1.
TEST(MenderoRefusals, WhatStandsBesideTheDatabaseIsToldForWhatItIs) {
    CasesNotTried notTried;
    for (const BesideCase& c : besideCases()) {
        SCOPED_TRACE(c.what);
        MenderoInstallation installation;
        const StoredCase stored = storeCase(installation, "working_cash");
        const QString base = installation.folder() + "base.db";
        installation.database.db().executeScript("VACUUM INTO '" + base + "'");
        const auto make = [&base](const QString& path, int) {
            ASSERT_TRUE(QFile::copy(base, path));
        };
        const QString folder = installation.folder() + "junto/";
        ASSERT_TRUE(QDir().mkpath(folder));
        std::shared_ptr<void> keep;
        const std::optional<Refusal> refusal = c.arrange(folder, make, keep, notTried);
        if (!refusal) {
            continue;
        }
        ini::writeProfileString(installation.iniPath(), "Options", "DBPath", folder);
        const auto files = installation.files();
        EXPECT_EQ(installation.run({stored.argument}), 1);
        EXPECT_EQ(
            installation.messages.shown(),
            (std::vector<MessageBox>{{refusal->text + "\n " + QString::number(refusal->number),
                                      "Error de Conección", Buttons::Ok, Icon::None, 0}}));
        EXPECT_EQ(installation.files(), files);
    }
    notTried.skipIfAny();
}

// A pipe, a link to a device or a folder where NOVRA.INI or Trace.txt should
// be is never opened as a file: a pipe would hold the run for ever. NOVRA.INI
// is refused before anything is written; Trace.txt only logs the run, so the
// summary is written and registered, the run tells that the trace could not
// be written and its cause, and ends with status 0.
TEST(MenderoRefusals, WhatIsNoRegularFileIsNeverOpened) {
    for (const auto& entry : nonRegularFiles()) {
        SCOPED_TRACE(entry.what);
        {
            MenderoInstallation installation;
            storeCase(installation, "working_cash");
            ASSERT_TRUE(QFile::rename(installation.iniPath(), installation.folder() + "otro.ini"));
            ASSERT_TRUE(entry.make(installation.iniPath()));
            expectRefused(installation, {kValid},
                          refusal("No se puede leer el archivo de configuración NOVRA.INI: " +
                                  installation.iniPath()));
        }
        MenderoInstallation installation;
        const StoredCase stored = storeCase(installation, "working_cash");
        const QString trace = installation.folder() + "Trace.txt";
        ASSERT_TRUE(entry.make(trace));
        // The trace only logs the run: its failure is told, and the summary
        // is still written and registered.
        EXPECT_EQ(installation.run({stored.argument}), 0);
        EXPECT_EQ(installation.messages.shown(),
                  (std::vector<MessageBox>{MessageBox{
                      "El resumen de envío quedó completo y registrado, pero no se pudo anotar su "
                      "consulta en el archivo de traza.\nError Número : 75\nNo se escribe en " +
                          trace + ": no es un archivo regular.",
                      "Ostrevia", Buttons::Ok, Icon::Exclamation, 0}}));
        EXPECT_EQ(installation.spoolRows(), 1);
        ASSERT_FALSE(installation.log.isEmpty());
        EXPECT_EQ(installation.log.first(), "mendero: traza: Error 75: No se escribe en " + trace +
                                                ": no es un archivo regular.");
        EXPECT_FALSE(QFileInfo(trace).isFile());
        EXPECT_TRUE(QFileInfo::exists(installation.folder() + "tmp/" + stored.base() + ".TXT"));
    }
}

// declaro holds the database (its hold taken here as declaro takes it) when
// a hard link to the file is made. mendero, pointed at the link or at the
// first name, refuses: through the link it would write where declaro,
// working through the other name, does not look. With one name again it
// writes beside declaro; beside upgrado it never does.
TEST(MenderoRefusals, ItWritesBesideDeclaroButNeitherThroughASecondNameNorBesideUpgrado) {
    MenderoInstallation installation;
    const StoredCase stored = storeCase(installation, "working_cash");
    const QString folder = QFileInfo(installation.folder()).canonicalFilePath() + u'/';
    const QString database = folder + "kvr.db";
    auto declaro = std::make_unique<DatabaseLock>(database, DatabaseLock::Hold::WorkingTables);
    ASSERT_TRUE(declaro->take()) << declaro->refusal().toStdString();
    const QByteArray link = QFile::encodeName(folder + "enlace.db");
    ASSERT_EQ(::link(QFile::encodeName(database).constData(), link.constData()), 0);
    for (const QString name : {"enlace.db", "kvr.db"}) {
        SCOPED_TRACE(name.toStdString());
        ini::writeProfileString(installation.iniPath(), "Options", "DBName", name);
        installation.messages.clear();
        expectRefused(installation, {stored.argument},
                      refusal("La base de datos " + folder + name +
                              " tiene otro nombre en el disco (un enlace duro): abierta por dos "
                              "nombres a la vez se dañaría. Deje un solo nombre para el archivo "
                              "y vuelva a intentarlo."));
    }

    ASSERT_EQ(::unlink(link.constData()), 0);
    installation.messages.clear();
    EXPECT_EQ(installation.run({stored.argument}), 0);
    EXPECT_EQ(installation.messageTexts(), QStringList{});

    declaro.reset();
    DatabaseLock upgrado(database, DatabaseLock::Hold::WholeFile);
    ASSERT_TRUE(upgrado.take()) << upgrado.refusal().toStdString();
    installation.messages.clear();
    expectRefused(installation, {stored.argument},
                  refusal("La base de datos " + database +
                          " ya está abierta por otro usuario o en otro equipo.\nLa tiene "
                          "abierta el usuario " +
                          QFileInfo(upgrado.fileName()).owner() + " en el equipo " +
                          QSysInfo::machineHostName() + " (mendero_tests, proceso " +
                          QString::number(::getpid()) + ")."));
}

TEST(MenderoRefusals, ADatabaseThatCannotBeOpenedEndsTheRun) {
    MenderoInstallation installation;
    ini::writeProfileString(installation.iniPath(), "Options", "DBName", "otra.db");
    const auto before = installation.files();
    EXPECT_EQ(installation.run({kValid}), 1);
    ASSERT_EQ(installation.messages.shown().size(), 1u);
    EXPECT_EQ(installation.messages.shown().front().title, "Error de Conección");
    EXPECT_EQ(installation.files(), before);
}

} // namespace
} // namespace kvr::test
