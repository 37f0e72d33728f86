// A stored return agrees with itself. Whatever source of a derived box
// changed (an assistant's rows, a statement, an answer, the rows behind a box
// stored without it) and whichever page was shown at Grabar, the boxes stored
// are the ones each page shows once visited; the return opened again, every
// page visited, changes nothing, and Salir asks nothing.
#include "frm_qzn_handlers.h"
#include "frm_qzn_save.h"
#include "frm_qzn_tabs.h"
#include "insert_row.h"
#include "opening_fixture.h"
#include "recording_form.h"
#include "return_control_names.h"
#include "stored_boxes.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <utility>
#include <vector>

namespace kvr::test {
namespace {

// The pages of the main tab control, from the identification to the ITF.
constexpr int kPages = 7;
constexpr int kStatementsPage = 1;
constexpr int kIncomeTaxPage = 2;
constexpr int kCreditsPage = 3;

// A domiciled company whose identification is answered in full: nothing
// rectified, no ITF balance, no special regime, every topic answered No but
// the ones a case answers itself.
std::map<int, QString> ordinaryAnswers() {
    std::map<int, QString> answers;
    for (const int n : {805, 871, 878, 821, 802, 803, 808, 804, 809, 810, 217, 819, 813,
                        816, 822, 820, 823, 824, 829, 874, 873, 875, 827, 218, 219}) {
        answers[n] = QStringLiteral("0");
    }
    answers[807] = QStringLiteral("1");
    answers[28] = QStringLiteral("4711234");
    return answers;
}

// The same company with mining concessions and no hydrocarbons.
std::map<int, QString> miningAnswers() {
    std::map<int, QString> answers = ordinaryAnswers();
    answers[822] = QStringLiteral("1");
    return answers;
}

// The same company under a stability agreement with hydrocarbons contracts.
std::map<int, QString> hydrocarbonsAnswers() {
    std::map<int, QString> answers = ordinaryAnswers();
    answers[804] = QStringLiteral("1");
    answers[224] = QStringLiteral("12345678"); // the order number of the agreement's form
    answers[820] = QStringLiteral("1");
    return answers;
}

// The return form over the database with every handler installed, as the
// window has it, with its own messages.
class Form {
public:
    Form(db::Database& db, const QString& sysPath)
        : form(returnFormModel({&db, &messages, &util, QStringLiteral("2006"),
                                QStringLiteral("0QZN"), QStringLiteral("ana"), &exchange, &panels,
                                &forms, sysPath})) {
        installFrmQZNHandlers(form);
    }

    // Opens the taxpayer's stored return as Modificar does.
    bool open() {
        form.iAccion = 1;
        form.sRuc = kRuc;
        form.sRazon = QStringLiteral("EMPRESA UNO");
        const bool opened = loader.load(QStringLiteral("0"));
        messages.clear();
        return opened;
    }
    // Opens the taxpayer's sent copy `correl` as the sent-return chooser does.
    bool openSent(const QString& correl) {
        form.iAccion = 1;
        form.sRuc = kRuc;
        form.sRazon = QStringLiteral("EMPRESA UNO");
        form.bHistorico = true;
        form.sCorrel = correl;
        form.sNumControl = QStringLiteral("1234567890");
        const bool opened = loader.load(QStringLiteral("0"));
        messages.clear();
        return opened;
    }
    // Opens a new return.
    bool openNew() {
        form.iAccion = 0;
        const bool opened = loader.load(QStringLiteral("0"));
        messages.clear();
        return opened;
    }
    // Brings a page of the main tab control to the front, as a click does.
    void showPage(int tab) {
        form.controls().tabs(ctl::SSTab1).current = tab;
        FrmQZNTabs(form).SSTab1_GotFocus();
    }
    bool save() { return FrmQZNSave(form).CmdGrabar_Click(); }
    void leave() { form.controls().raise(ctl::CmdCancelar, ControlEvent::Click); }
    // The value of every box of the form, as a save stores it (the text of
    // a zero balance may read "(0)" or "0").
    std::map<int, QString> shown() const {
        std::map<int, QString> values;
        for (const int n : form.boxes().numbers()) {
            values[n] = savedTextOfBox(n, form.boxes().text(n));
        }
        return values;
    }
    QStringList shownTexts() const {
        QStringList texts;
        for (const MessageBox& box : messages.shown()) {
            texts << box.text;
        }
        return texts;
    }

