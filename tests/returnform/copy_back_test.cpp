// The copy-back of the save: each final detail table of the return takes the
// working rows back when its condition on the form's answers holds (and loses
// the return's rows when it does not), with the row control code of each row,
// the exceptions of some tables, the result of the year and the annex numbers
// renumbered; a refusal raises and leaves the final tables as they were once
// the transaction is rolled back.
#include "copy_back.h"
#include "copy_back_order.h"
#include "db_row.h"
#include "db_schema.h"
#include "error.h"
#include "opening_fixture.h"
#include "return_control_names.h"
#include "row_control_code.h"
#include "working_copies.h"

#include <gtest/gtest.h>

using namespace kvr;
using kvr::test::insertFamilyRow;
using kvr::test::insertRow;
using kvr::test::kOtherRuc;
using kvr::test::kRuc;

namespace {

// The tables copied under the income-tax scope alone, each with the k of its
// row control code.
struct Family {
    const char* table;
    int k;
};
const Family kIncomeTaxFamilies[] = {
    {"FMBWCASEF", 8},    {"FQZNREDUIT", 8},  {"FMBWGNDOMRRTA", 8}, {"FMBWVEHIC", 7},
    {"FMBWALQUILER", 6}, {"FMBWDETVAR", 7},  {"FMBWRTAFTEEXT", 6}, {"FMBWCREDITOS", 9},
    {"FMBWSOCIOS", 7},   {"FMBWMERMAS", 8},  {"FMBWDESMEDROS", 8}, {"FMBWREGALIAS", 7},
    {"FMBWPEREXTRA", 5}, {"FMBWOPERFIN", 6},
};
const Family kIndustryFamilies[] = {
    {"FQZNMINERIA", 6}, {"FQZNHIDROCAR", 6}, {"FQZNADMINH", 6}, {"FQZNDEMINH", 6}};
const Family kDonations{"FQZNDONAC", 7};
const Family kTrialBalance{"FMBWBALANCE", 5};

std::vector<Family> everyListFamily() {
    std::vector<Family> all(std::begin(kIncomeTaxFamilies), std::end(kIncomeTaxFamilies));
    all.insert(all.end(), std::begin(kIndustryFamilies), std::end(kIndustryFamilies));
    all.push_back(kDonations);
    return all;
}

WorkingCopyKey returnKey(const QString& ruc) {
    WorkingCopyKey key;
    key.ruc = ruc;
    key.periodo = QStringLiteral("2006");
    key.formulario = QStringLiteral("0QZN");
    return key;
}

class CopyBack : public testing::Test {
protected:
    CopyBack() {
        installFrmQZNHandlers(form);
        form.sRuc = kRuc;
    }

    // The answers as the identification tab holds them (set without running
    // the handlers, which would change other answers and boxes).
    void answer(QLatin1StringView pair, int index) { form.controls().option(pair).preset(index); }
    void answerIncomeTax(int rectifica, int chkRenta = 0) {
        answer(ctl::OptRectifica, rectifica);
        form.controls().check(ctl::ChkRenta).preset(chkRenta);
    }
    void answerEveryTopic() {
        answerIncomeTax(0);
        answer(ctl::OptActEco, 1);
        answer(ctl::OptMineria, 1);
        answer(ctl::OptHidrocarburos, 1);
    }
    void declareDonations(const QString& box227, bool enabled = true) {
        answer(ctl::OptDonaciones, 1);
        form.boxes().box(227).text = box227;
        form.boxes().box(227).enabled = enabled;
    }

    void copyBack() {
        db::Transaction transaction(db);
        copyBackWorkingTables(form, db, key);
        transaction.commit();
    }

    // A stale final row of the return, one of another return, and two working
    // rows of the return (plus one of another return) in every list table.
    void fillEveryListFamily() {
        for (const Family& f : everyListFamily()) {
            const QString table = QString::fromLatin1(f.table);
            insertFamilyRow(db, table, kRuc, 7);
            insertFamilyRow(db, table, kOtherRuc, 7);
            insertFamilyRow(db, "TMP" + table, kRuc, 1);
            insertFamilyRow(db, "TMP" + table, kRuc, 2);
            insertFamilyRow(db, "TMP" + table, kOtherRuc, 3);
        }
    }

