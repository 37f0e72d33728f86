// The save command: the checks that refuse a save, the boxes and rows of the
// topics answered No, the header with the state of the silent check, the box
// rows, the payments on account, and the whole save as one transaction.
#include "clock.h"
#include "db_row.h"
#include "displaced_database.h"
#include "file_size_limit.h"
#include "frm_qzn_handlers.h"
#include "frm_qzn_save.h"
#include "opening_fixture.h"
#include "return_control_names.h"
#include "row_control_code.h"
#include "sqlite_files.h"
#include "working_copies.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <map>
#include <utility>
#include <vector>

namespace kvr::test {
namespace {

const QString kSaved = QStringLiteral("La declaración fue grabada.");
const QString kInconsistent =
    QStringLiteral("La infomación de la declaración fue grabada con inconsistencias. En estas "
                   "condiciones no podrá ser enviada a VELKA.");

// A stored return of the taxpayer with every identification question
// answered (nothing rectified, no ITF balance, domiciled, no donations), an
// income of 1,000, rows that the assistants own (box 520 of the additions,
// 250 and 515 of the donations), a row of a box the form does not keep (400), and four
// payments on account.
const std::vector<std::pair<const char*, const char*>> kStoredBoxes{
    {"028", "4711234"}, {"805", "0"}, {"871", "0"}, {"878", "0"},    {"821", "0"},  {"802", "0"},
    {"803", "0"},       {"808", "0"}, {"804", "0"}, {"807", "1"},    {"809", "0"},  {"810", "0"},
    {"217", "0"},       {"819", "0"}, {"813", "0"}, {"816", "0"},    {"822", "0"},  {"820", "0"},
    {"823", "0"},       {"824", "0"}, {"829", "0"}, {"874", "0"},    {"873", "0"},  {"875", "0"},
    {"827", "0"},       {"218", "0"}, {"219", "0"}, {"100", "1000"}, {"520", "70"}, {"250", "30"},
    {"515", "20"},      {"400", "5"}};

struct Payment {
    const char* perPag;
    const char* tipo;
    const char* pagoIeanR;
};
const std::vector<Payment> kPayments{{"200601", "4", "100.5"},
                                     {"200602", "4", "200.5"},
                                     {"200603", "7", "999"},
                                     {"200704", "4", "50"}};

class Save : public OpeningFixture {
protected:
    Save() { installFrmQZNHandlers(form); }

    void SetUp() override {
        db().execute("INSERT OR REPLACE INTO ERROR VALUES ('0151', ?)", {kSaved});
    }

    void storeReturn() {
        for (const auto& [casilla, valor] : kStoredBoxes) {
            insertBox(db(), casilla, valor);
        }
        insertRow(db(), "CAB",
                  {{"TIP_DOC_D", 6},
                   {"DOC_ID_D", kRuc},
                   {"PERIODO", "2006"},
                   {"FORMULARIO", "0QZN"},
                   {"fec_pro", "01/02/2007"},
                   {"estado", 9},
                   {"rectifica", "0"},
                   {"cNumero", "0"}});
        for (const Payment& p : kPayments) {
            insertRow(db(), "ACTA",
                      {{"TIP_DOC_D", 6},
                       {"DOC_ID_D", kRuc},
                       {"PERIODO", "2006"},
                       {"FORMULARIO", "0QZN"},
                       {"per_pag", p.perPag},
                       {"tipo_asist", p.tipo},
                       {"pago_iean_r", p.pagoIeanR},
                       {"factor", 7},
                       {"cNumero", "000000"}});
        }
        // Working rows of boxes 150 and 278 (copied in by the opening).
        insertFamilyRow(db(), "FMBWDETVAR", kRuc, 1, {{"Casilla", "150"}});
        insertFamilyRow(db(), "FMBWDETVAR", kRuc, 2, {{"Casilla", "278"}});
    }

    void openTheStoredReturn() {
        storeReturn();
        ASSERT_TRUE(openStored());
        messages.clear();
    }

    bool save() { return FrmQZNSave(form).CmdGrabar_Click(); }

    QString box(const char* casilla) {
        const QStringList found = rows("SELECT i_valor FROM DET WHERE DOC_ID_D = ? AND CASILLA = ?",
                                       {kRuc, QString::fromLatin1(casilla)});
        return found.isEmpty() ? QStringLiteral("<none>") : found.join(u',');
    }

