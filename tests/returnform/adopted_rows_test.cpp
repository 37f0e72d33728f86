// The rows of a new return go with the taxpayer it adopts: what the lists'
// dialogs wrote while another taxpayer was shown is what the lists keep
// showing after the choice, what Grabar stores under the taxpayer adopted
// and what the return shows when it is opened again; a refused taxpayer
// takes nothing. A taxpayer of the same name leaves the boxes as typed.
#include "frm_qzn_handlers.h"
#include "frm_qzn_nondomiciled_list.h"
#include "frm_qzn_save.h"
#include "opening_fixture.h"
#include "recording_form.h"
#include "return_control_names.h"
#include "row_control_code.h"
#include "session.h"

#include <gtest/gtest.h>

using namespace kvr;
using kvr::test::chooseTaxpayer;
using kvr::test::insertAssistantRows;
using kvr::test::insertFamilyRow;
using kvr::test::insertHeader;
using kvr::test::kOtherRuc;
using kvr::test::kRuc;

namespace {

// Two more taxpayers of the user: one with a name of its own, one with the
// name of kRuc ("EMPRESA UNO"). kOtherRuc has no name.
const QString kThirdRuc = QStringLiteral("20333333331");
const QString kSameNameRuc = QStringLiteral("20444444441");

// A list of the form, the dialog its New opens and what that dialog writes
// under the taxpayer it is handed (the row of number 1 of each table).
struct ListCase {
    const char* name;
    QLatin1StringView grid;
    QString nuevo;
    const char* dialog;
    std::vector<std::pair<const char*, test::Values>> written;
};

const std::vector<ListCase>& listCases() {
    static const std::vector<ListCase> cases{
        {"partners",
         ctl::grdPricipalesSocios,
         ctl::cmdSocios[0],
         "frmDetalleSocios",
         {{"TMPFMBWSOCIOS", {}}}},
        {"rentals",
         ctl::grdAlquileres,
         ctl::cmdAlquileres[0],
         "frmDetalleAlquileres",
         {{"TMPFMBWALQUILER", {}}}},
        {"vehicles",
         ctl::grdVehiculos,
         ctl::cmdVehiculos[0],
         "frmDetVehiculos",
         {{"TMPFMBWVEHIC", {}}}},
        {"mining",
         ctl::grdMineria,
         ctl::cmdMineria[0],
         "frmDetalleMineras",
         {{"TMPFQZNMINERIA", {{"nro_concesion", "C-001"}}},
          {"TMPFQZNADMINH", {{"num_conc_lote", "C-001"}, {"mto_adicion_1", "500"}}}}},
        // The beneficiary is written in place, its expenses as working rows.
        {"non-domiciled",
         ctl::grdGastos,
         ctl::cmdNoDomic[0],
         "frmNoDomic",
         {{"FMBWNODOMIC", {{"Beneficiario", "X"}, {"cnumero", "999999"}}},
          {"TMPFMBWGNDOMRRTA", {{"cod_denom", "01"}}}}},
    };
    return cases;
}

// The rows the save keeps of the lists above, each "table|RUC|key".
const QString kStoredRows = QStringLiteral(
    "SELECT 'FMBWSOCIOS', doc_id_d, nro_doc_socio FROM FMBWSOCIOS UNION ALL "
    "SELECT 'FMBWALQUILER', doc_id_d, nro_doc FROM FMBWALQUILER UNION ALL "
    "SELECT 'FMBWVEHIC', doc_id_d, des_placa FROM FMBWVEHIC UNION ALL "
    "SELECT 'FQZNMINERIA', doc_id_d, nro_concesion FROM FQZNMINERIA UNION ALL "
    "SELECT 'FQZNADMINH', doc_id_d, num_conc_lote || ' ' || mto_adicion_1 FROM FQZNADMINH "
    "UNION ALL SELECT 'FMBWNODOMIC', doc_id_d, nro_doc || ' ' || cNumero FROM FMBWNODOMIC "
    "UNION ALL SELECT 'FMBWGNDOMRRTA', doc_id_d, cod_denom FROM FMBWGNDOMRRTA ORDER BY 1, 2");

// What the save stored under kThirdRuc. The beneficiary carries the row code
// of its new key: the first three digits add the key up (6 + 20333333331 +
// 2006 + 0 + 0 + 1 + 1), the last three the name "X" (88 times its position 1).
const QStringList kStoredUnderThird{
    "FMBWALQUILER|20333333331|1",       "FMBWGNDOMRRTA|20333333331|01",
    "FMBWNODOMIC|20333333331|1 345088", "FMBWSOCIOS|20333333331|1",
    "FMBWVEHIC|20333333331|1",          "FQZNADMINH|20333333331|C-001 500",
    "FQZNMINERIA|20333333331|C-001"};

class AdoptedRows : public test::DialogsFixture {
protected:
    void SetUp() override {
        test::insertTaxpayer(db, kThirdRuc, "TERCERO SAC");
        test::insertTaxpayer(db, kSameNameRuc, "EMPRESA UNO");
        // Each dialog writes its rows under the taxpayer it is handed, as
        // the entry dialogs do.
        for (const ListCase& c : listCases()) {
            test::addRecordingForm(
                registry, log, QString::fromLatin1(c.dialog), {}, [this, &c](DetailForm& dialog) {
                    const QString ruc = c.grid == ctl::grdGastos
                                            ? exchange.gsRucDeclarante
                                            : dialog.member(QStringLiteral("sRuc")).toString();
                    for (const auto& [table, values] : c.written) {
                        insertFamilyRow(db, QString::fromLatin1(table), ruc, 1, values);
                    }
                });
        }
    }

