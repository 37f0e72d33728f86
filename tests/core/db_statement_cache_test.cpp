// The connection's idle prepared statements and where its savepoints keep
// their journal.
#include "db_database.h"
#include "temp_database.h"

#include <QSet>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace kvr;

namespace {

QString numbered(int n) {
    return QStringLiteral("SELECT %1").arg(n);
}

// The SQL texts of every statement the connection holds prepared.
QSet<QString> preparedTexts(db::Database& db) {
    QSet<QString> texts;
    for (sqlite3_stmt* s = sqlite3_next_stmt(db.handle(), nullptr); s != nullptr;
         s = sqlite3_next_stmt(db.handle(), s)) {
        texts.insert(QString::fromUtf8(sqlite3_sql(s)));
    }
    return texts;
}

// More statements than the connection keeps idle: the ones run last stay
// prepared, the ones idle the longest make room.
TEST(StatementCache, KeepsTheStatementsRunLast) {
    test::TempDatabase fixture(test::TempDatabase::Tables::None);
    db::Database& db = fixture.db();
    constexpr int kRun = 400;
    for (int n = 1; n <= kRun; ++n) {
        EXPECT_EQ(db.scalar(numbered(n)).toInt(), n);
    }
    // The first statement run again: prepared anew, and kept.
    EXPECT_EQ(db.scalar(numbered(1)).toInt(), 1);

    const QSet<QString> prepared = preparedTexts(db);
    EXPECT_EQ(prepared.size(), 256);
    EXPECT_TRUE(prepared.contains(numbered(1)));
    for (int n = kRun - 254; n <= kRun; ++n) {
        EXPECT_TRUE(prepared.contains(numbered(n))) << n;
    }
    for (int n = 2; n <= kRun - 255; ++n) {
        EXPECT_FALSE(prepared.contains(numbered(n))) << n;
    }
}

// The journal of a savepoint stays in memory: a long savepoint inside a
// transaction writes no temporary file for each row it changes.
TEST(StatementCache, SavepointJournalsStayInMemory) {
    test::TempDatabase fixture(test::TempDatabase::Tables::None);
    EXPECT_EQ(fixture.db().scalar("PRAGMA temp_store").toInt(), 2);
    auto created = db::Database::create(fixture.folder() + "otra.db");
    EXPECT_EQ(created->scalar("PRAGMA temp_store").toInt(), 2);
}

} // namespace
