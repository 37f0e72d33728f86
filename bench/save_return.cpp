// Saving a maximal return in the return form's model (the header, every box,
// the payments on account and every working list copied back, in one
// transaction) beside a raw copy of the same rows: each final table of the
// return emptied of the return's rows and the rows the save leaves written
// back one bound INSERT at a time, in one transaction; and the same raw copy
// with every statement committed on its own (autocommit), as a save that
// committed per row would. The save and the raw copy in one transaction run
// by turns; prints the median times and the median ratio of the pairs.
#include "bench_rounds.h"
#include "db_database.h"
#include "frm_qzn_model.h"
#include "frm_qzn_save.h"
#include "maximal_return.h"
#include "messages.h"
#include "stored_return_form.h"
#include "upgraded_database.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

using namespace kvr;

namespace {

const QString kRuc = QStringLiteral("20100070970");
constexpr int kRounds = 7;
const QString kKey = QStringLiteral(" WHERE TIP_DOC_D = 6 AND DOC_ID_D = ? AND PERIODO = '2006' "
                                    "AND FORMULARIO = '0QZN'");

// The rows of the return in one final table, as the values to bind again.
struct TableRows {
    QString table;
    int columns = 0;
    std::vector<db::Params> rows;
};

std::vector<TableRows> rowsOfTheReturn(db::Database& db) {
    std::vector<TableRows> all;
    for (const QString& table : test::maximalReturnTables()) {
        TableRows rows{table, 0, {}};
        db::Query q = db.query(QStringLiteral("SELECT * FROM ") + table + kKey, {kRuc});
        while (q.next()) {
            rows.columns = q.columnCount();
            db::Params values;
            for (int i = 0; i < q.columnCount(); ++i) {
                values.push_back(q.value(i));
            }
            rows.rows.push_back(std::move(values));
        }
        all.push_back(std::move(rows));
    }
    return all;
}

// Every table loses the return's rows and takes them back row by row, each
// statement bound; in one transaction or committing every statement.
double rawCopy(db::Database& db, const std::vector<TableRows>& tables, bool oneTransaction) {
    bench::Span span;
    std::optional<db::Transaction> transaction;
    if (oneTransaction) {
        transaction.emplace(db, db::Transaction::Kind::Immediate);
    }
    for (const TableRows& rows : tables) {
        db.execute(QStringLiteral("DELETE FROM ") + rows.table + kKey, {kRuc});
        if (rows.rows.empty()) {
            continue;
        }
        QStringList marks;
        for (int i = 0; i < rows.columns; ++i) {
            marks << QStringLiteral("?");
        }
        db::Statement insert(
            db, QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(rows.table, marks.join(',')));
        for (const db::Params& values : rows.rows) {
            insert.reset();
            insert.bindAll(values);
            insert.step();
        }
    }
    if (transaction) {
        transaction->commit();
    }
    return span.stop();
}

} // namespace

int main(int argc, char** argv) {
    if (const auto counted = bench::runUnderCallgrind(argc, argv)) {
        return *counted;
    }
    test::UpgradedDatabase database;
    db::Database& db = database.db();
    test::fillMaximalReturn(db, kRuc);

    const std::vector<TableRows> stored = rowsOfTheReturn(db);

    bench::StoredReturnForm opened(db, database.folder(), kRuc,
                                   QStringLiteral("EMPRESA DEMOSTRACIÓN S.A.C."));
    ScriptedMessages& messages = opened.messages;
    FrmQZNModel& form = opened.model;
    if (!opened.open()) {
        std::fprintf(stderr, "the return did not open\n");
        return 1;
    }

    // The save, in the form as it stands after the opening (the window's
    // checks before the transaction included), by turns with the raw copy of
    // the rows it leaves, read after its first round.
    const auto save = [&] {
        messages.clear();
        bench::Span span;
        const bool saved = FrmQZNSave(form).CmdGrabar_Click();
        const double elapsed = span.stop();
        if (!saved) {
            std::fprintf(stderr, "the return was not saved: %s\n",
                         messages.shown().empty() ? "" : qPrintable(messages.shown().front().text));
            return -1.0;
        }
        return elapsed;
    };
    if (save() < 0) {
        return 1;
    }
    const std::vector<TableRows> tables = rowsOfTheReturn(db);
    long rows = 0;
    for (const TableRows& table : tables) {
        rows += static_cast<long>(table.rows.size());
    }
    // The raw copy is the database's work alone, not a dialog of the open
    // form writing in place: the form's watch keeps nothing for it.
    const auto raw = [&](bool oneTransaction) {
        const auto unwatched = form.unwatchedWritesInPlace();
        return rawCopy(db, tables, oneTransaction);
    };
    const auto times = bench::alternate(QStringLiteral("save / raw copy"), kRounds, save,
                                        [&] { return raw(true); });
    if (!times) {
        return 1;
    }
    // Committing every statement is slow: one round.
    const double perRow = bench::countingInstructions() ? 0 : raw(false);

    for (std::size_t i = 0; i < tables.size(); ++i) {
        std::printf("  %-14s %5zu rows stored, %5zu after the save\n", qPrintable(tables[i].table),
                    stored[i].rows.size(), tables[i].rows.size());
    }
    std::printf("rows of the return written:          %ld in %zu tables\n", rows, tables.size());
    std::printf("rounds of each, by turns:            %zu\n", times->measured.size());
    std::printf("the save (one transaction):          %.1f ms, median\n", times->medianMeasured());
    std::printf("raw bound inserts, one transaction:  %.1f ms, median\n", times->medianBaseline());
    std::printf("raw bound inserts, commit per row:   %.1f ms, one round\n", perRow);
    std::printf("ratio save / raw copy:               %.2f (target <= 1.5; %s)\n",
                times->medianRatio(), qPrintable(times->pairsNote()));
    std::printf("ratio commit per row / save:         %.2f\n", perRow / times->medianMeasured());
    return 0;
}