    // The final table's columns but the row code, as text.
    QString copiedColumns(const QString& table) {
        QStringList names;
        for (const db::ColumnInfo& c : db::columnsOf(db, table)) {
            if (c.name.compare(QStringLiteral("cnumero"), Qt::CaseInsensitive) != 0) {
                names << "ifnull(" + c.name + ", '<null>')";
            }
        }
        return names.join(QStringLiteral(", "));
    }
    QStringList finalRows(const QString& table, const QString& ruc = kRuc) {
        return world.rows("SELECT " + copiedColumns(table) + " FROM " + table +
                              " WHERE doc_id_d = ? ORDER BY rowid",
                          {ruc});
    }
    // The working rows of the return with the final table's columns.
    QStringList workingRows(const QString& table) {
        return world.rows("SELECT " + copiedColumns(table) + " FROM TMP" + table +
                              " WHERE doc_id_d = ? ORDER BY rowid",
                          {kRuc});
    }
    QStringList everyFinalRow() {
        QStringList all;
        for (const QString& table : copyBackTableNames()) {
            for (const QString& row : world.rows("SELECT * FROM " + table)) {
                all << table + ": " + row;
            }
        }
        all.sort();
        return all;
    }

    // Every final row of the return carries the code computed over its columns with k.
    void expectRowCodes(const Family& f) {
        const QString table = QString::fromLatin1(f.table);
        const auto layout = db::TableLayout::of(db, table);
        db::Query q = db.query("SELECT * FROM " + table + " WHERE doc_id_d = ?", {kRuc});
        int seen = 0;
        while (q.next()) {
            db::Row row(layout);
            row.load(q);
            EXPECT_EQ(row.value(row.size() - 1).toString(), fCalculaCNumero(row, f.k)) << f.table;
            ++seen;
        }
        EXPECT_GT(seen, 0) << f.table;
    }

