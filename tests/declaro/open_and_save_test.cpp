// A stored return opened, every page clicked, and saved with Grabar, nothing
// changed: every stored row of the return stays as it was (the header's
// processing date and the row code that covers it aside), the first save and
// a second one right after it alike; each box that totals a list still shows
// the list's total, and Salir then asks nothing.
#include "installed_return.h"

#include "database_contents.h"
#include "demo_return.h"
#include "maximal_return.h"
#include "return_control_names.h"

#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <utility>

using namespace kvr;

namespace {

// A box that totals a detail list: the working rows of its list and what
// the box holds of them (the sum of an amount column, or a count of rows).
struct ListBox {
    int box;
    const char* table;
    const char* casilla; // "" for every row of the table
    const char* column;  // "" for a count of the rows
};
const std::vector<ListBox> kListBoxes{
    {123, "TMPFMBWRTAFTEEXT", "123", "mto_impuesto"},
    {125, "TMPFMBWCREDITOS", "125", "mto_credito"},
    {136, "TMPFMBWCREDITOS", "136", "mto_credito"},
    {150, "TMPFMBWDETVAR", "150", "monto"},
    {227, "TMPFQZNDONAC", "", "mto_donacion"},
    {278, "TMPFMBWDETVAR", "278", ""},
    {301, "TMPFMBWCASEF", "301", "saldo"},
    {303, "TMPFMBWCASEF", "303", "saldo"},
    {304, "TMPFMBWCASEF", "304", "saldo"},
    {335, "TMPFMBWCASEF", "335", "saldo"},
    {337, "TMPFMBWCASEF", "337", "saldo"},
};

// What a list's rows of the return of `ruc` add up to in `table` (the
// working table or the stored one), and how many they are.
std::pair<double, int> listTotal(db::Database& db, const ListBox& list, const QString& table,
                                 const QString& ruc) {
    const QString what =
        *list.column ? QStringLiteral("sum(val(%1))").arg(list.column) : QStringLiteral("count(*)");
    QString sql = QStringLiteral("SELECT %1, count(*) FROM %2 WHERE doc_id_d = ? AND "
                                 "periodo = '2006' AND formulario = '0QZN'")
                      .arg(what, table);
    db::Params params{ruc};
    if (*list.casilla) {
        sql += QStringLiteral(" AND casilla = ?");
        params.push_back(QString::fromLatin1(list.casilla));
    }
    db::Query q = db.query(sql, params);
    return q.next() ? std::pair{q.value(0).toDouble(), q.value(1).toInt()} : std::pair{0.0, 0};
}

// Every open box whose list has rows shows their total, with or without
// its parentheses, never with a sign; the number of boxes compared.
int expectListBoxesEqualTheirLists(test::ReturnWindow& window, const QString& ruc) {
    int compared = 0;
    for (const ListBox& list : kListBoxes) {
        if (!std::as_const(window.model()).boxes().box(list.box).enabled) {
            continue;
        }
        const auto [total, rows] =
            listTotal(window.db(), list, QString::fromLatin1(list.table), ruc);
        if (rows == 0) {
            continue;
        }
        QString shown = window.model().boxes().text(list.box);
        shown.remove(QRegularExpression(QStringLiteral("[(),]")));
        EXPECT_EQ(shown.toDouble(), total) << "box " << list.box << " shows "
                                           << window.model().boxes().text(list.box).toStdString();
        ++compared;
    }
    return compared;
}

// Opens the return in the form's window, clicks every page (when
// `visitPages`) and presses Grabar `saves` times, changing nothing; true
// when the opening found the return unchanged and neither the pages nor each
// save changed it. Each box
// that totals a list equals its list then, and Salir leaves asking nothing.
// `listBoxes` gets the number of such boxes compared.
bool openAndSave(const test::InstalledDatabase& database, const QString& ruc, const QString& razon,
                 bool visitPages, int saves, int& listBoxes) {
    test::ReturnWindow window(database);
    if (!window.openStored(ruc, razon) || window.model().AlgunCambio) {
        return false;
    }
    if (visitPages) {
        window.clickEveryPage();
        if (window.model().AlgunCambio) {
            return false;
        }
    }
    for (int i = 0; i < saves; ++i) {
        window.clickButton(ctl::CmdGrabar);
        if (window.model().AlgunCambio) {
            return false;
        }
    }
    listBoxes = expectListBoxesEqualTheirLists(window, ruc);
    window.takeShownTexts();
    window.clickButton(ctl::CmdCancelar);
    EXPECT_EQ(window.takeShownTexts(), QStringList());
    EXPECT_FALSE(window.form().isVisible());
    return true;
}

// The written rows of each list table shared by several boxes, spread in
// turn over those boxes, so that every such box has a list of its own.
void spreadOverTheirBoxes(db::Database& db, const QString& ruc) {
    std::map<QString, QStringList> boxesOf;
    for (const ListBox& list : kListBoxes) {
        if (*list.casilla) {
            boxesOf[QString::fromLatin1(list.table).mid(3)] << QString::fromLatin1(list.casilla);
        }
    }
    for (const auto& [table, boxes] : boxesOf) {
        QString choice = QStringLiteral("CASE (rowid - 1) % %1").arg(boxes.size());
        for (int i = 0; i < boxes.size(); ++i) {
            choice += QStringLiteral(" WHEN %1 THEN '%2'").arg(i).arg(boxes[i]);
        }
        db.execute(
            QStringLiteral("UPDATE %1 SET casilla = %2 END WHERE doc_id_d = ?").arg(table, choice),
            {ruc});
    }
}

// The identification rows a filled return needs to let the pages be left:
// the answers it gives Yes to (tax benefits, a reorganisation, a domicile in
// the Amazon region's zone) each with an entry the form's lists offer (the
// benefit and reorganisation catalogues, a district of that zone) or with
// the data the page asks for. The filler stores no such rows.
struct IdentificationRow {
    const char* box;
    const char* value;
};
const IdentificationRow kValidIdentification[] = {
    // The benefit: industry in a frontier zone (catalogue 834), whose choice
    // keeps the Amazon page open for the region's answers.
    {"199", "3"},
    // The reorganisation: merger by incorporation (catalogue 835), on a day
    // of the year.
    {"233", "1"},
    {"239", "20060315"},
    // Iquitos, a district of the zone answered (zone flag 2); the registry
    // office, volume, page and entry; the fixed assets in the region.
    {"812", "160101"},
    {"280", "IQUITOS"},
    {"281", "11002233"},
    {"282", "12"},
    {"283", "A00001"},
    {"223", "50000"},
};

// Stores the rows above for the return of `ruc`, each in place of any the
// return has for its box; checks first that each code is one the form's
// lists are filled with.
void giveValidIdentification(db::Database& db, const QString& ruc) {
    for (const auto& [numero, box] :
         {std::pair{"834", "199"}, std::pair{"835", "233"}, std::pair{"001", "812"}}) {
        QString code;
        for (const IdentificationRow& row : kValidIdentification) {
            if (qstrcmp(row.box, box) == 0) {
                code = QString::fromLatin1(row.value);
            }
        }
        ASSERT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM PARAM WHERE numero = ? AND "
                                           "argumento = ?"),
                            {QString::fromLatin1(numero), code})
                      .toInt(),
                  1)
            << "box " << box;
    }
    for (const IdentificationRow& row : kValidIdentification) {
        const QString box = QString::fromLatin1(row.box);
        db.execute(QStringLiteral("DELETE FROM DET WHERE doc_id_d = ? AND casilla = ?"),
                   {ruc, box});
        db.execute(QStringLiteral("INSERT INTO DET VALUES (6, ?, '2006', '0QZN', ?, ?, '01', "
                                  "'000000')"),
                   {ruc, box, QString::fromLatin1(row.value)});
    }
}

