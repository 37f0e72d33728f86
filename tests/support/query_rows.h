#pragma once

#include "db_database.h"

#include <QStringList>

namespace kvr::test {

// The rows a query reads, each as its values joined by "|" (Null as "").
inline QStringList queryRows(db::Database& db, const QString& sql, const db::Params& params = {}) {
    QStringList rows;
    db::Query q = db.query(sql, params);
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < q.columnCount(); ++i) {
            values << q.value(i).toString();
        }
        rows << values.join(u'|');
    }
    return rows;
}

} // namespace kvr::test
