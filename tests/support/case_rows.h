#pragma once

#include "db_database.h"

#include <QString>
#include <QStringList>

namespace kvr::test {

// Inserts the rows of a case folder, one a line: "TABLE|column=value|...",
// "<null>" for Null; blank lines are skipped. Every value is bound.
inline void insertCaseRows(db::Database& db, const QStringList& rows) {
    for (const QString& row : rows) {
        if (row.trimmed().isEmpty()) {
            continue;
        }
        const QStringList parts = row.split(u'|');
        QStringList columns;
        QStringList marks;
        db::Params values;
        for (qsizetype i = 1; i < parts.size(); ++i) {
            const qsizetype eq = parts[i].indexOf(u'=');
            columns << parts[i].left(eq);
            marks << QStringLiteral("?");
            const QString value = parts[i].mid(eq + 1);
            values.push_back(value == u"<null>" ? QVariant() : QVariant(value));
        }
        // A catalogue row stands once, whichever case stored it first.
        const QString verb = parts.first() == u"PARAM" ? QStringLiteral("INSERT OR REPLACE")
                                                       : QStringLiteral("INSERT");
        db.execute(QStringLiteral("%1 INTO %2 (%3) VALUES (%4)")
                       .arg(verb, parts.first(), columns.join(u','), marks.join(u',')),
                   values);
    }
}

} // namespace kvr::test
