#include "taken_rows.h"

#include <QStringList>
#include <algorithm>

namespace kvr::db {

namespace {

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
    QStringList sets;
    for (int i = 0; i < static_cast<int>(layout.columns().size()); ++i) {
        sets << layout.quotedName(i) + QStringLiteral(" = ?");
    }
    return QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
        .arg(layout.quotedTable(), sets.join(u','));
}

// "INSERT INTO <table> (rowid, <every column>) VALUES (?, ...)".
QString insertWithRowid(const TableLayout& layout) {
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

TakenRows TakenRows::take(Database& db, const QString& table, QString where, Params params) {
    TakenRows taken(table, std::move(where), std::move(params));
    taken.rows_ = taken.read(db);
    return taken;
}

std::vector<TakenRows::Taken> TakenRows::read(Database& db) const {
    const auto layout = TableLayout::of(db, table_);
    Query q = db.query(QStringLiteral("SELECT rowid, * FROM ") + layout->quotedTable() + where_ +
                           QStringLiteral(" ORDER BY rowid"),
                       params_);
    std::vector<Taken> rows;
    while (q.next()) {
        Row row(layout);
        row.load(q);
        rows.push_back({q.integer(0), std::move(row)});
    }
    return rows;
}

TakenRows TakenRows::of(Database& db, const QString& table, QString where, Params params,
                        const std::vector<StoredRow>& rows) {
    TakenRows taken(table, std::move(where), std::move(params));
    const auto layout = TableLayout::of(db, table);
    for (const StoredRow& stored : rows) {
        Row row(layout);
        for (int i = 0; i < row.size(); ++i) {
            row.setStored(i, stored.values.value(row.column(i).name.toLower()));
        }
        taken.rows_.push_back({stored.rowid, std::move(row)});
    }
    std::sort(taken.rows_.begin(), taken.rows_.end(),
              [](const Taken& a, const Taken& b) { return a.rowid < b.rowid; });
    return taken;
}

bool TakenRows::sameRows(const QString& table, const QString& where, const Params& params) const {
    return table_.compare(table, Qt::CaseInsensitive) == 0 && where_ == where && params_ == params;
}

void TakenRows::putBack(Database& db) const {
    const auto layout = TableLayout::of(db, table_);
    const std::vector<Taken> now = read(db);
    const auto at = [](const std::vector<Taken>& rows, qint64 rowid) {
        return std::find_if(rows.begin(), rows.end(),
                            [rowid](const Taken& t) { return t.rowid == rowid; });
    };
    // The rows written since go first, so that no row given back meets them.
    for (const Taken& row : now) {
        if (at(rows_, row.rowid) == rows_.end()) {
            db.execute(QStringLiteral("DELETE FROM ") + layout->quotedTable() +
                           QStringLiteral(" WHERE rowid = ?"),
                       {row.rowid});
        }
    }
    // The ones changed take their values back in their places; the ones
    // deleted come back in theirs, or at the end when another row has taken
    // that place since.
    RowWriter writer(db, table_);
    for (const Taken& taken : rows_) {
        const auto row = at(now, taken.rowid);
        if (row != now.end()) {
            if (!sameValues(taken.row, row->row)) {
                Params values = valuesOf(taken.row);
                values.push_back(taken.rowid);
                db.execute(updateByRowid(*layout), values);
            }
            continue;
        }
        const bool placeTaken =
            db.scalar(QStringLiteral("SELECT count(*) FROM ") + layout->quotedTable() +
                          QStringLiteral(" WHERE rowid = ?"),
                      {taken.rowid})
                .toInt() > 0;
        if (placeTaken) {
            writer.insert(taken.row);
        } else {
            Params values{taken.rowid};
            const Params columns = valuesOf(taken.row);
            values.insert(values.end(), columns.begin(), columns.end());
            db.execute(insertWithRowid(*layout), values);
        }
    }
}

} // namespace kvr::db
