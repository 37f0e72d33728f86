#include "sqlite_files.h"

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

std::vector<RefusedDatabase> refusedDatabases() {
    return {
        {"another program's database",
         [](db::Database&, const QString& path) { writeOtherProgramsDatabase(path); },
         QStringLiteral("no es la del KVR: le faltan las tablas CONT, PARAM y CAB.\n 3343")},
    };
}

} // namespace kvr::test
