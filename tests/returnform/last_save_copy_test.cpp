// The copy of a return's last save kept in the database: put back, it makes
// the rows the return writes at once exactly the ones kept, values, Nulls and
// dates as stored, each row in its place; the rows outside them (other boxes,
// other returns, a table the copy does not hold) stay as they are. A return
// never saved puts back as none of its rows.
#include "host_tables.h"
#include "insert_row.h"
#include "last_save_copy.h"
#include "query_rows.h"
#include "upgraded_database.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Each test keeps a copy of a return's saved rows through the last_save functions, changes those
// rows with writeAtOnce as a run would, and then puts the copy back, forgets it or sends through
// it, comparing snapshots taken by rowsOf. SetUp gives two returns of the same period and form
// identical saved rows, so any row the put back wrongly reaches in the other return shows up in
// its snapshot. copies() counts the rows of the copy table to tell whether a copy is still held.
const QString kRuc = QStringLiteral("20100070970");
const QString kOther = QStringLiteral("20000000001");
const QString kPeriodo = QStringLiteral("2006");
const QString kFormulario = QStringLiteral("0QZN");

// Each test gets a fresh upgraded database with the SetUp rows; nothing carries over between
// tests.
class LastSaveCopy : public testing::Test {
protected:
    void SetUp() override {
        // The loop writes the same rows for both returns, so only DOC_ID_D tells them apart.
        for (const QString& ruc : {kRuc, kOther}) {
            box(ruc, "103", "5000"); // a box the save writes
            box(ruc, "520", "1500"); // a box an assistant writes
            box(ruc, "546", "300");
            // RetVentas is stored as Null, so a put back that wrote "" or 0 in its place would
            // change this row in rowsOf.
            insertRow(db, "FMBWMOV_IME",
                      {{"tip_doc_d", 6},
                       {"doc_id_d", ruc},
                       {"periodo", kPeriodo},
                       {"formulario", kFormulario},
                       {"semana", 0},
                       {"casilla", "317"},
                       {"claseact", "1"},
                       {"saldoini", "40000"},
                       {"RetVentas", QVariant()},
                       {"SaldoFin", "40000"},
                       {"cnumero", "000000"}});
            insertRow(db, "FMBWNODOMIC",
                      {{"tip_doc_d", 6},
                       {"doc_id_d", ruc},
                       {"Periodo", kPeriodo},
                       {"formulario", kFormulario},
                       {"Semana", 0},
                       {"tipo_doc", "PASAPORTE"},
                       {"nro_doc", "A123"},
                       {"Beneficiario", "JOHN SMITH"},
                       {"No_retencion", QVariant()},
                       {"retencion", "20000"},
                       {"cnumero", "123456"}});
        }
    }

    // Adds one DET row of the return; writeAtOnce also uses it to add box 530, a row the copy does
    // not hold, which a put back has to remove.
    void box(const QString& ruc, const char* casilla, const char* valor) {
        insertRow(db, "DET",
                  {{"TIP_DOC_D", 6},
                   {"DOC_ID_D", ruc},
                   {"PERIODO", kPeriodo},
                   {"FORMULARIO", kFormulario},
                   {"Casilla", casilla},
                   {"i_valor", valor},
                   {"idcasilla", "01"},
                   {"cNumero", "000000"}});
    }

    // Every row of the return's header and of the tables it writes at once,
    // with its rowid and its values as stored (Null told apart from "").
    QStringList rowsOf(const QString& ruc) {
        QStringList all;
        for (const char* table : {"CAB", "DET", "FMBWMOV_IME", "FMBWNODOMIC", "FMBWGNDOMRRTA"}) {
            db::Query q = db.query(QStringLiteral("SELECT rowid, * FROM %1 WHERE DOC_ID_D = ? "
                                                  "ORDER BY rowid")
                                       .arg(QString::fromLatin1(table)),
                                   {ruc});
            while (q.next()) {
                QStringList values{QString::fromLatin1(table)};
                for (int i = 0; i < q.columnCount(); ++i) {
                    // Null is written as "<null>" so that it cannot match an empty text value.
                    values << (q.value(i).isNull() ? QStringLiteral("<null>") : q.text(i));
                }
                // Each row becomes the table name, its rowid and then its values, so a row put
                // back under another rowid or out of order makes the lists differ.
                all << values.join(u'|');
            }
        }
        return all;
    }

    int copies() {
        return db.scalar(QStringLiteral("SELECT count(*) FROM ") + kLastSaveTable).toInt();
    }

