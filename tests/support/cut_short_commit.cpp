#include "cut_short_commit.h"

#include "db_database.h"
#include "error.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kvr::test {

namespace {

// The table's own page first, then enough new pages to push it out of a
// small cache into the file.
QByteArray commitWork(const QString& table) {
    return "PRAGMA cache_size=2; BEGIN; DELETE FROM " + table.toUtf8() +
           "; CREATE TABLE relleno (b); "
           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
           "WHERE i < 400) INSERT INTO relleno SELECT randomblob(3000) FROM n;";
}

// The child's whole work: the file opened as every program opens it, the
// commit's writes by SQLite alone, then an end without any clean-up, as a
// kill leaves the files.
[[noreturn]] void writeAndDie(const QString& path, const QString& table) {
    try {
        const auto db = db::Database::open(path);
        const int rc =
            sqlite3_exec(db->handle(), commitWork(table).constData(), nullptr, nullptr, nullptr);
        ::_exit(rc == SQLITE_OK ? 0 : 3);
    } catch (const Error&) {
        ::_exit(2);
    }
}

// The change counter of a database file (bytes 24 to 27 of its header),
// which every commit raises by one.
quint32 changeCounter(const QString& path) {
    QFile file(path);
    const QByteArray header = file.open(QIODevice::ReadOnly) ? file.read(28) : QByteArray();
    return header.size() < 28
               ? 0
               : (quint32(quint8(header[24])) << 24) | (quint32(quint8(header[25])) << 16) |
                     (quint32(quint8(header[26])) << 8) | quint32(quint8(header[27]));
}

// A database made by `make`, then given `more` commits of a table each.
void makeWithCommits(const QString& path, int rows, int more,
                     const std::function<void(const QString&, int)>& make) {
    make(path, rows);
    const auto db = db::Database::open(path);
    for (int i = 0; i < more; ++i) {
        db->execute(QStringLiteral("CREATE TABLE posterior%1 (x)").arg(i));
    }
}

void moveOver(const QString& from, const QString& to) {
    ASSERT_TRUE(QFile::remove(to));
    ASSERT_TRUE(QFile::rename(from, to));
}

} // namespace

void interruptCommit(const QString& path, const QString& table) {
    const qint64 sizeBefore = QFileInfo(path).size();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        writeAndDie(path, table);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    ASSERT_TRUE(QFileInfo(path + "-journal").size() > 0) << "no journal was left";
    ASSERT_GT(QFileInfo(path).size(), sizeBefore) << "nothing reached the file";
}

void completeCommit(const QString& path, const QString& table) {
    db::Database::open(path)->executeScript(QString::fromUtf8(commitWork(table)) + "COMMIT;");
}

void cutShortAndPut(const QString& path, const QString& table, AtPath what,
                    const std::function<void(const QString& path, int rows)>& make) {
    const QString folder = QFileInfo(path).absolutePath() + u'/';
    const QString older = folder + "anterior.db";
    make(path, 0);
    ASSERT_TRUE(QFile::copy(path, older));
    db::Database::open(path)->execute("CREATE TABLE posterior0 (x)");
    const QString before = folder + "copia-previa.db";
    ASSERT_TRUE(QFile::copy(path, before));
    const quint32 counter = changeCounter(before);
    interruptCommit(path, table);
    switch (what) {
    case AtPath::Itself:
        break;
    case AtPath::CopyBeforeTheCrash:
        moveOver(before, path);
        break;
    case AtPath::CopyThatCompleted:
        completeCommit(before, table);
        ASSERT_EQ(changeCounter(before), counter + 1);
        moveOver(before, path);
        break;
    case AtPath::CopyAfterTheCrash: {
        const QString after = folder + "copia-posterior.db";
        ASSERT_TRUE(QFile::copy(path, after));
        moveOver(after, path);
        break;
    }
    case AtPath::OlderCopy:
        moveOver(older, path);
        break;
    case AtPath::TwinAtSameCounter:
    case AtPath::OtherAtOtherCounter: {
        // The same steps as the file's, other rows; the other installation
        // two commits further, past the counter the commit gives the file.
        const int commits = what == AtPath::TwinAtSameCounter ? 1 : 3;
        const QString other = folder + "otra.db";
        makeWithCommits(other, commits, commits, make);
        ASSERT_EQ(changeCounter(other), counter + quint32(commits) - 1);
        moveOver(other, path);
        break;
    }
    }
}

QString journalOfAnotherFileText(const QString& reached, const QString& journal) {
    return QStringLiteral(
               "La base de datos %1 no se abrió: junto a ella quedó el diario %2 de una grabación "
               "interrumpida, y no consta que esa grabación se hiciera en el archivo que ahora "
               "está en esa ruta (pudo hacerse en otro archivo que estuvo allí, o en aquel del que "
               "este es una copia). Deshacerla en otro archivo lo dañaría. Vuelva a poner en esa "
               "ruta el archivo en que se grababa y vuelva a intentarlo; o, para trabajar con el "
               "archivo que ahora está allí, borre el diario %2 y vuelva a intentarlo.")
        .arg(reached, journal);
}

} // namespace kvr::test
