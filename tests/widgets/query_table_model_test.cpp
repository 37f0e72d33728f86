#include "error.h"
#include "error_number.h"
#include "query_table_model.h"
#include "temp_database.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace kvr;

namespace {

// Three expenses: a number shown through a picture, a date, a kind shown
// through a value list, and a row whose values are Null or unlisted.
class QueryTable : public testing::Test {
protected:
    test::TempDatabase fixture{test::TempDatabase::Tables::None};
    QueryTableModel model;

    void SetUp() override {
        fixture.db().executeScript(
            "CREATE TABLE GASTOS (ID INTEGER, NOMBRE TEXT, IMPORTE REAL, FECHA TEXT, TIPO INTEGER);"
            "INSERT INTO GASTOS VALUES (1, 'ALFA', 1234567, '2006-01-15', 1), "
            "(2, 'BETA', 0, '2006-12-31', 2), (3, 'GAMA', NULL, NULL, 9);");
        ValueList kinds;
        kinds.add(1, "Propio");
        kinds.add(2, "Tercero");
        model.setColumns({{"ID", "Código", {}, {}},
                          {"NOMBRE", "Nombre", {}, {}},
                          {"IMPORTE", "Importe", "###,###,###,##0", {}},
                          {"FECHA", "Fecha", "dd/mm/yyyy", {}},
                          {"TIPO", "Tipo", {}, kinds}});
    }

    void load(const QString& where) {
        model.load(fixture.db(), "SELECT * FROM GASTOS " + where + " ORDER BY ID");
    }

    // Every cell as a view reads it.
    std::vector<QStringList> shown() const {
        std::vector<QStringList> rows;
        for (int r = 0; r < model.rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < model.columnCount(); ++c) {
                row << model.data(model.index(r, c)).toString();
            }
            rows.push_back(row);
        }
        return rows;
    }
};

TEST_F(QueryTable, StaysAConsistentItemModelThroughLoadsFootersAndValueLists) {
    const QAbstractItemModelTester tester(&model,
                                          QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QStringList alfa{"1", "ALFA", "1,234,567", "15/01/2006", "Propio"};
    const QStringList beta{"2", "BETA", "0", "31/12/2006", "Tercero"};
    const QStringList gama{"3", "GAMA", "", "", ""}; // Null values, a kind not in the list
    struct Case {
        const char* where;
        std::vector<QStringList> rows;
    };
    const std::vector<Case> cases{{"", {alfa, beta, gama}},
                                  {"WHERE ID = 2", {beta}},        // fewer rows
                                  {"WHERE ID <> 2", {alfa, gama}}, // more rows
                                  {"WHERE ID > 9", {}},            // empty result
                                  {"WHERE ID > 9", {}},            // empty again
                                  {"", {alfa, beta, gama}}};
    for (const Case& c : cases) {
        load(c.where);
        EXPECT_EQ(shown(), c.rows) << c.where;
        EXPECT_EQ(model.columnCount(), 5);
    }

    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Código");
    EXPECT_EQ(model.headerData(4, Qt::Horizontal).toString(), "Tipo");
    EXPECT_EQ(model.value(2, "importe"), QVariant()); // any field of the query, by name
    EXPECT_EQ(model.value(1, "TIPO").toInt(), 2);
    EXPECT_EQ(model.data(model.index(0, 1), Qt::EditRole), QVariant()); // shown, not edited

    model.setFooter(2, "1,234,567");
    load("WHERE ID = 1");
    EXPECT_EQ(model.footer(2), "1,234,567"); // footers are not part of the rows
    model.setColumns({{"NOMBRE", "Nombre", {}, {}}});
    EXPECT_EQ(shown(), (std::vector<QStringList>{{"ALFA"}}));
    EXPECT_EQ(model.footer(0), ""); // new columns come without footers
}

TEST_F(QueryTable, AStoredInfinityShowsAnEmptyCellAndRaisesOverflowWhenRead) {
    fixture.db().execute("INSERT INTO GASTOS VALUES (4, 'DELTA', 1e999, NULL, 1)");
    load("WHERE ID = 4");
    EXPECT_EQ(shown(), (std::vector<QStringList>{{"4", "DELTA", "", "", "Propio"}}));
    EXPECT_EQ(test::errorNumberOf([&] { model.displayText(0, 2); }), err::Overflow);
    model.setColumns({{"IMPORTE", "Importe", {}, {}}}); // no picture: the plain number text
    EXPECT_EQ(shown(), (std::vector<QStringList>{{""}}));
    EXPECT_EQ(test::errorNumberOf([&] { model.displayText(0, 0); }), err::Overflow);
}

TEST_F(QueryTable, TheCurrentRowStaysWithinTheRows) {
    struct Case {
        const char* name;
        std::function<void()> act;
        int current;
        QList<int> announced; // currentRowChanged, in order
    };
    const auto set = [this](int row) { return [this, row] { model.setCurrentRow(row); }; };
    const auto reload = [this](const char* where) { return [this, where] { load(where); }; };
    // Each case starts from the three rows loaded, the first one current.
    const std::vector<Case> cases{
        {"none", set(-1), -1, {-1}},
        {"the first again", set(0), 0, {}},
        {"the last", set(2), 2, {2}},
        {"past the end", set(3), -1, {-1}},
        {"below none", set(-5), -1, {-1}},
        {"none twice",
         [&] {
             model.setCurrentRow(-1);
             model.setCurrentRow(-1);
         },
         -1,
         {-1}},
        {"the last, then fewer rows",
         [&] {
             model.setCurrentRow(2);
             load("WHERE ID = 3");
         },
         0,
         {2, 0}},
        // A reload announces the current row even at the same place: its record may be another.
        {"the same rows again", reload(""), 0, {0}},
        {"an empty result", reload("WHERE ID > 9"), -1, {-1}},
        {"an empty result twice",
         [&] {
             load("WHERE ID > 9");
             load("WHERE ID > 9");
             model.setCurrentRow(0); // no row to point at
         },
         -1,
         {-1}},
    };
    for (const Case& c : cases) {
        load("");
        ASSERT_EQ(model.currentRow(), 0);
        QSignalSpy spy(&model, &QueryTableModel::currentRowChanged);
        c.act();
        EXPECT_EQ(model.currentRow(), c.current) << c.name;
        QList<int> announced;
        for (const QList<QVariant>& signal : spy) {
            announced << signal.at(0).toInt();
        }
        EXPECT_EQ(announced, c.announced) << c.name;
    }
}

TEST_F(QueryTable, AFailedLoadLeavesTheRowsAsTheyWere) {
    const QAbstractItemModelTester tester(&model,
                                          QAbstractItemModelTester::FailureReportingMode::Fatal);
    load("");
    model.setCurrentRow(1);
    const std::vector<QStringList> before = shown();
    try {
        model.load(fixture.db(), "SELECT * FROM FALTA");
        ADD_FAILURE() << "a missing table loads nothing";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 3078);
    }
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(model.currentRow(), 1);
}