    ControlRegistry& controls = form.controls();

    // A new return, the mining topic answered so that the save keeps its rows.
    void openNew() {
        ASSERT_TRUE(world.openNew());
        controls.option(ctl::OptMineria).select(1);
        messages.clear();
    }

    // The first taxpayer chosen, then the page of the non-domiciled
    // beneficiaries shown (its list is read when its page is).
    void chooseFirst(const QString& ruc) {
        chooseTaxpayer(controls, ruc);
        controls.tabs(ctl::SSTab4).current = 3;
        FrmQZNNonDomiciledList(form).pCargaNoDomiciliados();
    }

    void fillEveryList() {
        for (const ListCase& c : listCases()) {
            controls.raise(c.nuevo, ControlEvent::Click);
        }
    }

    // The rows each list shows, "list|RUC" for each.
    QStringList shownRows() {
        QStringList out;
        for (const ListCase& c : listCases()) {
            const QueryTableModel& list = form.list(c.grid);
            // The beneficiaries' list names them, not the taxpayer.
            const QString field = c.grid == ctl::grdGastos ? QStringLiteral("Beneficiario")
                                                           : QStringLiteral("doc_id_d");
            for (int row = 0; row < list.rowCount(); ++row) {
                out << QString::fromLatin1(c.name) + u'|' + list.value(row, field).toString();
            }
        }
        return out;
    }

    QStringList shownUnder(const QString& ruc) {
        QStringList out;
        for (const ListCase& c : listCases()) {
            out << QString::fromLatin1(c.name) + u'|' + (c.grid == ctl::grdGastos ? "X" : ruc);
        }
        return out;
    }

    bool save() {
        controls.option(ctl::OptITF).select(0);
        controls.option(ctl::OptRectifica).select(0);
        controls.setFieldText(ctl::TxtTelefono, "4711234");
        messages.clear();
        return FrmQZNSave(form).CmdGrabar_Click();
    }