    QStringList everything() {
        QStringList all;
        for (const char* table : {"CAB", "DET", "ACTA", "TMPACTA", "TMPFMBWDETVAR"}) {
            all << QString::fromLatin1(table)
                << rows(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
        }
        return all;
    }

    // Every row of the table whose code the save computed carries the code
    // that the row-code function gives for it.
    void expectRowCodes(const QString& table, int k, const QStringList& skip = {}) {
        const auto layout = db::TableLayout::of(db(), table);
        db::Query q = db().query(QStringLiteral("SELECT * FROM %1").arg(table));
        int checked = 0;
        while (q.next()) {
            db::Row row(layout);
            row.load(q);
            if (!skip.isEmpty() && skip.contains(row.value(QStringLiteral("Casilla")).toString())) {
                continue;
            }
            EXPECT_EQ(row.value(QStringLiteral("cNumero")).toString(), fCalculaCNumero(row, k))
                << table.toStdString() << " row " << checked;
            ++checked;
        }
        EXPECT_GT(checked, 0) << table.toStdString();
    }

    // The stored return with its statements, debt and complementary information
    // filled in, and the boxes `more` typed beside them, saved.
    void saveACompleteReturn(const std::vector<std::pair<int, const char*>>& more) {
        insertFamilyRow(db(), "FMBWSOCIOS", kRuc, 1, {{"tipo_socio", "01"}, {"porcentaje", 100}});
        openTheStoredReturn();
        std::vector<std::pair<int, const char*>> typed{
            {300, "10000"}, {331, "4000"}, {344, "6000"}, {461, "50000"}, {226, "12345678"},
            {876, "48000"}, {877, "0"},    {180, "0"},    {137, "1"}};
        typed.insert(typed.end(), more.begin(), more.end());
        for (const auto& [n, text] : typed) {
            boxes.setText(n, QString::fromLatin1(text));
        }
        ComboState& document = controls.combo(ctl::cboTipDocRepLegal);
        for (int i = 0; i < document.count(); ++i) {
            if (document.items().at(i).startsWith("01")) {
                document.setListIndex(i);
            }
        }
        boxes.setText(226, "12345678"); // the document type chosen empties the number
        form.payment().TipoPago = "E";
        form.AlgunCambio = true;
        EXPECT_TRUE(save());
    }

    QStringList shownTexts() const {
        QStringList texts;
        for (const MessageBox& shown : messages.shown()) {
            texts << shown.text;
        }
        return texts;
    }
};

TEST_F(Save, WritesTheHeaderTheBoxesAndThePaymentsOnAccount) {
    openTheStoredReturn();
    ASSERT_EQ(boxes.text(100), "1,000");
    form.AlgunCambio = true;

    EXPECT_TRUE(save());

    // The placeholder header is rewritten in place: today, paid in cash with
    // nothing to pay, not a rectification, with its code; its statements are
    // empty, so the silent check marks it inconsistent.
    const QStringList cab = rows("SELECT TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, fec_pro, "
                                 "bcolibrad, nrocheque, cheque, Efectivo, estado, rectifica "
                                 "FROM CAB");
    EXPECT_EQ(cab,
              QStringList{"6|20100070970|2006|0QZN|" + todayText(SystemClock()) + "| | | | |9|0"});
    EXPECT_NE(rows("SELECT cNumero FROM CAB"), QStringList{"0"});
    expectRowCodes("CAB", 5);

    // The single boxes and the boxes of the list with a value.
    const std::vector<std::pair<const char*, const char*>> expected{
        {"002", "20100070970"},
        {"801", "EMPRESA UNO"},
        {"805", "0"},
        {"871", "0"},
        {"005", "0"},
        {"028", "4711234"},
        {"007", "2006"},
        {"878", "0"},
        {"807", "1"},
        {"819", "0"},
        {"721", "1.0"},
        {"100", "1000"},
        {"284", "350"},
        {"599", "X"},
        {"012", "<none>"},
        {"015", "<none>"},
        {"239", "<none>"},
        {"880", "<none>"},
        // Rows that the assistants own stay as they were.
        {"520", "70"},
        {"250", "30"},
        {"515", "20"},
        // A box the form does not keep is not written again.
        {"400", "<none>"}};
    for (const auto& [casilla, valor] : expected) {
        EXPECT_EQ(box(casilla), QString::fromLatin1(valor)) << casilla;
    }
    EXPECT_EQ(rows("SELECT idcasilla FROM DET WHERE CASILLA = '100'"), QStringList{"01"});
    // Every row the save wrote carries its code (520, 250 and 515 are the assistants').
    expectRowCodes("DET", 6, {"520", "250", "515"});

    // Payments on account: the factor 1 for January 2006 to March 2007, 0 for
    // April 2007; box 284 is the sum of the monthly payments (type 4), each
    // addition rounded half to even: 100.5 -> 100, 300.5 -> 300, + 50.
    EXPECT_EQ(rows("SELECT TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, per_pag, tipo_asist, "
                   "pago_iean_r, factor FROM ACTA ORDER BY per_pag"),
              (QStringList{"6|20100070970|2006|0QZN|200601|4|100.5|1",
                           "6|20100070970|2006|0QZN|200602|4|200.5|1",
                           "6|20100070970|2006|0QZN|200603|7|999|1",
                           "6|20100070970|2006|0QZN|200704|4|50|0"}));
    expectRowCodes("ACTA", 5);

    EXPECT_FALSE(form.AlgunCambio);
    EXPECT_EQ(form.giEstadoDecl, 1);
    EXPECT_FALSE(form.busyPointer);
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_EQ(messages.shown().back(),
              (MessageBox{kInconsistent, form.caption, Buttons::Ok, Icon::Exclamation, 0}));

    // A second save without changes leaves every row as it was.
    const QStringList first = everything();
    EXPECT_TRUE(save());
    EXPECT_EQ(everything(), first);
}

TEST_F(Save, ChequePaymentAndTheStateOfTheSilentCheck) {
    openTheStoredReturn();
    form.payment().TipoPago = "C";
    form.payment().CodBanco = "01";
    form.payment().NumCheque = "123";
    boxes.setText(180, "1,000");
    // A mobile number without its area code leaves the return incomplete.
    controls.setFieldText(ctl::TxtTelefono, "91234");

    EXPECT_TRUE(save());

    EXPECT_EQ(rows("SELECT bcolibrad, nrocheque, cheque, Efectivo, estado FROM CAB"),
              QStringList{"01|123|1000| |9"});
    EXPECT_EQ(box("599"), "C");
    EXPECT_EQ(box("015"), "01");
    EXPECT_EQ(box("012"), "123");
    EXPECT_EQ(box("180"), "1000");
    EXPECT_EQ(rows("SELECT idcasilla FROM DET WHERE CASILLA = '180'"), QStringList{"05"});
    EXPECT_EQ(form.giEstadoDecl, 1);
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_EQ(messages.shown().back(),
              (MessageBox{kInconsistent, form.caption, Buttons::Ok, Icon::Exclamation, 0}));
}

// A bank and a cheque number chosen before cash are not stored.
TEST_F(Save, CashPaymentStoresTheAmountToPay) {
    openTheStoredReturn();
    form.payment().TipoPago = "E";
    form.payment().CodBanco = "01";
    form.payment().NumCheque = "123";
    boxes.setText(180, "1,000");
    EXPECT_TRUE(save());
    EXPECT_EQ(rows("SELECT bcolibrad, nrocheque, cheque, Efectivo, estado FROM CAB"),
              QStringList{" | | |1000|9"}); // its statements are empty
    EXPECT_EQ(box("599"), "E");
    EXPECT_EQ(box("015"), "<none>");
    EXPECT_EQ(box("012"), "<none>");
}

// Boxes 240 to 243 follow the trial balance the save keeps: the result of its
// accounts while the trial-balance question is answered "Si"; otherwise what
// the return reads once opened again (every box 0, none without a chart),
// whatever the working accounts still sum to.
TEST_F(Save, TheResultOfTheYearFollowsTheTrialBalanceKept) {
    struct Case {
        const char* name;
        int answer; // of the trial-balance question, -1 unanswered
        bool chart;
        QStringList boxes;
        int balanceRows;
    };
    const std::vector<Case> cases{
        {"answered Si", 1, true, {"240=0", "241=160", "242=50", "243=0"}, 296},
        {"answered No", 0, true, {"240=0", "241=0", "242=0", "243=0"}, 0},
        {"unanswered", -1, true, {"240=0", "241=0", "242=0", "243=0"}, 0},
        {"answered No without a chart", 0, false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReturnWorld world;
        installFrmQZNHandlers(world.form);
        world.db().execute("INSERT OR REPLACE INTO ERROR VALUES ('0151', ?)", {kSaved});
        ASSERT_TRUE(world.openStored());
        // The accounts an import left in the working trial balance, and the
        // result of the year the form shows for them.
        world.db().execute("UPDATE TMPFMBWBALANCE SET cuenta_bal_a = '160' WHERE codigo = '101'");
        world.db().execute("UPDATE TMPFMBWBALANCE SET result_nat_g = '50' WHERE codigo = '102'");
        pMuestraTotalesBalance(world.form, world.db());
        ASSERT_EQ(world.boxes.text(241), "160");
        if (!c.chart) {
            world.db().execute("DELETE FROM FMBWBALCUEN");
        }
        world.controls.option(ctl::OptRectifica).preset(0);
        world.controls.option(ctl::OptITF).preset(0);
        world.controls.option(ctl::OptActEco).preset(c.answer);

        EXPECT_TRUE(FrmQZNSave(world.form).CmdGrabar_Click());

        EXPECT_EQ(world.rows("SELECT Casilla || '=' || i_valor FROM DET WHERE Casilla IN "
                             "('240', '241', '242', '243') ORDER BY Casilla"),
                  c.boxes);
        EXPECT_EQ(world.count("FMBWBALANCE"), c.balanceRows);
    }
}

// A check that refuses the save shows its message over the tab that holds
// the answer, and nothing is written.
struct Refusal {
    const char* name;
    std::function<void(ReturnWorld&)> prepare;
    const char* message;
    int mainTab;
    QString focus;
};

void newReturnOf(ReturnWorld& w, const QString& item) {
    w.form.iAccion = 0;
    ComboState& taxpayer = w.controls.combo(ctl::CmbRuc);
    taxpayer.onClick = nullptr;
    taxpayer.clear();
    taxpayer.addItem(item);
    taxpayer.setListIndex(0);
}

void representative(ReturnWorld& w, const QString& item) {
    ComboState& type = w.controls.combo(ctl::cboTipDocRepLegal);
    type.onClick = nullptr;
    type.addItem(item);
    type.setListIndex(type.count() - 1);
}

const std::vector<Refusal>& refusals() {
    static const std::vector<Refusal> cases{
        {"NoTaxpayer", [](ReturnWorld& w) { newReturnOf(w, "           "); },
         "Debe seleccionar un Contribuyente.", 0, ctl::CmbRuc},
        {"NewReturnWithoutItfAnswer",
         [](ReturnWorld& w) {
             newReturnOf(w, "20100070970 EMPRESA UNO");
             w.controls.option(ctl::OptITF).clear();
         },
         "Debe contestar si ha efectuado el pago de mas del 15% de sus obligaciones sin utilizar "
         "dinero en efectivo o Medios de Pago.",
         0, ""},
        {"ReturnAlreadyStored",
         [](ReturnWorld& w) {
             newReturnOf(w, "20100070970 EMPRESA UNO");
             w.form.sDeclaracionNueva = "N";
         },
         "La declaración que desea registrar ya existe, elija la opción modificar declaración o "
         "elija otro contribuyente.",
         0, ctl::CmbRuc},
        {"OpenedReturnWithoutItfAnswer",
         [](ReturnWorld& w) { w.controls.option(ctl::OptITF).clear(); },
         "Debe indicar si tiene saldo por regularizar del ITF", 0, ""},
        {"RectificationWithoutConcept",
         [](ReturnWorld& w) {
             w.controls.option(ctl::OptRectifica).preset(1);
             w.controls.check(ctl::ChkRenta).preset(0);
             w.controls.check(ctl::ChkITF).preset(0);
         },
         "Ingrese el concepto que está rectificando", 0, ""},
        {"AccountantRuc", [](ReturnWorld& w) { w.boxes.box(208).text = "20100070971"; },
         "El RUC no es Válido.", 5, "TxtValor_208"},
        {"RepresentativeRuc",
         [](ReturnWorld& w) {
             representative(w, "06  -  REGISTRO UNICO DE CONTRIBUYENTES");
             w.boxes.box(226).text = "123";
         },
         "El RUC no es Válido.", 5, "TxtValor_226"},
        {"RepresentativeDni",
         [](ReturnWorld& w) {
             representative(w, "01  -  DOCUMENTO NACIONAL DE IDENTIDAD");
             w.boxes.box(226).text = "";
         },
         "El DNI o LE debe ser de 8 dígitos.", 5, "TxtValor_226"},
    };
    return cases;
}

class SaveRefusal : public testing::TestWithParam<std::size_t>, public ReturnWorld {
protected:
    SaveRefusal() { installFrmQZNHandlers(form); }
};

TEST_P(SaveRefusal, ShowsItsMessageAndWritesNothing) {
    const Refusal& refusal = refusals().at(GetParam());
    insertBox(db(), "028", "4711234");
    insertBox(db(), "878", "0");
    insertBox(db(), "805", "0");
    ASSERT_TRUE(openStored());
    messages.clear();
    refusal.prepare(*this);
    controls.tabs(ctl::SSTab1).current = 2;
    controls.tabs(ctl::SSTab4).current = 3;
    controls.takeFocusRequest();
    form.AlgunCambio = true;
    const QStringList before = rows("SELECT * FROM DET ORDER BY rowid");

    EXPECT_FALSE(FrmQZNSave(form).CmdGrabar_Click());

    ASSERT_EQ(messages.shown().size(), 1U) << refusal.name;
    EXPECT_EQ(messages.shown()[0], (MessageBox{QString::fromUtf8(refusal.message), form.caption,
                                               Buttons::Ok, Icon::Critical, 0}))
        << refusal.name;
    EXPECT_EQ(controls.tabs(ctl::SSTab1).current, refusal.mainTab) << refusal.name;
    if (refusal.mainTab == 5) {
        EXPECT_EQ(controls.tabs(ctl::SSTab4).current, 0) << refusal.name;
    }
    EXPECT_EQ(controls.takeFocusRequest(), refusal.focus) << refusal.name;
    EXPECT_EQ(rows("SELECT * FROM DET ORDER BY rowid"), before) << refusal.name;
    EXPECT_EQ(count("CAB"), 0) << refusal.name;
    EXPECT_TRUE(form.AlgunCambio);
    EXPECT_FALSE(form.busyPointer);
}

INSTANTIATE_TEST_SUITE_P(Checks, SaveRefusal, testing::Range<std::size_t>(0, refusals().size()),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                             return std::string(refusals().at(info.param).name);
                         });

TEST_F(Save, AReturnNotSubjectToIncomeTaxLosesItsIncomeTaxTopics) {
    insertBox(db(), "202", "11");
    insertBox(db(), "530", "12");
    insertBox(db(), "882", "13");
    openTheStoredReturn();
    boxes.setText(150, "40");
    controls.option(ctl::OptInafectacion).preset(1);

    EXPECT_TRUE(save());

    for (const int n : {100, 101, 103, 105, 106, 107, 110, 111, 113, 123, 124,
                        125, 127, 129, 130, 131, 134, 136, 150, 504, 506}) {
        EXPECT_TRUE(boxes.text(n).isEmpty()) << n;
    }
    // Boxes 108 and 128 are emptied too, and their recalculation from the
    // detail rows that are gone writes a zero, which is stored.
    EXPECT_EQ(boxes.text(108), "(0)");
    EXPECT_EQ(boxes.text(128), "(0)");
    EXPECT_EQ(box("108"), "0");
    for (const char* casilla : {"100", "150", "202", "520", "530", "882"}) {
        EXPECT_EQ(box(casilla), "<none>") << casilla;
    }
    EXPECT_EQ(box("217"), "1");
    // The working rows of box 150 and the monthly payments are gone; box 278
    // is empty, so its working rows go too.
    EXPECT_EQ(count("TMPFMBWDETVAR"), 0);
    EXPECT_EQ(rows("SELECT per_pag, tipo_asist FROM TMPACTA"), QStringList{"200603|7"});
    EXPECT_EQ(rows("SELECT per_pag FROM ACTA"), QStringList{"200603"});
    EXPECT_EQ(box("284"), "0");
}

TEST_F(Save, ATopicAnsweredNoDropsItsStoredBoxes) {
    openTheStoredReturn();
    boxes.setText(278, "15");
    // Donations answered Yes, then No: their stored boxes go with the save.
    controls.option(ctl::OptDonaciones).select(1);
    controls.option(ctl::OptDonaciones).select(0);
    ASSERT_FALSE(form.droppedBoxes().empty());

    EXPECT_TRUE(save());

    EXPECT_EQ(box("250"), "<none>");
    EXPECT_EQ(box("515"), "<none>");
    EXPECT_EQ(box("520"), "70");
    EXPECT_EQ(box("819"), "0");
    EXPECT_TRUE(form.droppedBoxes().empty());
    // Box 278 has a value: its working rows stay.
    EXPECT_EQ(rows("SELECT Casilla FROM TMPFMBWDETVAR ORDER BY Casilla"),
              (QStringList{"150", "278"}));
}

TEST_F(Save, ARectificationOfTheItfAloneWritesOnlyTheItfAndTheAlwaysWrittenBoxes) {
    openTheStoredReturn();
    controls.option(ctl::OptRectifica).preset(1);
    controls.check(ctl::ChkRenta).preset(0);
    controls.check(ctl::ChkITF).preset(1);

    EXPECT_TRUE(save());

    QStringList stored =
        rows("SELECT Casilla FROM DET WHERE DOC_ID_D = ? ORDER BY Casilla", {kRuc});
    EXPECT_EQ(stored, (QStringList{"002", "005", "007", "028", "218", "219", "284", "599", "721",
                                   "801", "805", "827", "829", "871", "873", "874", "875", "878"}));
    EXPECT_EQ(box("871"), "01");
    EXPECT_EQ(box("005"), "1");
    EXPECT_EQ(box("284"), "0");
    EXPECT_EQ(count("ACTA"), 0);
    EXPECT_EQ(rows("SELECT rectifica FROM CAB"), QStringList{"1"});
}

TEST_F(Save, AnIncomeOnlyRectificationEmptiesTheItfBoxes) {
    openTheStoredReturn();
    controls.option(ctl::OptITF).preset(1);
    for (const int n : {155, 156, 181}) {
        boxes.box(n).text = "10";
    }
    controls.option(ctl::OptRectifica).preset(1);
    controls.check(ctl::ChkRenta).preset(1);
    controls.check(ctl::ChkITF).preset(0);

    EXPECT_TRUE(save());

    for (const int n : {155, 156, 181}) {
        EXPECT_TRUE(boxes.text(n).isEmpty()) << n;
    }
    EXPECT_EQ(box("155"), "<none>");
    EXPECT_EQ(box("181"), "<none>");
    EXPECT_EQ(box("871"), "10");
    EXPECT_EQ(box("100"), "1000");
}

TEST_F(Save, AFailingStatementLeavesTheRowsAndTheEntriesAsTheyWere) {
    openTheStoredReturn();
    // The save would empty the income-tax topics of a return not subject to
    // the tax; the database refuses the row of box 284 near the end.
    controls.option(ctl::OptInafectacion).preset(1);
    controls.option(ctl::OptITF).preset(1);
    boxes.box(155).text = "10";
    controls.option(ctl::OptRectifica).preset(1);
    controls.check(ctl::ChkRenta).preset(1);
    controls.check(ctl::ChkITF).preset(0);
    controls.option(ctl::OptDonaciones).select(0);
    form.AlgunCambio = true;
    db().execute("CREATE TRIGGER refuse_284 BEFORE INSERT ON DET WHEN NEW.CASILLA = '284' "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const QStringList before = everything();
    std::map<int, QString> texts;
    for (const int n : boxes.numbers()) {
        texts[n] = boxes.text(n);
    }
    const auto dropped = form.droppedBoxes();
    const int estado = form.giEstadoDecl;

    EXPECT_FALSE(save());

    EXPECT_EQ(everything(), before);
    for (const auto& [n, text] : texts) {
        EXPECT_EQ(boxes.text(n), text) << n;
    }
    EXPECT_EQ(boxes.text(100), "1,000");
    EXPECT_EQ(controls.option(ctl::OptInafectacion).value(), 1);
    EXPECT_EQ(form.droppedBoxes(), dropped);
    EXPECT_TRUE(form.AlgunCambio);
    EXPECT_EQ(form.giEstadoDecl, estado);
    EXPECT_FALSE(form.busyPointer);
    ASSERT_EQ(messages.shown().size(), 1U);
    EXPECT_TRUE(messages.shown()[0].text.startsWith("Error Número : "))
        << messages.shown()[0].text.toStdString();
    EXPECT_EQ(messages.shown()[0].icon, Icon::Critical);

    // Once the database takes the row again the same save lands whole.
    db().execute("DROP TRIGGER refuse_284");
    messages.clear();
    EXPECT_TRUE(save());
    EXPECT_EQ(box("284"), "0");
    EXPECT_EQ(box("100"), "<none>");
}

// A disk without room refuses the save's writes: the save says so in
// Spanish with the engine's number for it, writes nothing and keeps the
// return marked changed.
TEST_F(Save, AFullDiskIsToldAndWritesNothing) {
    openTheStoredReturn();
    form.AlgunCambio = true;
    const QStringList before = everything();
    bool saved = true;
    {
        const test::FileSizeLimit full(0);
        saved = save();
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(shownTexts(),
              QStringList{"Error Número : 3026\nNo hay suficiente espacio en el disco."});
    EXPECT_EQ(everything(), before);
    EXPECT_TRUE(form.AlgunCambio);
}

// A save told as done is in the database file itself: a copy of the file
// alone, made while the form still has it open, holds it.
TEST_F(Save, ASavedReturnIsInTheDatabaseFileItself) {
    openTheStoredReturn();
    boxes.setText(100, "2,500");
    ASSERT_TRUE(form.AlgunCambio);

    EXPECT_TRUE(save());

    const QString copy = QFileInfo(db().path()).path() + "/copia.db";
    ASSERT_TRUE(QFile::copy(db().path(), copy));
    const auto copied = db::Database::open(copy, {200});
    EXPECT_EQ(
        copied->scalar("SELECT i_valor FROM DET WHERE DOC_ID_D = ? AND CASILLA = '100'", {kRuc})
            .toString(),
        "2500");
    EXPECT_EQ(copied->scalar("SELECT fec_pro FROM CAB WHERE DOC_ID_D = ?", {kRuc}).toString(),
              todayText(SystemClock()));
}

// Another program in the middle of reading the database when the save
// commits: the save waits for it, and once the wait is over writes nothing,
// says so and keeps the form's entries (never "grabada" with the save
// outside the file); after the reader has ended, the same save lands.
TEST_F(Save, AReaderHoldingTheFileAtTheCommitLeavesNothingWritten) {
    openTheStoredReturn();
    boxes.setText(100, "2,500");
    const QStringList before = everything();
    auto reader = db::Database::open(db().path(), {200});
    reader->executeScript("BEGIN");
    reader->scalar("SELECT count(*) FROM CAB");

    EXPECT_FALSE(save());

    EXPECT_EQ(shownTexts(), QStringList{"Error Número : 3260\nNo se pudo actualizar: la base de "
                                        "datos está bloqueada por otro programa."});
    reader->executeScript("COMMIT");
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(boxes.text(100), "2,500");
    EXPECT_TRUE(form.AlgunCambio);

    messages.clear();
    EXPECT_TRUE(save());
    EXPECT_EQ(box("100"), "2500");
}

// The database file moved to another name, or replaced by another file,
// while the return is open: the save writes nothing into the file it opened,
// nor into the one now at its path, nor beside its name; it says which of the
// two befell the file and what to do, and keeps the form's entries. Once a
// moved file is back, the same save lands.
class DisplacedSave : public Save, public ::testing::WithParamInterface<Displacement> {};

TEST_P(DisplacedSave, IsRefusedAndTheFormKeepsItsEntries) {
    openTheStoredReturn();
    boxes.setText(100, "2,500");
    const QStringList before = everything();
    const QString path = db().path();
    displace(path, GetParam());

    EXPECT_FALSE(save());

    EXPECT_EQ(shownTexts(), QStringList{"Error Número : 3024\n" + displacedText(path, GetParam())});
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(boxes.text(100), "2,500");
    EXPECT_TRUE(form.AlgunCambio);
    EXPECT_FALSE(form.busyPointer);
    for (const char* name : {"-journal", "-wal"}) {
        EXPECT_FALSE(QFileInfo::exists(path + name)) << name;
    }
    if (GetParam() == Displacement::Replaced) {
        EXPECT_EQ(
            db::Database::open(path, {200})
                ->scalar("SELECT i_valor FROM DET WHERE DOC_ID_D = ? AND CASILLA = '100'", {kRuc})
                .toString(),
            "1000");
        return;
    }
    EXPECT_FALSE(QFileInfo::exists(path));
    ASSERT_TRUE(QFile::rename(displacedPath(path), path));
    messages.clear();
    EXPECT_TRUE(save());
    EXPECT_EQ(box("100"), "2500");
    EXPECT_FALSE(form.AlgunCambio);
}

INSTANTIATE_TEST_SUITE_P(Displacements, DisplacedSave,
                         ::testing::Values(Displacement::Moved, Displacement::Replaced),
                         [](const ::testing::TestParamInfo<Displacement>& info) {
                             return std::string(nameOf(info.param));
                         });

// The database file moved away or replaced while the save writes, or while
// its commit writes the file: never "grabada". The file at the path holds
// nothing of the save; the file the form opened holds nothing of it either,
// unless the commit went there, as the message says. The form keeps its
// entries.
class SaveDuringDisplacement : public Save, public ::testing::WithParamInterface<DuringCommand> {};

TEST_P(SaveDuringDisplacement, IsNeverToldAsDone) {
    const auto [how, moment] = GetParam();
    openTheStoredReturn();
    boxes.setText(100, "2,500");
    const QString path = db().path();
    const DisplacedDuringCommand displaced(path, how, moment);

    EXPECT_FALSE(save());

    ASSERT_TRUE(displaced.displaced());
    EXPECT_EQ(shownTexts(), QStringList{"Error Número : 3024\n" + toldText(path, how, moment)});
    EXPECT_TRUE(displaced.filesAsExpected());
    EXPECT_EQ(box("100"), moment == Moment::AtCommit ? "2500" : "1000"); // the file that went
    EXPECT_EQ(boxes.text(100), "2,500");
    EXPECT_TRUE(form.AlgunCambio);
    EXPECT_FALSE(form.busyPointer);
}

INSTANTIATE_TEST_SUITE_P(Displacements, SaveDuringDisplacement, duringCommand(), nameOfCase);

// A page damaged while the return is open (the form's connection then reads
// the file anew, as after another program's write). The save writes nothing,
// keeps the form's entries and says the database is damaged: at the statement
// that meets the page, or, for a page it never reads, at the quick check
// before its commit.
struct DamagedPage {
    const char* table;
    const char* shown; // after "Error Número : 3049\n"; %1 is the database file
};

class DamagedSave : public Save, public ::testing::WithParamInterface<DamagedPage> {};

TEST_P(DamagedSave, IsToldAndWritesNothing) {
    openTheStoredReturn();
    form.AlgunCambio = true;
    damageFirstPageOf(db().path(), GetParam().table);
    db::Database::open(db().path())->execute("INSERT INTO CLAVES VALUES (?, ?)", {"otro", "0"});
    const QStringList before = everything();

    EXPECT_FALSE(save());

    EXPECT_EQ(shownTexts(), QStringList{"Error Número : 3049\n" +
                                        QString::fromUtf8(GetParam().shown).arg(db().path())});
    EXPECT_EQ(everything(), before);
    EXPECT_TRUE(form.AlgunCambio);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, DamagedSave,
    ::testing::Values(DamagedPage{"FMBWDETVAR", "La base de datos está dañada."},
                      DamagedPage{"HCAB", "La base de datos '%1' está dañada: no pasa la "
                                          "verificación de integridad. Restáurela desde una "
                                          "copia de seguridad."}),
    [](const ::testing::TestParamInfo<DamagedPage>& info) {
        return std::string(info.param.table);
    });

TEST_F(Save, TheSaveButtonRunsTheCommand) {
    openTheStoredReturn();
    controls.raise(ctl::CmdGrabar, ControlEvent::Click);
    EXPECT_EQ(count("CAB"), 1);
    EXPECT_EQ(box("100"), "1000");
}

TEST_F(Save, ANewReturnGetsANewHeaderUnderTheChosenTaxpayer) {
    ASSERT_TRUE(openNew());
    ComboState& taxpayers = controls.combo(ctl::CmbRuc);
    taxpayers.setListIndex(1); // "20100070970       EMPRESA UNO"
    ASSERT_EQ(form.sRuc, kRuc);
    ASSERT_EQ(form.sDeclaracionNueva, "S");
    controls.option(ctl::OptITF).select(0);
    controls.option(ctl::OptRectifica).select(0);
    controls.setFieldText(ctl::TxtTelefono, "4711234");
    boxes.setText(100, "2500");
    messages.clear();

    EXPECT_TRUE(save());

    EXPECT_EQ(rows("SELECT TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, rectifica FROM CAB"),
              QStringList{"6|20100070970|2006|0QZN|0"});
    expectRowCodes("CAB", 5);
    EXPECT_EQ(box("100"), "2500");
    EXPECT_EQ(box("002"), "20100070970");
    // The name, without the blanks that part it from the RUC in the list.
    EXPECT_EQ(controls.field(ctl::TxtRazon).text, "EMPRESA UNO");
    EXPECT_EQ(box("801"), "EMPRESA UNO");
}

// The taxpayer's name is stored as its first 15 characters by the first save
// of a new return (the name field then shows it after the list's blanks) and
// by every save of the return reopened (the field shows it as the chooser
// hands it over).
TEST_F(Save, EverySaveOfAReturnStoresTheSameTaxpayerName) {
    const QString name = QStringLiteral("COMERCIAL ANDINA S.R.L.");
    db().execute("UPDATE CONT SET NOMBRE = ? WHERE DOC_ID_D = ?", {name, kRuc});
    ASSERT_TRUE(openNew());
    chooseTaxpayer(controls, kRuc);
    controls.option(ctl::OptITF).select(0);
    controls.option(ctl::OptRectifica).select(0);
    ASSERT_EQ(controls.field(ctl::TxtRazon).text, name);
    ASSERT_TRUE(save());
    EXPECT_EQ(box("801"), "COMERCIAL ANDIN");

    for (int reopened = 1; reopened <= 2; ++reopened) {
        SCOPED_TRACE(reopened);
        ASSERT_TRUE(openStored(kRuc, name));
        ASSERT_TRUE(save());
        EXPECT_EQ(box("801"), "COMERCIAL ANDIN");
    }
}

TEST_F(Save, TwoDifferentTaxpayerNumbersWriteNothing) {
    openTheStoredReturn();
    const QStringList before = everything();
    // The RUC field and the form's member name different returns.
    form.sRuc = kOtherRuc;

    EXPECT_FALSE(save());

    EXPECT_EQ(everything(), before);
    ASSERT_EQ(messages.shown().size(), 1U);
    EXPECT_TRUE(messages.shown()[0].text.startsWith("Error Número : 5"));
}

TEST_F(Save, ASentCopyOnlyRegistersItsOrderNumber) {
    storeReturn();
    insertBox(db(), "100", "1000", kRuc, "001");
    ASSERT_TRUE(openSent("001", "123"));
    const QStringList before = everything();
    FrmQZNSave(form).CmdGrabar_Click();
    EXPECT_EQ(everything(), before);
}

TEST_F(Save, TheAmazonAnswersOfAClosedAmazonPageAreNotStored) {
    openTheStoredReturn();
    controls.option(ctl::OptZona).preset(1);
    controls.option(ctl::OptDomFiscal).preset(1);
    controls.setFieldText(ctl::TxtUbigeo, "160101");
    controls.setFieldText(ctl::TxtOfReg, "LIMA");
    controls.tabs(ctl::SSTab2).enabled[3] = false;

    EXPECT_TRUE(save());

    for (const char* casilla : {"809", "810", "860", "811", "812", "280"}) {
        EXPECT_EQ(box(casilla), "<none>") << casilla;
    }
    EXPECT_EQ(controls.option(ctl::OptUbicAmazonia).value(), -1);
    EXPECT_EQ(controls.field(ctl::TxtUbigeo).text, "");
    EXPECT_EQ(controls.field(ctl::TxtOfReg).text, "");
}

TEST_F(Save, TheDepreciationRowsOfBox328StayOnlyWithAValue) {
    insertBox(db(), "555", "60");
    openTheStoredReturn();
    boxes.box(328).text = "(900)";
    EXPECT_TRUE(save());
    EXPECT_EQ(box("328"), "-900");
    EXPECT_EQ(box("555"), "60");

    boxes.box(328).text.clear();
    EXPECT_TRUE(save());
    EXPECT_EQ(box("328"), "<none>");
    EXPECT_EQ(box("555"), "60");
}

// The amount to pay against the final balance, as the save recalculates it
// from its sources: the message after the save.
struct Amounts {
    const char* toPay;
    const char* message; // "" for none
};

TEST_F(Save, TheAmountsToPayAreComparedWithTheFinalBalances) {
    const QString greater = "El importe a pagar de Renta 3ra es mayor que el saldo definitivo a "
                            "pagar. Se generará un pago en exceso.";
    const QString less = "El importe a pagar de Renta 3ra es menor que el saldo definitivo a "
                         "pagar.La VELKA emitirá una Orden de Pago.";
    const std::vector<Amounts> cases{
        {"14619", "less"}, {"14719", "greater"}, {"14669", ""}, {"", "less"}, {"0", "less"}};
    openTheStoredReturn();
    // Sales of 50,000 beside the additions of 70: a tax of 15,021 less the
    // 352 paid on account (each month's amount read whole).
    boxes.setText(461, "50000");
    for (const Amounts& c : cases) {
        boxes.box(180).text = c.toPay;
        // A balance typed over the calculated one does not count.
        boxes.box(146).text = "1";
        messages.clear();
        EXPECT_TRUE(save());
        EXPECT_EQ(boxes.text(146), "14,669");
        QStringList expected;
        if (QString(c.message) == "less") {
            expected << less;
        } else if (QString(c.message) == "greater") {
            expected << greater;
        }
        expected << kInconsistent; // the statements of the return are empty
        EXPECT_EQ(shownTexts(), expected) << c.toPay;
    }
}

// Such a return passes the silent check: the header is stored consistent.
TEST_F(Save, ACompleteReturnIsStoredConsistent) {
    saveACompleteReturn({});
    EXPECT_EQ(rows("SELECT estado FROM CAB"), QStringList{"0"});
    EXPECT_EQ(shownTexts().last(), kSaved);
}

// The accountant's RUC without the accountant's zone and number: only
// Validar asks for them, the save stores the return consistent.
TEST_F(Save, TheAccountantsRucAloneLeavesACompleteReturnConsistent) {
    saveACompleteReturn({{208, "10412345679"}});
    EXPECT_EQ(box("208"), "10412345679");
    EXPECT_EQ(rows("SELECT estado FROM CAB"), QStringList{"0"});
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_EQ(messages.shown().back(),
              (MessageBox{kSaved, form.caption, Buttons::Ok, Icon::Information, 0}));
}

} // namespace
} // namespace kvr::test
