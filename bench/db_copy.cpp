// Copies 20,000 rows of a ten-column detail table into its final twin two
// ways, in one transaction each: through the row buffer with the control code
// stamped on every row (as the save does), and with a plain INSERT ... SELECT.
// The two run by turns; prints the median times and the median ratio (target:
// within 3x).
#include "bench_rounds.h"
#include "db_row.h"
#include "db_schema.h"
#include "row_control_code.h"

#include <QTemporaryDir>
#include <cstdio>

using namespace kvr;
using namespace kvr::db;

namespace {

// Rows copied in each round of each way.
constexpr int kRows = 20000;
constexpr int kRounds = 5;

// Both tables get these same columns in this order, so the positional INSERT ... SELECT * lines
// them up.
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
    // A six-column key, which the rows keep distinct through nro_doc.
    const QStringList key{"tip_doc_d", "doc_id_d", "periodo", "formulario", "tipo_doc", "nro_doc"};
    for (const char* table : {"TMPFMBWDEMO", "FMBWDEMO"}) {
        createTable(db, table, detailColumns());
        addKey(db, table, key);
    }
    Transaction t(db);
    // The four parameters are nro_doc, the name, mto_alquiler and mto_otro. Example: i = 0 binds
    // "10000000000", "ARRENDADOR NÚMERO 0", "1200", "0".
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
    // The target is emptied before the span starts, so the DELETE is not timed, and every round
    // inserts the same 20,000 rows.
    db.execute("DELETE FROM FMBWDEMO");
    bench::Span span;
    Transaction t(db);
    db.execute("INSERT INTO FMBWDEMO SELECT * FROM TMPFMBWDEMO");
    t.commit();
    return span.stop();
}

double stampedCopy(Database& db) {
    db.execute("DELETE FROM FMBWDEMO");
    bench::Span span;
    Transaction t(db);
    RowWriter writer(db, "FMBWDEMO");
    Row row = writer.newRow();
    const int code = writer.layout().indexOf("cNumero");
    const int k = 6;
    // Ordered by rowid, so rows come back in the order prepare inserted them.
    Query q = db.query("SELECT * FROM TMPFMBWDEMO ORDER BY rowid");
    // The loader and the row share the writer's layout, so column positions such as `code` hold in
    // both.
    const RowLoader loader(writer.layout(), q);
    while (q.next()) {
        loader.load(q, row);
        // The code is computed over the loaded row and replaces the '000000' copied from the
        // source.
        row.set(code, fCalculaCNumero(row, k));
        writer.insert(row);
    }
    t.commit();
    return span.stop();
}

} // namespace

int main(int argc, char** argv) {
    if (const auto counted = bench::runUnderCallgrind(argc, argv)) {
        return *counted;
    }
    QTemporaryDir dir;
    auto db = Database::create(dir.filePath("bench.db"));
    prepare(*db);
    const auto times = bench::alternate(
        QStringLiteral("stamped / plain"), kRounds, [&] { return stampedCopy(*db); },
        [&] { return plainCopy(*db); });
    if (!times) {
        return 1;
    }
    std::printf("rows copied:                   %d, %zu rounds of each by turns\n", kRows,
                times->measured.size());
    std::printf("plain INSERT ... SELECT:       %.1f ms, median\n", times->medianBaseline());
    std::printf("row buffer + control code:     %.1f ms, median\n", times->medianMeasured());
    // Prints the per-pair ratios beside the median, so one outlying pair can be seen.
    std::printf("ratio stamped / plain:         %.2f (target <= 3; %s)\n", times->medianRatio(),
                qPrintable(times->pairsNote()));
    return 0;
}
