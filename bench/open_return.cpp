// Opening a maximal stored return in the return form's model (every detail
// list at its cap, every box stored, the whole trial balance with amounts)
// beside a plain copy of the same rows into the working tables: each working
// table emptied and filled with one INSERT ... SELECT, the trial balance as
// the chart joined with the stored amounts, in one transaction. The two run
// by turns; prints the median times and the median ratio (target: at most
// 1.5). Then the database's open as the programs do it (the host's tables and
// SQLite's quick check of every page) against a plain open of the same file,
// by turns as well: the quick check must stay under 50 ms.
#include "bench_rounds.h"
#include "box_catalog.h"
#include "db_schema.h"
#include "frm_qzn_load.h"
#include "frm_qzn_model.h"
#include "host_tables.h"
#include "maximal_return.h"
#include "return_form_model.h"
#include "return_schema.h"
#include "return_tables.h"
#include "upgraded_database.h"

#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <map>

using namespace kvr;

namespace {

const QString kRuc = QStringLiteral("20100070970");
constexpr int kRounds = 7;

// The families copied row by row into a working twin (the trial balance has
// a working table of its own).
bool isDetailFamily(const schema::FamilyDef& family) {
    return family.working && family.finalTable != u"FMBWBALANCE";
}

void prepare(db::Database& db) {
    test::fillMaximalReturn(db, kRuc);
}

// The same rows copied plainly: every working table emptied and filled with
// one statement, in one transaction.
double plainCopy(db::Database& db) {
    bench::Span span;
    db::Transaction transaction(db, db::Transaction::Kind::Immediate);
    const QString key = QStringLiteral(" WHERE TIP_DOC_D = 6 AND DOC_ID_D = ? AND PERIODO = '2006' "
                                       "AND FORMULARIO = '0QZN'");
    for (const schema::FamilyDef& family : schema::returnFamilies()) {
        if (!isDetailFamily(family)) {
            continue;
        }
        const schema::TableDef working = schema::workingTableOf(family);
        const db::Columns source = db::columnsOf(db, family.finalTable);
        QStringList columns;
        QStringList values;
        for (const db::ColumnDef& c : working.columns) {
            columns << c.name;
            const bool stored = std::any_of(source.begin(), source.end(), [&](const auto& s) {
                return s.name.compare(c.name, Qt::CaseInsensitive) == 0;
            });
            values << (stored ? c.name : QStringLiteral("NULL"));
        }
        db.execute(QStringLiteral("DELETE FROM ") + working.name);
        db.execute(
            QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                    .arg(working.name, columns.join(','), values.join(','), family.finalTable) +
                key,
            {kRuc});
    }
    db.execute(QStringLiteral("DELETE FROM TMPACTA"));
    db.execute(QStringLiteral("INSERT INTO TMPACTA SELECT per_pag, saluti, compen, otrcre, pago_r, "
                              "pago_iean, pago_iean_r, tipo_asist, factor FROM ACTA") +
                   key,
               {kRuc});
    db.execute(QStringLiteral("DELETE FROM TMPFMBWBALANCE"));
    db.execute(QStringLiteral("INSERT INTO TMPFMBWBALANCE SELECT c.codigo, c.descrip, "
                              "saldos_ini_d, saldos_ini_h, mov_ejerci_d, mov_ejerci_h, "
                              "suma_mayor_d, suma_mayor_h, saldo_deudor, saldo_acreed, "
                              "tran_cance_d, tran_cance_h, cuenta_bal_a, cuenta_bal_p, "
                              "result_nat_p, result_nat_g, NULL, NULL FROM FMBWBALCUEN c "
                              "LEFT JOIN FMBWBALANCE b ON b.codigo = c.codigo AND b.DOC_ID_D = ? "
                              "WHERE c.codigo <> '891'"),
               {kRuc});
    transaction.commit();
    return span.stop();
}

// The return opened as the working-return chooser hands it over, in a model
// made beforehand (the window's own making is not timed).
double opening(db::Database& db, long& boxWrites) {
    ScriptedMessages messages;
    cUtilitarios util(messages);
    FrmQZNModel form = returnFormModel({&db, &messages, &util});
    form.iAccion = 1;
    form.sRuc = kRuc;
    form.sRazon = QStringLiteral("EMPRESA DEMOSTRACIÓN S.A.C.");
    FrmQZNLoad load(form);
    bench::Span span;
    const bool opened = load.load(QStringLiteral("0"));
    const double elapsed = span.stop();
    if (!opened || !messages.shown().empty()) {
        std::fprintf(stderr, "the return did not open: %s\n",
                     messages.shown().empty() ? "" : qPrintable(messages.shown().front().text));
        return -1;
    }
    boxWrites = form.boxes().dispatchCount();
    return elapsed;
}

// The time of opening the database file with `options`.
double openTime(const QString& path, const db::OpenOptions& options) {
    return bench::timed([&] { const auto db = db::Database::open(path, options); });
}

} // namespace

int main(int argc, char** argv) {
    if (const auto counted = bench::runUnderCallgrind(argc, argv)) {
        return *counted;
    }
    test::UpgradedDatabase database;
    db::Database& db = database.db();
    prepare(db);
    const long rows =
        db.scalar(QStringLiteral("SELECT (SELECT count(*) FROM DET) + (SELECT count(*) FROM ACTA) "
                                 "+ (SELECT count(*) FROM FMBWBALANCE)"))
            .toLongLong();
    long detailRows = 0;
    for (const schema::FamilyDef& family : schema::returnFamilies()) {
        if (isDetailFamily(family)) {
            detailRows +=
                db.scalar(QStringLiteral("SELECT count(*) FROM ") + family.finalTable).toLongLong();
        }
    }
    long boxWrites = 0;
    const auto times = bench::alternate(
        QStringLiteral("opening / plain"), kRounds, [&] { return opening(db, boxWrites); },
        [&] { return plainCopy(db); });
    if (!times) {
        return 1;
    }
    std::printf("detail rows copied:            %ld (and %ld box, payment and balance rows)\n",
                detailRows, rows);
    std::printf("box texts written by the load: %ld\n", boxWrites);
    std::printf("rounds of each, by turns:      %zu\n", times->measured.size());
    std::printf("plain INSERT ... SELECT:       %.1f ms, median\n", times->medianBaseline());
    std::printf("opening the return:            %.1f ms, median\n", times->medianMeasured());
    std::printf("ratio opening / plain:         %.2f (target <= 1.5; %s)\n", times->medianRatio(),
                qPrintable(times->pairsNote()));

    db.scalar(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")); // every page in the file
    const auto opens = bench::alternate(
        QStringLiteral("checked open / plain open"), kRounds,
        [&] { return openTime(database.path(), hostDatabase()); },
        [&] { return openTime(database.path(), {}); });
    if (!opens) {
        return 1;
    }
    std::printf("database file:                 %lld KB\n",
                static_cast<long long>(QFileInfo(database.path()).size() / 1024));
    std::printf("plain open:                    %.1f ms, median\n", opens->medianBaseline());
    std::printf("open with the checks:          %.1f ms, median\n", opens->medianMeasured());
    std::printf("the checks (quick check):      %.1f ms (target < 50)\n",
                opens->medianMeasured() - opens->medianBaseline());
    return 0;
}
