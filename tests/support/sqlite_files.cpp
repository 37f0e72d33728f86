#include "sqlite_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace kvr::test {

void writeOtherProgramsDatabase(const QString& path, const QStringList& moreTables) {
    auto db = db::Database::create(path);
    db->scalar(QStringLiteral("PRAGMA journal_mode=DELETE"));
    db->executeScript(QStringLiteral("CREATE TABLE notas (id INTEGER PRIMARY KEY, texto TEXT)"));
    for (const QString& table : moreTables) {
        db->executeScript(QStringLiteral("CREATE TABLE %1 (x TEXT)").arg(db::quoted(table)));
    }
    for (int i = 1; i <= 20; ++i) {
        db->execute(QStringLiteral("INSERT INTO notas (texto) VALUES (?)"),
                    {QStringLiteral("nota %1").arg(i)});
    }
}

std::vector<RefusedDatabaseName> refusedDatabaseNames(const QString& folder) {
    QDir(folder).mkdir(QStringLiteral("carpeta"));
    return {
        {"", QStringLiteral("NOVRA.INI no indica el archivo de la base de datos (clave DBName).")},
        {"carpeta", QStringLiteral("La base de datos %1/carpeta es una carpeta, no un archivo. "
                                   "Revise la clave DBName de NOVRA.INI.")
                        .arg(QFileInfo(folder).canonicalFilePath())},
    };
}

namespace {

// Writes `bytes` over the file at `path` from `offset` on.
void overwrite(const QString& path, qint64 offset, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(offset));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

} // namespace

std::vector<RefusedDatabase> refusedDatabases() {
    const QString damaged =
        QStringLiteral("está dañada: no pasa la verificación de integridad. Restáurela desde una "
                       "copia de seguridad.\n 3049");
    return {
        {"another program's database",
         [](db::Database&, const QString& path) { writeOtherProgramsDatabase(path); },
         QStringLiteral("no es la del KVR: le faltan las tablas CONT, PARAM y CAB.\n 3343")},
        {"a damaged page of a detail table",
         [](db::Database& host, const QString& path) {
             writeDamagedCopy(host, path, QStringLiteral("FMBWFIDEICO"));
         },
         damaged},
        {"a damaged page of the sent returns' headers",
         [](db::Database& host, const QString& path) {
             writeDamagedCopy(host, path, QStringLiteral("HCAB"));
         },
         damaged},
        // The first page keeps the header of a database: the file is the
        // host's, damaged, not a file of another format.
        {"a damaged list of tables",
         [](db::Database& host, const QString& path) {
             host.execute(QStringLiteral("VACUUM INTO ?"), {path});
             overwrite(path, 100, QByteArray(200, '\xFF'));
         },
         damaged},
        {"a database cut short",
         [](db::Database& host, const QString& path) {
             host.execute(QStringLiteral("VACUUM INTO ?"), {path});
             QFile file(path);
             ASSERT_TRUE(file.resize(2 * 4096));
         },
         damaged},
    };
}

void damageFirstPageOf(const QString& path, const QString& table) {
    qint64 page = 0;
    qint64 pageSize = 0;
    {
        auto db = db::Database::open(path);
        db->scalar(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        page = db->scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE type = 'table' "
                                         "AND name = ?"),
                          {table})
                   .toLongLong();
        pageSize = db->scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
    }
    ASSERT_GT(page, 1) << table.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek((page - 1) * pageSize));
    ASSERT_EQ(file.write(QByteArray(static_cast<int>(pageSize), '\xA5')), pageSize);
}

void writeDamagedCopy(db::Database& db, const QString& path, const QString& table) {
    db.execute(QStringLiteral("VACUUM INTO ?"), {path});
    damageFirstPageOf(path, table);
}

} // namespace kvr::test
