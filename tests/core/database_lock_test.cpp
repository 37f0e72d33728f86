// The hold a program takes on a database file: it belongs to the file,
// whichever name or path reaches it, and lasts while SQLite opens and closes
// the file beside it; declaro, upgrado, mendero and the host's send exclude
// each other as their work asks; a database file with a second name is
// refused; a second taker is refused with the database named and who holds
// it; a lock file left by a program that ended here is taken over, whoever
// left it, and one held from another machine, or unreadable, never is; a lock
// file that cannot be made, or a lock path that is no regular file, is told
// as such, and a pipe swapped in at the lock path never holds the taker.
#include "acting_as_another_user.h"
#include "cut_short_commit.h"
#include "database_lock.h"
#include "db_database.h"
#include "disk_unmounting.h"
#include "file_size_limit.h"
#include "non_regular_files.h"
#include "permissions_set.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSysInfo>
#include <QTemporaryDir>
#include <atomic>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace kvr {
namespace {

using Hold = DatabaseLock::Hold;
using test::ActingAsAnotherUser;

// A folder holding an empty database file, named by its canonical path.
struct DatabaseFolder {
    QTemporaryDir dir;
    QString database = QFileInfo(dir.path()).canonicalFilePath() + "/kvr.db";
    DatabaseFolder() { QFile(database).open(QIODevice::WriteOnly); }
    QString lockPath() const { return database + ".en-uso.lock"; }
};

QString heldText(const QString& database) {
    return "La base de datos " + database + " ya está abierta por otro usuario o en otro equipo.";
}

TEST(DatabaseLock, TwoPathsToOneDatabaseShareOneLock) {
    QTemporaryDir dir;
    const QString database = dir.filePath("kvr.db");
    QFile(database).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::link(dir.path(), dir.filePath("enlace")));
    const QString canonical = QFileInfo(database).canonicalFilePath();
    {
        DatabaseLock first(database, Hold::WorkingTables);
        ASSERT_TRUE(first.take()) << first.refusal().toStdString();
        EXPECT_EQ(first.fileName(), canonical + ".en-uso.lock");
        DatabaseLock second(dir.filePath("enlace/kvr.db"), Hold::WorkingTables);
        EXPECT_EQ(second.fileName(), first.fileName());
        EXPECT_FALSE(second.take());
        EXPECT_TRUE(
            second.refusal().startsWith(heldText(canonical) + "\nLa tiene abierta el usuario "))
            << second.refusal().toStdString();
    }
    DatabaseLock after(database, Hold::WorkingTables);
    EXPECT_TRUE(after.take()) << "released with its holder";
    EXPECT_TRUE(after.refusal().isEmpty());
    EXPECT_TRUE(QFile::exists(after.fileName()));
}

// The database moved to another name while declaro holds it: a second
// declaro pointed at the new name finds no lock file beside it, but the file
// is still held.
TEST(DatabaseLock, TheHoldBelongsToTheFileNotToItsName) {
    const DatabaseFolder folder;
    DatabaseLock first(folder.database, Hold::WorkingTables);
    ASSERT_TRUE(first.take()) << first.refusal().toStdString();
    const QString moved = QFileInfo(folder.dir.path()).canonicalFilePath() + "/nuevo.db";
    ASSERT_TRUE(QFile::rename(folder.database, moved));

    DatabaseLock second(moved, Hold::WorkingTables);
    EXPECT_FALSE(second.take());
    EXPECT_EQ(second.refusal(), heldText(moved));
    EXPECT_FALSE(QFile::exists(moved + ".en-uso.lock"));
}

