/*
 * Keeps the rows of one table that a condition selects, each with its rowid, sorted by rowid, so
 * that putBack can later make that table's rows under the condition exactly these again. take
 * fills them from the database through read. The two of overloads build them from rows kept
 * elsewhere. putBack deletes the rows the condition now selects that were not taken, updates the
 * taken rows whose values changed, and reinserts the ones that are gone. selectsEveryRowTaken then
 * compares counts, and sameRows matches a table, condition and parameters against these.
 */
#include "taken_rows.h"

#include <QStringList>
#include <algorithm>

namespace kvr::db {

namespace {

// Compares value by value over a's columns; when all are equal the row counts as unchanged and
// putBack sends no update for it.
bool sameValues(const Row& a, const Row& b) {
    for (int i = 0; i < a.size(); ++i) {
        if (a.value(i) != b.value(i)) {
            return false;
        }
    }
    return true;
}

// "UPDATE <table> SET <every column> = ? ... WHERE rowid = ?".
QString updateByRowid(const TableLayout& layout) {
    // Every column is set, changed or not, so one statement text serves every row; the rowid is
    // the last parameter, pushed after the values in putBack.
    QStringList sets;
    for (int i = 0; i < static_cast<int>(layout.columns().size()); ++i) {
        sets << layout.quotedName(i) + QStringLiteral(" = ?");
    }
    return QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
        .arg(layout.quotedTable(), sets.join(u','));
}

// "INSERT INTO <table> (rowid, <every column>) VALUES (?, ...)".
QString insertWithRowid(const TableLayout& layout) {
    // The rowid comes first, matching putBack's parameter list, which starts with the given rowid
    // and then the column values.
    QStringList names{QStringLiteral("rowid")};
    QStringList marks{QStringLiteral("?")};
    for (int i = 0; i < static_cast<int>(layout.columns().size()); ++i) {
        names << layout.quotedName(i);
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(layout.quotedTable(), names.join(u','), marks.join(u','));
}

Params valuesOf(const Row& row) {
    Params values;
    values.reserve(static_cast<std::size_t>(row.size()));
    for (int i = 0; i < row.size(); ++i) {
        values.push_back(row.value(i));
    }
    return values;
}

} // namespace

// The rows are read at once, as they stand when take is called.
TakenRows TakenRows::take(Database& db, const QString& table, QString where, Params params) {
    TakenRows taken(table, std::move(where), std::move(params));
    taken.rows_ = taken.read(db);
    return taken;
}

std::vector<TakenRows::Taken> TakenRows::read(Database& db) const {
    const auto layout = TableLayout::of(db, table_);
    // where_ is appended as it stands, so it must begin with a space, e.g. " WHERE id = ?"; ORDER
    // BY rowid gives the same order that of() sorts into.
    Query q = db.query(QStringLiteral("SELECT rowid, * FROM ") + layout->quotedTable() + where_ +
                           QStringLiteral(" ORDER BY rowid"),
                       params_);
    std::vector<Taken> rows;
    while (q.next()) {
        Row row(layout);
        row.load(q);
        // Column 0 is the rowid because the select lists it before "*".
        rows.push_back({q.integer(0), std::move(row)});
    }
    return rows;
}

TakenRows TakenRows::of(Database& db, const QString& table, QString where, Params params,
                        const std::vector<StoredRow>& rows) {
    const auto layout = TableLayout::of(db, table);
    std::vector<TakenRow> taken;
    for (const StoredRow& stored : rows) {
        Row row(layout);
        for (int i = 0; i < row.size(); ++i) {
            // Looked up by the lower-cased column name; a column missing from the stored values
            // gets a default-constructed QVariant.
            row.setStored(i, stored.values.value(row.column(i).name.toLower()));
        }
        taken.push_back({stored.rowid, std::move(row)});
    }
    return of(table, std::move(where), std::move(params), std::move(taken));
}

TakenRows TakenRows::of(const QString& table, QString where, Params params,
                        std::vector<TakenRow> rows) {
    TakenRows taken(table, std::move(where), std::move(params));
    taken.rows_ = std::move(rows);
    // Sorted by rowid like read's result, so putBack gives rows back in rowid order and rows
    // appended at the end keep their relative order.
    std::sort(taken.rows_.begin(), taken.rows_.end(),
              [](const Taken& a, const Taken& b) { return a.rowid < b.rowid; });
    return taken;
}

bool TakenRows::selectsEveryRowTaken(Database& db) const {
    const auto layout = TableLayout::of(db, table_);
    // Only counts are compared: 3 rows taken and 3 selected now gives true, whichever rows they
    // are.
    return db.scalar(QStringLiteral("SELECT count(*) FROM ") + layout->quotedTable() + where_,
                     params_)
               .toLongLong() == static_cast<qint64>(rows_.size());
}

bool TakenRows::sameRows(const QString& table, const QString& where, const Params& params) const {
    return table_.compare(table, Qt::CaseInsensitive) == 0 && where_ == where && params_ == params;
}

void TakenRows::putBack(Database& db) const {
    const auto layout = TableLayout::of(db, table_);
    // Read before any change, so it lists exactly the rows the condition selects at the start.
    const std::vector<Taken> now = read(db);
    // Each row by its rowid: a copy may hold many rows.
    const auto byRowid = [](const std::vector<Taken>& rows) {
        QHash<qint64, const Taken*> index;
        index.reserve(static_cast<qsizetype>(rows.size()));
        for (const Taken& row : rows) {
            index.insert(row.rowid, &row);
        }
        return index;
    };
    const QHash<qint64, const Taken*> taken = byRowid(rows_);
    const QHash<qint64, const Taken*> standing = byRowid(now);
    // The rows written since go first, so that no row given back meets them.
    for (const Taken& row : now) {
        // E.g. taken rowids {4, 7} and now {4, 9}: row 9 is deleted here, and row 7 is reinserted
        // below.
        if (!taken.contains(row.rowid)) {
            db.execute(QStringLiteral("DELETE FROM ") + layout->quotedTable() +
                           QStringLiteral(" WHERE rowid = ?"),
                       {row.rowid});
        }
    }
    // The ones changed take their values back in their places; the ones
    // deleted come back in theirs, or at the end when another row has taken
    // that place since.
    RowWriter writer(db, table_);
    for (const Taken& given : rows_) {
        if (const Taken* row = standing.value(given.rowid)) {
            if (!sameValues(given.row, row->row)) {
                Params values = valuesOf(given.row);
                values.push_back(given.rowid);
                db.execute(updateByRowid(*layout), values);
            }
            continue;
        }
        // Every row the condition now selects is in standing, so a row found here at this rowid is
        // one outside the condition.
        const bool placeTaken =
            db.scalar(QStringLiteral("SELECT count(*) FROM ") + layout->quotedTable() +
                          QStringLiteral(" WHERE rowid = ?"),
                      {given.rowid})
                .toInt() > 0;
        if (placeTaken) {
            // Written through RowWriter without its old rowid, so the row standing at that place
            // is left alone.
            writer.insert(given.row);
        } else {
            Params values{given.rowid};
            const Params columns = valuesOf(given.row);
            values.insert(values.end(), columns.begin(), columns.end());
            // Reinserted with its own rowid, back in its old place among the table's rows.
            db.execute(insertWithRowid(*layout), values);
        }
    }
}

} // namespace kvr::db
