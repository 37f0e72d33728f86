#pragma once

#include <QString>
#include <QVariant>
#include <vector>

namespace kvr::db {

// A column of a row, named as the table names it (without regard to case),
// and the value written into it or looked for in it.
struct ColumnValue {
    QString column;
    QVariant value;
};
using ColumnValues = std::vector<ColumnValue>;

} // namespace kvr::db
