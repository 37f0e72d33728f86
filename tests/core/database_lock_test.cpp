// The lock beside a database file: one per file, whichever path leads to it;
// a database file with a second name is refused; a second taker is refused
// with the database named and who holds it; a lock left by a program that
// ended here is taken over, whoever left it, and one held from another
// machine never is; a lock file that cannot be made, or a lock path that is
// no regular file, is told as such.
#include "database_lock.h"
#include "non_regular_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <unistd.h>

namespace kvr {
namespace {

TEST(DatabaseLock, TwoPathsToOneDatabaseShareOneLock) {
    QTemporaryDir dir;
    const QString database = dir.filePath("kvr.db");
    QFile(database).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::link(dir.path(), dir.filePath("enlace")));
    const QString canonical = QFileInfo(database).canonicalFilePath();
    {
        DatabaseLock first(database);
        ASSERT_TRUE(first.take()) << first.refusal().toStdString();
        EXPECT_EQ(first.fileName(), canonical + ".en-uso.lock");
        DatabaseLock second(dir.filePath("enlace/kvr.db"));
        EXPECT_EQ(second.fileName(), first.fileName());
        EXPECT_FALSE(second.take());
        EXPECT_TRUE(second.refusal().startsWith(
            "La base de datos " + canonical +
            " ya está abierta por otro usuario o en otro equipo.\nLa tiene abierta el usuario "))
            << second.refusal().toStdString();
    }
    DatabaseLock after(database);
    EXPECT_TRUE(after.take()) << "released with its holder";
    EXPECT_TRUE(after.refusal().isEmpty());
}

// A program stopped between creating the lock file and writing its name into
// it leaves a file that names nobody; the next program, started at once,
// takes the lock over instead of being refused for ever by nobody.
TEST(DatabaseLock, ALockFileThatNamesNobodyIsTakenOverByTheNextProgram) {
    QTemporaryDir dir;
    const QString database = dir.filePath("kvr.db");
    QFile(database).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile(database + ".en-uso.lock").open(QIODevice::WriteOnly));
    DatabaseLock next(database);
    EXPECT_TRUE(next.take()) << next.refusal().toStdString();
}

// A folder holding an empty database file, named by its canonical path.
struct DatabaseFolder {
    QTemporaryDir dir;
    QString database = QFileInfo(dir.path()).canonicalFilePath() + "/kvr.db";
    DatabaseFolder() { QFile(database).open(QIODevice::WriteOnly); }
};

// A hard link gives the file a second name, and each name its own lock and
// its own write-ahead log: two programs would write over each other through
// them. Neither name is let in while the other exists.
TEST(DatabaseLock, ADatabaseFileWithASecondNameIsRefused) {
    const DatabaseFolder folder;
    const QString& database = folder.database;
    ASSERT_TRUE(QDir(folder.dir.path()).mkdir("otra"));
    const QString copy = QFileInfo(folder.dir.filePath("otra")).canonicalFilePath() + "/copia.db";
    ASSERT_EQ(::link(QFile::encodeName(database).constData(), QFile::encodeName(copy).constData()),
              0);
    for (const QString& name : {database, copy}) {
        DatabaseLock lock(name);
        EXPECT_FALSE(lock.take()) << name.toStdString();
        EXPECT_EQ(lock.refusal(), "La base de datos " + name +
                                      " tiene otro nombre en el disco (un enlace duro): abierta "
                                      "por dos nombres a la vez se dañaría. Deje un solo nombre "
                                      "para el archivo y vuelva a intentarlo.");
        EXPECT_FALSE(QFile::exists(name + ".en-uso.lock"));
    }
    ASSERT_TRUE(QFile::remove(copy));
    DatabaseLock alone(database);
    EXPECT_TRUE(alone.take()) << alone.refusal().toStdString();
}

// The lines QLockFile writes for an owner: process, program, machine name,
// machine identity and boot identity.
QByteArray ownerLines(qint64 pid, const QByteArray& machine, const QByteArray& machineId) {
    return QByteArray::number(pid) + "\ndeclaro\n" + machine + '\n' + machineId + '\n' +
           QSysInfo::bootUniqueId() + '\n';
}

