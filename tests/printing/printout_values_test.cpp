// The counts the print-out makes before it draws: the presence flags and the
// detail pages of a box.
#include "printed_ruc.h"
#include "printout_values.h"
#include "return_printout.h"
#include "test_services.h"
#include "upgraded_database.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Each test gets its own upgraded database and a PrintedReturn naming kPrintedRuc, period "2006"
// and form "0QZN". The rows helper writes those same values into every row, so the counting
// functions find the rows as this return's.
class PrintoutCounts : public testing::Test {
protected:
    UpgradedDatabase database;
    db::Database& db = database.db();
    PrintedReturn printed{kPrintedRuc, "2006", "0QZN", false, {}};

    // n rows of `table` for the return, each with its own number in `column`
    // and the fixed values of `more`.
    void rows(const QString& table, int n, const QString& column,
              const std::vector<std::pair<QString, QString>>& more = {}) {
        // Numbering from 1 gives the n rows distinct values in `column`: n = 3 writes "1", "2" and
        // "3".
        for (int i = 1; i <= n; ++i) {
            QStringList columns{"TIP_DOC_D", "DOC_ID_D", "PERIODO", "FORMULARIO", column};
            db::Params values{6, kPrintedRuc, "2006", "0QZN", QString::number(i)};
            for (const auto& [name, value] : more) {
                columns << name;
                values.push_back(value);
            }
            // The other key columns of the table take 0.
            db::Query key = db.query(QStringLiteral("PRAGMA index_info('PK_%1')").arg(table));
            while (key.next()) {
                if (!columns.contains(key.text(2), Qt::CaseInsensitive)) {
                    columns << key.text(2);
                    values.push_back(0);
                }
            }
            // There is one placeholder per column: "?", then ", ?" repeated once less than the
            // column count, so six columns give six placeholders.
            db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (?%3)")
                           .arg(table, columns.join(u','),
                                QStringLiteral(", ?").repeated(columns.size() - 1)),
                       values);
        }
    }
};

TEST_F(PrintoutCounts, AFamilyIsPresentWhenItHasRows) {
    FamilyCounts counts = countFamilies(db, printed);
    EXPECT_FALSE(counts.flags.gbHaySocios);

    rows("FMBWSOCIOS", 51, "nro_doc_socio");
    rows("FMBWVEHIC", 23, "des_placa");
    // Rows with ind_tipo_oper 3 leave both gbHayOperFin flags false, as checked below.
    rows("FMBWOPERFIN", 3, "correl_cont", {{"ind_tipo_oper", "3"}}); // another kind
    counts = countFamilies(db, printed);
    EXPECT_TRUE(counts.flags.gbHaySocios);
    EXPECT_TRUE(counts.flags.gbHayVehiculos);
    EXPECT_FALSE(counts.flags.gbHayOperFin1);
    EXPECT_FALSE(counts.flags.gbHayOperFin2);
    EXPECT_FALSE(counts.flags.gbHayReduit);
}

TEST_F(PrintoutCounts, ABoxsDetailCountsFiftyRowsAPage) {
    EXPECT_EQ(fCuentaDetalle(db, printed, 301), 0);
    rows("FMBWCASEF", 50, "nro_doc", {{"casilla", "301"}});
    // Fifty rows make one page and the fifty-first makes a second, so the count rises by one per
    // 50 rows. A box with no rows, such as 303, counts 0.
    EXPECT_EQ(fCuentaDetalle(db, printed, 301), 1);
    rows("FMBWCASEF", 1, "nro_doc", {{"casilla", "301"}, {"tipo_doc", "6"}});
    EXPECT_EQ(fCuentaDetalle(db, printed, 301), 2);
    EXPECT_EQ(fCuentaDetalle(db, printed, 303), 0);
}

TEST_F(PrintoutCounts, AValueOutsideTheBoxesIsSkipped) {
    // Each value is its box text plus "v", so the array shows where a row landed: "028" lands at
    // index 28, while index 1 stays empty.
    for (const char* box : {"000", "028", "899", "900", "-5", "abc"}) {
        db.execute("INSERT INTO DET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, Casilla, i_valor) "
                   "VALUES (6, ?, '2006', '0QZN', ?, ?)",
                   {kPrintedRuc, box, QString::fromLatin1(box) + "v"});
    }
    const LoadedValues loaded = pCargaValores(db, printed);
    EXPECT_EQ(loaded.gaCasillas[28], "028v");
    EXPECT_EQ(loaded.gaCasillas[899], "899v");
    EXPECT_EQ(loaded.gaCasillas[1], "");
}

TEST_F(PrintoutCounts, ABankIsReadOnlyWhenItHasACode) {
    struct Case {
        QVariant code;
        QString expected;
    };
    // A Null code and a blank code both read as no bank, and then the cheque number is empty too;
    // only "02" brings back the code and "778899".
    for (const Case& c : std::vector<Case>{{QVariant(), ""}, {" ", ""}, {"02", "02"}}) {
        // Emptying CAB first leaves exactly one header row for each case.
        db.execute("DELETE FROM CAB");
        db.execute("INSERT INTO CAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, bcolibrad, "
                   "nrocheque) VALUES (6, ?, '2006', '0QZN', ?, '778899')",
                   {kPrintedRuc, c.code});
        const BankCheque bank = fBancoCheque(db, printed);
        EXPECT_EQ(bank.codBanco, c.expected);
        EXPECT_EQ(bank.numCheque, c.expected.isEmpty() ? QString() : QString("778899"));
    }
    EXPECT_EQ(fNombreBanco(db, "no-such-bank"), "");
}

} // namespace
} // namespace kvr::test