    int rowsOf(const QString& table, const QString& ruc) {
        return db
            .scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE DOC_ID_D = ?").arg(table), {ruc})
            .toInt();
    }
};

// The taxpayers chosen once the lists hold their rows.
struct Choices {
    const char* name;
    std::vector<QString> rucs;
};

class AdoptedRowsSaved : public AdoptedRows, public testing::WithParamInterface<Choices> {};

TEST_P(AdoptedRowsSaved, TheListsRowsGoWithTheTaxpayerAdoptedAndAreSavedUnderIt) {
    insertHeader(db, kRuc, "A1B2C3"); // kRuc has a stored return: it is refused
    openNew();
    chooseFirst(kOtherRuc);
    fillEveryList();
    ASSERT_EQ(shownRows(), shownUnder(kOtherRuc));

    for (const QString& ruc : GetParam().rucs) {
        chooseTaxpayer(controls, ruc);
        if (ruc == kRuc) {
            // Refused: the rows stay with the taxpayer adopted before.
            ASSERT_EQ(form.sDeclaracionNueva, "N");
            EXPECT_EQ(shownRows(), shownUnder(kOtherRuc));
            EXPECT_EQ(rowsOf("TMPFMBWSOCIOS", kRuc), 0);
            EXPECT_EQ(rowsOf("FMBWNODOMIC", kRuc), 0);
        }
    }
    ASSERT_EQ(form.sRuc, kThirdRuc);
    EXPECT_EQ(shownRows(), shownUnder(kThirdRuc));

    ASSERT_TRUE(save());
    // Saved (with the inconsistencies of a return barely filled in).
    EXPECT_TRUE(messages.shown().back().text.contains("fue grabada"));
    EXPECT_EQ(world.rows(kStoredRows), kStoredUnderThird);

    // Opened again, the return shows them.
    ASSERT_TRUE(world.openStored(kThirdRuc, QStringLiteral("TERCERO SAC")));
    FrmQZNNonDomiciledList(form).pCargaNoDomiciliados();
    EXPECT_EQ(shownRows(), shownUnder(kThirdRuc));
}

INSTANTIATE_TEST_SUITE_P(Choices, AdoptedRowsSaved,
                         testing::Values(Choices{"AnotherFreeTaxpayer", {kThirdRuc}},
                                         Choices{"ARefusedTaxpayerThenAFreeOne",
                                                 {kRuc, kThirdRuc}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdoptedRows, AConcessionDeletedAfterTheChoiceGoesWithItsAdditions) {
    openNew();
    chooseFirst(kOtherRuc);
    controls.raise(ctl::cmdMineria[0], ControlEvent::Click);
    chooseTaxpayer(controls, kThirdRuc);
    QueryTableModel& mining = form.list(ctl::grdMineria);
    ASSERT_EQ(mining.rowCount(), 1);
    messages.script({Answer::Yes});
    controls.raise(ctl::cmdMineria[2], ControlEvent::Click);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "Desea eliminar los datos de la concesión ?");
    EXPECT_EQ(mining.rowCount(), 0);
    EXPECT_EQ(world.count("TMPFQZNMINERIA"), 0);
    EXPECT_EQ(world.count("TMPFQZNADMINH"), 0);
}

TEST_F(AdoptedRows, RowsLeftUnderTheTaxpayerAdoptedGiveWayToTheReturnsOwn) {
    openNew();
    chooseFirst(kOtherRuc);
    controls.raise(ctl::cmdAlquileres[0], ControlEvent::Click);
    controls.raise(ctl::cmdNoDomic[0], ControlEvent::Click);
    // Rows already under the next taxpayer, which no list of this return
    // wrote: working rows, one of them with the key of the return's own, and
    // beneficiaries stored in place, one with the key of the return's own.
    insertFamilyRow(db, "TMPFMBWALQUILER", kThirdRuc, 1, {{"mto_alquiler", "7"}});
    insertFamilyRow(db, "TMPFMBWALQUILER", kThirdRuc, 2);
    insertFamilyRow(db, "FMBWNODOMIC", kThirdRuc, 1, {{"Beneficiario", "Y"}});
    insertFamilyRow(db, "FMBWNODOMIC", kThirdRuc, 2, {{"Beneficiario", "Z"}});

    chooseTaxpayer(controls, kThirdRuc);

    // The working tables hold the return alone: the list shows its row.
    EXPECT_EQ(world.rows("SELECT doc_id_d, nro_doc, mto_alquiler FROM TMPFMBWALQUILER"),
              QStringList{kThirdRuc + "|1|<null>"});
    EXPECT_EQ(form.list(ctl::grdAlquileres).rowCount(), 1);
    // In place, the return's beneficiary takes the place of the one of its key.
    EXPECT_EQ(world.rows("SELECT doc_id_d, nro_doc, Beneficiario FROM FMBWNODOMIC ORDER BY 2"),
              (QStringList{kThirdRuc + "|1|X", kThirdRuc + "|2|Z"}));
    EXPECT_EQ(form.list(ctl::grdGastos).rowCount(), 2);
}

TEST_F(AdoptedRows, RowsThatCannotFollowLeaveTheTaxpayerUnadopted) {
    openNew();
    chooseFirst(kOtherRuc);
    fillEveryList();
    db.execute("CREATE TRIGGER refuse_move BEFORE UPDATE ON TMPFMBWVEHIC "
               "BEGIN SELECT RAISE(ABORT, 'locked'); END");
    messages.clear();

    chooseTaxpayer(controls, kThirdRuc);

    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].text.startsWith("Error Número : "));
    EXPECT_EQ(form.sRuc, "");
    EXPECT_EQ(form.sDeclaracionNueva, "");
    // Nothing moved: the rows stay listed under the taxpayer held.
    EXPECT_EQ(shownRows(), shownUnder(kOtherRuc));
    EXPECT_EQ(rowsOf("TMPFMBWSOCIOS", kOtherRuc), 1);
    EXPECT_EQ(rowsOf("FMBWNODOMIC", kOtherRuc), 1);
    // The save refuses: only the beneficiary the dialog wrote in place stands.
    EXPECT_FALSE(save());
    EXPECT_EQ(world.rows(kStoredRows), QStringList{"FMBWNODOMIC|" + kOtherRuc + "|1 999999"});