    test::ReturnWorld world;
    db::Database& db = world.db();
    FrmQZNModel& form = world.form;
    const WorkingCopyKey key = returnKey(kRuc);
};

TEST_F(CopyBack, TheTablesInTheSaveOrderAreTheWorkingTablesOfTheOpening) {
    EXPECT_EQ(copyBackTableNames(),
              (QStringList{"FMBWCASEF",     "FQZNREDUIT",   "FQZNDONAC",    "FMBWGNDOMRRTA",
                           "FMBWBALANCE",   "FMBWVEHIC",    "FMBWALQUILER", "FMBWDETVAR",
                           "FQZNMINERIA",   "FQZNHIDROCAR", "FQZNADMINH",   "FQZNDEMINH",
                           "FMBWRTAFTEEXT", "FMBWCREDITOS", "FMBWSOCIOS",   "FMBWMERMAS",
                           "FMBWDESMEDROS", "FMBWREGALIAS", "FMBWPEREXTRA", "FMBWOPERFIN"}));
    QStringList opened;
    for (const QString& working : workingTableNames()) {
        if (working != QStringLiteral("TMPACTA")) {
            opened << working.mid(3);
        }
    }
    QStringList saved = copyBackTableNames();
    opened.sort();
    saved.sort();
    EXPECT_EQ(saved, opened);
}

// Each answer of the rectification question against the tables it guards.
TEST_F(CopyBack, TheIncomeTaxScopeDecidesEveryListTable) {
    struct Case {
        int rectifica;
        int chkRenta;
        bool copied;
    };
    const Case cases[] = {{0, 0, true}, {1, 1, true}, {1, 0, false}, {1, 2, false}, {-1, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "OptRectifica " << c.rectifica << " ChkRenta " << c.chkRenta);
        test::ReturnWorld fresh;
        db::Database& freshDb = fresh.db();
        for (const Family& f : everyListFamily()) {
            const QString table = QString::fromLatin1(f.table);
            insertFamilyRow(freshDb, table, kRuc, 7);
            insertFamilyRow(freshDb, table, kOtherRuc, 7);
            insertFamilyRow(freshDb, "TMP" + table, kRuc, 1);
            insertFamilyRow(freshDb, "TMP" + table, kRuc, 2);
        }
        FrmQZNModel& f = fresh.form;
        f.sRuc = kRuc;
        f.controls().option(ctl::OptRectifica).preset(c.rectifica);
        f.controls().check(ctl::ChkRenta).preset(c.chkRenta);
        f.controls().option(ctl::OptMineria).preset(1);
        f.controls().option(ctl::OptHidrocarburos).preset(1);
        {
            db::Transaction transaction(freshDb);
            copyBackWorkingTables(f, freshDb, key);
            transaction.commit();
        }
        for (const Family& family : everyListFamily()) {
            const QString table = QString::fromLatin1(family.table);
            const bool donations = qstrcmp(family.table, kDonations.table) == 0;
            const int expected = c.copied && !donations ? 2 : 0;
            EXPECT_EQ(
                freshDb.scalar("SELECT count(*) FROM " + table + " WHERE doc_id_d = ?", {kRuc})
                    .toInt(),
                expected)
                << family.table;
            // The other return's rows are never touched.
            EXPECT_EQ(
                freshDb.scalar("SELECT count(*) FROM " + table + " WHERE doc_id_d = ?", {kOtherRuc})
                    .toInt(),
                1)
                << family.table;
        }
    }
}

TEST_F(CopyBack, EachListTableTakesTheWorkingRowsOfTheReturnWithTheirCodes) {
    fillEveryListFamily();
    answerEveryTopic();
    declareDonations(QStringLiteral("500"));
    copyBack();
    for (const Family& f : everyListFamily()) {
        const QString table = QString::fromLatin1(f.table);
        EXPECT_EQ(finalRows(table).size(), 2) << f.table;
        EXPECT_EQ(finalRows(table), workingRows(table)) << f.table;
        EXPECT_EQ(finalRows(table, kOtherRuc).size(), 1) << f.table;
        expectRowCodes(f);
    }
}

TEST_F(CopyBack, TheWorkingRowsComeBackColumnByColumn) {
    answerEveryTopic();
    // A Null outside the key stays Null; the name kept only in the working
    // counterparties is not copied.
    insertFamilyRow(db, "TMPFMBWCASEF", kRuc, 1,
                    {{"tipo_des", "1"},
                     {"des_apellido_p", "PEREZ"},
                     {"des_nombres", QVariant()},
                     {"des_nom_razon", "PEREZ , JUAN"},
                     {"saldo", "1500"}});
    insertFamilyRow(db, "TMPFMBWSOCIOS", kRuc, 4,
                    {{"des_nom_razon", "SOCIO UNO"}, {"porcentaje", "12.5"}});
    copyBack();
    EXPECT_EQ(world.rows("SELECT tip_doc_d, doc_id_d, periodo, formulario, semana, casilla, "
                         "tipo_doc, nro_doc, tipo_des, des_apellido_p, ifnull(des_nombres, "
                         "'<null>'), saldo FROM FMBWCASEF"),
              QStringList{"6|20100070970|2006|0QZN|0|1|1|1|1|PEREZ|<null>|1500"});
    EXPECT_EQ(world.rows("SELECT tipo_socio, tipo_doc_socio, nro_doc_socio, des_nom_razon, "
                         "fec_nac_socio, porcentaje FROM FMBWSOCIOS"),
              QStringList{"4|4|4|SOCIO UNO|<null>|12.5"});
    expectRowCodes({"FMBWCASEF", 8});
}

TEST_F(CopyBack, DonationsNeedTheirAnswerAndAnOpenAmountInBox227) {
    struct Case {
        int donaciones;
        const char* box227;
        bool enabled;
        bool copied;
    };
    const Case cases[] = {{1, "500", true, true},   {1, "0", true, true},
                          {1, "", true, false},     {1, "   ", true, false},
                          {1, "500", false, false}, {0, "500", true, false}};
    insertFamilyRow(db, "TMPFQZNDONAC", kRuc, 1, {{"des_nom_razon", "ASOCIACION"}});
    // A rectification that leaves the income tax out still takes the donations.
    answerIncomeTax(1, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.donaciones << " '" << c.box227 << "' " << c.enabled);
        insertFamilyRow(db, "FQZNDONAC", kRuc, 7); // what the previous save left
        answer(ctl::OptDonaciones, c.donaciones);
        form.boxes().box(227).text = QString::fromLatin1(c.box227);
        form.boxes().box(227).enabled = c.enabled;
        copyBack();
        EXPECT_EQ(world.rows("SELECT num_documento, des_nom_razon FROM FQZNDONAC"),
                  c.copied ? QStringList{"1|ASOCIACION"} : QStringList{});
        db.execute("DELETE FROM FQZNDONAC");
    }
}

