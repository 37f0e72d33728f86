/*
 * Tests host::prepareInstallation run in this process: a complete folder with kvr.db and a
 * NOVRA.INI naming it, the database's file mode, an upgrado that fails, removal of what a stopped
 * preparation left, keeping an existing database, and the messages given when NOVRA.INI, the lock
 * file or the installation folder cannot be made. Each test gets a fresh temporary folder from the
 * fixture, whose environment variables send NOVRA.INI and the messages file there. Several tests
 * pass /bin/false as upgrado: it exits with failure, so a passing preparation shows upgrado was
 * not run.
 */
#include "acting_as_another_user.h"
#include "cases_not_tried.h"
#include "child_process.h"
#include "db_database.h"
#include "environment_variable_set.h"
#include "ini_file.h"
#include "installation.h"
#include "non_regular_files.h"
#include "permissions_set.h"
#include "small_disk.h"
#include "text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sys/stat.h>

using namespace kvr;

namespace {

// Preparations run in this process, with NOVRA.INI in a folder of the test's own.
class Installation : public testing::Test {
protected:
    // Declared first because members are initialized in declaration order, and the paths below are
    // built from this folder.
    QTemporaryDir dir;
    QString folder = dir.path() + "/inst/";
    QString windir = dir.path() + "/win/";
    QString upgrado = test::programFolder() + "/upgrado";
    // KVR_WINDIR names the folder the preparation writes NOVRA.INI into, the same one ini() reads,
    // so no test touches a NOVRA.INI outside its temporary folder.
    const test::EnvironmentVariableSet windirSet{"KVR_WINDIR", QFile::encodeName(windir)};
    const test::EnvironmentVariableSet messagesSet{"KVR_MESSAGES",
                                                   QFile::encodeName(dir.path() + "/messages.txt")};

    // Reads a key of the Options section of the NOVRA.INI the preparation wrote into windir.
    QString ini(const QString& key) {
        return ini::readProfileString(windir + "NOVRA.INI", "Options", key);
    }
    // Sorted by name with hidden entries included, so any leftover such as a kvr.db.preparando-*
    // file or the lock file would show in the compared list.
    QStringList entries() {
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                      QDir::Name);
    }
    // Opens kvr.db anew for each query, so it sees what the preparation left on disk; the single
    // value is read as an int, as count(*) gives.
    int count(const QString& sql) {
        auto db = db::Database::open(folder + "kvr.db", {2000});
        return db->scalar(sql).toInt();
    }
};

