// The host's send: which returns it offers, the copy of a return into the
// history tables under the next correl with its order and control numbers,
// and a failed copy that leaves the history tables as they were.
#include "database_contents.h"
#include "db_schema.h"
#include "displaced_database.h"
#include "error.h"
#include "error_number.h"
#include "file_size_limit.h"
#include "insert_row.h"
#include "messages.h"
#include "return_schema.h"
#include "return_sending.h"
#include "upgraded_database.h"
#include "utilitarios.h"

#include <gtest/gtest.h>
#include <optional>

using namespace kvr;

namespace {

const QString kRuc = QStringLiteral("20100070970");
const QString kOtherRuc = QStringLiteral("20000000001");

using test::insertRow;
using test::Values;

Values returnKey(const QString& ruc, const QString& periodo = "2006") {
    return {{"TIP_DOC_D", 6}, {"DOC_ID_D", ruc}, {"PERIODO", periodo}, {"FORMULARIO", "0QZN"}};
}

Values with(Values values, const Values& more) {
    for (const auto& [column, value] : more) {
        values[column] = value;
    }
    return values;
}

// A row of a detail family's final table with every column filled, keyed
// to the return of `ruc`.
void insertFamilyRow(db::Database& db, const QString& table, const QString& ruc) {
    Values values;
    for (const db::ColumnInfo& column : db::columnsOf(db, table)) {
        switch (column.type) {
        case db::ColumnType::Byte:
        case db::ColumnType::Integer:
        case db::ColumnType::Long:
            values[column.name] = 3;
            break;
        case db::ColumnType::Double:
        case db::ColumnType::Currency:
            values[column.name] = 2.5;
            break;
        case db::ColumnType::Date:
            values[column.name] = QStringLiteral("2006-03-15");
            break;
        default:
            values[column.name] = QStringLiteral("7");
            break;
        }
    }
    insertRow(db, table, with(values, returnKey(ruc)));
}

class ReturnSending : public testing::Test {
protected:
    void SetUp() override {
        for (const auto& [ruc, nombre] :
             {std::pair{kRuc, "EMPRESA UNO"}, std::pair{kOtherRuc, "COMERCIAL DOS"}}) {
            insertRow(
                db(), "CONT",
                {{"TIP_DOC_D", 6}, {"DOC_ID_D", ruc}, {"USUARIO", "ana"}, {"NOMBRE", nombre}});
        }
    }

    db::Database& db() { return database.db(); }

    void insertHeader(const QString& ruc, const QVariant& estado, const QString& code,
                      const QString& periodo = "2006") {
        insertRow(db(), "CAB",
                  with(returnKey(ruc, periodo), {{"fec_pro", "20/03/2007"},
                                                 {"bcolibrad", " "},
                                                 {"Efectivo", "1500"},
                                                 {"estado", estado},
                                                 {"rectifica", "0"},
                                                 {"cNumero", code}}));
    }

    // A complete saved return of the taxpayer: its header, two boxes, a
    // payment on account and a row in every detail family.
    void storeCompleteReturn(const QString& ruc) {
        insertHeader(ruc, 0, "512345");
        for (const auto& [casilla, valor] : {std::pair{"100", "1000"}, std::pair{"113", "300"}}) {
            insertRow(db(), "DET",
                      with(returnKey(ruc), {{"Casilla", casilla},
                                            {"i_valor", valor},
                                            {"idcasilla", "01"},
                                            {"cNumero", "601234"}}));
        }
        insertRow(db(), "ACTA",
                  with(returnKey(ruc), {{"per_pag", "200601"},
                                        {"tipo_asist", "4"},
                                        {"pago_r", "120"},
                                        {"factor", 1.5},
                                        {"cNumero", "501234"}}));
        for (const schema::FamilyDef& family : schema::returnFamilies()) {
            insertFamilyRow(db(), family.finalTable, ruc);
        }
    }

    // The copy sent before: correl "001" with its control and order numbers.
    void insertEarlierCopy(const QString& ruc, const QString& correl, const QString& control,
                           double norden) {
        insertRow(db(), "HCAB",
                  with(returnKey(ruc), {{"CORREL", correl},
                                        {"NORDEN", norden},
                                        {"FEC_ENV", "2007-03-01 09:00:00"},
                                        {"CONTROL", control},
                                        {"estado", 0},
                                        {"cNumero", "512345"}}));
    }