TEST_F(CopyBack, TheExceptionsOfSomeTables) {
    answerIncomeTax(0);
    // Spoilage: the justice of the peace only for a destruction before one (2).
    insertFamilyRow(db, "TMPFMBWDESMEDROS", kRuc, 1,
                    {{"ind_destruccion", 1}, {"id_juzg_paz", "JUZGADO A"}});
    insertFamilyRow(db, "TMPFMBWDESMEDROS", kRuc, 2,
                    {{"ind_destruccion", 2}, {"id_juzg_paz", "JUZGADO B"}});
    // Companies named by RUC: only the return's own rows, as in every family;
    // a working row of another RUC is not stored under this one.
    insertFamilyRow(db, "TMPFMBWDETVAR", kRuc, 1, {{"des_razon", "PROPIA"}});
    insertFamilyRow(db, "TMPFMBWDETVAR", kOtherRuc, 2, {{"des_razon", "TERCERO"}});
    // The box number of a foreign tax is text in the working row, a number in the final one.
    insertFamilyRow(db, "TMPFMBWRTAFTEEXT", kRuc, 1,
                    {{"casilla", "123"}, {"cod_pais", "9589"}, {"mto_impuesto", "150"}});
    copyBack();
    EXPECT_EQ(world.rows("SELECT ind_destruccion, id_juzg_paz FROM FMBWDESMEDROS ORDER BY 1"),
              (QStringList{"1|1", "2|JUZGADO B"}));
    EXPECT_EQ(world.rows("SELECT doc_id_d, des_razon FROM FMBWDETVAR"),
              QStringList{"20100070970|PROPIA"});
    // 6 + 20100070970 + 2006 + 123 + 9589 ends in 694; "150" weighs
    // 49*1 + 53*2 + 48*3 = 299.
    EXPECT_EQ(world.rows("SELECT typeof(casilla), casilla, cnumero FROM FMBWRTAFTEEXT"),
              QStringList{"integer|123|694299"});
    expectRowCodes({"FMBWDESMEDROS", 8});
    expectRowCodes({"FMBWDETVAR", 7});
}

TEST_F(CopyBack, IndustryTablesFollowTheirAnswersAndRenumberTheirAnnexes) {
    answerIncomeTax(0);
    answer(ctl::OptMineria, 1);
    answer(ctl::OptHidrocarburos, 0);
    // Three concessions whose working annex numbers are 2, 2 and 5.
    insertFamilyRow(db, "TMPFQZNMINERIA", kRuc, 2, {{"nro_concesion", "CONC-B"}});
    insertFamilyRow(db, "TMPFQZNMINERIA", kRuc, 2, {{"nro_concesion", "CONC-A"}});
    insertFamilyRow(db, "TMPFQZNMINERIA", kRuc, 5,
                    {{"nro_concesion", "CONC-C"}, {"fec_firma_conv", "2005-11-30"}});
    // Additions of two concessions and one block share one sequence.
    insertFamilyRow(db, "TMPFQZNADMINH", kRuc, 7, {{"num_conc_lote", "CONC-A"}});
    insertFamilyRow(db, "TMPFQZNADMINH", kRuc, 3, {{"num_conc_lote", "LOTE-1"}});
    insertFamilyRow(db, "TMPFQZNADMINH", kRuc, 9, {{"num_conc_lote", "CONC-B"}});
    insertFamilyRow(db, "TMPFQZNDEMINH", kRuc, 4, {{"num_conc_lote", "CONC-A"}});
    insertFamilyRow(db, "TMPFQZNHIDROCAR", kRuc, 1);
    insertFamilyRow(db, "FQZNHIDROCAR", kRuc, 8); // the previous save's block
    copyBack();
    EXPECT_EQ(world.rows("SELECT nro_anexo, nro_concesion, ifnull(fec_firma_conv, '<null>') "
                         "FROM FQZNMINERIA "
                         "ORDER BY nro_anexo"),
              (QStringList{"1|CONC-B|<null>", "2|CONC-A|<null>", "3|CONC-C|2005-11-30"}));
    EXPECT_EQ(world.rows("SELECT nro_anexo, num_conc_lote FROM FQZNADMINH ORDER BY nro_anexo"),
              (QStringList{"1|CONC-A", "2|LOTE-1", "3|CONC-B"}));
    EXPECT_EQ(world.rows("SELECT nro_anexo, num_conc_lote FROM FQZNDEMINH"),
              QStringList{"1|CONC-A"});
    EXPECT_EQ(world.count("FQZNHIDROCAR"), 0);
    for (const Family& f : {kIndustryFamilies[0], kIndustryFamilies[2], kIndustryFamilies[3]}) {
        expectRowCodes(f);
    }

    // Neither industry: the four tables keep no row of the return.
    answer(ctl::OptMineria, 0);
    copyBack();
    for (const Family& f : kIndustryFamilies) {
        EXPECT_EQ(world.count(QString::fromLatin1(f.table)), 0) << f.table;
    }
}