TEST_F(Installation, APreparedInstallationIsCompleteAndNamedInNovraIni) {
    ASSERT_EQ(host::prepareInstallation(folder, upgrado), "");
    // Exactly these four entries: after a success no temporary database, lock file or temporary
    // folder stays.
    EXPECT_EQ(entries(), QStringList({"0QZN", "RPT", "TMP", "kvr.db"}));
    EXPECT_TRUE(QFile::exists(folder + "TMP/envQZN.txt"));
    EXPECT_EQ(ini("SysPath"), folder);
    EXPECT_EQ(ini("DBPath"), folder);
    EXPECT_EQ(ini("DBName"), "kvr.db");
    EXPECT_EQ(ini("SysUser"), "KVR");
    EXPECT_EQ(count("SELECT count(*) FROM CONT"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM FMBWBALCUEN"), 296);
    EXPECT_EQ(count("SELECT count(*) FROM envio_t"), 26);
    // Checks the HFQZNADMINH table exists by its schema entry, not by its rows.
    EXPECT_EQ(count("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = "
                    "'HFQZNADMINH'"),
              1);
}

// The prepared database gets the mode the user's umask gives a new file, not
// the owner-only mode of the temporary file it was prepared in.
TEST_F(Installation, ThePreparedDatabaseHasTheModeOfTheUsersUmask) {
    struct Case {
        mode_t umask;
        mode_t mode;
    };
    // Each expected mode is 0666 with the umask's bits cleared, e.g. 0666 & ~027 = 0640 and 0666 &
    // ~002 = 0664.
    for (const Case& c : {Case{022, 0644}, Case{027, 0640}, Case{002, 0664}}) {
        SCOPED_TRACE(c.umask);
        // Removed so each case makes a new database; an existing one would be kept with its old
        // mode.
        QDir(folder).removeRecursively();
        // ::umask returns the mask it replaces; it is put back right after, so only the
        // preparation runs under the case's mask.
        const mode_t saved = ::umask(c.umask);
        const QString error = host::prepareInstallation(folder, upgrado);
        ::umask(saved);
        ASSERT_EQ(error, "");
        struct stat status {};
        ASSERT_EQ(::stat(QFile::encodeName(folder + "kvr.db").constData(), &status), 0);
        // Only the permission bits are compared; the file-type bits of st_mode are masked off.
        EXPECT_EQ(status.st_mode & 0777, c.mode);
    }
}

TEST_F(Installation, AnUpgradoThatFailsLeavesNoDatabaseAndNoNovraIni) {
    EXPECT_EQ(host::prepareInstallation(folder, "/bin/false"),
              "La actualización de la base de datos (upgrado) no terminó bien.");
    // The folders stay but kvr.db does not, so nothing a later run could take as complete is left.
    EXPECT_EQ(entries(), QStringList({"0QZN", "RPT", "TMP"}));
    EXPECT_FALSE(QFile::exists(windir + "NOVRA.INI"));
    // The next preparation starts over and completes.
    ASSERT_EQ(host::prepareInstallation(folder, upgrado), "");
    EXPECT_EQ(entries(), QStringList({"0QZN", "RPT", "TMP", "kvr.db"}));
    EXPECT_EQ(count("SELECT count(*) FROM FMBWBALCUEN"), 296);
}

TEST_F(Installation, WhatAStoppedPreparationLeftIsRemoved) {
    ASSERT_TRUE(QDir().mkpath(folder));
    // A half-written temporary database with its -wal and -shm companions, as a killed preparation
    // can leave them.
    for (const char* name : {"kvr.db.preparando-Ab12Cd", "kvr.db.preparando-Ab12Cd-wal",
                             "kvr.db.preparando-Ab12Cd-shm"}) {
        QFile file(folder + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("a half-prepared database");
    }
    ASSERT_TRUE(QDir().mkpath(folder + "kvr.db.preparando-Xy34Zw"));
    // A temporary folder holding a NOVRA.INI that names the temporary database, like the one a
    // preparation gives its upgrado.
    ini::writeProfileString(folder + "kvr.db.preparando-Xy34Zw/NOVRA.INI", "Options", "DBName",
                            "kvr.db.preparando-Ab12Cd");
    ASSERT_EQ(host::prepareInstallation(folder, upgrado), "");
    // The preparation removed every one of them and left only the complete installation.
    EXPECT_EQ(entries(), QStringList({"0QZN", "RPT", "TMP", "kvr.db"}));
}

TEST_F(Installation, AnExistingInstallationKeepsItsData) {
    ASSERT_EQ(host::prepareInstallation(folder, upgrado), "");
    {
        auto db = db::Database::open(folder + "kvr.db", {2000});
        db->execute("DELETE FROM CONT WHERE DOC_ID_D = '20000000001'");
    }
    // NOVRA.INI is removed so the second preparation must write it again while kvr.db stays.
    QFile::remove(windir + "NOVRA.INI");
    // upgrado is not run again: a program that fails would make the preparation fail.
    ASSERT_EQ(host::prepareInstallation(folder, "/bin/false"), "");
    // Still one row: the deleted row stayed deleted, so the database was kept, not rebuilt.
    EXPECT_EQ(count("SELECT count(*) FROM CONT"), 1);
    EXPECT_EQ(ini("DBName"), "kvr.db");
    EXPECT_EQ(ini("SysPath"), folder);
}

// A pipe, a link to a device or a folder in NOVRA.INI's place is neither read
// (a pipe would hold the preparation for ever) nor replaced: the preparation
// says it could not write NOVRA.INI.
TEST_F(Installation, ANovraIniThatIsNoRegularFileIsRefused) {
    ASSERT_EQ(host::prepareInstallation(folder, upgrado), "");
    for (const auto& entry : test::nonRegularFiles()) {
        SCOPED_TRACE(entry.what);
        const QString ini = windir + "NOVRA.INI";
        // Removes what the previous case made, trying a file first and then an empty folder.
        ASSERT_TRUE(QFile::remove(ini) || QDir().rmdir(ini));
        ASSERT_TRUE(entry.make(ini));
        // The installation already exists, so with /bin/false only the writing of NOVRA.INI is
        // tried.
        EXPECT_EQ(host::prepareInstallation(folder, "/bin/false"),
                  "No se pudo escribir NOVRA.INI en " + windir + ".");
        // What stood in NOVRA.INI's place was not replaced by a regular file.
        EXPECT_FALSE(QFileInfo(ini).isFile());
    }
}

// An installation folder that cannot take the preparation's lock file (this
// user may not write in it, or its disk is full) is told at once, naming the
// lock file and the cause; the preparation never waits for it nor blames
// another program.
TEST_F(Installation, AFolderThatCannotTakeTheLockIsToldWithItsCause) {
    const QString lock = folder + "kvr.db.preparando.lock";
    const struct {
        const char* name;
        bool fullDisk;
        QString cause;
    } cases[] = {
        {"a folder this user may not write in", false,
         "Error Número : 75\nNo se puede escribir en la carpeta " + dir.path() +
             "/inst. Pida permiso de escritura en esa carpeta y vuelva a intentarlo."},
        {"a full disk", true, "Error Número : 3026\nNo hay suficiente espacio en el disco."},
    };
    // The Qt flags 0x7777 give every permission to owner, user, group and others on the temporary
    // folder, so what is inside it can be reached by any user.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::Permissions(0x7777)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QDir().mkpath(folder));
        std::unique_ptr<test::SmallDisk> disk;
        std::optional<test::PermissionsSet> closed;
        std::unique_ptr<test::ActingAsAnotherUser> other;
        if (c.fullDisk) {
            // The full-disk case is last, so when no file system can be mounted GTEST_SKIP ends
            // the test only after the folder case has run.
            disk = std::make_unique<test::SmallDisk>(folder, 0);
            if (!disk->mounted()) {
                GTEST_SKIP() << "this user may not mount a file system";
            }
        } else {
            // The Qt flags 0x7555 leave the owner every permission and give others read and enter
            // only, so a user other than the owner cannot write there.
            closed.emplace(folder, QFile::Permissions(0x7555));
            ASSERT_TRUE(closed->set());
            other = std::make_unique<test::ActingAsAnotherUser>();
        }
        EXPECT_EQ(host::prepareInstallation(folder, upgrado),
                  "No se pudo crear el archivo de bloqueo " + lock +
                      ", que impide que dos programas preparen la instalación a la vez.\n" +
                      c.cause);
        // Undone in the reverse order of their setup before the next case makes its own.
        other.reset();
        closed.reset();
        disk.reset();
        // The lock failure stops the preparation before NOVRA.INI is written.
        EXPECT_FALSE(QFile::exists(windir + "NOVRA.INI"));
    }
}

// The installation folder is a new folder inside one that cannot take it
// (this user may not write there, its disk is read-only, or a file stands
// at a folder's name): the preparation names the folder that refused
// and the cause, and makes nothing.
TEST_F(Installation, ANewFolderThatCannotBeMadeIsToldWithTheFolderAndTheCause) {
    const QString parent = dir.path() + "/padre";
    const QString inside = parent + "/nueva/kvr/";
    const QString head = "No se pudo crear la carpeta de instalación " + inside + ".\n";
    const QString closed = "Error Número : 75\nNo se puede escribir en la carpeta " + parent +
                           ". Pida permiso de escritura en esa carpeta y vuelva a intentarlo.";
    enum class Fault { Closed, ReadOnly, File };
    const struct {
        const char* name;
        Fault fault;
        QString told;
    } cases[] = {
        {"a folder this user may not write in", Fault::Closed, head + closed},
        {"a read-only disk", Fault::ReadOnly, head + closed},
        {"a file at the folder's name", Fault::File,
         head + "Error Número : 75\n" + parent +
             "/nueva no es una carpeta. Elija otra carpeta o quite lo que está en su lugar, y "
             "vuelva a intentarlo."},
    };
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::Permissions(0x7777)));
    // A case that cannot run is noted and passed over rather than ending the test, so the cases
    // after it still run; the test is skipped at the end if any was noted.
    test::CasesNotTried notTried;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QDir().mkpath(parent));
        std::unique_ptr<test::MountedDisk> disk;
        std::optional<test::PermissionsSet> closed;
        std::unique_ptr<test::ActingAsAnotherUser> other;
        switch (c.fault) {
        case Fault::Closed:
            closed.emplace(parent, QFile::Permissions(0x7555));
            ASSERT_TRUE(closed->set());
            other = std::make_unique<test::ActingAsAnotherUser>();
            break;
        case Fault::ReadOnly:
            disk = std::make_unique<test::ReadOnlyDisk>(parent);
            break;
        case Fault::File:
            // A regular file where the folder nueva of the path would be made.
            ASSERT_TRUE(writeTextLines(parent + "/nueva", {"no soy una carpeta"}));
            break;
        }
        // Only the read-only case makes a disk, so only it can be passed over here.
        if (disk && !disk->mounted()) {
            notTried.note(c.name, "this user may not mount a file system");
            continue;
        }
        // Closed and read-only cases name parent, the folder that refused, although the requested
        // folder lies two levels below it.
        EXPECT_EQ(host::prepareInstallation(inside, upgrado), c.told);
        EXPECT_FALSE(QFileInfo::exists(inside));
        EXPECT_FALSE(QFile::exists(windir + "NOVRA.INI"));
        other.reset();
        closed.reset();
        disk.reset();
        // Removing parent gives the next case a new one, free of the file or the permissions this
        // case set.
        ASSERT_TRUE(QDir(parent).removeRecursively());
    }
    notTried.skipIfAny();
}

} // namespace
