#include "db_database.h"
#include "error_number.h"
#include "temp_database.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace kvr;
using kvr::test::errorNumberOf;

namespace {

TEST(DatabaseOpen, AMissingFileFailsAndCreatesNothing) {
    test::TempDatabase fixture(test::TempDatabase::Tables::None);
    const QString missing = fixture.folder() + "otro.db";
    EXPECT_EQ(errorNumberOf([&] { db::Database::open(missing); }), err::FileMissing);
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_EQ(errorNumberOf([] { db::Database::open(QString()); }), err::FileMissing);
}

TEST(DatabaseOpen, AFileHeldByAnotherConnectionIsLocked) {
    test::TempDatabase fixture;
    fixture.db().executeScript("BEGIN EXCLUSIVE");
    EXPECT_EQ(errorNumberOf([&] { db::Database::open(fixture.path(), {50}); }),
              err::DatabaseLocked);
    fixture.db().executeScript("ROLLBACK");
    EXPECT_NO_THROW(db::Database::open(fixture.path(), {50}));
}

TEST(DatabaseOpen, AFileThatIsNoDatabaseIsRefused) {
    test::TempDatabase fixture(test::TempDatabase::Tables::None);
    const QString path = fixture.folder() + "texto.db";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    EXPECT_EQ(errorNumberOf([&] { db::Database::open(path, {50}); }), err::NotADatabase);
}

TEST(DatabaseOpen, OpensSharedInWalMode) {
    test::TempDatabase fixture;
    auto second = db::Database::open(fixture.path(), {50});
    EXPECT_EQ(second->scalar("PRAGMA journal_mode").toString(), "wal");
    fixture.db().execute("INSERT INTO CLAVES VALUES (?, ?)", {"ana", "0"});
    EXPECT_EQ(second->scalar("SELECT Tipo FROM CLAVES WHERE Usuario = ?", {"ANA"}).toString(), "0");
}

} // namespace