TEST_F(QueryTable, RefreshReadsTheLastQueryAgainWithItsValues) {
    model.refresh(fixture.db()); // nothing loaded yet: nothing to read
    EXPECT_EQ(model.rowCount(), 0);
    model.load(fixture.db(), "SELECT * FROM GASTOS WHERE ID > ? ORDER BY ID", {1});
    ASSERT_EQ(model.rowCount(), 2);
    fixture.db().execute("INSERT INTO GASTOS VALUES (5, 'EPSILON', 10, NULL, 2)");
    fixture.db().execute("DELETE FROM GASTOS WHERE ID = 2");
    model.refresh(fixture.db());
    EXPECT_EQ(shown(), (std::vector<QStringList>{{"3", "GAMA", "", "", ""},
                                                 {"5", "EPSILON", "10", "", "Tercero"}}));
}

TEST_F(QueryTable, NumbersStandAtTheRightOfTheirCellsAndTheRestAtTheLeft) {
    std::vector<GridColumn> columns{{"ID", "Código", {}, {}},
                                    {"NOMBRE", "Nombre", {}, {}},
                                    {"IMPORTE", "Importe", "###,###,###,##0", {}},
                                    {"FECHA", "Fecha", "dd/mm/yyyy", {}},
                                    {"TIPO", "Tipo", {}, {}},
                                    {"IMPORTE", "Importe tal cual", {}, {}}};
    columns[4].values.add(1, "Propio");
    columns[5].number = true; // an amount shown as stored
    model.setColumns(columns);
    load("WHERE ID = 1");
    QString sides;
    QStringList cells;
    for (int c = 0; c < model.columnCount(); ++c) {
        const auto alignment =
            model.data(model.index(0, c), Qt::TextAlignmentRole).value<Qt::Alignment>();
        sides += (alignment & Qt::AlignRight) ? u'R' : u'L';
        EXPECT_TRUE(alignment & Qt::AlignVCenter) << c;
        cells << model.data(model.index(0, c)).toString();
    }
    EXPECT_EQ(sides, "LLRLLR");
    EXPECT_EQ(cells, (QStringList{"1", "ALFA", "1,234,567", "15/01/2006", "Propio", "1234567"}));
}

} // namespace