    test::UpgradedDatabase database;
    FixedClock clock{QDateTime(QDate(2007, 3, 20), QTime(10, 15, 30))};
};

TEST_F(ReturnSending, OffersOnlyTheReturnsSavedComplete) {
    insertHeader(kRuc, 0, "512345");                  // complete
    insertHeader(kOtherRuc, 9, "512346");             // saved with inconsistencies
    insertHeader("20300000003", 0, "512347");         // complete, taxpayer unknown to the host
    insertHeader("20400000004", QVariant(), "0");     // an assistant's placeholder
    insertHeader("20500000005", 0, "0");              // a placeholder that says 0
    insertHeader("20600000006", 0, "512348", "2005"); // another period

    const std::vector<host::SendableReturn> offered = host::sendableReturns(db());

    const std::vector<std::pair<QString, QString>> expected{{kRuc, "EMPRESA UNO"},
                                                            {"20300000003", ""}};
    ASSERT_EQ(offered.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(offered[i].ruc, expected[i].first);
        EXPECT_EQ(offered[i].nombre, expected[i].second);
    }
}

TEST_F(ReturnSending, TheNextCorrelFollowsTheReturnsOwnCopies) {
    struct Case {
        const char* name;
        QStringList mine;
        QStringList others;
        const char* next;
    };
    const std::vector<Case> cases{
        {"no copy yet", {}, {}, "001"},
        {"after 001", {"001"}, {}, "002"},
        {"after 009 and 010", {"009", "010"}, {}, "011"},
        {"another taxpayer's copies do not count", {"001"}, {"007"}, "002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().execute("DELETE FROM HCAB");
        double norden = 1;
        for (const QString& correl : c.mine) {
            insertEarlierCopy(kRuc, correl, "00000001", norden++);
        }
        for (const QString& correl : c.others) {
            insertEarlierCopy(kOtherRuc, correl, "00000001", norden++);
        }
        EXPECT_EQ(host::nextCorrel(db(), kRuc), c.next);
    }
}

TEST_F(ReturnSending, CopiesEveryTableOfTheReturnUnderTheNextCorrel) {
    storeCompleteReturn(kRuc);
    storeCompleteReturn(kOtherRuc);
    // The earlier copy's order number, as its user registered it, is the largest there is.
    insertEarlierCopy(kRuc, "001", "00000041", 9999999999.0);

    const host::SentCopy copy = host::sendReturn(db(), kRuc, clock);

    EXPECT_EQ(copy.correl, "002");
    EXPECT_EQ(copy.control, "00000042");
    EXPECT_EQ(copy.orderNumber, "42");
    db::Query hcab(db(),
                   "SELECT NORDEN, FEC_ENV, CONTROL, fec_pro, Efectivo, estado, cNumero "
                   "FROM HCAB WHERE CORREL = '002' AND DOC_ID_D = ?",
                   {kRuc});
    ASSERT_TRUE(hcab.next());
    EXPECT_EQ(hcab.value(0).toDouble(), 42.0);
    EXPECT_EQ(hcab.text(1), "2007-03-20 10:15:30");
    EXPECT_EQ(hcab.text(2), "00000042");
    EXPECT_EQ(hcab.text(3), "20/03/2007");
    EXPECT_EQ(hcab.text(4), "1500");
    EXPECT_EQ(hcab.text(5), "0");
    EXPECT_EQ(hcab.text(6), "512345");
    EXPECT_FALSE(hcab.next());

    // Every table's rows land in its twin, column for column.
    QStringList tables{"DET", "ACTA"};
    for (const schema::FamilyDef& family : schema::returnFamilies()) {
        tables << family.finalTable;
    }
    for (const QString& table : tables) {
        SCOPED_TRACE(table.toStdString());
        const QString history = u'H' + table;
        // One row each (two boxes), box 806 of the order number apart.
        const int copied =
            db().scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE DOC_ID_D = ? AND "
                                       "correl = '002' AND NOT (%2)")
                            .arg(history, table == "DET" ? "Casilla = '806'" : "0"),
                        {kRuc})
                .toInt();
        EXPECT_EQ(copied, table == "DET" ? 2 : 1);
        db::Query twin(db(),
                       QStringLiteral("SELECT * FROM %1 WHERE DOC_ID_D = ? AND correl = "
                                      "'002' ORDER BY rowid LIMIT 1")
                           .arg(history),
                       {kRuc});
        ASSERT_TRUE(twin.next());
        db::Query first(
            db(),
            QStringLiteral("SELECT * FROM %1 WHERE DOC_ID_D = ? ORDER BY rowid LIMIT 1").arg(table),
            {kRuc});
        ASSERT_TRUE(first.next());
        for (int i = 0; i < first.columnCount(); ++i) {
            EXPECT_EQ(twin.text(first.columnName(i)), first.text(i)) << first.columnName(i);
        }
    }
    // The other taxpayer's return is not sent, and the working rows stay.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM HDET WHERE DOC_ID_D = ?", {kOtherRuc}).toInt(), 0);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM CAB").toInt(), 2);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM DET WHERE DOC_ID_D = ?", {kRuc}).toInt(), 2);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM FMBWSOCIOS WHERE DOC_ID_D = ?", {kRuc}).toInt(), 1);
}

