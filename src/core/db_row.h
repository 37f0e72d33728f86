#pragma once

#include "db_database.h"
#include "db_types.h"

#include <QHash>
#include <memory>

// A row buffer in table column order with the declared type of every column:
// writers fill it by column name, the row control code walks it by position,
// and RowWriter stores it with one prepared statement.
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

private:
    static std::shared_ptr<const TableLayout> read(Database& db, const QString& table);
    QString table_;
    Columns columns_;
    QHash<QString, int> byName_;
};

// "INSERT INTO <table> (<every column>) VALUES (?, ...)", with as many rows
// of placeholders as asked.
QString insertStatement(const TableLayout& layout, int rows = 1);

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

    // Takes the values of the query's current row by column name; columns the
    // query does not have become Null.
    void load(const Query& query);

private:
    friend class RowLoader;
    int require(const QString& name) const;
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

// Stores rows of one table.
class RowWriter {
public:
    RowWriter(Database& db, const QString& table);

    Row newRow() const { return Row(layout_); }
    const TableLayout& layout() const { return *layout_; }
    const std::shared_ptr<const TableLayout>& sharedLayout() const { return layout_; }

    void insert(const Row& row);
    // Updates the rows whose key columns equal the row's; returns how many changed.
    int update(const Row& row, const QStringList& keyColumns);

private:
    Database& db_;
    std::shared_ptr<const TableLayout> layout_;
    QString insertSql_;
};

} // namespace kvr::db