TEST_F(CopyBack, TheTrialBalanceWithTheResultOfTheYearFromTheBoxes) {
    answerEveryTopic();
    pInicializaBalance(db); // the chart's accounts but 891, no amounts
    db.execute("UPDATE TMPFMBWBALANCE SET saldos_ini_d = '1200', indica = 'X' WHERE codigo = "
               "(SELECT min(codigo) FROM TMPFMBWBALANCE)");
    const QString firstAccount = db.scalar("SELECT min(codigo) FROM TMPFMBWBALANCE").toString();
    form.boxes().box(240).text = QStringLiteral("0");
    form.boxes().box(241).text = QStringLiteral("15000");
    form.boxes().box(242).text = QStringLiteral("15000");
    form.boxes().box(243).text = QStringLiteral("0");
    copyBack();
    EXPECT_EQ(world.count("FMBWBALANCE"), 296);
    EXPECT_EQ(world.rows("SELECT tip_doc_d, doc_id_d, periodo, formulario, saldos_ini_d, "
                         "ifnull(indica, '<null>') FROM FMBWBALANCE WHERE codigo = ?",
                         {firstAccount}),
              QStringList{"6|20100070970|2006|0QZN|1200|<null>"});
    EXPECT_EQ(world.rows("SELECT " + copiedColumns("FMBWBALANCE") +
                         " FROM FMBWBALANCE WHERE codigo = '891'"),
              QStringList{"6|20100070970|2006|0QZN|891|<null>|<null>|<null>|<null>|<null>|<null>|"
                          "<null>|<null>|<null>|<null>|0|15000|15000|0|<null>"});
    expectRowCodes(kTrialBalance);
    // 6 + 20100070970 + 2006 + 891 ends in 873; "0" weighs 48 twice and
    // "15000" 49*1 + 53*2 + 48*3 + 48*4 + 48*5 = 731 twice: 1558.
    EXPECT_EQ(world.rows("SELECT cnumero FROM FMBWBALANCE WHERE codigo = '891'"),
              QStringList{"873558"});
}

