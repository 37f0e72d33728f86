#pragma once

#include "db_database.h"
#include "db_row.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <utility>
#include <vector>

namespace kvr::db {

// The rows of one table that one condition selects, read at once so that a
// command refused later can put them back: the rows written since go, the
// ones changed or deleted since come back as they were read, each in its
// place among the table's rows (readers that go by the rows' order, such as
// the save's numbering of the annexes, find them where they were). Rows left
// as they were are not touched.
class TakenRows {
public:
    // The rows of `table` that `where` (" WHERE ...", bound with `params`)
    // selects, as they stand now.
    static TakenRows take(Database& db, const QString& table, QString where, Params params);

    // A row taken: its rowid and its values.
    struct TakenRow {
        qint64 rowid;
        Row row;
    };
    // A row kept elsewhere since it was taken: its rowid, and its values by
    // the lower-case names of their columns, as the table stored them.
    struct StoredRow {
        qint64 rowid = 0;
        QHash<QString, QVariant> values;
    };
    // The rows taken before and kept elsewhere, as the rows of `table` that
    // `where` selected: putBack makes the rows under the condition exactly
    // these. A column a kept row lacks takes Null.
    static TakenRows of(Database& db, const QString& table, QString where, Params params,
                        const std::vector<StoredRow>& rows);
    static TakenRows of(const QString& table, QString where, Params params,
                        std::vector<TakenRow> rows);

    // Whether these are the rows of that table under that condition.
    bool sameRows(const QString& table, const QString& where, const Params& params) const;

    // The table's rows under the condition become exactly the ones taken. In
    // the caller's transaction.
    void putBack(Database& db) const;
    // Whether the condition selects as many rows as were taken: after
    // putBack, that every row given back is one the condition selects (a
    // row it does not select went elsewhere).
    bool selectsEveryRowTaken(Database& db) const;

    const QString& table() const { return table_; }

private:
    using Taken = TakenRow;

    TakenRows(QString table, QString where, Params params)
        : table_(std::move(table)), where_(std::move(where)), params_(std::move(params)) {}

    // The rows under the condition now, by their rowid order.
    std::vector<Taken> read(Database& db) const;

    QString table_;
    QString where_;
    Params params_;
    std::vector<Taken> rows_;
};

} // namespace kvr::db
