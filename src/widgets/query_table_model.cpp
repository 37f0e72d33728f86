#include "query_table_model.h"

#include "error.h"
#include "vb_format.h"
#include "vb_number.h"

namespace kvr {

namespace {

bool isDatePicture(const QString& picture) {
    return picture.startsWith(QStringLiteral("dd/"));
}

} // namespace

bool GridColumn::rightAligned() const {
    return values.empty() && (number || (!picture.isEmpty() && !isDatePicture(picture)));
}

void QueryTableModel::setColumns(std::vector<GridColumn> columns) {
    beginResetModel();
    columns_ = std::move(columns);
    footers_.assign(columns_.size(), QString());
    lengths_.clear();
    endResetModel();
}

int QueryTableModel::columnIndex(const QString& field) const {
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (columns_[i].field.compare(field, Qt::CaseInsensitive) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int QueryTableModel::declaredLength(int column) const {
    const auto at = static_cast<std::size_t>(column);
    return at < lengths_.size() ? lengths_[at] : 0;
}

void QueryTableModel::refresh(db::Database& db) {
    if (loaded_) {
        const QString sql = sql_;
        const db::Params params = params_;
        load(db, sql, params);
    }
}

void QueryTableModel::load(db::Database& db, const QString& sql, const db::Params& params) {
    // Read whole before the model changes: a failed read raises and leaves
    // the rows that were shown.
    db::Query query = db.query(sql, params);
    std::vector<int> lengths;
    for (const GridColumn& c : columns_) {
        const int at = query.indexOf(c.field);
        int length = 0;
        if (at >= 0 &&
            db::parseDeclaredType(query.declaredType(at), &length) != db::ColumnType::Text) {
            length = 0;
        }
        lengths.push_back(length);
    }
    StoredRows rows = StoredRows::read(query);
    lengths_ = std::move(lengths);
    sql_ = sql;
    params_ = params;
    loaded_ = true;

    const int before = currentRow_;
    beginResetModel();
    rows_ = std::move(rows);
    currentRow_ = rows_.rowCount() == 0 ? -1 : 0;
    endResetModel();
    // The first row is announced even when it was current before, as its
    // record may be another one now; no row before and none after is no change.
    if (currentRow_ >= 0 || before >= 0) {
        emit currentRowChanged(currentRow_);
    }
}

int QueryTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_.rowCount();
}

int QueryTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant QueryTableModel::value(int row, const QString& field) const {
    return rows_.value(row, rows_.fieldIndex(field));
}

int QueryTableModel::findRow(const QStringList& fields, const QVariantList& values) const {
    std::vector<int> at;
    for (const QString& field : fields) {
        at.push_back(rows_.fieldIndex(field));
    }
    for (int row = 0; row < rows_.rowCount(); ++row) {
        bool same = true;
        for (std::size_t i = 0; same && i < at.size(); ++i) {
            const QVariant stored = rows_.value(row, at[i]);
            const QVariant& wanted = values.at(static_cast<qsizetype>(i));
            same = stored.isNull() ? wanted.isNull() : !wanted.isNull() && stored == wanted;
        }
        if (same) {
            return row;
        }
    }
    return -1;
}

QString QueryTableModel::displayText(int row, int column) const {
    const GridColumn& c = columns_[static_cast<std::size_t>(column)];
    const QVariant stored = value(row, c.field);
    if (!c.values.empty()) {
        const QString* text = c.values.textFor(stored);
        return text ? *text : QString();
    }
    if (stored.isNull() || (!c.blank.isNull() && sameStoredValue(c.blank, stored))) {
        return {};
    }
    const bool number =
        stored.typeId() == QMetaType::Double || stored.typeId() == QMetaType::LongLong;
    if (isDatePicture(c.picture)) {
        const auto moment = db::parseDateTime(stored.toString());
        return moment ? moment->toString(QStringLiteral("dd/MM/yyyy")) : stored.toString();
    }
    if (!c.picture.isEmpty()) {
        return number ? vb::Format(stored.toDouble(), c.picture)
                      : vb::Format(stored.toString(), c.picture);
    }
    return stored.typeId() == QMetaType::Double ? vb::CStr(stored.toDouble()) : stored.toString();
}

QVariant QueryTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        const bool right = columns_[static_cast<std::size_t>(index.column())].rightAligned();
        return QVariant::fromValue(Qt::AlignVCenter | (right ? Qt::AlignRight : Qt::AlignLeft));
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    try {
        return displayText(index.row(), index.column());
    } catch (const Error&) {
        return QString(); // a view asks while painting, where nothing may be raised
    }
}

QVariant QueryTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= static_cast<int>(columns_.size())) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return columns_[static_cast<std::size_t>(section)].caption;
}

void QueryTableModel::setCurrentRow(int row) {
    const int bounded = (row >= 0 && row < rows_.rowCount()) ? row : -1;
    if (bounded != currentRow_) {
        currentRow_ = bounded;
        emit currentRowChanged(currentRow_);
    }
}

void QueryTableModel::setFooter(int column, const QString& text) {
    QString& footer = footers_[static_cast<std::size_t>(column)];
    if (footer != text) {
        footer = text;
        emit footersChanged();
    }
}

QString QueryTableModel::footer(int column) const {
    return footers_[static_cast<std::size_t>(column)];
}

} // namespace kvr
