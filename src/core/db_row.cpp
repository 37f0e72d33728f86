#include "db_row.h"

#include "db_schema.h"
#include "error.h"

namespace kvr::db {

namespace {

// A stored value as the row holds it: dates come back as QDate / QDateTime.
QVariant fromStored(ColumnType type, const QVariant& stored) {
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

} // namespace

QString insertStatement(const TableLayout& layout, int rows) {
    QStringList names;
    QStringList marks;
    for (const ColumnInfo& c : layout.columns()) {
        names << quoted(c.name);
        marks << QStringLiteral("?");
    }
    const QString values = u'(' + marks.join(u',') + u')';
    QStringList allValues;
    for (int i = 0; i < rows; ++i) {
        allValues << values;
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
        .arg(quoted(layout.table()), names.join(u','), allValues.join(u','));
}

std::shared_ptr<const TableLayout> TableLayout::of(Database& db, const QString& table) {
    const int version = db.schemaVersion();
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
        layout->byName_.insert(c.name.toLower(), c.position);
    }
    return layout;
}

int TableLayout::indexOf(const QString& name) const {
    return byName_.value(name.toLower(), -1);
}

Row::Row(std::shared_ptr<const TableLayout> layout)
    : layout_(std::move(layout)), values_(layout_->columns().size()) {}

int Row::require(const QString& name) const {
    const int index = layout_->indexOf(name);
    if (index < 0) {
        throw Error(err::ItemNotFound,
                    standardDescription(err::ItemNotFound) + QStringLiteral(" (") + name + u')');
    }
    return index;
}

const QVariant& Row::value(const QString& name) const {
    return value(require(name));
}

void Row::set(int index, const QVariant& value) {
    values_[static_cast<std::size_t>(index)] = toColumnValue(column(index).type, value);
}

void Row::set(const QString& name, const QVariant& value) {
    set(require(name), value);
}

void Row::load(const Query& query) {
    RowLoader(*layout_, query).load(query, *this);
}

RowLoader::RowLoader(const TableLayout& layout, const Query& query) {
    for (const ColumnInfo& c : layout.columns()) {
        sourceOf_.push_back(query.indexOf(c.name));
    }
}

void RowLoader::load(const Query& query, Row& row) const {
    for (std::size_t i = 0; i < sourceOf_.size(); ++i) {
        const int index = static_cast<int>(i);
        const int source = sourceOf_[i];
        row.values_[i] =
            source < 0 ? QVariant() : fromStored(row.column(index).type, query.value(source));
    }
}

RowWriter::RowWriter(Database& db, const QString& table)
    : db_(db), layout_(TableLayout::of(db, table)), insertSql_(insertStatement(*layout_)) {}

void RowWriter::insert(const Row& row) {
    // Taken from the connection's prepared statements for this row only: a
    // batch of one row of the same table runs the same text, and both find
    // it prepared.
    Statement insert(db_, insertSql_);
    for (int i = 0; i < row.size(); ++i) {
        insert.bind(i + 1, row.value(i));
    }
    insert.step();
}

int RowWriter::update(const Row& row, const QStringList& keyColumns) {
    QStringList assignments;
    QStringList conditions;
    Params setValues;
    Params keyValues;
    for (int i = 0; i < row.size(); ++i) {
        const QString& name = row.column(i).name;
        if (keyColumns.contains(name, Qt::CaseInsensitive)) {
            conditions << quoted(name) + QStringLiteral(" = ?");
            keyValues.push_back(row.value(i));
        } else {
            assignments << quoted(name) + QStringLiteral(" = ?");
            setValues.push_back(row.value(i));
        }
    }
    Params params = setValues;
    params.insert(params.end(), keyValues.begin(), keyValues.end());
    return db_.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                           .arg(quoted(layout_->table()), assignments.join(QStringLiteral(", ")),
                                conditions.join(QStringLiteral(" AND "))),
                       params);
}

} // namespace kvr::db
