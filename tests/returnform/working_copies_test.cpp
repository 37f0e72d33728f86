// The working copies taken when a return opens: every working table holds
// exactly the rows of the return (or of the sent copy), with the columns it
// computes, and the lists of the form are bound to them.
#include "opening_fixture.h"
#include "return_control_names.h"
#include "working_copies.h"

#include <gtest/gtest.h>

using namespace kvr;
using kvr::test::insertBox;
using kvr::test::insertFamilyRow;
using kvr::test::insertRow;
using kvr::test::kOtherRuc;
using kvr::test::kRuc;

namespace {

// The detail families, by final table.
const QStringList kFamilies{"FMBWCASEF",   "FQZNDONAC",     "FMBWALQUILER", "FMBWSOCIOS",
                            "FMBWMERMAS",  "FMBWDESMEDROS", "FMBWREGALIAS", "FMBWPEREXTRA",
                            "FQZNMINERIA", "FQZNHIDROCAR",  "FQZNADMINH",   "FQZNDEMINH",
                            "FMBWDETVAR",  "FMBWRTAFTEEXT", "FMBWOPERFIN",  "FMBWCREDITOS",
                            "FQZNREDUIT",  "FMBWGNDOMRRTA", "FMBWVEHIC"};

// Fixture for the opening copies, with helpers that plant rows the opening must ignore or copy.
class WorkingCopies : public test::OpeningFixture {
protected:
    // Rows of another return left in every working table by an earlier opening.
    void leaveRowsOfAnotherReturn() {
        // Each family's working table gets a row of another RUC under number 9, so the test can
        // see that opening clears it.
        for (const QString& family : kFamilies) {
            insertFamilyRow(db(), "TMP" + family, kOtherRuc, 9);
        }
        insertRow(db(), "TMPACTA", {{"per_pag", "200512"}, {"tipo_asist", "4"}, {"saluti", "1"}});
        insertRow(db(), "TMPFMBWBALANCE", {{"codigo", "999"}, {"descrip", "OTRA"}});
    }
    // Builds a payment row keyed by document type 6, the RUC, period 2006 and form "0QZN"; CORREL
    // is set only for sent-copy tables.
    void insertPayment(const QString& table, const QString& ruc, const QString& perPag,
                       const QString& kind, const QVariant& saluti,
                       const QString& correl = QString()) {
        test::Values values{{"TIP_DOC_D", 6},       {"DOC_ID_D", ruc},   {"PERIODO", "2006"},
                            {"FORMULARIO", "0QZN"}, {"per_pag", perPag}, {"tipo_asist", kind},
                            {"saluti", saluti},     {"factor", 1.5},     {"cNumero", "123456"}};
        if (!correl.isNull()) {
            values["CORREL"] = correl;
        }
        insertRow(db(), table, values);
    }
    // Counts a table's rows for one RUC, with the RUC bound as a parameter.
    int rowsOf(const QString& table, const QString& ruc) {
        return db().scalar("SELECT count(*) FROM " + table + " WHERE doc_id_d = ?", {ruc}).toInt();
    }
};

// Per family, two rows of kRuc are stored, plus one of another RUC and one sent copy. The working
// table must end with just the two, and the leftover rows must be gone.
TEST_F(WorkingCopies, EachWorkingTableHoldsExactlyTheReturnsRows) {
    leaveRowsOfAnotherReturn();
    for (const QString& family : kFamilies) {
        insertFamilyRow(db(), family, kRuc, 1);
        insertFamilyRow(db(), family, kRuc, 2);
        insertFamilyRow(db(), family, kOtherRuc, 3);
        insertFamilyRow(db(), "H" + family, kRuc, 4, {}, "001");
    }
    insertPayment("ACTA", kRuc, "200603", "4", "100");
    insertPayment("ACTA", kRuc, "200605", "9", QVariant()); // a Null amount stays Null
    insertPayment("ACTA", kOtherRuc, "200604", "4", "300");
    insertPayment("HACTA", kRuc, "200606", "4", "700", "001");

    ASSERT_TRUE(openStored());

    for (const QString& family : kFamilies) {
        EXPECT_EQ(count("TMP" + family), 2) << family.toStdString();
        EXPECT_EQ(rowsOf("TMP" + family, kRuc), 2) << family.toStdString();
    }
    EXPECT_EQ(rows("SELECT per_pag, tipo_asist, saluti, factor FROM TMPACTA ORDER BY rowid"),
              (QStringList{"200603|4|100|1.5", "200605|9|<null>|1.5"}));
    // The whole chart but account 891, without the other return's account.
    EXPECT_EQ(count("TMPFMBWBALANCE"), 295);
    // Account 891 and the leftover account 999 are both absent.
    EXPECT_EQ(rows("SELECT count(*) FROM TMPFMBWBALANCE WHERE codigo IN ('891', '999')"),
              QStringList{"0"});
    EXPECT_TRUE(messages.shown().empty());
}

// Copy 002 has two rows per family, so the four stored rows and copy 001's row are all ignored.
TEST_F(WorkingCopies, ASentCopyTakesOnlyTheRowsOfItsCorrelative) {
    leaveRowsOfAnotherReturn();
    for (const QString& family : kFamilies) {
        for (int n : {1, 2, 3, 4}) {
            insertFamilyRow(db(), family, kRuc, n); // four stored rows
        }
        insertFamilyRow(db(), "H" + family, kRuc, 5, {}, "001");
        insertFamilyRow(db(), "H" + family, kRuc, 6, {}, "002");
        insertFamilyRow(db(), "H" + family, kRuc, 7, {}, "002");
    }
    insertPayment("ACTA", kRuc, "200603", "4", "100");
    insertPayment("HACTA", kRuc, "200603", "4", "200", "001");
    insertPayment("HACTA", kRuc, "200604", "4", "300", "002");

    ASSERT_TRUE(openSent("002", "0"));

    for (const QString& family : kFamilies) {
        EXPECT_EQ(count("TMP" + family), 2) << family.toStdString();
    }
    // Only the payment of copy 002 is copied.
    EXPECT_EQ(rows("SELECT per_pag, saluti FROM TMPACTA"), QStringList{"200604|300"});
}

// A new return copies no stored rows, although kRuc has some; only the balance chart is seeded.
TEST_F(WorkingCopies, ANewReturnLeavesEveryWorkingTableEmpty) {
    leaveRowsOfAnotherReturn();
    for (const QString& family : kFamilies) {
        insertFamilyRow(db(), family, kRuc, 1);
    }
    insertPayment("ACTA", kRuc, "200603", "4", "100");

    ASSERT_TRUE(openNew());

    for (const QString& family : kFamilies) {
        EXPECT_EQ(count("TMP" + family), 0) << family.toStdString();
    }
    EXPECT_EQ(count("TMPACTA"), 0);
    EXPECT_EQ(count("TMPFMBWBALANCE"), 295); // the chart, without amounts
}

// Rows are stored under a ten-digit number. The test expects nothing to be selected either by that
// number or by the same number followed by a quoted OR clause, and box 876 stays empty.
TEST_F(WorkingCopies, ARucThatIsNoRucSelectsNothing) {
    // Rows stored under a number that is no RUC are never selected by it.
    for (const QString& ruc : {QString("2010007097"), QString("2010007097' OR ''='")}) {
        // A fresh world for each number, so rows from one pass do not carry into the next.
        test::ReturnWorld world;
        for (const QString& family : kFamilies) {
            insertFamilyRow(world.db(), family, "2010007097", 1);
        }
        insertBox(world.db(), "876", "500", "2010007097");
        ASSERT_TRUE(world.openStored(ruc));
        for (const QString& family : kFamilies) {
            EXPECT_EQ(world.count("TMP" + family), 0) << family.toStdString();
        }
        EXPECT_EQ(world.boxes.text(876), "");
    }
}

// The list name is the business name for kind "0". Any other kind, including a Null kind, gives
// "first second, given", with Null parts shown as empty. The result is cut to 60 characters: 20 +
// 1 + 20 + 2 leaves 17 of the C's.
TEST_F(WorkingCopies, NamesComposedForTheLists) {
    struct Name {
        QVariant kind;
        QVariant business;
        QVariant first;
        QVariant second;
        QVariant given;
        QString shown;
    };
    const QString a20(20, u'A');
    const QString b20(20, u'B');
    const QString c20(20, u'C');
    const std::vector<Name> names{
        {"0", "EMPRESA SAC", "PEREZ", "GOMEZ", "JUAN", "EMPRESA SAC"}, // the business name
        {"1", "EMPRESA SAC", "PEREZ", "GOMEZ", "JUAN", "PEREZ GOMEZ, JUAN"},
        {"1", QVariant(), "PEREZ", QVariant(), "JUAN", "PEREZ , JUAN"},
        {"1", QVariant(), QVariant(), QVariant(), QVariant(), " , "},
        {QVariant(), QVariant(), "ROJAS", "DIAZ", "ANA", "ROJAS DIAZ, ANA"}, // no kind: names
        {"1", QVariant(), "", "", "LUIS", " , LUIS"},
        {"2", QVariant(), a20, b20, c20, a20 + " " + b20 + ", " + QString(17, u'C')},
    };
    // Each name goes in under its own row number, in the same order in both tables.
    int n = 1;
    for (const Name& name : names) {
        const test::Values values{{"tipo_des", name.kind},        {"des_razon", name.business},
                                  {"des_apellido_p", name.first}, {"des_apellido_m", name.second},
                                  {"des_nombres", name.given},    {"cnumero", "123456"}};
        insertFamilyRow(db(), "FMBWCASEF", kRuc, n, values);
        insertFamilyRow(db(), "FQZNREDUIT", kRuc, n, values);
        ++n;
    }
    ASSERT_TRUE(openStored());
    for (const char* table : {"TMPFMBWCASEF", "TMPFQZNREDUIT"}) {
        QStringList expected;
        for (const Name& name : names) {
            // Both tables start their working codes at "000000", whatever code was stored.
            expected << name.shown + "|000000";
        }
        EXPECT_EQ(
            rows(QStringLiteral("SELECT des_nom_razon, cnumero FROM %1 ORDER BY rowid").arg(table)),
            expected)
            << table;
    }
}

// A Null code in the donations family stays Null in the working copy.
TEST_F(WorkingCopies, RowCodesCopiedOrSetAside) {
    // The save stamps every final row afresh: some families keep the stored
    // code in their working rows, others start them at "000000".
    struct Family {
        const char* table;
        const char* code;
    };
    const Family families[] = {
        {"FQZNDONAC", "654321"},     {"FMBWSOCIOS", "654321"},   {"FMBWMERMAS", "654321"},
        {"FMBWDESMEDROS", "654321"}, {"FMBWREGALIAS", "654321"}, {"FMBWPEREXTRA", "654321"},
        {"FQZNMINERIA", "654321"},   {"FQZNHIDROCAR", "654321"}, {"FQZNADMINH", "654321"},
        {"FQZNDEMINH", "654321"},    {"FMBWDETVAR", "654321"},   {"FMBWRTAFTEEXT", "654321"},
        {"FMBWOPERFIN", "654321"},   {"FMBWCREDITOS", "654321"}, {"FMBWALQUILER", "000000"},
        {"FMBWGNDOMRRTA", "000000"}, {"FMBWVEHIC", "000000"},    {"FMBWCASEF", "000000"},
        {"FQZNREDUIT", "000000"}};
    for (const Family& f : families) {
        insertFamilyRow(db(), f.table, kRuc, 1, {{"cnumero", "654321"}});
    }
    insertFamilyRow(db(), "FQZNDONAC", kRuc, 2, {{"cnumero", QVariant()}});
    ASSERT_TRUE(openStored());
    for (const Family& f : families) {
        EXPECT_EQ(
            rows(QStringLiteral("SELECT cnumero FROM TMP%1 ORDER BY rowid LIMIT 1").arg(f.table)),
            QStringList{f.code})
            << f.table;
    }
    EXPECT_EQ(rows("SELECT cnumero FROM TMPFQZNDONAC ORDER BY rowid"),
              (QStringList{"654321", "<null>"}));
}

// The justice of the peace is blanked to an empty text, not Null, for a notary write-off (1) and
// kept for kind 2. A vehicle's semana starts at 0.
TEST_F(WorkingCopies, ColumnsTheWorkingRowsComputeOrConvert) {
    // A write-off certified by a notary (1) carries no justice of the peace.
    insertFamilyRow(db(), "FMBWDESMEDROS", kRuc, 1,
                    {{"ind_destruccion", 1}, {"id_juzg_paz", "JZ-1"}, {"des_ape_nom", "UNO"}});
    insertFamilyRow(db(), "FMBWDESMEDROS", kRuc, 2,
                    {{"ind_destruccion", 2}, {"id_juzg_paz", "JZ-2"}, {"des_ape_nom", "DOS"}});
    // The foreign-source tax keeps its box number, as text.
    insertFamilyRow(db(), "FMBWRTAFTEEXT", kRuc, 1, {{"casilla", 123}, {"mto_impuesto", "700"}});
    // Amounts, dates and rates as stored, Null included.
    insertFamilyRow(db(), "FMBWVEHIC", kRuc, 1,
                    {{"cod_categ", "A3"}, {"des_marca", QVariant()}, {"por_deprec", "20.5"}});
    ASSERT_TRUE(openStored());
    EXPECT_EQ(rows("SELECT des_ape_nom, id_juzg_paz FROM TMPFMBWDESMEDROS ORDER BY rowid"),
              (QStringList{"UNO|", "DOS|JZ-2"}));
    EXPECT_EQ(rows("SELECT casilla, typeof(casilla), mto_impuesto FROM TMPFMBWRTAFTEEXT"),
              QStringList{"123|text|700"});
    EXPECT_EQ(rows("SELECT cod_categ, des_marca, por_deprec, semana FROM TMPFMBWVEHIC"),
              QStringList{"A3|<null>|20.5|0"});
}

// Working rows and the rentals list follow the row number, not the order of insertion.
TEST_F(WorkingCopies, WorkingRowsInKeyOrder) {
    for (int n : {3, 1, 2}) {
        insertFamilyRow(db(), "FMBWALQUILER", kRuc, n, {{"des_nom_razon", QString::number(n)}});
    }
    ASSERT_TRUE(openStored());
    EXPECT_EQ(rows("SELECT des_nom_razon FROM TMPFMBWALQUILER ORDER BY rowid"),
              (QStringList{"1", "2", "3"}));
    const QueryTableModel& rentals = form.list(ctl::grdAlquileres);
    ASSERT_EQ(rentals.rowCount(), 3);
    EXPECT_EQ(rentals.value(0, "des_nom_razon").toString(), "1");
    EXPECT_EQ(rentals.value(2, "des_nom_razon").toString(), "3");
}

// --- The lists bound to the working tables ----------------------------------

// The text a list shows in a row and column.
QString shown(const QueryTableModel& list, int row, int column) {
    // data() with its default role returns the text as the list displays it, after its value
    // items.
    return list.data(list.index(row, column)).toString();
}

// Lists render codes and amounts through their value items. Document type 6 shows as "RUC" padded
// to 11 characters. 12000 shows as "12,000" and an amount of 0 shows empty. The shrinkage text is
// cut to 45 characters, rates and withholdings show two decimals, and dates show as
// day/month/year.
TEST_F(WorkingCopies, ListsShowTheirRowsThroughTheirValueItems) {
    insertFamilyRow(db(), "FMBWALQUILER", kRuc, 6,
                    {{"tipo_doc", 6}, {"nro_doc", "20555555551"}, {"mto_alquiler", "12000"}});
    insertFamilyRow(db(), "FMBWSOCIOS", kRuc, 1,
                    {{"tipo_socio", "01"}, {"tipo_doc_socio", 6}, {"cod_pais", "9589"}});
    insertFamilyRow(db(), "FMBWMERMAS", kRuc, 1, {{"ind_inf_tecnico", 1}, {"mto_merma", "0"}});
    insertFamilyRow(db(), "FMBWDESMEDROS", kRuc, 2, {{"ind_destruccion", 2}, {"tip_documento", 1}});
    insertFamilyRow(db(), "FMBWPEREXTRA", kRuc, 1, {{"ind_ident_juz", "3"}});
    insertFamilyRow(db(), "FMBWVEHIC", kRuc, 1, {{"cod_categ", "A3"}, {"por_deprec", "20.5"}});
    insertFamilyRow(db(), "FQZNREDUIT", kRuc, 1,
                    {{"tipo_des", "0"},
                     {"des_razon", "ACCIONISTA SA"},
                     {"mto_retenc", "410.5"},
                     {"fec_pago", "2006-07-15"}});
    ASSERT_TRUE(openStored());

    const QueryTableModel& rentals = form.list(ctl::grdAlquileres);
    ASSERT_EQ(rentals.rowCount(), 1);
    EXPECT_EQ(shown(rentals, 0, 4), "RUC        "); // the short name of type 6
    EXPECT_EQ(shown(rentals, 0, 6), "12,000");
    EXPECT_FALSE(rentals.column(0).visible);
    EXPECT_EQ(rentals.headerData(5, Qt::Horizontal).toString(), "Número de Documento");

    const QueryTableModel& partners = form.list(ctl::grdPricipalesSocios);
    EXPECT_EQ(shown(partners, 0, 0), "Persona Natural Domiciliado");
    EXPECT_EQ(shown(partners, 0, 2), "RUC        ");
    EXPECT_EQ(shown(partners, 0, 5), "PERU");

    const QueryTableModel& shrinkage = form.list(ctl::grdMermas);
    EXPECT_EQ(shown(shrinkage, 0, 4), "Profesional Independiente competente y colegi"); // 45
    EXPECT_EQ(shown(shrinkage, 0, 11), ""); // an amount of 0

    const QueryTableModel& writeOffs = form.list(ctl::grdDesmedros);
    EXPECT_EQ(shown(writeOffs, 0, 5), "Juez de Paz");
    EXPECT_EQ(shown(writeOffs, 0, 6), "DNI        ");

    EXPECT_EQ(shown(form.list(ctl::grdPerdidasExtraord), 0, 10), "Corte superior");

    const QueryTableModel& vehicles = form.list(ctl::grdVehiculos);
    EXPECT_EQ(shown(vehicles, 0, 0), "A3");
    EXPECT_EQ(shown(vehicles, 0, 1), "De 1,501 a 2,000 cc.");
    EXPECT_EQ(shown(vehicles, 0, 5), "20.50");

    const QueryTableModel& distribution = form.list(ctl::grdDistribucion);
    EXPECT_EQ(shown(distribution, 0, 7), "ACCIONISTA SA");
    EXPECT_EQ(shown(distribution, 0, 10), "410.50");
    EXPECT_EQ(shown(distribution, 0, 11), "15/07/2006");
}

// Kind 1 operations go to the administered list, kind 2 to the administering list, and kind 3 to
// neither, though all are copied. A term of 9999 shows "SI" with no years; a term of 5 shows "NO"
// and 5 years.
TEST_F(WorkingCopies, FinancialOperationsByKindWithTheirTerms) {
    insertFamilyRow(db(), "FMBWOPERFIN", kRuc, 1,
                    {{"ind_tipo_oper", 1}, {"correl_cont", 1}, {"plazo_durac", 9999}});
    insertFamilyRow(db(), "FMBWOPERFIN", kRuc, 2,
                    {{"ind_tipo_oper", 2}, {"correl_cont", 2}, {"plazo_durac", 5}});
    insertFamilyRow(db(), "FMBWOPERFIN", kRuc, 3,
                    {{"ind_tipo_oper", 3}, {"correl_cont", 3}, {"plazo_durac", QVariant()}});
    ASSERT_TRUE(openStored());
    EXPECT_EQ(count("TMPFMBWOPERFIN"), 3); // the third kind is copied, shown in neither list

    const QueryTableModel& administered = form.list(ctl::grdOperAdministradas);
    const QueryTableModel& administering = form.list(ctl::grdAdmistOperaciones);
    ASSERT_EQ(administered.rowCount(), 1);
    ASSERT_EQ(administering.rowCount(), 1);
    EXPECT_EQ(shown(administered, 0, 10), "SI");
    EXPECT_EQ(shown(administered, 0, 11), "") << "an indefinite term has no years";
    EXPECT_EQ(shown(administering, 0, 10), "NO");
    EXPECT_EQ(shown(administering, 0, 11), "5");
    // One item per operation with a term, in both lists.
    for (const QueryTableModel* list : {&administered, &administering}) {
        // Column 10's value items are built from every operation with a term, so both lists hold
        // the same two items.
        const auto& items = list->column(10).values.items();
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(items[0].value.toInt(), 9999);
        EXPECT_EQ(items[0].text, "SI");
        EXPECT_EQ(items[1].value.toInt(), 5);
        EXPECT_EQ(items[1].text, "NO");
    }
    // The first six columns of the administered list are hidden.
    for (int column = 0; column < 6; ++column) {
        EXPECT_FALSE(administered.column(column).visible) << column;
    }
}

} // namespace