    // What the routes of a return write at once after its last save.
    void writeAtOnce(const QString& ruc) {
        // The changes cover each kind of write: box 520 updated, 546 deleted, 530 added, the
        // FMBWMOV_IME row updated, the FMBWNODOMIC row deleted, and a row added to FMBWGNDOMRRTA,
        // a table SetUp leaves empty.
        const db::Params key{ruc};
        db.execute("UPDATE DET SET i_valor = '9999' WHERE DOC_ID_D = ? AND Casilla = '520'", key);
        db.execute("DELETE FROM DET WHERE DOC_ID_D = ? AND Casilla = '546'", key);
        box(ruc, "530", "700");
        db.execute("UPDATE FMBWMOV_IME SET RetVentas = '1500', SaldoFin = '38500' "
                   "WHERE doc_id_d = ?",
                   key);
        db.execute("DELETE FROM FMBWNODOMIC WHERE doc_id_d = ?", key);
        insertRow(db, "FMBWGNDOMRRTA",
                  {{"tip_doc_d", 6},
                   {"doc_id_d", ruc},
                   {"periodo", kPeriodo},
                   {"formulario", kFormulario},
                   {"semana", 0},
                   {"tipo_doc", "PASAPORTE"},
                   {"nro_doc", "B456"},
                   {"cod_denom", "02"},
                   {"mto_gasto_costo", "5000"},
                   {"cnumero", "000000"}});
    }

    // db is bound to the database that fixture owns, so fixture must stay declared first.
    UpgradedDatabase fixture;
    db::Database& db = fixture.db();
};

// The put back covers kRuc only: kOther's written rows must stay as they are, and box 103, changed
// after the copy was kept, keeps its newer value.
TEST_F(LastSaveCopy, PutBackMakesTheRowsWrittenAtOnceTheLastSavesAndNoOthers) {
    const QStringList saved = rowsOf(kRuc);
    last_save::keep(db, kRuc, kPeriodo, kFormulario);
    EXPECT_EQ(rowsOf(kRuc), saved) << "keeping the copy writes no row of the return";
    writeAtOnce(kRuc);
    writeAtOnce(kOther);
    const QStringList other = rowsOf(kOther);
    // A box the save writes, changed since: not the copy's to put back.
    db.execute("UPDATE DET SET i_valor = '6000' WHERE DOC_ID_D = ? AND Casilla = '103'", {kRuc});

    ASSERT_TRUE(last_save::putBack(db, kRuc, kPeriodo, kFormulario));
    EXPECT_EQ(db.scalar("SELECT i_valor FROM DET WHERE DOC_ID_D = ? AND Casilla = '103'", {kRuc})
                  .toString(),
              "6000");
    // Setting box 103 back to its saved value lets the whole snapshot be compared with the saved
    // one.
    db.execute("UPDATE DET SET i_valor = '5000' WHERE DOC_ID_D = ? AND Casilla = '103'", {kRuc});
    EXPECT_EQ(rowsOf(kRuc), saved);
    EXPECT_EQ(rowsOf(kOther), other) << "another return's rows";
    EXPECT_GT(copies(), 0) << "the copy stays kept until it is let go";
    // Once the copy is forgotten, putBack finds nothing and returns false.
    last_save::forget(db, kRuc, kPeriodo, kFormulario);
    EXPECT_EQ(copies(), 0);
    EXPECT_FALSE(last_save::putBack(db, kRuc, kPeriodo, kFormulario));
}

// keepNeverSaved marks a return that has no rows yet; after its header, a box and the writes are
// added, the put back deletes every row it has and leaves kRuc's rows alone.
TEST_F(LastSaveCopy, ANewReturnNeverSavedPutsBackAsNoneOfItsRows) {
    const QString ruc = QStringLiteral("20000000003");
    const QStringList other = rowsOf(kRuc);
    last_save::keepNeverSaved(db, ruc, kPeriodo, kFormulario);
    insertRow(db, "CAB",
              {{"TIP_DOC_D", 6},
               {"DOC_ID_D", ruc},
               {"PERIODO", kPeriodo},
               {"FORMULARIO", kFormulario},
               {"cNumero", "0"}});
    box(ruc, "520", "4000");
    writeAtOnce(ruc);
    ASSERT_FALSE(rowsOf(ruc).isEmpty());
    ASSERT_TRUE(last_save::putBack(db, ruc, kPeriodo, kFormulario));
    EXPECT_EQ(rowsOf(ruc), QStringList());
    EXPECT_EQ(rowsOf(kRuc), other);
}