    ScriptedMessages messages;
    cUtilitarios util{messages};
    ReturnExchange exchange;
    StatusPanels panels;
    FormRegistry forms;
    FormLog log;
    FrmQZNModel form;
    FrmQZNLoad loader{form};
};

class DerivedBoxes : public testing::Test {
protected:
    void SetUp() override {
        db().execute("INSERT OR REPLACE INTO ERROR VALUES ('0151', ?)",
                     {QStringLiteral("La declaración fue grabada.")});
    }

    db::Database& db() { return world.db(); }
    std::unique_ptr<Form> form() { return std::make_unique<Form>(db(), system.path() + u'/'); }

    // A return stored by the form: the answers and payments on account
    // written as stored rows, then opened, the boxes typed and saved once.
    void storeThroughTheForm(const std::map<int, QString>& answers,
                             const std::vector<std::pair<int, const char*>>& typed) {
        for (const auto& [n, valor] : answers) {
            insertBox(db(), QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')), valor);
        }
        insertHeader(db(), kRuc, QStringLiteral("000000"));
        const auto first = form();
        ASSERT_TRUE(first->open());
        for (const auto& [n, text] : typed) {
            first->form.boxes().setText(n, QString::fromLatin1(text));
        }
        ASSERT_TRUE(first->save());
        first->leave();
    }

    // A mining concession's statement with its balance owed to the treasury.
    void concession(int anexo, const char* owed) {
        insertFamilyRow(db(), "FQZNMINERIA", kRuc, anexo,
                        {{"nro_anexo", anexo},
                         {"nro_concesion", QStringLiteral("C00%1").arg(anexo)},
                         {"mto_sld_fa_fis", owed}});
    }

    // A payment on account of a month (kind "4": a monthly payment).
    void payment(const char* perPag, const char* amount, const char* kind = "4") {
        insertRow(db(), "ACTA",
                  {{"TIP_DOC_D", 6},
                   {"DOC_ID_D", kRuc},
                   {"PERIODO", "2006"},
                   {"FORMULARIO", "0QZN"},
                   {"per_pag", perPag},
                   {"tipo_asist", kind},
                   {"saluti", amount},
                   {"factor", 1},
                   {"cNumero", "000000"}});
    }

    // The stored value of each box named, "box=value" ("box=" when none).
    QStringList stored(std::initializer_list<int> boxes) {
        QStringList out;
        for (const int n : boxes) {
            const QStringList found =
                world.rows("SELECT i_valor FROM DET WHERE DOC_ID_D = ? AND CASILLA = ?",
                           {kRuc, QString::number(n)});
            out << QStringLiteral("%1=%2").arg(n).arg(found.join(u','));
        }
        return out;
    }

    // The stored return opened again: as opened it is unchanged, every page
    // shown changes the value of no box, and Salir asks nothing.
    void expectItAgreesWithItself() {
        const auto again = form();
        ASSERT_TRUE(again->open());
        EXPECT_FALSE(again->form.AlgunCambio);
        const std::map<int, QString> opened = again->shown();
        for (int tab = 0; tab < kPages; ++tab) {
            again->showPage(tab);
        }
        const std::map<int, QString> visited = again->shown();
        for (const auto& [n, text] : opened) {
            EXPECT_EQ(visited.at(n), text) << "box " << n;
        }
        EXPECT_FALSE(again->form.AlgunCambio);
        again->messages.clear();
        again->leave();
        EXPECT_EQ(again->shownTexts(), QStringList());
        EXPECT_TRUE(again->form.closeRequested);
    }

    ReturnWorld world;
    QTemporaryDir system;
};

// The monthly payments of box 128 lowered by its assistant while the credits
// page is shown: the debt follows the subtotal of box 506 into the save.
TEST_F(DerivedBoxes, TheMonthlyPaymentsChangedOnTheCreditsPage) {
    payment("200601", "5000");
    payment("200602", "6300");
    // Sales of 60,000: a tax of 18,000 less 11,300 paid on account.
    storeThroughTheForm(ordinaryAnswers(), {{461, "60000"}});
    ASSERT_EQ(stored({113, 128, 504, 506, 139, 505, 146}),
              QStringList({"113=18000", "128=-11300", "504=18000", "506=6700", "139=6700",
                           "505=6700", "146=6700"}));

    const auto changed = form();
    ASSERT_TRUE(changed->open());
    changed->showPage(kCreditsPage);
    // The assistant lowers February by 1,000 and hands back its total.
    db().execute("UPDATE TMPACTA SET saluti = '5300' WHERE per_pag = '200602'");
    changed->form.boxes().setText(128, QStringLiteral("10300"));
    ASSERT_TRUE(changed->save());
    EXPECT_EQ(
        stored({128, 504, 506, 139, 505, 146}),
        QStringList({"128=-10300", "504=18000", "506=7700", "139=7700", "505=7700", "146=7700"}));
    expectItAgreesWithItself();
}

// A mining statement changed through its list: the debt follows the
// statements into the save. The subtotals of a mining return keep what they
// held (nothing), also once it is opened again: the tax that the opening
// recalculates before the answers come back does not fill them.
TEST_F(DerivedBoxes, AMiningStatementModified) {
    concession(1, "5220");
    concession(2, "0");
    storeThroughTheForm(miningAnswers(), {{461, "14000"}});
    ASSERT_EQ(
        stored({110, 113, 504, 506, 139, 505, 146}),
        QStringList({"110=14000", "113=4200", "504=", "506=", "139=5220", "505=5220", "146=5220"}));

    const auto changed = form();
    addRecordingForm(changed->forms, changed->log, "frmDetalleMineras", {}, [this](DetailForm&) {
        db().execute("UPDATE TMPFQZNMINERIA SET mto_sld_fa_fis = '3000' WHERE nro_anexo = 2");
    });
    ASSERT_TRUE(changed->open());
    changed->form.list(ctl::grdMineria).setCurrentRow(1);
    changed->form.controls().raise(ctl::cmdMineria[1], ControlEvent::Click);
    ASSERT_EQ(changed->log.shown, 1);
    ASSERT_TRUE(changed->save());
    EXPECT_EQ(stored({504, 506, 139, 505, 146}),
              QStringList({"504=", "506=", "139=8220", "505=8220", "146=8220"}));
    expectItAgreesWithItself();

    const auto again = form();
    ASSERT_TRUE(again->open());
    ASSERT_TRUE(again->save());
    EXPECT_EQ(stored({504, 506}), QStringList({"504=", "506="}));
}

// The rows behind boxes 103 and 317 changed without their boxes and without
// a copy of the last save to put back (a database a run of an older version
// left so: an assistant's rows written, the program then ended): the opening takes
// the boxes from their rows, and the boxes computed from them follow, so
// that a Grabar right after the opening stores them together.
TEST_F(DerivedBoxes, TheRowsBehindBoxesStoredWithoutThem) {
    insertBox(db(), "520", "3000");
    insertFamilyRow(db(), "FMBWMOV_IME", kRuc, 1,
                    {{"casilla", "317"}, {"claseact", "1"}, {"SaldoFin", "10000"}});
    // The schedule of box 317 hands back its total.
    storeThroughTheForm(ordinaryAnswers(), {{461, "55000"}, {317, "10000"}});
    ASSERT_EQ(
        stored({103, 106, 110, 113, 317, 330}),
        QStringList({"103=3000", "106=58000", "110=58000", "113=17400", "317=10000", "330=10000"}));

    db().execute("UPDATE DET SET i_valor = '8000' WHERE CASILLA = '520'");
    db().execute("UPDATE FMBWMOV_IME SET SaldoFin = '20000'");
    const auto opened = form();
    ASSERT_TRUE(opened->open());
    EXPECT_EQ(opened->form.boxes().text(106), "63,000");
    EXPECT_EQ(opened->form.boxes().text(330), "20,000");
    ASSERT_TRUE(opened->save());
    EXPECT_EQ(
        stored({103, 106, 110, 113, 317, 330}),
        QStringList({"103=8000", "106=63000", "110=63000", "113=18900", "317=20000", "330=20000"}));
    expectItAgreesWithItself();
}

// A hydrocarbons statement added through its list while the statements page
// is shown: the tax it declares is owed, no balance in favour is claimed.
TEST_F(DerivedBoxes, AHydrocarbonsStatementAdded) {
    payment("200601", "5900");
    storeThroughTheForm(hydrocarbonsAnswers(), {{137, "1"}});
    ASSERT_EQ(stored({504, 506, 137, 138, 139, 505, 146}),
              QStringList({"504=0", "506=-5900", "137=1", "138=-5900", "139=0", "505=0", "146=0"}));

    const auto changed = form();
    addRecordingForm(
        changed->forms, changed->log, "frmDetalleHidrocarburos", {}, [this](DetailForm&) {
            insertFamilyRow(db(), "TMPFQZNHIDROCAR", kRuc, 1,
                            {{"nro_anexo", 1}, {"nro_lote", "L001"}, {"mto_imp_renta", "24000"}});
        });
    ASSERT_TRUE(changed->open());
    changed->showPage(kStatementsPage);
    changed->form.controls().raise(ctl::cmdHidrocarburos[0], ControlEvent::Click);
    ASSERT_EQ(changed->log.shown, 1);
    ASSERT_TRUE(changed->save());
    EXPECT_EQ(stored({504, 506, 137, 138, 139, 505, 146}),
              QStringList({"504=24000", "506=18100", "137=", "138=0", "139=18100", "505=18100",
                           "146=18100"}));
    expectItAgreesWithItself();
}

// Mining answered No once its statements were stored: the debt is the
// ordinary one of the tax, the statements' balance goes with them.
TEST_F(DerivedBoxes, MiningAnsweredNoAfterItsStatements) {
    concession(1, "24000");
    storeThroughTheForm(miningAnswers(), {{461, "10000"}});
    ASSERT_EQ(stored({113, 504, 506, 139, 505, 146}),
              QStringList({"113=3000", "504=", "506=", "139=24000", "505=24000", "146=24000"}));

    const auto changed = form();
    ASSERT_TRUE(changed->open());
    changed->form.controls().option(ctl::OptMineria).select(0);
    changed->showPage(kIncomeTaxPage);
    ASSERT_TRUE(changed->save());
    EXPECT_EQ(
        stored({113, 504, 506, 139, 505, 146}),
        QStringList({"113=3000", "504=3000", "506=3000", "139=3000", "505=3000", "146=3000"}));
    EXPECT_EQ(world.rows("SELECT count(*) FROM FQZNMINERIA"), QStringList{"0"});
    expectItAgreesWithItself();
}

// What the assistants and schedules store at once (box ranges, schedule
// movements), changed and then left with Salir answered No: the stored return
// is the one the last Grabar left, its boxes and their rows together, also
// after a Grabar in between.
TEST_F(DerivedBoxes, LeftWithoutSavingTheAssistantsRowsComeBack) {
    insertBox(db(), "520", "3000");
    insertBox(db(), "881", "900");
    insertFamilyRow(db(), "FMBWMOV_IME", kRuc, 1,
                    {{"casilla", "317"}, {"claseact", "1"}, {"SaldoFin", "10000"}});
    storeThroughTheForm(ordinaryAnswers(), {{461, "55000"}, {317, "10000"}});
    const auto rowsOfTheAssistants = [this] {
        return world.rows("SELECT Casilla, i_valor FROM DET WHERE val(CASILLA) IN (103, 520, 521, "
                          "881, 885, 317, 318) ORDER BY Casilla") +
               world.rows("SELECT casilla, claseact, SaldoFin FROM FMBWMOV_IME ORDER BY claseact");
    };
    const QStringList saved = rowsOfTheAssistants();
    ASSERT_EQ(saved, QStringList({"103|3000", "317|10000", "520|3000", "881|900", "317|1|10000"}));

    // Each assistant's Aceptar: its rows written at once, its total into its box.
    const auto accept = [this](Form& f) {
        db().execute("DELETE FROM DET WHERE CASILLA = '520'");
        insertBox(db(), "521", "3000");
        insertBox(db(), "885", "400");
        insertBox(db(), "318", "77");
        db().execute("UPDATE FMBWMOV_IME SET SaldoFin = '25000'");
        insertFamilyRow(db(), "FMBWMOV_IME", kRuc, 2,
                        {{"casilla", "317"}, {"claseact", "2"}, {"SaldoFin", "5000"}});
        f.form.boxes().setText(103, QStringLiteral("3000"));
        f.form.boxes().setText(108, QStringLiteral("400"));
        f.form.boxes().setText(317, QStringLiteral("30000"));
    };
    const auto left = form();
    ASSERT_TRUE(left->open());
    accept(*left);
    left->messages.script({Answer::No});
    left->leave();
    EXPECT_TRUE(left->form.closeRequested);
    EXPECT_EQ(rowsOfTheAssistants(), saved);

    // Saved once changed, changed again, then left unsaved: as that save left them.
    const auto savedBetween = form();
    ASSERT_TRUE(savedBetween->open());
    accept(*savedBetween);
    ASSERT_TRUE(savedBetween->save());
    const QStringList second = rowsOfTheAssistants();
    EXPECT_EQ(second, QStringList({"103|3000", "317|30000", "318|77", "521|3000", "881|900",
                                   "885|400", "317|1|25000", "317|2|5000"}));
    db().execute("DELETE FROM DET WHERE CASILLA IN ('521', '885', '318')");
    db().execute("DELETE FROM FMBWMOV_IME");
    savedBetween->form.boxes().setText(103, QString());
    savedBetween->messages.script({Answer::No});
    savedBetween->leave();
    EXPECT_EQ(rowsOfTheAssistants(), second);
    expectItAgreesWithItself();
}

// The rows of every list that a box totals, typed in a new return before
// another taxpayer with another name is chosen: the boxes emptied for that
// taxpayer show their lists' totals again, Grabar stores them beside their
// rows, and the return opened again shows them. The payment boxes follow
// their monthly rows the same way.
TEST_F(DerivedBoxes, ABoxThatTotalsAListKeepsItsTotalWhenAnotherTaxpayerIsChosen) {
    struct ListRow {
        int box;
        const char* table;
        const char* column; // "" for a list that counts its rows
        const char* amount;
        const char* shown;
        const char* stored;
    };
    const std::vector<ListRow> lists{
        {123, "TMPFMBWRTAFTEEXT", "mto_impuesto", "1500", "(1,500)", "-1500"},
        {125, "TMPFMBWCREDITOS", "mto_credito", "1600", "(1,600)", "-1600"},
        {136, "TMPFMBWCREDITOS", "mto_credito", "1700", "(1,700)", "-1700"},
        {150, "TMPFMBWDETVAR", "monto", "1800", "(1,800)", "-1800"},
        {227, "TMPFQZNDONAC", "mto_donacion", "1900", "1,900", "1900"},
        {278, "TMPFMBWDETVAR", "", "", "1", "1"},
        {301, "TMPFMBWCASEF", "saldo", "50000", "50,000", "50000"},
        {303, "TMPFMBWCASEF", "saldo", "2000", "(2,000)", "-2000"},
        {304, "TMPFMBWCASEF", "saldo", "3000", "3,000", "3000"},
        {335, "TMPFMBWCASEF", "saldo", "4000", "4,000", "4000"},
        {337, "TMPFMBWCASEF", "saldo", "5000", "5,000", "5000"},
    };
    const QString third = QStringLiteral("20333333331");
    insertTaxpayer(db(), third, QStringLiteral("TERCERO SAC"));
    const auto typed = form();
    ASSERT_TRUE(typed->openNew());
    ControlRegistry& controls = typed->form.controls();
    chooseTaxpayer(controls, kRuc);
    for (const QLatin1StringView question :
         {ctl::OptDonaciones, ctl::OptReorganizacion, ctl::OptLeyAmazonia}) {
        controls.option(question).select(1);
    }
    controls.option(ctl::OptITF).select(0);
    int n = 0;
    for (const ListRow& l : lists) {
        Values values;
        if (l.box != 227) { // the donations' table holds box 227 alone
            values["casilla"] = QString::number(l.box);
        }
        if (*l.column) {
            values[l.column] = l.amount;
        }
        insertFamilyRow(db(), l.table, kRuc, ++n, values);
        typed->form.boxes().setText(l.box, QString::fromLatin1(l.shown));
    }
    for (const auto& [perPag, kind] : {std::pair{"200604", "7"}, std::pair{"200605", "4"},
                                       std::pair{"200606", "8"}, std::pair{"200607", "9"}}) {
        insertRow(db(), "TMPACTA", {{"per_pag", perPag}, {"tipo_asist", kind}, {"saluti", "100"}});
    }
    for (const int box : {126, 128, 130, 131}) {
        typed->form.boxes().setText(box, QStringLiteral("100"));
    }

    chooseTaxpayer(controls, third);
    ASSERT_EQ(typed->form.sRuc, third);
    for (const ListRow& l : lists) {
        EXPECT_EQ(typed->form.boxes().text(l.box), l.shown) << "box " << l.box;
    }
    for (const int box : {126, 128, 130, 131}) {
        EXPECT_EQ(typed->form.boxes().text(box), "(100)") << "box " << box;
    }
    ASSERT_TRUE(typed->save());
    for (const ListRow& l : lists) {
        EXPECT_EQ(world.rows("SELECT i_valor FROM DET WHERE DOC_ID_D = ? AND CASILLA = ?",
                             {third, QString::number(l.box)}),
                  QStringList{l.stored})
            << "box " << l.box;
    }

    const auto again = form();
    again->form.iAccion = 1;
    again->form.sRuc = third;
    again->form.sRazon = QStringLiteral("TERCERO SAC");
    ASSERT_TRUE(again->loader.load(QStringLiteral("0")));
    for (const ListRow& l : lists) {
        EXPECT_EQ(again->form.boxes().text(l.box), l.shown) << "box " << l.box;
    }
}

// Donations answered No, then Si again: the donations still listed give box
// 227 their total, and Grabar keeps them.
TEST_F(DerivedBoxes, DonationsAnsweredNoThenSiShowTheirTotalAgain) {
    std::map<int, QString> answers = ordinaryAnswers();
    answers[819] = QStringLiteral("1");
    insertFamilyRow(db(), "FQZNDONAC", kRuc, 1, {{"mto_donacion", "1500"}});
    insertBox(db(), "227", "1500");
    storeThroughTheForm(answers, {});
    const auto changed = form();
    ASSERT_TRUE(changed->open());
    ASSERT_EQ(changed->form.boxes().text(227), "1,500");
    OptionPair& donations = changed->form.controls().option(ctl::OptDonaciones);
    donations.select(0);
    EXPECT_EQ(changed->form.boxes().text(227), "");
    donations.select(1);
    EXPECT_EQ(changed->form.boxes().text(227), "1,500");
    ASSERT_TRUE(changed->save());
    EXPECT_EQ(stored({227}), QStringList{"227=1500"});
    EXPECT_EQ(world.rows("SELECT mto_donacion FROM FQZNDONAC"), QStringList{"1500"});
    expectItAgreesWithItself();
}

// A return with nothing left to fill in: the ordinary company with its
// balance sheet, legal representative, partners and vehicles, paid in cash.
std::map<int, QString> completeAnswers() {
    std::map<int, QString> answers = ordinaryAnswers();
    answers[225] = QStringLiteral("01");
    answers[226] = QStringLiteral("12345678");
    answers[876] = QStringLiteral("48000");
    answers[877] = QStringLiteral("0");
    answers[599] = QStringLiteral("E");
    return answers;
}

// Validar and Grabar judge one set of figures: whatever source of a derived
// box changed on whichever page, Validar finds an inconsistency exactly when
// Grabar stores the return with inconsistencies, and its lines and its
// message on the amount to pay are those of the figures Grabar stores. Each
// case changes a source on its page, the debt page not visited, then presses
// Validar and Grabar in turn.
TEST_F(DerivedBoxes, ValidarJudgesTheFiguresGrabarStores) {
    const QString inFavour = QStringLiteral(
        "Determinación de la Deuda : Tiene saldo a favor, indique la opción en la casilla 137");
    const QString greater = QStringLiteral("El importe a pagar es mayor que el saldo definitivo a "
                                           "pagar. Se generará un pago en exceso.");
    // The boxes typed on the page shown.
    using Typed = std::vector<std::pair<int, const char*>>;
    const auto typing = [](Typed typed) {
        return [typed](Form& f) {
            for (const auto& [n, text] : typed) {
                f.form.boxes().setText(n, QString::fromLatin1(text));
            }
        };
    };
    // A hydrocarbons statement modified through its list: its tax lowered.
    const auto lowerTheStatementsTax = [this](Form& f) {
        addRecordingForm(f.forms, f.log, "frmDetalleHidrocarburos", {}, [this](DetailForm&) {
            db().execute("UPDATE TMPFQZNHIDROCAR SET mto_imp_renta = '10000'");
        });
        f.form.list(ctl::grdHidrocarburos).setCurrentRow(0);
        f.form.controls().raise(ctl::cmdHidrocarburos[1], ControlEvent::Click);
        EXPECT_EQ(f.log.shown, 1);
    };
    std::map<int, QString> hydrocarbons = completeAnswers();
    hydrocarbons[820] = QStringLiteral("1");
    struct Case {
        const char* name;
        std::map<int, QString> answers;
        // stored since without their boxes (by a run of an older version)
        std::vector<std::pair<const char*, const char*>> rows;
        int page; // shown while the change is made
        std::function<void(Form&)> change;
        QStringList lines;  // the rules that fail
        QString amount;     // Validar's message on the amount to pay
        QStringList stored; // the derived boxes stored
    };
    const std::vector<Case> cases{
        {"the ITAN credited beyond the tax leaves a balance in favour (138)",
         completeAnswers(),
         {},
         kCreditsPage,
         typing({{124, "20000"}}),
         {inFavour},
         greater,
         {"113=15000", "504=15000", "506=-5000", "138=-5000", "139=0", "505=0", "146=0"}},
        {"a credit lowers the balance owed to the amount to pay (139, 505, 146)",
         completeAnswers(),
         {},
         kCreditsPage,
         typing({{124, "1000"}, {180, "14000"}}),
         {},
         QString(),
         {"113=15000", "504=15000", "506=14000", "138=0", "139=14000", "505=14000", "146=14000"}},
        {"a credit of the tax lowers its subtotals (504, 506)",
         completeAnswers(),
         {},
         kCreditsPage,
         typing({{123, "2000"}}),
         {},
         greater,
         {"113=15000", "504=13000", "506=13000", "138=0", "139=13000", "505=13000", "146=13000"}},
        {"the reduction of box 150 beyond a fifth of the net income (106, 110, 113)",
         completeAnswers(),
         {},
         kIncomeTaxPage,
         typing({{150, "20000"}}),
         {QStringLiteral("Impuesto a la Renta : El valor de la casilla 150 no podrá ser mayor "
                         "al 20% de la casilla 106 - casilla 108 : monto = 10000")},
         greater,
         {"110=30000", "113=9000", "146=9000"}},
        {"the losses set off beyond the net income (106 against 108)",
         completeAnswers(),
         {{"881", "60000"}, {"885", "60000"}},
         kIncomeTaxPage,
         typing({{100, "10000"}}),
         {QStringLiteral("El total de compensación de pérdidas no puede ser mayor que la Renta "
                         "Neta del ejercicio (Casilla 106)")},
         greater,
         {"106=10000", "108=-60000", "110=0", "113=0", "146=0"}},
        {"the sales taken away leave no tax (113)",
         completeAnswers(),
         {},
         kStatementsPage,
         typing({{461, ""}}),
         {QStringLiteral("Debe ingresar algun valor en Estado de Ganancias y Pérdidas")},
         greater,
         {"110=0", "113=0", "504=0", "506=0", "146=0"}},
        {"a hydrocarbons statement's tax lowered on the statements page (504, 506)",
         hydrocarbons,
         {},
         kStatementsPage,
         lowerTheStatementsTax,
         {},
         greater,
         {"504=10000", "506=10000", "139=10000", "505=10000", "146=10000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.db().execute("DELETE FROM DET");
        world.db().execute("DELETE FROM CAB");
        world.db().execute("DELETE FROM FMBWSOCIOS");
        insertFamilyRow(db(), "FMBWSOCIOS", kRuc, 1, {{"tipo_socio", "01"}, {"porcentaje", 100}});
        world.db().execute("DELETE FROM FQZNHIDROCAR");
        if (c.answers.at(820) == u"1") {
            insertFamilyRow(db(), "FQZNHIDROCAR", kRuc, 1,
                            {{"nro_anexo", 1}, {"nro_lote", "L001"}, {"mto_imp_renta", "15000"}});
        }
        storeThroughTheForm(
            c.answers,
            {{300, "10000"}, {331, "4000"}, {344, "6000"}, {461, "50000"}, {180, "15000"}});
        ASSERT_EQ(world.rows("SELECT estado FROM CAB"), QStringList{"0"});
        for (const auto& [casilla, valor] : c.rows) {
            insertBox(db(), QString::fromLatin1(casilla), QString::fromLatin1(valor));
        }

        const auto f = form();
        ASSERT_TRUE(f->open());
        f->showPage(c.page);
        c.change(*f);
        f->messages.clear(); // the page's notices
        QStringList lines;
        f->form.showInconsistencyList = [&lines](FrmQZNModel& shown) {
            QFile file(shown.services().exchange->gsArchivo);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            lines = QString::fromLatin1(file.readAll())
                        .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        };
        f->form.controls().raise(ctl::CmdValidar, ControlEvent::Click);
        QStringList expectedMessages;
        if (!c.amount.isEmpty()) {
            expectedMessages << c.amount;
        }
        if (c.lines.isEmpty()) {
            expectedMessages << QStringLiteral(
                "La información de la declaración no presenta inconsistencias.");
        }
        EXPECT_EQ(f->shownTexts(), expectedMessages);
        EXPECT_EQ(lines, c.lines);

        ASSERT_TRUE(f->save());
        EXPECT_EQ(world.rows("SELECT estado FROM CAB"),
                  QStringList{c.lines.isEmpty() ? QStringLiteral("0") : QStringLiteral("9")});
        QStringList stored;
        for (const QString& box : c.stored) {
            stored << box.section(u'=', 0, 0);
        }
        QStringList found;
        for (const QString& box : std::as_const(stored)) {
            const QStringList value = world.rows(
                "SELECT i_valor FROM DET WHERE DOC_ID_D = ? AND CASILLA = ?", {kRuc, box});
            found << box + u'=' + value.join(u',');
        }
        EXPECT_EQ(found, c.stored);
        f->leave();
    }
}

// A sent copy shows the figures it was sent with, in every box: the opening
// and every page shown recompute nothing of it, also where its rows say
// otherwise than its boxes (a copy stored by an earlier build: a line of the
// additions its box 103 does not include, a month of payments and a
// fixed-asset class added to what boxes 128 and 317 hold).
TEST_F(DerivedBoxes, ASentCopyShowsTheFiguresItWasSentWith) {
    const QString correl = QStringLiteral("001");
    std::map<int, QString> stored = ordinaryAnswers();
    for (const auto& [n, valor] : std::vector<std::pair<int, const char*>>{{100, "47000"},
                                                                           {103, "3000"},
                                                                           {106, "50000"},
                                                                           {110, "50000"},
                                                                           {113, "15000"},
                                                                           {128, "-500"},
                                                                           {138, "0"},
                                                                           {139, "15000"},
                                                                           {146, "15000"},
                                                                           {180, "15000"},
                                                                           {317, "10000"},
                                                                           {330, "10000"},
                                                                           {461, "50000"},
                                                                           {504, "15000"},
                                                                           {505, "15000"},
                                                                           {506, "14500"},
                                                                           {520, "3000"},
                                                                           {521, "3000"}}) {
        stored[n] = QString::fromLatin1(valor);
    }
    for (const auto& [n, valor] : stored) {
        insertBox(db(), QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')), valor, kRuc, correl);
    }
    insertRow(db(), "HCAB",
              {{"TIP_DOC_D", 6},
               {"DOC_ID_D", kRuc},
               {"PERIODO", "2006"},
               {"FORMULARIO", "0QZN"},
               {"Correl", correl},
               {"estado", 0},
               {"cNumero", "000000"}});
    for (const auto& [perPag, amount] : {std::pair{"200601", "500"}, std::pair{"200602", "700"}}) {
        insertRow(db(), "HACTA",
                  {{"TIP_DOC_D", 6},
                   {"DOC_ID_D", kRuc},
                   {"PERIODO", "2006"},
                   {"FORMULARIO", "0QZN"},
                   {"Correl", correl},
                   {"per_pag", perPag},
                   {"tipo_asist", "4"},
                   {"saluti", amount},
                   {"factor", 1},
                   {"cNumero", "000000"}});
    }
    for (const auto& [clase, saldo] : {std::pair{1, "10000"}, std::pair{2, "5000"}}) {
        insertFamilyRow(db(), "HFMBWMOV_IME", kRuc, clase,
                        {{"casilla", "317"}, {"claseact", clase}, {"SaldoFin", saldo}}, correl);
    }

    // Every box of the form as the copy holds it; the boxes it holds no row
    // of stay empty. A figure shows in the picture the working return gives
    // it: the balance in favour, none while the treasury is owed, is the
    // "0" its calculation writes.
    std::map<int, QString> expected;
    for (const int n : kBoxList) {
        expected[n] = QString();
    }
    for (const auto& [n, text] : std::vector<std::pair<int, const char*>>{{100, "47,000"},
                                                                          {103, "3,000"},
                                                                          {106, "50,000"},
                                                                          {110, "50,000"},
                                                                          {113, "15,000"},
                                                                          {128, "(500)"},
                                                                          {138, "0"},
                                                                          {139, "15,000"},
                                                                          {146, "15,000"},
                                                                          {180, "15,000"},
                                                                          {317, "10,000"},
                                                                          {330, "10,000"},
                                                                          {461, "50,000"},
                                                                          {504, "15,000"},
                                                                          {505, "15,000"},
                                                                          {506, "14,500"}}) {
        expected[n] = QString::fromLatin1(text);
    }
    const auto shownBoxes = [](const Form& f) {
        std::map<int, QString> shown;
        for (const int n : kBoxList) {
            shown[n] = f.form.boxes().text(n);
        }
        return shown;
    };

    const QStringList rowsBefore =
        world.rows("SELECT Casilla, i_valor FROM HDET ORDER BY val(Casilla)");
    const auto sent = form();
    ASSERT_TRUE(sent->openSent(correl));
    EXPECT_EQ(shownBoxes(*sent), expected);
    for (int tab = 0; tab < kPages; ++tab) {
        sent->showPage(tab);
        EXPECT_EQ(shownBoxes(*sent), expected) << "page " << tab;
    }
    EXPECT_FALSE(sent->form.AlgunCambio);
    EXPECT_EQ(world.rows("SELECT Casilla, i_valor FROM HDET ORDER BY val(Casilla)"), rowsBefore);
}

} // namespace
} // namespace kvr::test
