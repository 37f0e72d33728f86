#include "beside_the_database.h"
#include "cases_not_tried.h"
#include "cp1252.h"
#include "current_folder_kept.h"
#include "cut_short_commit.h"
#include "error_number.h"
#include "file_bytes.h"
#include "file_size_limit.h"
#include "host_tables.h"
#include "ini_file.h"
#include "session.h"
#include "small_disk.h"
#include "sqlite_files.h"
#include "temp_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace kvr;

namespace {

class DatabaseSession : public testing::Test {
protected:
    test::TempDatabase fixture;
    // The configuration's reading enters SysPath: the current folder is put back
    // before the test's folder goes.
    const test::CurrentFolderKept folderKept;
    QString ini = fixture.folder() + "win/NOVRA.INI";
    ScriptedMessages messages;
    Session session;

    void writeOptions(const QString& sysPath, const QString& dbPath, const QString& dbName) {
        ini::writeProfileString(ini, "Options", "SysPath", sysPath);
        ini::writeProfileString(ini, "Options", "DBPath", dbPath);
        ini::writeProfileString(ini, "Options", "DBName", dbName);
    }
};

TEST_F(DatabaseSession, ConfigurationFillsTheFoldersAndTheUser) {
    QDir(fixture.folder()).mkdir("tmp");
    writeOptions("  " + fixture.folder() + "  ", fixture.folder(), "kvr.db");
    ASSERT_EQ(pLeeConfiguracion(session, ini), ConfigurationFailure::None);
    EXPECT_EQ(session.config.gsSysPath, fixture.folder());
    EXPECT_EQ(session.config.gsDirTmp, fixture.folder() + "tmp/"); // the folder as it is spelt
    EXPECT_EQ(session.config.gsDirRpt, fixture.folder() + "RPT");
    EXPECT_EQ(session.config.gsRutaBase, fixture.path());
    EXPECT_EQ(session.connection.gsUsuario, "");
    EXPECT_EQ(QDir::currentPath() + '/', fixture.folder());

    ini::writeProfileString(ini, "Options", "SysUser", " ana ");
    pLeeConfiguracion(session, ini);
    EXPECT_EQ(session.connection.gsUsuario, "ana");
}

TEST_F(DatabaseSession, AnIniFileThatCannotBeReadIsToldWithItsFullPath) {
    struct Case {
        const char* name;
        QString iniPath;
        ConfigurationFailure failure;
        QString text;
    };
    QDir(fixture.folder()).mkpath("carpeta/NOVRA.INI");
    const std::vector<Case> cases{
        {"missing", fixture.folder() + "nada/NOVRA.INI", ConfigurationFailure::IniMissing,
         "No se encuentra el archivo de configuración NOVRA.INI.\nSe buscó en: " +
             fixture.folder() + "nada/NOVRA.INI"},
        {"a folder in its place", fixture.folder() + "carpeta/NOVRA.INI",
         ConfigurationFailure::IniUnreadable,
         "No se puede leer el archivo de configuración NOVRA.INI: " + fixture.folder() +
             "carpeta/NOVRA.INI"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session fresh;
        EXPECT_EQ(pLeeConfiguracion(fresh, c.iniPath), c.failure);
        EXPECT_EQ(configurationFailureText(c.failure, fresh, c.iniPath), c.text);
        EXPECT_FALSE(QFileInfo(c.iniPath).isFile()) << "nothing was written";
    }
    // A relative name is told by its full path.
    QDir::setCurrent(fixture.folder());
    EXPECT_EQ(configurationFailureText(ConfigurationFailure::IniMissing, session, "NOVRA.INI"),
              "No se encuentra el archivo de configuración NOVRA.INI.\nSe buscó en: " +
                  fixture.folder() + "NOVRA.INI");
    // An INI file without SysPath keeps its own message.
    writeOptions("", fixture.folder(), "kvr.db");
    EXPECT_EQ(pLeeConfiguracion(session, ini), ConfigurationFailure::FolderMissing);
    EXPECT_EQ(configurationFailureText(ConfigurationFailure::FolderMissing, session, ini),
              "No se encuentra la carpeta del KVR indicada en NOVRA.INI: \"\"");
}

TEST_F(DatabaseSession, OpensTheDatabaseAndWritesSystemDbFirst) {
    writeOptions(fixture.folder(), fixture.folder(), "kvr.db");
    pLeeConfiguracion(session, ini);
    ASSERT_TRUE(pAbreBase(session, messages, ini, {50}));
    EXPECT_NE(session.connection.gdbBase, nullptr);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(ini::readProfileString(ini, "Options", "SystemDB"), fixture.folder() + "NOVRA.MDW");
}

// A start on a full disk leaves NOVRA.INI as it was, and the start goes on;
// a start that changes nothing does not write it at all.
TEST_F(DatabaseSession, AStartOnAFullDiskKeepsTheIniFile) {
    writeOptions(fixture.folder(), fixture.folder(), "kvr.db");
    ini::writeProfileString(ini, "Options", "SystemDB", "/otra/NOVRA.MDW");
    const QByteArray before = test::fileBytes(ini);
    pLeeConfiguracion(session, ini);
    {
        const test::FileSizeLimit full(0);
        EXPECT_TRUE(pAbreBase(session, messages, ini, {50}));
    }
    EXPECT_EQ(test::fileBytes(ini), before);
    EXPECT_TRUE(messages.shown().empty());

    session.connection.gdbBase.reset();
    ASSERT_TRUE(pAbreBase(session, messages, ini, {50}));
    EXPECT_EQ(ini::readProfileString(ini, "Options", "SystemDB"), fixture.folder() + "NOVRA.MDW");
    const ino_t written = test::fileInode(ini);
    session.connection.gdbBase.reset();
    ASSERT_TRUE(pAbreBase(session, messages, ini, {50}));
    EXPECT_EQ(test::fileInode(ini), written) << "the same file, not written again";
}

TEST_F(DatabaseSession, ALockedDatabaseShowsTheLockMessage) {
    writeOptions(fixture.folder(), fixture.folder(), "kvr.db");
    pLeeConfiguracion(session, ini);
    fixture.db().executeScript("BEGIN EXCLUSIVE");
    EXPECT_FALSE(pAbreBase(session, messages, ini, {50}));
    fixture.db().executeScript("ROLLBACK");
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0], (MessageBox{" 3051- Base esta bloqueda", "Error de Conección",
                                               Buttons::Ok, Icon::None, 0}));
    EXPECT_EQ(ini::readProfileString(ini, "Options", "SystemDB"), fixture.folder() + "NOVRA.MDW");
}

