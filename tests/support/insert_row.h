#pragma once

#include "db_database.h"

#include <QStringList>
#include <map>
#include <optional>

namespace kvr::test {

// Column values of one row, by column name.
using Values = std::map<QString, QVariant>;

// The value a text that may be missing binds: Null when it is.
inline QVariant nullableText(const std::optional<QString>& text) {
    return text ? QVariant(*text) : QVariant();
}

// Inserts one row; the columns named, every value bound.
inline void insertRow(db::Database& db, const QString& table, const Values& values) {
    QStringList columns;
    QStringList marks;
    db::Params params;
    for (const auto& [column, value] : values) {
        columns << column;
        marks << QStringLiteral("?");
        params.push_back(value);
    }
    db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(table, columns.join(", "), marks.join(", ")),
               params);
}

} // namespace kvr::test