// The database file mounted over another file of another folder (which
// only a user allowed to mount can do): the mount shows the same file under
// another name with one link, and the second declaro through it is refused.
TEST(DatabaseLock, AMountOfTheFileReachesTheSameHold) {
    const DatabaseFolder folder;
    const QString root = QFileInfo(folder.dir.path()).canonicalFilePath();
    ASSERT_TRUE(QDir(root).mkdir("otra"));
    const QString mounted = root + "/otra/copia.db";
    ASSERT_TRUE(QFile(mounted).open(QIODevice::WriteOnly));
    if (::mount(QFile::encodeName(folder.database).constData(),
                QFile::encodeName(mounted).constData(), nullptr, MS_BIND, nullptr) != 0) {
        GTEST_SKIP() << "this user may not mount a file";
    }
    const auto unmount = qScopeGuard([&] { test::unmountDisk(QFile::encodeName(mounted)); });
    DatabaseLock first(folder.database, Hold::WorkingTables);
    ASSERT_TRUE(first.take()) << first.refusal().toStdString();

    DatabaseLock second(mounted, Hold::WorkingTables);
    EXPECT_FALSE(second.take());
    EXPECT_EQ(second.refusal(), heldText(mounted));
}

// declaro holds the working tables, upgrado the whole file; mendero and the
// host's send write beside declaro but never beside upgrado.
TEST(DatabaseLock, EachProgramsHoldKeepsOutWhatItMust) {
    const struct {
        Hold first;
        Hold second;
        bool taken;
    } cases[] = {
        {Hold::WorkingTables, Hold::WorkingTables, false},
        {Hold::WorkingTables, Hold::WholeFile, false},
        {Hold::WholeFile, Hold::WorkingTables, false},
        {Hold::WorkingTables, Hold::BesideDeclaro, true},
        {Hold::BesideDeclaro, Hold::WorkingTables, true},
        {Hold::WholeFile, Hold::BesideDeclaro, false},
        {Hold::BesideDeclaro, Hold::WholeFile, false},
        {Hold::BesideDeclaro, Hold::BesideDeclaro, true},
        {Hold::WholeFile, Hold::WholeFile, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.first) << " then " << int(c.second));
        const DatabaseFolder folder;
        DatabaseLock first(folder.database, c.first);
        ASSERT_TRUE(first.take()) << first.refusal().toStdString();
        {
            DatabaseLock second(folder.database, c.second);
            EXPECT_EQ(second.take(), c.taken) << second.refusal().toStdString();
            if (!c.taken) {
                EXPECT_TRUE(second.refusal().startsWith(heldText(folder.database)))
                    << second.refusal().toStdString();
            }
        }
        EXPECT_EQ(QFile::exists(folder.lockPath()), c.first != Hold::BesideDeclaro);
    }
}

// SQLite's connections open and close the database file beside the hold (a
// close drops every lock of the process taken the older way on that file):
// the hold stays.
TEST(DatabaseLock, SqliteOpeningAndClosingTheFileKeepsTheHold) {
    QTemporaryDir dir;
    const QString database = QFileInfo(dir.path()).canonicalFilePath() + "/kvr.db";
    db::Database::create(database)->execute("CREATE TABLE T (X INTEGER)");
    DatabaseLock held(database, Hold::WorkingTables);
    ASSERT_TRUE(held.take()) << held.refusal().toStdString();
    for (int i = 0; i < 3; ++i) {
        auto db = db::Database::open(database, {50});
        db->execute("INSERT INTO T VALUES (?)", {i});
        db->scalar("SELECT count(*) FROM T");
    }
    // The lock file itself is gone, as a user may remove it: the file's own
    // lock still keeps the next declaro out.
    ASSERT_TRUE(QFile::remove(held.fileName()));
    DatabaseLock next(database, Hold::WorkingTables);
    EXPECT_FALSE(next.take());
    EXPECT_EQ(next.refusal(), heldText(database));
    EXPECT_EQ(db::Database::open(database, {50})->scalar("SELECT count(*) FROM T").toInt(), 3);
}

// A program stopped between creating the lock file and writing its name into
// it leaves a file that names nobody; the next program, started at once,
// takes the lock over instead of being refused for ever by nobody.
TEST(DatabaseLock, ALockFileThatNamesNobodyIsTakenOverByTheNextProgram) {
    const DatabaseFolder folder;
    ASSERT_TRUE(QFile(folder.lockPath()).open(QIODevice::WriteOnly));
    DatabaseLock next(folder.database, Hold::WorkingTables);
    EXPECT_TRUE(next.take()) << next.refusal().toStdString();
}