TEST_F(DatabaseSession, AMissingFileShowsItsTextAndNumberAndCreatesNothing) {
    // DBPath without its final separator joins into a name that does not exist.
    const QString folderWithoutSeparator = fixture.folder().chopped(1);
    writeOptions(fixture.folder(), folderWithoutSeparator, "kvr.db");
    pLeeConfiguracion(session, ini);
    EXPECT_FALSE(pAbreBase(session, messages, ini, {50}));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].text.endsWith("\n 3024"));
    EXPECT_EQ(messages.shown()[0].title, "Error de Conección");
    EXPECT_FALSE(QFileInfo::exists(folderWithoutSeparator + "kvr.db"));
}

// NOVRA.INI naming no database file, or a folder, is told as such before
// anything is opened (a folder has more than one name on the disk, and was
// refused as a file with a hard link).
TEST_F(DatabaseSession, NoDatabaseFileNamedOrAFolderIsToldAsSuch) {
    for (const test::RefusedDatabaseName& c : test::refusedDatabaseNames(fixture.folder())) {
        SCOPED_TRACE(c.dbName);
        writeOptions(fixture.folder(), fixture.folder(), c.dbName);
        Session fresh;
        messages.clear();
        EXPECT_FALSE(openInstallation(fresh, messages, ini, "Error al ejecutar el módulo", {50}));
        EXPECT_EQ(messages.shown(), (std::vector<MessageBox>{{c.text, "Error al ejecutar el módulo",
                                                              Buttons::Ok, Icon::Critical, 0}}));
        EXPECT_EQ(fresh.connection.gdbBase, nullptr);
    }
}

