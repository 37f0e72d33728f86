// The copy of a return's last save kept in the database: put back, it makes
// the rows the return writes at once exactly the ones kept, values, Nulls and
// dates as stored, each row in its place; the rows outside them (other boxes,
// other returns, a table the copy does not hold) stay as they are. A return
// never saved puts back as none of its rows. A copy that cannot be put back
// whole writes nothing anywhere: it is told, naming its return, and set
// aside, and every other copy is put back all the same. A reader reads the
// last save without writing the file.
#include "host_tables.h"
#include "insert_row.h"
#include "last_save_copy.h"
#include "query_rows.h"
#include "upgraded_database.h"

#include <functional>
#include <gtest/gtest.h>

namespace kvr::test {
namespace {

const QString kRuc = QStringLiteral("20100070970");
const QString kOther = QStringLiteral("20000000001");
const QString kPeriodo = QStringLiteral("2006");
const QString kFormulario = QStringLiteral("0QZN");

class LastSaveCopy : public testing::Test {
protected:
    void SetUp() override {
        for (const QString& ruc : {kRuc, kOther}) {
            header(ruc, "123456");   // a saved return's
            box(ruc, "103", "5000"); // a box the save writes
            box(ruc, "520", "1500"); // a box an assistant writes
            box(ruc, "546", "300");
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

    void header(const QString& ruc, const char* code) {
        insertRow(db, "CAB",
                  {{"TIP_DOC_D", 6},
                   {"DOC_ID_D", ruc},
                   {"PERIODO", kPeriodo},
                   {"FORMULARIO", kFormulario},
                   {"cNumero", code}});
    }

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
    QStringList rowsOf(const QString& ruc) { return rowsOf(ruc, db); }
    static QStringList rowsOf(const QString& ruc, db::Database& db) {
        QStringList all;
        for (const char* table : {"CAB", "DET", "FMBWMOV_IME", "FMBWNODOMIC", "FMBWGNDOMRRTA"}) {
            db::Query q = db.query(QStringLiteral("SELECT rowid, * FROM %1 WHERE DOC_ID_D = ? "
                                                  "ORDER BY rowid")
                                       .arg(QString::fromLatin1(table)),
                                   {ruc});
            while (q.next()) {
                QStringList values{QString::fromLatin1(table)};
                for (int i = 0; i < q.columnCount(); ++i) {
                    values << (q.value(i).isNull() ? QStringLiteral("<null>") : q.text(i));
                }
                all << values.join(u'|');
            }
        }
        return all;
    }

    int copies() {
        return db.scalar(QStringLiteral("SELECT count(*) FROM ") + kLastSaveTable).toInt();
    }
    int setAside() {
        return db
            .scalar(
                QStringLiteral("SELECT count(*) FROM %1 WHERE TIP_DOC_D = 0").arg(kLastSaveTable))
            .toInt();
    }

    // What the routes of a return write at once after its last save.
    void writeAtOnce(const QString& ruc) {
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

    UpgradedDatabase fixture;
    db::Database& db = fixture.db();
};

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
    db.execute("UPDATE DET SET i_valor = '5000' WHERE DOC_ID_D = ? AND Casilla = '103'", {kRuc});
    EXPECT_EQ(rowsOf(kRuc), saved);
    EXPECT_EQ(rowsOf(kOther), other) << "another return's rows";
    EXPECT_GT(copies(), 0) << "the copy stays kept until it is let go";
    last_save::forget(db, kRuc, kPeriodo, kFormulario);
    EXPECT_EQ(copies(), 0);
    EXPECT_FALSE(last_save::putBack(db, kRuc, kPeriodo, kFormulario));
}

TEST_F(LastSaveCopy, ANewReturnNeverSavedPutsBackAsNoneOfItsRows) {
    const QString ruc = QStringLiteral("20000000003");
    const QStringList other = rowsOf(kRuc);
    last_save::keepNeverSaved(db, ruc, kPeriodo, kFormulario);
    header(ruc, "0"); // the assistants' placeholder
    box(ruc, "520", "4000");
    writeAtOnce(ruc);
    ASSERT_FALSE(rowsOf(ruc).isEmpty());
    ASSERT_TRUE(last_save::putBack(db, ruc, kPeriodo, kFormulario));
    EXPECT_EQ(rowsOf(ruc), QStringList());
    EXPECT_EQ(rowsOf(kRuc), other);
}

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
    EXPECT_EQ(seen, rowsOf(kOther));

    // A return never saved has nothing to send.
    last_save::keepNeverSaved(db, kOther, kPeriodo, kFormulario);
    bool ran = false;
    EXPECT_FALSE(
        last_save::whileAsLastSaved(db, kOther, kPeriodo, kFormulario, [&] { ran = true; }));
    EXPECT_FALSE(ran);
}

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

TEST_F(LastSaveCopy, TheOpeningPutsBackARunsLeftoversAndLetsTheCopyGo) {
    const QStringList saved = rowsOf(kRuc);
    last_save::keep(db, kRuc, kPeriodo, kFormulario);
    writeAtOnce(kRuc);
    EXPECT_FALSE(last_save::restore(db, kRuc, kPeriodo, kFormulario));
    EXPECT_EQ(rowsOf(kRuc), saved);
    EXPECT_EQ(copies(), 0) << "the rows are the last save's: nothing left to keep";
    // The first write in place keeps them again.
    last_save::keepBeforeWritingInPlace(db, kRuc, kPeriodo, kFormulario);
    writeAtOnce(kRuc);
    last_save::keepBeforeWritingInPlace(db, kRuc, kPeriodo, kFormulario);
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

TEST_F(LastSaveCopy, AReaderReadsTheLastSaveAndWritesNothing) {
    const QStringList saved = rowsOf(kRuc);
    last_save::keep(db, kRuc, kPeriodo, kFormulario);
    writeAtOnce(kRuc);
    const QStringList written = rowsOf(kRuc);
    {
        const last_save::Reading reading(db, kRuc, kPeriodo, kFormulario);
        EXPECT_EQ(rowsOf(kRuc, reading.db()), saved);
    }
    EXPECT_EQ(rowsOf(kRuc), written) << "the file as the open form left it";
    EXPECT_GT(copies(), 0);
    // Without a copy the database itself is read.
    const last_save::Reading plain(db, kOther, kPeriodo, kFormulario);
    EXPECT_EQ(&plain.db(), &db);
    // A return never saved reads as none.
    last_save::keepNeverSaved(db, kOther, kPeriodo, kFormulario);
    db.execute("UPDATE CAB SET cNumero = '0' WHERE DOC_ID_D = ?", {kOther});
    const last_save::Reading none(db, kOther, kPeriodo, kFormulario);
    EXPECT_EQ(rowsOf(kOther, none.db()), QStringList());
}

// A copy planted or damaged, beside a healthy one of another return.
struct DamagedCase {
    const char* name;
    QString ruc; // the return the copy is kept under
    std::function<void(db::Database& db)> damage;
};

void PrintTo(const DamagedCase& c, std::ostream* out) {
    *out << c.name;
}

class DamagedCopies : public LastSaveCopy, public testing::WithParamInterface<DamagedCase> {};

// Changes the rows of the copy of kRuc's return.
void onCopy(db::Database& db, const QString& set, const QString& where) {
    db.execute(QStringLiteral("UPDATE %1 SET %2 WHERE DOC_ID_D = '20100070970' AND %3")
                   .arg(kLastSaveTable, set, where));
}

std::vector<DamagedCase> damagedCases() {
    const QString third = QStringLiteral("20000000003");
    return {
        {"OfAReturnWithoutHeader", third, {}},
        {"OfAnotherTaxpayersRows", kRuc,
         [](db::Database& db) { onCopy(db, "VALOR = '20000000001'", "COLUMNA = 'DOC_ID_D'"); }},
        {"WithARowWithoutItsBox", kRuc,
         [](db::Database& db) {
             db.execute(QStringLiteral("DELETE FROM %1 WHERE DOC_ID_D = '20100070970' AND "
                                       "COLUMNA = 'Casilla'")
                            .arg(kLastSaveTable));
         }},
        {"WithABoxNoAssistantWrites", kRuc,
         [](db::Database& db) { onCopy(db, "VALOR = '146'", "COLUMNA = 'Casilla'"); }},
        {"WithAValueItsColumnRefuses", kRuc,
         [](db::Database& db) { onCopy(db, "VALOR = '52000'", "COLUMNA = 'Casilla'"); }},
        {"WithATableNotWrittenInPlace", kRuc,
         [](db::Database& db) {
             db.execute(QStringLiteral("INSERT INTO %1 (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, "
                                       "TABLA, FILA, COLUMNA, VALOR) VALUES (6, '20100070970', "
                                       "'2006', '0QZN', 'CONT', 1, 'NOMBRE', 'X')")
                            .arg(kLastSaveTable));
         }},
        {"WithARowidThatIsNoNumber", kRuc,
         [](db::Database& db) { onCopy(db, "FILA = 'x'", "FILA IS NOT NULL"); }},
        {"WithAColumnItsTableLacks", kRuc,
         [](db::Database& db) { onCopy(db, "COLUMNA = 'NOMBRE'", "COLUMNA = 'i_valor'"); }},
        {"WithTwoMarks", kRuc,
         [](db::Database& db) {
             db.execute(QStringLiteral("INSERT INTO %1 (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, "
                                       "VALOR) VALUES (6, '20100070970', '2006', '0QZN', 0)")
                            .arg(kLastSaveTable));
         }},
        {"NeverSavedYetHoldingRows", kRuc,
         [](db::Database& db) { onCopy(db, "VALOR = 0", "TABLA IS NULL"); }},
    };
}

TEST_P(DamagedCopies, NothingIsWrittenAndTheCopyIsSetAsideNamingItsReturn) {
    const DamagedCase& c = GetParam();
    last_save::keep(db, c.ruc, kPeriodo, kFormulario);
    last_save::keep(db, kOther, kPeriodo, kFormulario);
    const QStringList otherSaved = rowsOf(kOther);
    if (c.damage) {
        c.damage(db);
    }
    writeAtOnce(kRuc);
    writeAtOnce(kOther);
    const QStringList written = rowsOf(kRuc);
    const int kept = copies() - static_cast<int>(db.scalar(QStringLiteral("SELECT count(*) FROM %1 "
                                                                          "WHERE DOC_ID_D = ?")
                                                               .arg(kLastSaveTable),
                                                           {kOther})
                                                     .toInt());

    // Refused whole wherever it would be put back or read.
    EXPECT_THROW(last_save::putBack(db, c.ruc, kPeriodo, kFormulario), last_save::DamagedCopy);
    EXPECT_THROW(last_save::Reading(db, c.ruc, kPeriodo, kFormulario), last_save::DamagedCopy);
    bool sent = false;
    try {
        last_save::whileAsLastSaved(db, c.ruc, kPeriodo, kFormulario, [&] { sent = true; });
    } catch (const last_save::DamagedCopy&) {
    }
    EXPECT_FALSE(sent);
    EXPECT_EQ(rowsOf(kRuc), written);

    // declaro's start: set aside and told, the other return put back.
    const std::vector<last_save::DamagedCopy> told = last_save::putBackEveryReturnLeft(db);
    ASSERT_EQ(told.size(), 1U);
    EXPECT_TRUE(told.front().setAsideText().contains(QStringLiteral("RUC ") + c.ruc))
        << told.front().setAsideText().toStdString();
    EXPECT_FALSE(told.front().setAsideText().contains(QStringLiteral("borr"), Qt::CaseInsensitive));
    EXPECT_EQ(rowsOf(kRuc), written) << "nothing written where it does not belong";
    EXPECT_EQ(rowsOf(kOther), otherSaved);
    EXPECT_EQ(copies(), kept) << "kept whole for support";
    // Told once: the next start finds nothing to put back, the return opens
    // as its rows stand, is read as they stand, and is left.
    EXPECT_TRUE(last_save::putBackEveryReturnLeft(db).empty());
    EXPECT_FALSE(last_save::restore(db, c.ruc, kPeriodo, kFormulario));
    EXPECT_FALSE(last_save::putBack(db, c.ruc, kPeriodo, kFormulario));
    EXPECT_EQ(&last_save::Reading(db, c.ruc, kPeriodo, kFormulario).db(), &db);
    last_save::forget(db, c.ruc, kPeriodo, kFormulario);
    EXPECT_EQ(rowsOf(kRuc), written);
    EXPECT_EQ(copies(), kept);
    // Its next copy takes its place; the one set aside stays, apart.
    if (c.ruc != kRuc) {
        return;
    }
    last_save::keep(db, c.ruc, kPeriodo, kFormulario);
    EXPECT_EQ(setAside(), kept);
    ASSERT_TRUE(last_save::putBack(db, c.ruc, kPeriodo, kFormulario));
    EXPECT_EQ(rowsOf(kRuc), written);
}

INSTANTIATE_TEST_SUITE_P(Copies, DamagedCopies, testing::ValuesIn(damagedCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A copy of a million values (125,000 box rows of eight columns, every one
// box 520) cannot be put back: declaro's start tells it and goes on, the
// other return put back.
TEST_F(LastSaveCopy, ACopyOfAMillionRowsIsSetAsideAtTheStart) {
    last_save::keep(db, kOther, kPeriodo, kFormulario);
    const QStringList otherSaved = rowsOf(kOther);
    last_save::keepNeverSaved(db, kRuc, kPeriodo, kFormulario);
    onCopy(db, "VALOR = 1", "TABLA IS NULL");
    db.execute(QStringLiteral(
                   "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < "
                   "999999) INSERT INTO %1 (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, TABLA, "
                   "FILA, COLUMNA, VALOR) SELECT 6, '20100070970', '2006', '0QZN', 'DET', 1000 + "
                   "i % 125000, CASE i / 125000 WHEN 0 THEN 'TIP_DOC_D' WHEN 1 THEN 'DOC_ID_D' "
                   "WHEN 2 THEN 'PERIODO' WHEN 3 THEN 'FORMULARIO' WHEN 4 THEN 'Casilla' WHEN 5 "
                   "THEN 'i_valor' WHEN 6 THEN 'idcasilla' ELSE 'cNumero' END, CASE i / 125000 "
                   "WHEN 0 THEN 6 WHEN 1 THEN '20100070970' WHEN 2 THEN '2006' WHEN 3 THEN '0QZN' "
                   "WHEN 4 THEN '520' WHEN 5 THEN '1' WHEN 6 THEN '01' ELSE '000000' END FROM n")
                   .arg(kLastSaveTable));
    writeAtOnce(kRuc);
    writeAtOnce(kOther);
    const QStringList written = rowsOf(kRuc);
    const std::vector<last_save::DamagedCopy> told = last_save::putBackEveryReturnLeft(db);
    ASSERT_EQ(told.size(), 1U);
    EXPECT_TRUE(told.front().setAsideText().contains(QStringLiteral("RUC ") + kRuc));
    EXPECT_EQ(rowsOf(kRuc), written);
    EXPECT_EQ(rowsOf(kOther), otherSaved);
    EXPECT_TRUE(last_save::putBackEveryReturnLeft(db).empty());
}

} // namespace
} // namespace kvr::test