// Writes a filled return of the other taxpayer row by row, the rows of the
// box lists spread over their boxes and each box that totals a list written
// with the total of its stored rows, then saves it once
// through the form (its opening offers the save: the boxes the form
// calculates differ from those written), so it is stored as the form keeps it.
// A return made `forVisits` also gets the identification rows above, and
// every page is clicked before that save: a box the filler wrote apart from
// the boxes it follows from (the ITF chain from box 155 on) is computed
// again when its page is entered, and stored so.
void storeThroughTheForm(const test::InstalledDatabase& database, const test::ReturnFill& fill,
                         bool forVisits = false) {
    {
        const auto db = database.open();
        test::fillMaximalReturn(*db, test::kOtherRuc, fill);
        if (forVisits) {
            giveValidIdentification(*db, test::kOtherRuc);
        }
        spreadOverTheirBoxes(*db, test::kOtherRuc);
        for (const ListBox& list : kListBoxes) {
            // The stored table is the working one's name without its prefix.
            const auto [total, rows] =
                listTotal(*db, list, QString::fromLatin1(list.table).mid(3), test::kOtherRuc);
            db->execute(QStringLiteral("UPDATE DET SET i_valor = ? WHERE doc_id_d = ? AND "
                                       "casilla = ?"),
                        {rows > 0 ? QString::number(total, 'f', 0) : QString(), test::kOtherRuc,
                         QString::number(list.box)});
        }
    }
    test::ReturnWindow window(database);
    ASSERT_TRUE(window.openStored(test::kOtherRuc, test::kOtherRazon));
    if (forVisits) {
        window.clickEveryPage();
    }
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
    // Whether every page is clicked before the saves: not in the returns
    // written row by row as the filler writes them, whose identification
    // lacks what the checks of leaving a page ask for (the type and date of
    // the reorganisation answered Yes, the benefit, the Amazon district and
    // registry data), so that those checks stop the clicks.
    bool visitPages = true;
    // How many boxes that total a list have rows in it, at the least.
    int listBoxes = 0;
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
         [](const test::InstalledDatabase& database) { storeThroughTheForm(database, {}); }, false,
         11},
        // Three rows in every detail list, mining answered.
        {"a return with every detail list filled", test::kOtherRuc, test::kOtherRazon,
         [](const test::InstalledDatabase& database) {
             storeThroughTheForm(database, {.rowsPerList = 3, .mining = true});
         },
         false, 9},
        // The same two with the identification a user could give them, so
        // that every page can be left: each page clicked before the saves.
        {"the maximal return of the benchmarks, every page clicked", test::kOtherRuc,
         test::kOtherRazon,
         [](const test::InstalledDatabase& database) { storeThroughTheForm(database, {}, true); },
         true, 11},
        {"a return with every detail list filled, every page clicked", test::kOtherRuc,
         test::kOtherRazon,
         [](const test::InstalledDatabase& database) {
             storeThroughTheForm(database, {.rowsPerList = 3, .mining = true}, true);
         },
         true, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const test::InstalledDatabase database;
        if (c.store) {
            c.store(database);
        }
        const QStringList stored = test::storedRowsOf(*database.open(), c.ruc);
        ASSERT_FALSE(stored.isEmpty());

        int listBoxes = 0;
        ASSERT_TRUE(openAndSave(database, c.ruc, c.razon, c.visitPages, 1, listBoxes));
        EXPECT_GE(listBoxes, c.listBoxes);
        const QStringList afterOne = test::storedRowsOf(*database.open(), c.ruc);
        EXPECT_TRUE(afterOne == stored) << test::firstDifferences(stored, afterOne).toStdString();

        ASSERT_TRUE(openAndSave(database, c.ruc, c.razon, c.visitPages, 2, listBoxes));
        const QStringList afterTwo = test::storedRowsOf(*database.open(), c.ruc);
        EXPECT_TRUE(afterTwo == stored) << test::firstDifferences(stored, afterTwo).toStdString();
    }
}

} // namespace