    // Chosen again once the database lets them, they follow.
    db.execute("DROP TRIGGER refuse_move");
    chooseTaxpayer(controls, kThirdRuc);
    EXPECT_EQ(form.sRuc, kThirdRuc);
    EXPECT_EQ(shownRows(), shownUnder(kThirdRuc));
}

TEST_F(AdoptedRows, ABeneficiaryOfAReturnSavedFromTheFormStaysWithItAndGoesAlongToo) {
    openNew();
    chooseFirst(kOtherRuc);
    controls.raise(ctl::cmdNoDomic[0], ControlEvent::Click);
    ASSERT_TRUE(save());
    ASSERT_EQ(rowsOf("CAB", kOtherRuc), 1);

    chooseTaxpayer(controls, kThirdRuc);

    EXPECT_EQ(world.rows("SELECT doc_id_d, nro_doc, cNumero FROM FMBWNODOMIC ORDER BY 1"),
              (QStringList{kOtherRuc + "|1|999999", kThirdRuc + "|1|345088"}));
    EXPECT_EQ(form.list(ctl::grdGastos).rowCount(), 1);
}

// --- The boxes and what the assistants stored ------------------------------------------------

TEST_F(AdoptedRows, ATaxpayerOfTheSameNameKeepsTheBoxesAndWhatTheAssistantsStored) {
    openNew();
    chooseFirst(kRuc);
    form.boxes().setText(100, "2500");
    // An assistant accepted for kRuc: its placeholder header and rows.
    insertAssistantRows(db, kRuc);

    chooseTaxpayer(controls, kSameNameRuc);

    EXPECT_EQ(form.sRuc, kSameNameRuc);
    EXPECT_EQ(form.boxes().text(100), "2500");
    for (const char* table : {"CAB", "DET", "ACTA", "FMBWMOV_IME", "FMBWMOVDA_IME"}) {
        EXPECT_EQ(rowsOf(table, kRuc), 0) << table;
        EXPECT_EQ(rowsOf(table, kSameNameRuc), 1) << table;
    }
    // The header stays a placeholder; the other rows carry the code of their new key.
    EXPECT_EQ(world.rows("SELECT cNumero FROM CAB"), QStringList{"0"});
    for (const auto& [table, k] : {std::pair{"DET", 6}, std::pair{"ACTA", 5},
                                   std::pair{"FMBWMOV_IME", 7}, std::pair{"FMBWMOVDA_IME", 7}}) {
        const auto layout = db::TableLayout::of(db, QString::fromLatin1(table));
        db::Query q = db.query(QStringLiteral("SELECT * FROM %1").arg(table));
        ASSERT_TRUE(q.next()) << table;
        db::Row row(layout);
        row.load(q);
        EXPECT_EQ(row.value(QStringLiteral("cNumero")).toString(), fCalculaCNumero(row, k))
            << table;
    }
    // Saved, the return keeps the box typed.
    ASSERT_TRUE(save());
    EXPECT_EQ(world.rows("SELECT i_valor FROM DET WHERE DOC_ID_D = ? AND CASILLA = '100'",
                         {kSameNameRuc}),
              QStringList{"2500"});
}

TEST_F(AdoptedRows, ARefusedTaxpayerOfTheSameNameLeavesTheBoxesAndTheRows) {
    insertHeader(db, kSameNameRuc, "A1B2C3");
    openNew();
    chooseFirst(kRuc);
    form.boxes().setText(100, "2500");
    insertAssistantRows(db, kRuc);

    chooseTaxpayer(controls, kSameNameRuc);

    EXPECT_EQ(form.sDeclaracionNueva, "N");
    EXPECT_EQ(form.boxes().text(100), "2500");
    for (const char* table : {"DET", "ACTA", "FMBWMOV_IME", "FMBWMOVDA_IME"}) {
        EXPECT_EQ(rowsOf(table, kRuc), 1) << table;
        EXPECT_EQ(rowsOf(table, kSameNameRuc), 0) << table;
    }
}

} // namespace