TEST_F(DatabaseSession, AWindows1252FileIsReadAndKeepsItsBytes) {
    const QString sysPath = fixture.folder() + "Compañía/";
    ASSERT_TRUE(QDir().mkpath(sysPath));
    const QByteArray before = "[Options]\r\nSysPath=" + cp1252::encode(sysPath) +
                              "\r\nDBPath=" + cp1252::encode(fixture.folder()) +
                              "\r\nDBName=kvr.db\r\nSysUser=" + cp1252::encode("JOSÉ") + "\r\n";
    QDir().mkpath(fixture.folder() + "win");
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(before);
    file.close();
    EXPECT_EQ(pLeeConfiguracion(session, ini), ConfigurationFailure::None);
    EXPECT_EQ(session.config.gsSysPath, sysPath);
    EXPECT_EQ(session.connection.gsUsuario, "JOSÉ");
    ASSERT_TRUE(pAbreBase(session, messages, ini, {50}));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll() ==
                before + "SystemDB=" + cp1252::encode(sysPath + "NOVRA.MDW") + "\r\n");
}

TEST_F(DatabaseSession, AnEmptyFileIsRefusedAsNoDatabaseAndLeftEmpty) {
    const QString empty = fixture.folder() + "vacia.db";
    QFile(empty).open(QIODevice::WriteOnly);
    writeOptions(fixture.folder(), fixture.folder(), "vacia.db");
    pLeeConfiguracion(session, ini);
    EXPECT_FALSE(pAbreBase(session, messages, ini, {50}));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0],
              (MessageBox{"Formato de base de datos '" + empty + "' no reconocido.\n 3343",
                          "Error de Conección", Buttons::Ok, Icon::None, 0}));
    EXPECT_EQ(QFileInfo(empty).size(), 0);
}

// A file that is not the host's database is refused with its message before
// anything is written into it, its journal mode included.
TEST_F(DatabaseSession, AFileThatIsNotTheHostsDatabaseIsRefusedAndLeftAsItWas) {
    for (const test::RefusedDatabase& c : test::refusedDatabases()) {
        SCOPED_TRACE(c.name);
        const QString path = fixture.folder() + "otra.db";
        QFile::remove(path);
        c.write(fixture.db(), path);
        const QByteArray before = test::fileBytes(path);
        writeOptions(fixture.folder(), fixture.folder(), "otra.db");
        pLeeConfiguracion(session, ini);
        messages.clear();
        EXPECT_FALSE(pAbreBase(session, messages, ini, {50}));
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0],
                  (MessageBox{"La base de datos '" + path + "' " + c.why, "Error de Conección",
                              Buttons::Ok, Icon::None, 0}));
        EXPECT_TRUE(test::fileBytes(path) == before);
        EXPECT_FALSE(QFileInfo::exists(path + "-wal"));
    }
}

// A save cut short left its journal beside the database. The opening that
// declaro's start and vprevia share plays it back into the file it was
// written for, however that file comes back; a journal of another file is
// refused with 3049, saying why, and both files stay as they were.
TEST_F(DatabaseSession, ACutShortSaveIsRolledBackOnlyInTheFileItWasWrittenInto) {
    const auto make = [](const QString& path, int rows) {
        const auto db = db::Database::create(path);
        createHostTables(*db);
        db->execute("INSERT INTO CLAVES VALUES (?, '0')", {QString("USUARIO%1").arg(rows)});
    };
    const QString root = QFileInfo(fixture.folder()).canonicalFilePath() + '/';
    test::CasesNotTried notTried;
    test::forEachCutShortCase(
        root, "CLAVES", test::CutAt::AfterTheFirstPage, make, notTried,
        [&](const test::ArrangedCase& c) {
            const test::CutShortDatabase& found = c.database;
            const QString sysPath = QFileInfo(found.reached).path() + '/';
            writeOptions(sysPath, sysPath, QFileInfo(found.reached).fileName());
            Session fresh;
            messages.clear();
            bool opened = false;
            c.run([&] {
                opened =
                    openInstallation(fresh, messages, ini, "Error al ejecutar el módulo", {50});
            });
            if (c.outcome() != test::CutShortCase::Outcome::PlayedBack) {
                EXPECT_FALSE(opened);
                EXPECT_EQ(messages.shown(),
                          (std::vector<MessageBox>{
                              {test::refusedJournalText(c.outcome(), found.reached, found.journal) +
                                   "\n 3049",
                               "Error de Conección", Buttons::Ok, Icon::None, 0}}));
                c.expectLeftAsTheyWere();
                return;
            }
            ASSERT_TRUE(opened) << messages.shown().front().text.toStdString();
            EXPECT_EQ(fresh.db().scalar("SELECT count(*) FROM CLAVES").toInt(), 1);
            fresh.connection.gdbBase.reset();
            test::expectRolledBack(found.file);
        });
    notTried.skipIfAny();
}

