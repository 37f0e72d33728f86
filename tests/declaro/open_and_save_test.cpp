// A stored return opened and saved with Grabar, nothing changed: every
// stored row of the return stays as it was (the header's processing date and
// the row code that covers it aside), the first save and a second one right
// after it alike.
#include "installed_return.h"

#include "database_contents.h"
#include "demo_return.h"
#include "maximal_return.h"
#include "return_control_names.h"

#include <functional>
#include <gtest/gtest.h>

using namespace kvr;

namespace {

// Every stored row of the return of `ruc`: its header, boxes, payments on
// account, every final detail family and every row of its sent copies (the
// order number included), the working tables left out. Each row is its table
// and its columns joined by "|"; the header's processing date and its row
// code, which covers the date, read "<hoy>".
QStringList storedRowsOf(db::Database& db, const QString& ruc) {
    QStringList tables;
    {
        db::Query q = db.query(QStringLiteral(
            "SELECT m.name FROM sqlite_master AS m, pragma_table_info(m.name) AS c "
            "WHERE m.type = 'table' AND lower(c.name) = 'doc_id_d' AND m.name NOT LIKE 'TMP%' "
            "ORDER BY m.name"));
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
                if (header && (name == u"fec_pro" || name == u"cnumero")) {
                    columns << QStringLiteral("<hoy>");
                } else {
                    columns << (q.value(i).isNull() ? QStringLiteral("<null>") : q.text(i));
                }
            }
            rowsOfTable << columns.join(u'|');
        }
        rowsOfTable.sort();
        rows << rowsOfTable;
    }
    return rows;
}

// Opens the return in the form's window and presses Grabar `saves` times,
// changing nothing; true when the opening found the return unchanged and
// each save left it so.
bool openAndSave(const test::InstalledDatabase& database, const QString& ruc, const QString& razon,
                 int saves) {
    test::ReturnWindow window(database);
    if (!window.openStored(ruc, razon) || window.model().AlgunCambio) {
        return false;
    }
    for (int i = 0; i < saves; ++i) {
        window.clickButton(ctl::CmdGrabar);
        if (window.model().AlgunCambio) {
            return false;
        }
    }
    return true;
}

// Writes a filled return of the other taxpayer row by row, then saves it
// once through the form (its opening offers the save: the boxes the form
// calculates differ from those written), so it is stored as the form keeps it.
void storeThroughTheForm(const test::InstalledDatabase& database, const test::ReturnFill& fill) {
    test::fillMaximalReturn(*database.open(), test::kOtherRuc, fill);
    test::ReturnWindow window(database);
    ASSERT_TRUE(window.openStored(test::kOtherRuc, test::kOtherRazon));
    window.clickButton(ctl::CmdGrabar);
    ASSERT_FALSE(window.model().AlgunCambio);
}

struct Case {
    const char* name;
    QString ruc;
    QString razon;
    // Writes the return into the installed database as the case has it
    // stored; null for the demo's own return.
    std::function<void(const test::InstalledDatabase&)> store;
};

TEST(OpenAndSave, GrabarWithoutAChangeKeepsEveryStoredRowOfTheReturn) {
    const std::vector<Case> cases{
        {"the demo's return, saved and sent by the preparation", host::kDemoRuc, test::kDemoRazon,
         nullptr},
        {"another taxpayer's return saved from the form", test::kOtherRuc, test::kOtherRazon,
         [](const test::InstalledDatabase& database) {
             ASSERT_TRUE(test::saveOtherReturn(database));
         }},
        // Written row by row at the caps of every list, with boxes the form
        // would calculate otherwise and both industries' lists:
        // hydrocarbons answered, so the save drops the mining list.
        {"the maximal return of the benchmarks", test::kOtherRuc, test::kOtherRazon,
         [](const test::InstalledDatabase& database) { storeThroughTheForm(database, {}); }},
        // Three rows in every detail list, mining answered.
        {"a return with every detail list filled", test::kOtherRuc, test::kOtherRazon,
         [](const test::InstalledDatabase& database) {
             storeThroughTheForm(database, {.rowsPerList = 3, .mining = true});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const test::InstalledDatabase database;
        if (c.store) {
            c.store(database);
        }
        const QStringList stored = storedRowsOf(*database.open(), c.ruc);
        ASSERT_FALSE(stored.isEmpty());

        ASSERT_TRUE(openAndSave(database, c.ruc, c.razon, 1));
        const QStringList afterOne = storedRowsOf(*database.open(), c.ruc);
        EXPECT_TRUE(afterOne == stored) << test::firstDifferences(stored, afterOne).toStdString();

        ASSERT_TRUE(openAndSave(database, c.ruc, c.razon, 2));
        const QStringList afterTwo = storedRowsOf(*database.open(), c.ruc);
        EXPECT_TRUE(afterTwo == stored) << test::firstDifferences(stored, afterTwo).toStdString();
    }
}

} // namespace
