// Copies 20,000 rows of a ten-column detail table into its final twin two
// ways, in one transaction each: through the row buffer with the control code
// stamped on every row (as the save does), and with a plain INSERT ... SELECT.
// Prints both times and their ratio (target: within 3x).
#include "db_row.h"
#include "db_schema.h"
#include "row_control_code.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

using namespace kvr;
using namespace kvr::db;

namespace {

constexpr int kRows = 20000;
constexpr int kRounds = 3;

std::vector<ColumnDef> detailColumns() {
    return {ColumnDef::of("tip_doc_d", ColumnType::Byte),
            ColumnDef::text("doc_id_d", 15),
            ColumnDef::text("periodo", 6),
            ColumnDef::text("formulario", 4),
            ColumnDef::of("tipo_doc", ColumnType::Byte),
            ColumnDef::text("nro_doc", 15),
            ColumnDef::text("des_nom_razon", 100),
            ColumnDef::text("mto_alquiler", 15),
            ColumnDef::text("mto_otro", 15),
            ColumnDef::text("cNumero", 6)};
}

void prepare(Database& db) {
    const QStringList key{"tip_doc_d", "doc_id_d", "periodo", "formulario", "tipo_doc", "nro_doc"};
    for (const char* table : {"TMPFMBWDEMO", "FMBWDEMO"}) {
        createTable(db, table, detailColumns());
        addKey(db, table, key);
    }
    Transaction t(db);
    Statement insert(db, "INSERT INTO TMPFMBWDEMO VALUES (6,'20100070970','2006','0QZN',6,?,?,?,?,"
                         "'000000')");
    for (int i = 0; i < kRows; ++i) {
        insert.reset();
        insert.bindAll({QString::number(10000000000LL + i),
                        QStringLiteral("ARRENDADOR NÚMERO %1").arg(i), QString::number(1200 + i),
                        QString::number(i % 977)});
        insert.step();
    }
    t.commit();
}

double plainCopy(Database& db) {
    QElapsedTimer timer;
    timer.start();
    Transaction t(db);
    db.execute("INSERT INTO FMBWDEMO SELECT * FROM TMPFMBWDEMO");
    t.commit();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

double stampedCopy(Database& db) {
    QElapsedTimer timer;
    timer.start();
    Transaction t(db);
    RowWriter writer(db, "FMBWDEMO");
    Row row = writer.newRow();
    const int code = writer.layout().indexOf("cNumero");
    const int k = 6;
    Query q = db.query("SELECT * FROM TMPFMBWDEMO ORDER BY rowid");
    const RowLoader loader(writer.layout(), q);
    while (q.next()) {
        loader.load(q, row);
        row.set(code, fCalculaCNumero(row, k));
        writer.insert(row);
    }
    t.commit();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main() {
    QTemporaryDir dir;
    auto db = Database::create(dir.filePath("bench.db"));
    prepare(*db);
    double bestPlain = 1e300;
    double bestStamped = 1e300;
    for (int round = 0; round < kRounds; ++round) {
        db->execute("DELETE FROM FMBWDEMO");
        bestPlain = std::min(bestPlain, plainCopy(*db));
        db->execute("DELETE FROM FMBWDEMO");
        bestStamped = std::min(bestStamped, stampedCopy(*db));
    }
    std::printf("rows copied:                   %d\n", kRows);
    std::printf("plain INSERT ... SELECT:       %.1f ms\n", bestPlain);
    std::printf("row buffer + control code:     %.1f ms\n", bestStamped);
    std::printf("ratio stamped / plain:         %.2f (target <= 3)\n", bestStamped / bestPlain);
    return 0;
}
