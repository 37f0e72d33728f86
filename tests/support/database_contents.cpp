/*
 * Turns a database into lists of text lines that tests compare. rowsOf reads a query to its end
 * and renders each row as its values joined by "|". databaseContents first lists the schema
 * (tables with their columns, index columns, triggers and views) and then, after the whole schema,
 * each table's rows, sorted, unless the caller's predicate leaves them out. storedRowsOf gathers
 * one return's rows from every table that has a DOC_ID_D column. firstDifferences sums up where
 * two such lists differ, for a failure message.
 */
#include "database_contents.h"

#include "host_tables.h"

#include <QSet>
#include <algorithm>

namespace kvr::test {

namespace {

QStringList rowsOf(db::Query& q) {
    QStringList rows;
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < q.columnCount(); ++i) {
            // A NULL reads "<null>", so it is told apart from an empty text.
            values << (q.value(i).isNull() ? QStringLiteral("<null>") : q.text(i));
        }
        rows << values.join(u'|');
    }
    return rows;
}

} // namespace

QStringList databaseContents(db::Database& db) {
    return databaseContents(db, [](const QString&) { return false; });
}

QStringList databaseContents(db::Database& db,
                             const std::function<bool(const QString& table)>& leftOut) {
    QStringList out;
    QStringList tables;
    {
        // Internal tables whose names begin with "sqlite" are left out, and the name order keeps
        // the output independent of creation order.
        db::Query q = db.query("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                               "name NOT LIKE 'sqlite%' ORDER BY name");
        while (q.next()) {
            tables << q.text(0);
        }
    }
    for (const QString& table : tables) {
        // One line per table, with each column's name, declared type, not-null flag and
        // primary-key position, in declaration order.
        db::Query columns = db.query(
            "SELECT name, type, \"notnull\", pk FROM pragma_table_info(?) ORDER BY cid", {table});
        out << "table " + table + ": " + rowsOf(columns).join(", ");
    }
    {
        // Each index gives one line per column, in the index's own column order, so an index over
        // two columns yields two lines.
        db::Query q = db.query("SELECT m.tbl_name, m.name, l.\"unique\", i.name "
                               "FROM sqlite_master AS m, pragma_index_list(m.tbl_name) AS l, "
                               "pragma_index_info(m.name) AS i "
                               "WHERE m.type = 'index' AND l.name = m.name "
                               "ORDER BY m.tbl_name, m.name, i.seqno");
        for (const QString& row : rowsOf(q)) {
            out << "index " + row;
        }
    }
    {
        // Views are listed here too, under the same "trigger" prefix, with their SQL text compared
        // as written.
        db::Query q = db.query("SELECT tbl_name, name, sql FROM sqlite_master "
                               "WHERE type IN ('trigger', 'view') ORDER BY tbl_name, name");
        for (const QString& row : rowsOf(q)) {
            out << "trigger " + row;
        }
    }
    // Rows come after all the schema lines, so a table left out still has its schema compared.
    for (const QString& table : tables) {
        if (leftOut(table)) {
            continue;
        }
        db::Query q = db.query("SELECT * FROM " + db::quoted(table));
        QStringList rows = rowsOf(q);
        // Sorting removes any dependence on write order. For example, rows (2,'b') and (1,NULL) in
        // t give "rows t: 2", "t: 1|<null>", "t: 2|b".
        std::sort(rows.begin(), rows.end());
        out << QStringLiteral("rows %1: %2").arg(table).arg(rows.size());
        for (const QString& row : std::as_const(rows)) {
            out << table + ": " + row;
        }
    }
    return out;
}

QStringList databaseContents(const QString& path) {
    auto db = db::Database::open(path, {2000});
    return databaseContents(*db);
}

QStringList storedRowsOf(db::Database& db, const QString& ruc) {
    QStringList tables;
    {
        // Any table with a DOC_ID_D column takes part, whatever the case of that column name.
        // Names beginning "TMP" (LIKE ignores case) and the last-save table are skipped.
        db::Query q = db.query(
            QStringLiteral(
                "SELECT m.name FROM sqlite_master AS m, pragma_table_info(m.name) AS c "
                "WHERE m.type = 'table' AND lower(c.name) = 'doc_id_d' AND m.name NOT LIKE 'TMP%' "
                "AND m.name <> ? ORDER BY m.name"),
            {kLastSaveTable});
        while (q.next()) {
            tables << q.text(0);
        }
    }
    QStringList rows;
    for (const QString& table : std::as_const(tables)) {
        const bool header = table == u"CAB";
        db::Query q =
            db.query(QStringLiteral("SELECT * FROM %1 WHERE DOC_ID_D = ?").arg(table), {ruc});
        QStringList rowsOfTable;
        while (q.next()) {
            QStringList columns{table};
            for (int i = 0; i < q.columnCount(); ++i) {
                const QString name = q.columnName(i).toLower();
                // The CAB header's fec_pro and cnumero read "<hoy>", so the rows compare equal on
                // any day.
                if (header && (name == u"fec_pro" || name == u"cnumero")) {
                    columns << QStringLiteral("<hoy>");
                } else {
                    columns << (q.value(i).isNull() ? QStringLiteral("<null>") : q.text(i));
                }
            }
            rowsOfTable << columns.join(u'|');
        }
        // Rows are sorted within each table only; the tables themselves stay in name order.
        rowsOfTable.sort();
        rows << rowsOfTable;
    }
    return rows;
}

// Lines are compared as sets, so a line's count and position do not show here. Missing lines come
// first, and `most` caps both kinds together.
QString firstDifferences(const QStringList& expected, const QStringList& actual, int most) {
    const QSet<QString> expectedLines(expected.begin(), expected.end());
    const QSet<QString> actualLines(actual.begin(), actual.end());
    QStringList out;
    for (const QString& line : expected) {
        if (out.size() < most && !actualLines.contains(line)) {
            out << "- " + line.left(200);
        }
    }
    for (const QString& line : actual) {
        if (out.size() < most && !expectedLines.contains(line)) {
            out << "+ " + line.left(200);
        }
    }
    // Example: expected {a,a} against actual {a} gives no "-" or "+" lines, so the message reads
    // "the same lines, 2 against 1".
    if (out.isEmpty() && expected != actual) {
        out << QStringLiteral("the same lines, %1 against %2")
                   .arg(expected.size())
                   .arg(actual.size());
    }
    return out.join(u'\n');
}

} // namespace kvr::test