// whileAsLastSaved runs the callback with the saved rows in place, then puts the written rows back
// under their own rowids.
TEST_F(LastSaveCopy, TheSendSeesTheLastSaveAndLeavesEveryRowAsItStands) {
    const QStringList saved = rowsOf(kRuc);
    last_save::keep(db, kRuc, kPeriodo, kFormulario);
    writeAtOnce(kRuc);
    const QStringList written = rowsOf(kRuc);
    QStringList seen;
    EXPECT_TRUE(
        last_save::whileAsLastSaved(db, kRuc, kPeriodo, kFormulario, [&] { seen = rowsOf(kRuc); }));
    EXPECT_EQ(seen, saved);
    EXPECT_EQ(rowsOf(kRuc), written) << "each row back in its place";

    // Without a copy the rows are the last save's as they stand.
    EXPECT_TRUE(last_save::whileAsLastSaved(db, kOther, kPeriodo, kFormulario,
                                            [&] { seen = rowsOf(kOther); }));
    // With no copy kept, the callback sees the rows as they are and the call returns true.
    EXPECT_EQ(seen, rowsOf(kOther));

    // A return never saved has nothing to send.
    last_save::keepNeverSaved(db, kOther, kPeriodo, kFormulario);
    bool ran = false;
    // For a return marked as never saved, the call returns false and the callback never runs.
    EXPECT_FALSE(
        last_save::whileAsLastSaved(db, kOther, kPeriodo, kFormulario, [&] { ran = true; }));
    EXPECT_FALSE(ran);
}

// putBackEveryReturnLeft restores every return that still has a copy and then drops all the
// copies, so copies() falls to 0.
TEST_F(LastSaveCopy, TheStartPutsBackEveryReturnARunLeftOpen) {
    const QStringList saved = rowsOf(kRuc);
    const QStringList otherSaved = rowsOf(kOther);
    last_save::keep(db, kRuc, kPeriodo, kFormulario);
    last_save::keep(db, kOther, kPeriodo, kFormulario);
    writeAtOnce(kRuc);
    writeAtOnce(kOther);
    last_save::putBackEveryReturnLeft(db);
    EXPECT_EQ(rowsOf(kRuc), saved);
    EXPECT_EQ(rowsOf(kOther), otherSaved);
    EXPECT_EQ(copies(), 0);
}

// open puts back the earlier writes but keeps the copy, so writes made after it can still be put
// back.
TEST_F(LastSaveCopy, TheOpeningPutsBackARunsLeftoversAndKeepsTheCopy) {
    const QStringList saved = rowsOf(kRuc);
    last_save::keep(db, kRuc, kPeriodo, kFormulario);
    writeAtOnce(kRuc);
    last_save::open(db, kRuc, kPeriodo, kFormulario);
    EXPECT_EQ(rowsOf(kRuc), saved);
    writeAtOnce(kRuc);
    ASSERT_TRUE(last_save::putBack(db, kRuc, kPeriodo, kFormulario));
    EXPECT_EQ(rowsOf(kRuc), saved);
}

TEST_F(LastSaveCopy, ATableTheCopyDoesNotHoldIsLeftAsItStands) {
    last_save::keep(db, kRuc, kPeriodo, kFormulario);
    // A copy kept before the beneficiaries were written in place.
    db.execute(QStringLiteral("DELETE FROM %1 WHERE TABLA = 'FMBWNODOMIC'").arg(kLastSaveTable));
    writeAtOnce(kRuc);
    ASSERT_TRUE(last_save::putBack(db, kRuc, kPeriodo, kFormulario));
    EXPECT_EQ(db.scalar("SELECT count(*) FROM FMBWNODOMIC WHERE doc_id_d = ?", {kRuc}).toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT i_valor FROM DET WHERE DOC_ID_D = ? AND Casilla = '520'", {kRuc})
                  .toString(),
              "1500");
}

TEST_F(LastSaveCopy, ADatabaseWithoutTheTableGetsItWhenACopyIsKept) {
    // With the copy table dropped, putBack returns false, and the test expects
    // putBackEveryReturnLeft and forget to return normally. A later keep creates the table again,
    // and the copy it keeps puts back as usual.
    db.execute(QStringLiteral("DROP TABLE ") + kLastSaveTable);
    EXPECT_FALSE(last_save::putBack(db, kRuc, kPeriodo, kFormulario));
    last_save::putBackEveryReturnLeft(db);
    last_save::forget(db, kRuc, kPeriodo, kFormulario);
    const QStringList saved = rowsOf(kRuc);
    last_save::keep(db, kRuc, kPeriodo, kFormulario);
    writeAtOnce(kRuc);
    ASSERT_TRUE(last_save::putBack(db, kRuc, kPeriodo, kFormulario));
    EXPECT_EQ(rowsOf(kRuc), saved);
}

} // namespace
} // namespace kvr::test
