// The lock beside a database file: one per file, whichever path leads to it;
// a second taker is refused with the database named and who holds it; a lock
// file that cannot be made is told as such.
#include "database_lock.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