// While it lives, files are opened as another user would (when the test runs
// as root, whom no file mode stops), so a file of mode 0444 cannot be opened
// for writing.
class ActingAsAnotherUser {
public:
    ActingAsAnotherUser() {
        if (::geteuid() == 0) {
            ::setfsgid(65534);
            ::setfsuid(65534);
        }
    }
    ~ActingAsAnotherUser() {
        if (::geteuid() == 0) {
            ::setfsuid(0);
            ::setfsgid(0);
        }
    }
    ActingAsAnotherUser(const ActingAsAnotherUser&) = delete;
    ActingAsAnotherUser& operator=(const ActingAsAnotherUser&) = delete;
};

// In a shared installation a program of another user, killed, leaves a lock
// file this user may not write. Where the folder lets its name be removed,
// the lock is taken over; where it does not, the refusal says why and what
// to do. A lock from another machine is never taken over: its refusal names
// the file to remove once that program is no longer running.
TEST(DatabaseLock, ALeftLockIsTakenOverAsTheFolderAllowsAndAnotherMachinesNever) {
    const QByteArray here = QSysInfo::machineHostName().toUtf8();
    const QByteArray hereId = QSysInfo::machineUniqueId();
    const struct {
        const char* name;
        QByteArray contents;
        QFile::Permissions folder;
        bool taken;
        QString refusalEnd; // after the database's name
    } cases[] = {
        {"ended here, folder writable",
         ownerLines(999999999, here, hereId),
         QFile::Permissions(0x7777),
         true,
         {}},
        {"ended here, without the machine's identity",
         "999999999\ndeclaro\n" + here + '\n',
         QFile::Permissions(0x7777),
         true,
         {}},
        {"ended here, folder read-only", ownerLines(999999999, here, hereId),
         QFile::Permissions(0x7555), false,
         " quedó reservada por un programa que ya terminó (usuario %1, declaro, proceso "
         "999999999), pero no se pudo borrar el archivo %2. Pida a quien pueda escribir en esa "
         "carpeta que lo borre y vuelva a intentarlo."},
        {"another machine", ownerLines(999999999, "OTRO-EQUIPO", "otro-id"),
         QFile::Permissions(0x7777), false,
         " ya está abierta por otro usuario o en otro equipo.\nLa tiene abierta el usuario %1 en "
         "el equipo OTRO-EQUIPO (declaro, proceso 999999999).\nSi ese programa ya no está "
         "abierto, borre el archivo %2 y vuelva a intentarlo."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DatabaseFolder folder;
        const QString& database = folder.database;
        const QString lockPath = database + ".en-uso.lock";
        QFile left(lockPath);
        ASSERT_TRUE(left.open(QIODevice::WriteOnly));
        left.write(c.contents);
        left.close();
        ASSERT_TRUE(QFile::setPermissions(lockPath, QFile::Permissions(0x4444)));
        ASSERT_TRUE(QFile::setPermissions(folder.dir.path(), c.folder));
        const QString user = QFileInfo(lockPath).owner();
        {
            const ActingAsAnotherUser other;
            DatabaseLock lock(database);
            EXPECT_EQ(lock.take(), c.taken) << lock.refusal().toStdString();
            if (!c.taken) {
                EXPECT_EQ(lock.refusal(),
                          "La base de datos " + database + c.refusalEnd.arg(user, lockPath));
            }
        }
        QFile::setPermissions(folder.dir.path(), QFile::Permissions(0x7700));
    }
}

// QLockFile reads a lock file it finds to learn its owner: a pipe there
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
        const QString& database = folder.database;
        const QString lockPath = database + ".en-uso.lock";
        ASSERT_TRUE(c.make(lockPath));
        DatabaseLock lock(database);
        EXPECT_FALSE(lock.take());
        EXPECT_EQ(lock.refusal(), "No se puede reservar la base de datos " + database + ": " +
                                      lockPath +
                                      " no es un archivo regular. Bórrelo y vuelva a intentarlo.");
    }
}

TEST(DatabaseLock, ALockFileThatCannotBeMadeIsTold) {
    QTemporaryDir dir;
    const QString database = dir.filePath("nada/kvr.db"); // its folder is missing
    DatabaseLock lock(database);
    EXPECT_FALSE(lock.take());
    EXPECT_EQ(lock.refusal(), "No se puede reservar la base de datos " + database +
                                  ": no se pudo crear el archivo " + database + ".en-uso.lock.");
}

} // namespace
} // namespace kvr