TEST_F(ReturnSending, TheOrderAndControlNumbersAgree) {
    storeCompleteReturn(kRuc);
    ScriptedMessages messages;
    const cUtilitarios util(messages);
    for (const char* correl : {"001", "002"}) {
        SCOPED_TRACE(correl);
        const host::SentCopy copy = host::sendReturn(db(), kRuc, clock);
        EXPECT_EQ(copy.correl, correl);
        const QString control =
            db().scalar("SELECT CONTROL FROM HCAB WHERE CORREL = ?", {copy.correl}).toString();
        const QString order = QString::number(
            db().scalar("SELECT NORDEN FROM HCAB WHERE CORREL = ?", {copy.correl}).toLongLong());
        const QString check = db().scalar("SELECT i_valor FROM HDET WHERE Correl = ? AND "
                                          "Casilla = '806'",
                                          {copy.correl})
                                  .toString();
        EXPECT_EQ(control.size(), 8);
        EXPECT_TRUE(util.ValidaNumOrden(control, order, check))
            << control.toStdString() << " " << order.toStdString() << "-" << check.toStdString();
        EXPECT_FALSE(util.ValidaNumOrden(control, QString::number(order.toLongLong() + 1), check));
    }
}

TEST_F(ReturnSending, AFailedCopyLeavesTheHistoryTablesAsTheyWere) {
    storeCompleteReturn(kRuc);
    insertEarlierCopy(kRuc, "001", "00000041", 7);
    // The last family's twin refuses the copy, after every other table was copied.
    const QString last = u'H' + schema::returnFamilies().back().finalTable;
    db().execute(QStringLiteral("CREATE TRIGGER refuse_copy BEFORE INSERT ON %1 "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                     .arg(last));
    const QStringList before = test::databaseContents(db());

    EXPECT_THROW(host::sendReturn(db(), kRuc, clock), Error);

    EXPECT_EQ(test::databaseContents(db()), before);
}

// A disk without room refuses the copy: told as a full disk (3026, in
// Spanish), and the history tables stay as they were.
TEST_F(ReturnSending, AFullDiskIsToldAndCopiesNothing) {
    storeCompleteReturn(kRuc);
    const QStringList before = test::databaseContents(db());
    std::optional<Error> refused;
    {
        const test::FileSizeLimit full(0);
        try {
            host::sendReturn(db(), kRuc, clock);
        } catch (const Error& e) {
            refused = e;
        }
    }
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(numberedErrorText(*refused),
              "Error Número : 3026\nNo hay suficiente espacio en el disco.");
    EXPECT_EQ(test::databaseContents(db()), before);
}

// The database file moved away or replaced while the send writes, or while
// its commit writes the file: no copy, correlative or control number is told
// as sent; the file at the path holds no copy, and the file the host opened
// holds one only when the commit went there, as the message says.
class ReturnSendingDuringDisplacement : public ReturnSending,
                                        public testing::WithParamInterface<test::DuringCommand> {};

TEST_P(ReturnSendingDuringDisplacement, IsNeverToldAsSent) {
    const auto [how, moment] = GetParam();
    storeCompleteReturn(kRuc);
    const QString path = database.path();
    const test::DisplacedDuringCommand displaced(path, how, moment);

    const std::optional<Error> refused =
        test::errorOf([&] { host::sendReturn(db(), kRuc, clock); });

    ASSERT_TRUE(displaced.displaced());
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(numberedErrorText(*refused),
              "Error Número : 3024\n" + test::toldText(path, how, moment));
    EXPECT_TRUE(displaced.filesAsExpected());
    EXPECT_EQ(db().scalar("SELECT count(*) FROM HCAB").toInt(),
              moment == test::Moment::AtCommit ? 1 : 0); // in the file that went
}

INSTANTIATE_TEST_SUITE_P(Displacements, ReturnSendingDuringDisplacement, test::duringCommand(),
                         test::nameOfCase);

TEST_F(ReturnSending, AReturnThatIsNotCompleteIsNotSent) {
    storeCompleteReturn(kRuc);
    db().execute("UPDATE CAB SET estado = 9");
    const QStringList before = test::databaseContents(db());

    EXPECT_THROW(host::sendReturn(db(), kRuc, clock), Error);

    EXPECT_EQ(test::databaseContents(db()), before);
}

} // namespace
