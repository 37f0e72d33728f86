#pragma once

#include "db_column_value.h"
#include "db_database.h"
#include "db_types.h"

#include <QHash>
#include <memory>
#include <vector>

// A row buffer in table column order with the declared type of every column:
// writers fill it by column name, the row control code walks it by position,
// and RowWriter stores it with one prepared statement. RowWriter also stores
// the named columns of a row, and changes the rows that match conditions.
namespace kvr::db {

class TableLayout {
public:
    // The table's columns as the connection last read them, read again once
    // the schema has changed. A missing table raises 3078.
    static std::shared_ptr<const TableLayout> of(Database& db, const QString& table);

    const QString& table() const { return table_; }
    const Columns& columns() const { return columns_; }
    // Column position by name without regard to case; -1 when missing.
    int indexOf(const QString& name) const;
    // The same, raising 3265 for a name the table does not have.
    int require(const QString& name) const;
    // The value converted to the declared type of its column (toColumnValue).
    QVariant converted(const ColumnValue& c) const;
    // The INSERT of one row of every column (insertStatement), made once.
    const QString& insertOne() const { return insertOne_; }
    // The table's and a column's name quoted for a statement, made once.
    const QString& quotedTable() const { return quotedTable_; }
    const QString& quotedName(int index) const {
        return quotedNames_[static_cast<std::size_t>(index)];
    }

private:
    static std::shared_ptr<const TableLayout> read(Database& db, const QString& table);
    QString table_;
    Columns columns_;
    QHash<QString, int> byName_;
    QString insertOne_;
    QString quotedTable_;
    std::vector<QString> quotedNames_;
};

// "INSERT INTO <table> (<every column>) VALUES (?, ...)", with as many rows
// of placeholders as asked.
QString insertStatement(const TableLayout& layout, int rows = 1);

// " WHERE "a" = ? AND "b" IS NULL ..." over the conditions ("" without any):
// each value converted to the type of its column and added to `params`, a
// Null one tested with IS NULL.
QString whereClause(const TableLayout& layout, const ColumnValues& conditions, Params& params);

class RowLoader;

class Row {
public:
    explicit Row(std::shared_ptr<const TableLayout> layout);

    const TableLayout& layout() const { return *layout_; }
    int size() const { return static_cast<int>(values_.size()); }
    const ColumnInfo& column(int index) const {
        return layout_->columns()[static_cast<std::size_t>(index)];
    }

    const QVariant& value(int index) const { return values_[static_cast<std::size_t>(index)]; }
    // Raises 3265 for a name the table does not have.
    const QVariant& value(const QString& name) const;

    // Stores the value converted to the column's declared type (toColumnValue).
    void set(int index, const QVariant& value);
    void set(const QString& name, const QVariant& value);
    // Takes a value as the table stored it, as load does: a date's text comes
    // back as its date, any other value as it is.
    void setStored(int index, const QVariant& stored);

    // Takes the values of the query's current row by column name; columns the
    // query does not have become Null.
    void load(const Query& query);

private:
    friend class RowLoader;
    std::shared_ptr<const TableLayout> layout_;
    std::vector<QVariant> values_;
};

// Reads rows of one query into row buffers of one table, matching columns by
// name once for the whole query.
class RowLoader {
public:
    RowLoader(const TableLayout& layout, const Query& query);
    void load(const Query& query, Row& row) const;

private:
    std::vector<int> sourceOf_; // query column of each table column, -1 when missing
};

// Stores rows of one table, every value bound and of its column's declared
// type: a whole row buffer, or the named columns of a row.
class RowWriter {
public:
    RowWriter(Database& db, const QString& table);

    Row newRow() const { return Row(layout_); }
    const TableLayout& layout() const { return *layout_; }
    const std::shared_ptr<const TableLayout>& sharedLayout() const { return layout_; }

    void insert(const Row& row);
    // Updates the rows whose key columns equal the row's; returns how many changed.
    int update(const Row& row, const QStringList& keyColumns);

    // A new row of the named columns; the table's other columns take Null.
    void insert(const ColumnValues& columns);
    // Gives the named columns (at least one) their values in the rows that
    // match the conditions; returns how many changed.
    int update(const ColumnValues& values, const ColumnValues& conditions);
    // The same in the first row (by rowid) that matches the conditions, for
    // a table without a key; returns 1, or 0 when no row matches.
    int updateFirst(const ColumnValues& values, const ColumnValues& conditions);

private:
    // The UPDATE of values and conditions already of their columns' types, in
    // every matching row or in the first one.
    int updateConverted(const ColumnValues& values, const ColumnValues& conditions,
                        bool firstOnly = false);

    Database& db_;
    std::shared_ptr<const TableLayout> layout_;
};

} // namespace kvr::db
