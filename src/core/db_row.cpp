/*
 * Builds the SQL for inserting and updating rows of one table, and caches each table's column
 * layout on the connection, reading it again once the connection's schema version moves. A Row
 * holds one value per table column in column order: set converts through toColumnValue, and load
 * or setStored turn stored date text back into dates. RowLoader matches table columns to query
 * columns by name once, so loading many rows of one query skips the name lookups. RowWriter takes
 * its layout from TableLayout::of. It writes a whole Row with the layout's ready INSERT, or writes
 * named columns with statements built on each call.
 */
#include "db_row.h"

#include "db_schema.h"
#include "error.h"

namespace kvr::db {

namespace {

// A stored value as the row holds it: dates come back as QDate / QDateTime.
QVariant fromStored(ColumnType type, const QVariant& stored) {
    // Only text in a Date column is parsed: more than 10 characters is read as a date with time,
    // 10 or fewer as a plain date. Text that parses as neither comes back unchanged.
    if (type == ColumnType::Date && stored.typeId() == QMetaType::QString) {
        const QString text = stored.toString();
        if (text.size() > 10) {
            if (const auto moment = parseDateTime(text)) {
                return *moment;
            }
        } else if (const auto date = parseDate(text)) {
            return *date;
        }
    }
    return stored;
}

// Adds "a" = ? (the value to `params`), or "a" IS NULL for a Null value.
void addCondition(QStringList& conditions, Params& params, const ColumnValue& c) {
    // In SQL, = never matches Null, so a Null condition becomes IS NULL and adds no parameter,
    // which keeps placeholders and params in step.
    if (c.value.isNull()) {
        conditions << quoted(c.column) + QStringLiteral(" IS NULL");
    } else {
        conditions << quoted(c.column) + QStringLiteral(" = ?");
        params.push_back(c.value);
    }
}

// No conditions gives an empty clause, so the statement reaches every row of the table.
QString whereOf(const QStringList& conditions) {
    return conditions.isEmpty()
               ? QString()
               : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

// The columns with their values converted to their columns' types.
ColumnValues convertedAll(const TableLayout& layout, const ColumnValues& columns) {
    ColumnValues converted;
    converted.reserve(columns.size());
    for (const ColumnValue& c : columns) {
        // converted goes through require, so an unknown column raises before any SQL is built.
        converted.push_back({c.column, layout.converted(c)});
    }
    return converted;
}

} // namespace

QString whereClause(const TableLayout& layout, const ColumnValues& conditions, Params& params) {
    QStringList parts;
    // Params get one entry per non-Null condition, in condition order, each already in its
    // column's stored form.
    for (const ColumnValue& c : convertedAll(layout, conditions)) {
        addCondition(parts, params, c);
    }
    return whereOf(parts);
}

QString insertStatement(const TableLayout& layout, int rows) {
    QStringList names;
    QStringList marks;
    // Every column in layout order, so placeholder i + 1 takes Row value i.
    for (int i = 0; i < static_cast<int>(layout.columns().size()); ++i) {
        names << layout.quotedName(i);
        marks << QStringLiteral("?");
    }
    const QString values = u'(' + marks.join(u',') + u')';
    QStringList allValues;
    // For example, 3 rows of a 2-column table give VALUES (?,?),(?,?),(?,?), which is 6
    // parameters.
    for (int i = 0; i < rows; ++i) {
        allValues << values;
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
        .arg(layout.quotedTable(), names.join(u','), allValues.join(u','));
}

std::shared_ptr<const TableLayout> TableLayout::of(Database& db, const QString& table) {
    const int version = db.schemaVersion();
    // A cached layout is reused only when it was read at the current schema version. Otherwise it
    // is read again and replaces the entry, so a table changed since then gets its new columns.
    if (const auto known = db.layouts_.constFind(table);
        known != db.layouts_.cend() && known->schemaVersion == version) {
        return known->layout;
    }
    auto layout = read(db, table);
    db.layouts_.insert(table, {version, layout});
    return layout;
}

std::shared_ptr<const TableLayout> TableLayout::read(Database& db, const QString& table) {
    auto layout = std::make_shared<TableLayout>();
    layout->table_ = table;
    layout->columns_ = columnsOf(db, table);
    if (layout->columns_.empty()) {
        throw Error(
            err::TableMissing,
            QStringLiteral("No se encuentra la tabla o consulta de entrada '%1'.").arg(table));
    }
    for (const ColumnInfo& c : layout->columns_) {
        // Keys are lowercased so that lookups ignore case. The value is the column's cid, which
        // equals its index in columns_ because columnsOf reads in cid order.
        layout->byName_.insert(c.name.toLower(), c.position);
        layout->quotedNames_.push_back(quoted(c.name));
    }
    layout->quotedTable_ = quoted(table);
    // Built last, because insertStatement reads the columns, quoted names and quoted table set
    // above.
    layout->insertOne_ = insertStatement(*layout);
    return layout;
}

int TableLayout::indexOf(const QString& name) const {
    return byName_.value(name.toLower(), -1);
}

int TableLayout::require(const QString& name) const {
    const int index = indexOf(name);
    if (index < 0) {
        throw Error(err::ItemNotFound,
                    standardDescription(err::ItemNotFound) + QStringLiteral(" (") + name + u')');
    }
    return index;
}

QVariant TableLayout::converted(const ColumnValue& c) const {
    return toColumnValue(columns_[static_cast<std::size_t>(require(c.column))].type, c.value);
}

// One slot per column, each starting as a Null QVariant.
Row::Row(std::shared_ptr<const TableLayout> layout)
    : layout_(std::move(layout)), values_(layout_->columns().size()) {}

const QVariant& Row::value(const QString& name) const {
    return value(layout_->require(name));
}

// The index must lie in 0..size()-1: unlike set(name), nothing checks it.
void Row::set(int index, const QVariant& value) {
    values_[static_cast<std::size_t>(index)] = toColumnValue(column(index).type, value);
}

void Row::set(const QString& name, const QVariant& value) {
    set(layout_->require(name), value);
}

void Row::setStored(int index, const QVariant& stored) {
    values_[static_cast<std::size_t>(index)] = fromStored(column(index).type, stored);
}

void Row::load(const Query& query) {
    // A RowLoader made for this call alone; keeping one RowLoader for a whole query matches the
    // names only once.
    RowLoader(*layout_, query).load(query, *this);
}

RowLoader::RowLoader(const TableLayout& layout, const Query& query) {
    for (const ColumnInfo& c : layout.columns()) {
        // Matching is by name, so the query's column order need not follow the table's.
        sourceOf_.push_back(query.indexOf(c.name));
    }
}

void RowLoader::load(const Query& query, Row& row) const {
    for (std::size_t i = 0; i < sourceOf_.size(); ++i) {
        const int index = static_cast<int>(i);
        const int source = sourceOf_[i];
        // A table column the query lacks becomes Null, overwriting whatever the row held before.
        row.values_[i] =
            source < 0 ? QVariant() : fromStored(row.column(index).type, query.value(source));
    }
}

RowWriter::RowWriter(Database& db, const QString& table)
    : db_(db), layout_(TableLayout::of(db, table)) {}

void RowWriter::insert(const Row& row) {
    // Taken from the connection's prepared statements for this row only: a
    // batch of one row of the same table runs the same text, and both find
    // it prepared.
    Statement insert(db_, layout_->insertOne());
    for (int i = 0; i < row.size(); ++i) {
        // Statement parameters are 1-based.
        insert.bind(i + 1, row.value(i));
    }
    insert.step();
}

int RowWriter::update(const Row& row, const QStringList& keyColumns) {
    ColumnValues values;
    ColumnValues conditions;
    for (int i = 0; i < row.size(); ++i) {
        const QString& name = row.column(i).name;
        (keyColumns.contains(name, Qt::CaseInsensitive) ? conditions : values)
            .push_back({name, row.value(i)});
    }
    return updateConverted(values, conditions);
}

void RowWriter::insert(const ColumnValues& columns) {
    // Spelled with the layout's quoted names: an import writes a row per
    // line, and quoting every name of every row cost as much as the row.
    QString sql = QStringLiteral("INSERT INTO ") + layout_->quotedTable() + QStringLiteral(" (");
    QString marks;
    Params params;
    params.reserve(columns.size());
    for (const ColumnValue& c : columns) {
        // An unknown name raises here, before any SQL runs.
        const int index = layout_->require(c.column);
        // An empty params marks the first column, which takes no leading comma.
        if (!params.empty()) {
            sql += u',';
            marks += u',';
        }
        sql += layout_->quotedName(index);
        marks += u'?';
        params.push_back(
            toColumnValue(layout_->columns()[static_cast<std::size_t>(index)].type, c.value));
    }
    db_.execute(sql + QStringLiteral(") VALUES (") + marks + u')', params);
}

int RowWriter::update(const ColumnValues& values, const ColumnValues& conditions) {
    // Both lists are converted to their columns' types before the shared UPDATE is built.
    return updateConverted(convertedAll(*layout_, values), convertedAll(*layout_, conditions));
}

int RowWriter::updateFirst(const ColumnValues& values, const ColumnValues& conditions) {
    return updateConverted(convertedAll(*layout_, values), convertedAll(*layout_, conditions),
                           true);
}

int RowWriter::updateConverted(const ColumnValues& values, const ColumnValues& conditions,
                               bool firstOnly) {
    QStringList assignments;
    Params params;
    for (const ColumnValue& c : values) {
        assignments << quoted(c.column) + QStringLiteral(" = ?");
        // Assignment parameters are pushed before condition parameters, matching the order of
        // their placeholders in the final text.
        params.push_back(c.value);
    }
    QStringList tests;
    for (const ColumnValue& c : conditions) {
        addCondition(tests, params, c);
    }
    const QString& table = layout_->quotedTable();
    // With firstOnly, "SET a = ?" on table t with condition b gives "UPDATE t SET a = ? WHERE
    // rowid = (SELECT rowid FROM t WHERE b = ? ORDER BY rowid LIMIT 1)". When nothing matches, the
    // subquery yields Null and rowid = Null matches no row.
    const QString where =
        firstOnly ? QStringLiteral(" WHERE rowid = (SELECT rowid FROM %1%2 ORDER BY rowid LIMIT 1)")
                        .arg(table, whereOf(tests))
                  : whereOf(tests);
    return db_.execute(
        QStringLiteral("UPDATE %1 SET %2").arg(table, assignments.join(QStringLiteral(", "))) +
            where,
        params);
}

} // namespace kvr::db
