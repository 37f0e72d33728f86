#pragma once

#include "db_database.h"
#include "same_lines.h"
#include "text_file.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

// A case folder of the return print-out: "job.txt" (the print job, one
// "name=value" a line: ruc, razon, historico, correl, control, anexos),
// "rows.txt" (the stored return: one row a line, "TABLE|column=value|...",
// "<null>" for Null), "expected.PRN" (the spool file byte for byte) and
// "expected_pages.txt" (the page count).
namespace kvr::test {

struct PrintoutCase {
    QString dir;

    QStringList lines(const QString& name) const {
        return readTextLines(dir + u'/' + name).value_or(QStringList{});
    }
    QString job(const QString& name) const {
        for (const QString& line : lines(QStringLiteral("job.txt"))) {
            if (line.startsWith(name + u'=')) {
                return line.mid(name.size() + 1);
            }
        }
        return {};
    }
};

// Inserts the case's rows, every value bound.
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
        db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(parts.first(), columns.join(u','), marks.join(u',')),
                   values);
    }
}

} // namespace kvr::test