// A hard link gives the file a second name, and each name its own lock file
// and its own journal: a commit cut short under one name would be left where
// a program working through the other does not look. Neither name is let in
// while the other exists, by any of the programs.
TEST(DatabaseLock, ADatabaseFileWithASecondNameIsRefused) {
    const DatabaseFolder folder;
    const QString& database = folder.database;
    ASSERT_TRUE(QDir(folder.dir.path()).mkdir("otra"));
    const QString copy = QFileInfo(folder.dir.filePath("otra")).canonicalFilePath() + "/copia.db";
    ASSERT_EQ(::link(QFile::encodeName(database).constData(), QFile::encodeName(copy).constData()),
              0);
    for (const QString& name : {database, copy}) {
        for (const Hold hold : {Hold::WorkingTables, Hold::WholeFile, Hold::BesideDeclaro}) {
            DatabaseLock lock(name, hold);
            EXPECT_FALSE(lock.take()) << name.toStdString();
            EXPECT_EQ(lock.refusal(), "La base de datos " + name +
                                          " tiene otro nombre en el disco (un enlace duro): "
                                          "abierta por dos nombres a la vez se dañaría. Deje un "
                                          "solo nombre para el archivo y vuelva a intentarlo.");
            EXPECT_FALSE(QFile::exists(name + ".en-uso.lock"));
        }
    }
    ASSERT_TRUE(QFile::remove(copy));
    DatabaseLock alone(database, Hold::WorkingTables);
    EXPECT_TRUE(alone.take()) << alone.refusal().toStdString();
}