// A database on a disk mounted for reading only is told as such, not as a
// database held by another program.
TEST_F(DatabaseSession, ADatabaseOnAReadOnlyDiskIsToldAsSuch) {
    const QString folder = fixture.folder() + "disco/";
    ASSERT_TRUE(QDir().mkpath(folder));
    test::MountedDisk disk(folder, 0, "size=4m,mode=0777");
    if (!disk.mounted()) {
        GTEST_SKIP() << "this user may not mount a disk";
    }
    const test::CurrentFolderKept folderKept; // the opening enters the disk
    createHostTables(*db::Database::create(folder + "kvr.db"));
    ASSERT_TRUE(disk.remountReadOnly());
    writeOptions(folder, folder, "kvr.db");
    Session fresh;
    EXPECT_FALSE(openInstallation(fresh, messages, ini, "Error al ejecutar el módulo", {50}));
    EXPECT_EQ(messages.shown(),
              (std::vector<MessageBox>{
                  {"La base de datos " + folder +
                       "kvr.db está en un disco o una carpeta de solo lectura: no se puede grabar "
                       "nada en ella. Cópiela a un disco en que se pueda escribir, o pida que ese "
                       "disco se monte para escritura, y vuelva a intentarlo.\n 3027",
                   "Error de Conección", Buttons::Ok, Icon::None, 0}}));
}

// A database no program may open as it stands: the journal of a save cut
// short beside it on a disk that came back read-only, or no file at its
// journal's place. The opening that declaro's start and vprevia share tells
// why, naming what stands there, and never waits on it.
TEST_F(DatabaseSession, WhatStandsBesideTheDatabaseIsToldForWhatItIs) {
    const auto make = [](const QString& path, int) {
        createHostTables(*db::Database::create(path));
    };
    test::CasesNotTried notTried;
    test::forEachBesideCase(
        fixture.folder(), make, notTried, [&](const QString& folder, const test::Refusal& refusal) {
            writeOptions(folder, folder, "kvr.db");
            Session fresh;
            messages.clear();
            EXPECT_FALSE(
                openInstallation(fresh, messages, ini, "Error al ejecutar el módulo", {50}));
            EXPECT_EQ(messages.shown(), (std::vector<MessageBox>{
                                            {refusal.text + "\n " + QString::number(refusal.number),
                                             "Error de Conección", Buttons::Ok, Icon::None, 0}}));
            QDir::setCurrent(fixture.folder());
        });
    notTried.skipIfAny();
}

TEST_F(DatabaseSession, FailedStatementsAreShownAndTheCallerGoesOn) {
    writeOptions(fixture.folder(), fixture.folder(), "kvr.db");
    pLeeConfiguracion(session, ini);
    ASSERT_TRUE(pAbreBase(session, messages, ini, {50}));
    pEjecutaSql(session, messages, "DELETE FROM NOEXISTE");
    pEjecutaSql(session, messages, "INSERT INTO CLAVES VALUES (?, ?)", {"ana", "0"});
    ASSERT_EQ(messages.shown().size(), 1u);
    const MessageBox& box = messages.shown()[0];
    EXPECT_TRUE(box.text.startsWith("Error Número : 3078\n")) << box.text.toStdString();
    EXPECT_EQ(box.title, "Error al Ejecutar Sentencia SQL");
    EXPECT_EQ(box.icon, Icon::Critical);
    EXPECT_EQ(session.connection.gdbBase->scalar("SELECT count(*) FROM CLAVES").toInt(), 1);

    // Inside a command's transaction the failure aborts the command instead.
    const int number = test::errorNumberOf([&] {
        db::Transaction t(*session.connection.gdbBase);
        pEjecutaSql(session, messages, "INSERT INTO CLAVES VALUES (?, ?)", {"luis", "1"});
        pEjecutaSql(session, messages, "DELETE FROM NOEXISTE");
        t.commit();
    });
    EXPECT_EQ(number, err::TableMissing);
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(session.connection.gdbBase->scalar("SELECT count(*) FROM CLAVES").toInt(), 1);
}

} // namespace