TEST_F(CopyBack, TheTrialBalanceAnswersAndAnAccount891AmongTheWorkingRows) {
    answerEveryTopic();
    form.boxes().box(240).text = QStringLiteral("10");
    form.boxes().box(241).text = QStringLiteral("20");
    form.boxes().box(242).text = QStringLiteral("30");
    form.boxes().box(243).text = QStringLiteral("40");
    // An empty working trial balance: only the result of the year.
    copyBack();
    EXPECT_EQ(world.rows("SELECT codigo, cuenta_bal_a, cuenta_bal_p, result_nat_p, result_nat_g "
                         "FROM FMBWBALANCE"),
              QStringList{"891|10|20|30|40"});

    // A working account 891 is stored and then takes the boxes, its other amounts kept.
    insertRow(db, "TMPFMBWBALANCE",
              {{"codigo", "891"}, {"saldo_deudor", "7"}, {"cuenta_bal_a", "99"}});
    copyBack();
    EXPECT_EQ(
        world.rows("SELECT codigo, saldo_deudor, cuenta_bal_a, cuenta_bal_p FROM FMBWBALANCE"),
        QStringList{"891|7|10|20"});
    expectRowCodes(kTrialBalance);

    // The trial balance not declared, or not answered, or outside the
    // income tax: no row of the return, not even 891.
    const std::function<void()> refusals[] = {
        [&] { answer(ctl::OptActEco, 0); },
        [&] { answer(ctl::OptActEco, -1); },
        [&] {
            answer(ctl::OptActEco, 1);
            answerIncomeTax(1, 0);
        },
    };
    for (const auto& refuse : refusals) {
        answerEveryTopic();
        copyBack();
        ASSERT_EQ(world.count("FMBWBALANCE"), 1);
        refuse();
        copyBack();
        EXPECT_EQ(world.count("FMBWBALANCE"), 0);
    }
}

TEST_F(CopyBack, ASecondCopyBackWithoutChangesLeavesEveryRowAsItWas) {
    fillEveryListFamily();
    answerEveryTopic();
    declareDonations(QStringLiteral("500"));
    pInicializaBalance(db);
    form.boxes().box(241).text = QStringLiteral("15000");
    copyBack();
    const QStringList first = everyFinalRow();
    copyBack();
    EXPECT_EQ(everyFinalRow(), first);
}

// A 256th mining annex does not fit its number: the copy-back raises in the
// middle of the save, and the rolled-back save leaves every final table as it was.
TEST_F(CopyBack, ARefusedRowRaisesAndTheRolledBackSaveKeepsTheFinalTables) {
    fillEveryListFamily();
    answerEveryTopic();
    pInicializaBalance(db);
    for (int n = 1; n <= 256; ++n) {
        insertFamilyRow(db, "TMPFQZNMINERIA", kRuc, 10 + n,
                        {{"nro_anexo", n % 200}, {"nro_concesion", "C" + QString::number(n)}});
    }
    const QStringList before = everyFinalRow();
    {
        db::Transaction transaction(db);
        try {
            copyBackWorkingTables(form, db, key);
            ADD_FAILURE() << "the 256th annex was stored";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), err::Overflow);
        }
        // Nothing of the copy-back stays, even before the save rolls back.
        EXPECT_EQ(everyFinalRow(), before);
    }
    EXPECT_EQ(everyFinalRow(), before);

    // A value that a final column refuses raises as well.
    db.execute("DELETE FROM TMPFQZNMINERIA");
    insertFamilyRow(db, "TMPFMBWRTAFTEEXT", kRuc, 5, {{"casilla", "12X"}});
    {
        db::Transaction transaction(db);
        EXPECT_THROW(copyBackWorkingTables(form, db, key), Error);
    }
    EXPECT_EQ(everyFinalRow(), before);
}

// Called outside a transaction, the copy-back still lands whole or not at all.
TEST_F(CopyBack, ARefusalOutsideATransactionLeavesTheFinalTablesAsTheyWere) {
    fillEveryListFamily();
    answerEveryTopic();
    insertFamilyRow(db, "TMPFMBWOPERFIN", kRuc, 5, {{"fec_contrato", "31/02/2006"}});
    const QStringList before = everyFinalRow();
    ASSERT_FALSE(db.inTransaction());
    try {
        copyBackWorkingTables(form, db, key);
        ADD_FAILURE() << "an impossible date was stored";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::ConversionFailed);
    }
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(everyFinalRow(), before);
}

TEST_F(CopyBack, ASentCopyOrAKeyWithoutARucWritesNothing) {
    fillEveryListFamily();
    answerEveryTopic();
    const QStringList before = everyFinalRow();
    WorkingCopyKey sent = key;
    sent.historico = true;
    sent.correl = QStringLiteral("001");
    copyBackWorkingTables(form, db, sent);
    copyBackWorkingTables(form, db, returnKey(QStringLiteral("2010007097'")));
    EXPECT_EQ(everyFinalRow(), before);
}

} // namespace