// A program killed in the middle of a commit into a database file that has a
// second name (made while the program ran) left its journal beside the name
// it used. Whichever name a program is then refused for, the commit is rolled
// back first: the name the user keeps, as the refusal advises, holds the
// return as it was before the commit, even the name the journal was not
// beside. Where this user cannot roll it back, the refusal names the name to
// keep, and that name then holds it whole.
TEST(DatabaseLock, ACommitCutShortUnderASecondNameLeavesEitherNameWhole) {
    const struct {
        const char* name;
        bool cutUnderFirst; // else under the second name
        bool askedForFirst; // the name the refused program was pointed at
        bool canRollBack;   // this user may write in the folder
    } cases[] = {
        {"cut under the first, asked for the first", true, true, true},
        {"cut under the first, asked for the second", true, false, true},
        {"cut under the second, asked for the first", false, true, true},
        {"cut under the second, asked for the second", false, false, true},
        {"cut under the first, folder read-only", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString root = QFileInfo(dir.path()).canonicalFilePath();
        const QString first = root + "/kvr.db";
        const QString second = root + "/enlace.db";
        {
            const auto db = db::Database::create(first);
            db->executeScript("CREATE TABLE T (v); INSERT INTO T VALUES ('a'), ('b'), ('c');");
        }
        ASSERT_EQ(
            ::link(QFile::encodeName(first).constData(), QFile::encodeName(second).constData()), 0);
        const QString cut = c.cutUnderFirst ? first : second;
        test::interruptCommit(cut, "T", test::CutAt::WhileWorking);
        const QString asked = c.askedForFirst ? first : second;
        const QString head = "La base de datos " + asked +
                             " tiene otro nombre en el disco (un enlace duro): abierta por dos "
                             "nombres a la vez se dañaría. ";
        QString kept = c.cutUnderFirst ? second : first; // the name without the journal
        if (c.canRollBack) {
            EXPECT_EQ(databaseFileRefusal(asked),
                      head + "Deje un solo nombre para el archivo y vuelva a intentarlo.");
            DatabaseLock lock(asked, Hold::WorkingTables);
            EXPECT_FALSE(lock.take());
        } else {
            ASSERT_TRUE(QFile::setPermissions(first, QFile::Permissions(0x6666)));
            {
                const test::PermissionsSet closed(root, QFile::Permissions(0x7555));
                ASSERT_TRUE(closed.set());
                const test::ActingAsAnotherUser other;
                EXPECT_EQ(databaseFileRefusal(asked),
                          head + "Conserve el nombre " + cut +
                              ", junto al cual quedó el diario de una grabación interrumpida, "
                              "borre los demás y vuelva a intentarlo.");
            }
            kept = cut;
        }
        ASSERT_TRUE(QFile::remove(kept == first ? second : first));
        const auto db = db::Database::open(kept, {200, {}, true});
        EXPECT_EQ(
            db->scalar("SELECT group_concat(v, '') FROM (SELECT v FROM T ORDER BY v)").toString(),
            "abc");
        EXPECT_EQ(db->scalar("SELECT count(*) FROM sqlite_master WHERE name = 'relleno'").toInt(),
                  0);
    }
}

// No file named (DBName missing), or a folder named, is told as such before
// anything is opened; a file with a second name as above; a missing file and
// a file with one name are left to the open.
TEST(DatabaseLock, WhatMayNotBeOpenedAsTheDatabaseIsTold) {
    const DatabaseFolder folder;
    const QString root = QFileInfo(folder.dir.path()).canonicalFilePath();
    ASSERT_TRUE(QDir(root).mkdir("carpeta"));
    ASSERT_TRUE(QFile(root + "/otro.db").open(QIODevice::WriteOnly));
    ASSERT_EQ(::link(QFile::encodeName(root + "/otro.db").constData(),
                     QFile::encodeName(root + "/enlace.db").constData()),
              0);
    const struct {
        QString path;
        std::optional<QString> refusal;
    } cases[] = {
        {root + "/", "NOVRA.INI no indica el archivo de la base de datos (clave DBName)."},
        {"", "NOVRA.INI no indica el archivo de la base de datos (clave DBName)."},
        {root + "/carpeta",
         "La base de datos " + root +
             "/carpeta es una carpeta, no un archivo. Revise la clave DBName de NOVRA.INI."},
        {root + "/enlace.db", "La base de datos " + root +
                                  "/enlace.db tiene otro nombre en el disco (un enlace duro): "
                                  "abierta por dos nombres a la vez se dañaría. Deje un solo "
                                  "nombre para el archivo y vuelva a intentarlo."},
        {root + "/falta.db", std::nullopt},
        {folder.database, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(databaseFileRefusal(c.path), c.refusal);
    }
}

// The lines QLockFile writes for an owner: process, program, machine name,
// machine identity and boot identity.
QByteArray ownerLines(qint64 pid, const QByteArray& machine, const QByteArray& machineId) {
    return QByteArray::number(pid) + "\ndeclaro\n" + machine + '\n' + machineId + '\n' +
           QSysInfo::bootUniqueId() + '\n';
}

// In a shared installation a program of another user, killed, leaves a lock
// file this user may not write. Where the folder lets its name be removed,
// the lock is taken over; where it does not, the refusal says why and what
// to do. A lock from another machine is never taken over, nor one this user
// may not even read (another user's umask of 077 made it so): who holds it
// cannot be told, so the refusal names the file to remove once that program
// is no longer running.
TEST(DatabaseLock, ALeftLockIsTakenOverAsTheFolderAllowsAndAnotherMachinesNever) {
    const QByteArray here = QSysInfo::machineHostName().toUtf8();
    const QByteArray hereId = QSysInfo::machineUniqueId();
    const QFile::Permissions readOnly(0x4444);
    const struct {
        const char* name;
        QByteArray contents;
        QFile::Permissions lock;
        QFile::Permissions folder;
        bool taken;
        QString refusalEnd; // after the database's name
    } cases[] = {
        {"ended here, folder writable",
         ownerLines(999999999, here, hereId),
         readOnly,
         QFile::Permissions(0x7777),
         true,
         {}},
        {"ended here, without the machine's identity",
         "999999999\ndeclaro\n" + here + '\n',
         readOnly,
         QFile::Permissions(0x7777),
         true,
         {}},
        {"ended here, folder read-only", ownerLines(999999999, here, hereId), readOnly,
         QFile::Permissions(0x7555), false,
         " quedó reservada por un programa que ya terminó (usuario %1, declaro, proceso "
         "999999999), pero no se pudo borrar el archivo %2. Pida a quien pueda escribir en esa "
         "carpeta que lo borre y vuelva a intentarlo."},
        {"another machine", ownerLines(999999999, "OTRO-EQUIPO", "otro-id"), readOnly,
         QFile::Permissions(0x7777), false,
         " ya está abierta por otro usuario o en otro equipo.\nLa tiene abierta el usuario %1 en "
         "el equipo OTRO-EQUIPO (declaro, proceso 999999999).\nSi ese programa ya no está "
         "abierto, borre el archivo %2 y vuelva a intentarlo."},
        {"unreadable to this user", ownerLines(999999999, here, hereId), QFile::Permissions(),
         QFile::Permissions(0x7777), false,
         " ya está abierta por otro usuario o en otro equipo.\nSi ese programa ya no está "
         "abierto, borre el archivo %2 y vuelva a intentarlo."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DatabaseFolder folder;
        const QString& database = folder.database;
        const QString lockPath = folder.lockPath();
        QFile left(lockPath);
        ASSERT_TRUE(left.open(QIODevice::WriteOnly));
        left.write(c.contents);
        left.close();
        ASSERT_TRUE(QFile::setPermissions(lockPath, c.lock));
        // A shared installation's database, which every user writes.
        ASSERT_TRUE(QFile::setPermissions(database, QFile::Permissions(0x6666)));
        const test::PermissionsSet folderMode(folder.dir.path(), c.folder);
        ASSERT_TRUE(folderMode.set());
        const QString user = QFileInfo(lockPath).owner();
        {
            const ActingAsAnotherUser other;
            DatabaseLock lock(database, Hold::WorkingTables);
            EXPECT_EQ(lock.take(), c.taken) << lock.refusal().toStdString();
            if (!c.taken) {
                EXPECT_EQ(lock.refusal(),
                          "La base de datos " + database +
                              QString(c.refusalEnd).replace("%1", user).replace("%2", lockPath));
            }
        }
    }
}

// A lock file is never opened where something else stands: reading a pipe
// would keep the program waiting for ever. Whatever is no regular file is
// refused unopened.
TEST(DatabaseLock, ALockPathThatIsNoRegularFileIsRefusedUnopened) {
    auto cases = test::nonRegularFiles();
    cases.push_back({"a link to a regular file", [](const QString& path) {
                         return QFile::link(QFileInfo(path).path() + "/kvr.db", path);
                     }});
    cases.push_back({"a link to nothing", [](const QString& path) {
                         return QFile::link(QFileInfo(path).path() + "/nada", path);
                     }});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DatabaseFolder folder;
        ASSERT_TRUE(c.make(folder.lockPath()));
        DatabaseLock lock(folder.database, Hold::WorkingTables);
        EXPECT_FALSE(lock.take());
        EXPECT_EQ(lock.refusal(), "No se puede reservar la base de datos " + folder.database +
                                      ": " + folder.lockPath() +
                                      " no es un archivo regular. Bórrelo y vuelva a intentarlo.");
    }
}

// A pipe swapped in at the lock path while programs look at it, as fast as
// the machine goes, between a regular lock file of another machine's program
// and a pipe: every take ends at once, refused for one or the other. A take
// that waits on the pipe is let go by opening the pipe for writing, and
// counted.
TEST(DatabaseLock, APipeSwappedInAtTheLockPathNeverHoldsTheTaker) {
    const DatabaseFolder folder;
    const QString root = QFileInfo(folder.dir.path()).canonicalFilePath();
    const QByteArray lockPath = QFile::encodeName(folder.lockPath());
    const QByteArray pipe = QFile::encodeName(root + "/tubo");
    const QByteArray regular = QFile::encodeName(root + "/otro-equipo.lock");
    const QByteArray spare = QFile::encodeName(root + "/cambio");
    ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
    {
        QFile file(QFile::decodeName(regular));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ownerLines(999999999, "OTRO-EQUIPO", "otro-id"));
    }
    // Something stands at the lock path from the first take on.
    ASSERT_EQ(::link(regular.constData(), spare.constData()), 0);
    ASSERT_EQ(::rename(spare.constData(), lockPath.constData()), 0);
    std::atomic<bool> done = false;
    std::atomic<qint64> takeStarted = -1; // ms on `clock` when the running take began
    std::atomic<int> heldOnThePipe = 0;
    QElapsedTimer clock;
    clock.start();
    // Both files keep their own names; each is put at the lock path by a
    // second name of its own, renamed over whatever stands there.
    std::thread swapper([&] {
        for (int turn = 0; !done; ++turn) {
            const QByteArray& next = turn % 2 == 0 ? pipe : regular;
            if (::link(next.constData(), spare.constData()) == 0) {
                ::rename(spare.constData(), lockPath.constData());
            }
        }
    });
    std::thread watchdog([&] {
        while (!done) {
            const qint64 began = takeStarted;
            if (began >= 0 && clock.elapsed() - began > 3000) {
                const int fd = ::open(pipe.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    ++heldOnThePipe;
                    ::close(fd);
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    // Takes go on until the pipe has been met a few times (a busy machine may
    // leave the swapper little time), for at most half a minute.
    int refusedForThePipe = 0;
    for (int i = 0; i < 400 || (refusedForThePipe < 5 && clock.elapsed() < 30000); ++i) {
        DatabaseLock lock(folder.database, Hold::WorkingTables);
        takeStarted = clock.elapsed();
        EXPECT_FALSE(lock.take());
        takeStarted = -1;
        refusedForThePipe += lock.refusal().endsWith("no es un archivo regular. Bórrelo y vuelva "
                                                     "a intentarlo.");
    }
    done = true;
    swapper.join();
    watchdog.join();
    EXPECT_EQ(heldOnThePipe, 0);
    EXPECT_GT(refusedForThePipe, 0) << "the pipe was never met";
}

// A full disk (here, a file-size limit) cannot take the lock file's lines:
// told as error 3026, and nothing is left behind.
TEST(DatabaseLock, NoRoomForTheLockFileIsTold) {
    const DatabaseFolder folder;
    DatabaseLock lock(folder.database, Hold::WorkingTables);
    {
        const test::FileSizeLimit full(0);
        EXPECT_FALSE(lock.take());
    }
    EXPECT_EQ(lock.refusal(), "No se puede reservar la base de datos " + folder.database +
                                  ".\nError Número : 3026\nNo hay suficiente espacio en el "
                                  "disco.");
    EXPECT_FALSE(QFile::exists(folder.lockPath()));
    DatabaseLock next(folder.database, Hold::WorkingTables);
    EXPECT_TRUE(next.take()) << "the failed take left nothing held";
}

// A folder this user may not write in: the lock file cannot be made, and the
// refusal names the folder as the cause, for declaro and upgrado alike.
TEST(DatabaseLock, AFolderThatCannotBeWrittenIsNamedAsTheCause) {
    const DatabaseFolder folder;
    const QString root = QFileInfo(folder.dir.path()).canonicalFilePath();
    ASSERT_TRUE(QFile::setPermissions(folder.database, QFile::Permissions(0x6666)));
    const test::PermissionsSet closed(folder.dir.path(), QFile::Permissions(0x7555));
    ASSERT_TRUE(closed.set());
    for (const Hold hold : {Hold::WorkingTables, Hold::WholeFile}) {
        const ActingAsAnotherUser other;
        DatabaseLock lock(folder.database, hold);
        EXPECT_FALSE(lock.take());
        EXPECT_EQ(lock.refusal(), "No se puede reservar la base de datos " + folder.database +
                                      ": no se puede escribir en su carpeta " + root +
                                      ", donde se crea el archivo " + folder.lockPath() +
                                      ". Pida permiso de escritura en esa carpeta y vuelva a "
                                      "intentarlo.");
    }
}

} // namespace
} // namespace kvr
