// The trial-balance list: the account editor, clearing back to the chart,
// the import, and the totals and balancing boxes after each of them.
#include "frm_qzn_balance_list.h"
#include "frm_qzn_handlers.h"
#include "opening_fixture.h"
#include "recording_form.h"
#include "return_control_names.h"
#include "working_copies.h"

#include <gtest/gtest.h>

#include <array>

using namespace kvr;
using kvr::test::insertFamilyRow;
using kvr::test::kRuc;

namespace {

// The fourteen amount columns, in the list's order.
const std::array<const char*, 14> kAmounts{
    "saldos_ini_d", "saldos_ini_h", "mov_ejerci_d", "mov_ejerci_h", "suma_mayor_d",
    "suma_mayor_h", "saldo_deudor", "saldo_acreed", "tran_cance_d", "tran_cance_h",
    "cuenta_bal_a", "cuenta_bal_p", "result_nat_p", "result_nat_g"};

// An amount the account editor writes into a working row.
struct Edit {
    // The account whose working row receives the amount; a code with no row in the working table
    // makes the UPDATE change nothing.
    const char* codigo;
    // A column of the working table, spliced into the statement text rather than bound, so it must
    // name one of that table's real columns.
    const char* column;
    const char* amount;
};

// A return form over a prepared database whose dialogs are test dialogs.
class BalanceList : public test::DialogsFixture {
protected:
    // The query model behind the balance grid; the footers, current row and cell values the tests
    // check are all read from it, not from a drawn view.
    QueryTableModel& list = form.list(ctl::grdBalanceAPP);
    // The account each show of the editor found in the exchange.
    QStringList accountsEdited;
    // What the editor or the import writes when it is shown.
    std::vector<Edit> edits;

    void SetUp() override {
        // Shared by the editor and the import: each write lands in TMPFMBWBALANCE, so whichever of
        // the two is shown next applies the current edits, and those edits can reach any account,
        // not only the current one.
        const auto write = [this](DetailForm&) {
            for (const Edit& e : edits) {
                db.execute(QStringLiteral("UPDATE TMPFMBWBALANCE SET %1 = ? WHERE codigo = ?")
                               .arg(e.column),
                           {e.amount, e.codigo});
            }
        };
        // The editor first records the account code the exchange holds when it is shown, then
        // writes, so a test can tell which row it was opened on.
        test::addRecordingForm(registry, log, "frmDetalleBalance", {},
                               [this, write](DetailForm& d) {
                                   accountsEdited << exchange.gsCodCuenta;
                                   write(d);
                               });
        // The import takes the return's taxpayer.
        static const FormProtocol importProtocol{
            {{"sRuc", MemberType::Text}, {"sRazon", MemberType::Text}}, {}};
        // Declared with two text members, so the log keeps, in order, the sRuc and sRazon handed
        // to each show of the import.
        test::addDeclaredRecordingForm(registry, log, "frmTransferencia", importProtocol, write);
    }

    // A sent return gets bHistorico and a correlative, an unsent one an empty correlative; the
    // result is whether the loader loaded the return.
    bool open(bool sent = false) {
        form.iAccion = 1;
        form.sRuc = kRuc;
        form.sRazon = QStringLiteral("EMPRESA UNO");
        form.bHistorico = sent;
        form.sCorrel = sent ? QStringLiteral("001") : QString();
        return loader.load(QStringLiteral("0"));
    }

    // Stores into the final table FMBWBALANCE for the test taxpayer, copying the amounts so the
    // caller's map is left as it was.
    void store(const QString& codigo, const test::Values& amounts) {
        test::Values values = amounts;
        values["codigo"] = codigo;
        insertFamilyRow(db, "FMBWBALANCE", kRuc, 1, values);
    }

    // Looks each column up by field name, so the result follows the kAmounts order whatever the
    // grid's column order is.
    QStringList footers() {
        QStringList out;
        for (const char* field : kAmounts) {
            out << list.footer(list.columnIndex(field));
        }
        return out;
    }
    // The form's own fourteen totals; the tests compare them with the footers, so the k-th total
    // belongs to the k-th amount column.
    QStringList totals() {
        QStringList out;
        for (int k = 1; k <= 14; ++k) {
            out << form.cyTotalBalance(k);
        }
        return out;
    }
    QStringList balancingBoxes() {
        return {boxes.text(240), boxes.text(241), boxes.text(242), boxes.text(243)};
    }
    // Raises the click through the form's control events rather than a mouse press.
    void click(QLatin1StringView button) { form.controls().raise(button, ControlEvent::Click); }
};

TEST_F(BalanceList, TheEditorEditsTheCurrentAccountAndTheListIsSummedAgain) {
    struct Case {
        const char* name;
        std::vector<Edit> edits;
        QStringList footers; // the fourteen columns, in order
        // Each box holds one side's surplus and 0 when that side is the smaller: 240 cuenta_bal_p
        // over cuenta_bal_a, 241 cuenta_bal_a over cuenta_bal_p, 242 result_nat_g over
        // result_nat_p, 243 result_nat_p over result_nat_g. In the first case 1000 - 400 = 600
        // fills both 241 and 242; in the third 1000 - 300 = 700 fills 240 and 900 - 100 = 800
        // fills 243.
        QStringList boxes;   // 240, 241, 242, 243
    };
    // In the fourth case each amount counts by its leading number, so "12abc" adds 12 and "1,500"
    // adds 1, "" and "x" add 0, and "2.5" with "2.25" sums to 4.75.
    const std::vector<Case> cases{
        {"assets above liabilities, gains above losses",
         {{"101", "cuenta_bal_a", "1000"},
          {"102", "cuenta_bal_p", "400"},
          {"101", "result_nat_p", "400"},
          {"103", "result_nat_g", "1000"}},
         {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "1000", "400", "400", "1000"},
         {"0", "600", "600", "0"}},
        {"equal pairs",
         {{"101", "cuenta_bal_a", "500"},
          {"102", "cuenta_bal_p", "500"},
          {"103", "result_nat_p", "70"},
          {"103", "result_nat_g", "70"}},
         {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "500", "500", "70", "70"},
         {"0", "0", "0", "0"}},
        {"liabilities above assets, losses above gains",
         {{"101", "cuenta_bal_a", "300"},
          {"102", "cuenta_bal_p", "1000"},
          {"104", "result_nat_p", "900"},
          {"105", "result_nat_g", "100"}},
         {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "300", "1000", "900", "100"},
         {"700", "0", "0", "800"}},
        {"empty, non-numeric and leading numbers",
         {{"101", "saldos_ini_d", "12abc"},
          {"102", "saldos_ini_d", ""},
          {"103", "saldos_ini_d", "x"},
          {"101", "saldos_ini_h", "-50"},
          {"101", "mov_ejerci_d", "1,500"},
          {"101", "mov_ejerci_h", "2.5"},
          {"102", "mov_ejerci_h", "2.25"},
          {"101", "suma_mayor_d", "7"},
          {"101", "suma_mayor_h", "8"},
          {"101", "saldo_deudor", "9"},
          {"101", "saldo_acreed", "10"},
          {"101", "tran_cance_d", "11"},
          {"101", "tran_cance_h", "13"}},
         {"12", "-50", "1", "4.75", "7", "8", "9", "10", "11", "13", "0", "0", "0", "0"},
         {"0", "0", "0", "0"}},
    };
    ASSERT_TRUE(open());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the empty chart.
        pInicializaBalance(db);
        list.refresh(db);
        edits = c.edits;
        accountsEdited.clear();
        // Row 1 of the empty chart is account 102.
        list.setCurrentRow(1); // account 102
        click(ctl::cmdDetalleBalance);
        // Although the edits reach 101, 103 and others, the editor is shown once, on the current
        // row's account.
        EXPECT_EQ(accountsEdited, QStringList{"102"});
        EXPECT_EQ(footers(), c.footers);
        EXPECT_EQ(totals(), c.footers);
        EXPECT_EQ(balancingBoxes(), c.boxes);
        // The same row stays current, and the list shows the new amounts.
        EXPECT_EQ(list.currentRow(), 1);
        EXPECT_EQ(list.value(1, "codigo").toString(), "102");
        // Editing alone leaves unset the flag that makes the import ask.
        EXPECT_FALSE(form.bHayBalance);
        EXPECT_TRUE(messages.shown().empty());
    }
}

TEST_F(BalanceList, ARowWithoutAccountIsRefusedAndASentReturnOpensNothingOnDoubleClick) {
    ASSERT_TRUE(open());
    // With no current row the editor is refused with an error box and never shown.
    list.setCurrentRow(-1);
    click(ctl::cmdDetalleBalance);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0], (MessageBox{"Tiene que seleccionar el registro a modificar.",
                                               "Error", Buttons::Ok, Icon::Critical, 0}));
    EXPECT_EQ(log.shown, 0);

    list.setCurrentRow(0);
    form.controls().raise(ctl::grdBalanceAPP, ControlEvent::DoubleClick);
    EXPECT_EQ(accountsEdited, QStringList{"101"});

    // For a sent return a double-click opens no editor, so the recorded accounts stay as they
    // were.
    form.bHistorico = true;
    form.controls().raise(ctl::grdBalanceAPP, ControlEvent::DoubleClick);
    EXPECT_EQ(accountsEdited, QStringList{"101"});
}

TEST_F(BalanceList, ClearingGoesBackToTheEmptyChart) {
    store("101", {{"cuenta_bal_a", "1000"}, {"saldos_ini_d", "5"}});
    store("102", {{"cuenta_bal_p", "400"}, {"result_nat_g", "30"}});
    ASSERT_TRUE(open());
    // 1000 against 400 in the balance columns gives 241 = 600, and 30 gains against no losses
    // gives 242 = 30.
    EXPECT_EQ(balancingBoxes(), (QStringList{"0", "600", "30", "0"}));
    // A padded description longer than 80 characters in the chart, to show that clearing takes the
    // chart's text trimmed and cut to its first 80.
    db.execute("UPDATE FMBWBALCUEN SET descrip = ? WHERE codigo = '104'",
               {"  " + QString(85, u'D') + "  "});
    // Set by hand so the test can see clearing unset it.
    form.bHayBalance = true;

    // Declined: nothing changes.
    messages.script({Answer::No});
    click(ctl::CmdEliminar);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0],
              (MessageBox{"¿Confirma que va a eliminar la información ingresada en el "
                          "balance?\n\n",
                          form.caption, Buttons::YesNo, Icon::Question, 1}));
    EXPECT_EQ(db.scalar("SELECT cuenta_bal_a FROM TMPFMBWBALANCE WHERE codigo = '101'").toString(),
              "1000");
    EXPECT_TRUE(form.bHayBalance);

    messages.script({Answer::Yes});
    click(ctl::CmdEliminar);
    // Clearing rebuilds the working table from the chart, with as many rows as the list shows
    // afterwards, none for the stored account 891, and no amount left in the checked columns.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM TMPFMBWBALANCE").toInt(), 295);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM TMPFMBWBALANCE WHERE codigo = '891' OR "
                        "ifnull(cuenta_bal_a, '') <> '' OR ifnull(saldos_ini_d, '') <> '' OR "
                        "ifnull(result_nat_g, '') <> ''")
                  .toInt(),
              0);
    EXPECT_EQ(db.scalar("SELECT descrip FROM TMPFMBWBALANCE WHERE codigo = '104'").toString(),
              QString(80, u'D'));
    const QStringList zeros(14, QStringLiteral("0"));
    EXPECT_EQ(footers(), zeros);
    EXPECT_EQ(totals(), zeros);
    EXPECT_EQ(balancingBoxes(), (QStringList{"0", "0", "0", "0"}));
    EXPECT_EQ(list.rowCount(), 295);
    EXPECT_FALSE(form.bHayBalance);
    // The final table keeps the stored balance until the return is saved.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM FMBWBALANCE").toInt(), 2);

    // The next import asks nothing: the cleared balance holds no data.
    messages.clear();
    click(ctl::CmdImportar);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(log.created, QStringList{"frmTransferencia"});
}

TEST_F(BalanceList, AnEmptyListIsNotCleared) {
    ASSERT_TRUE(open());
    // With the working table emptied and the model refreshed, Eliminar has no rows to clear and
    // asks no confirmation.
    db.execute("DELETE FROM TMPFMBWBALANCE");
    list.refresh(db);
    click(ctl::CmdEliminar);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(db.scalar("SELECT count(*) FROM TMPFMBWBALANCE").toInt(), 0);
}

TEST_F(BalanceList, ImportsAskOnceTheBalanceHoldsData) {
    ASSERT_TRUE(open());
    EXPECT_FALSE(form.bHayBalance);
    // The first import asks nothing; its dialog is left without importing.
    click(ctl::CmdImportar);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(log.shown, 1);
    // Even an import left without importing sets the flag, so the next one asks.
    EXPECT_TRUE(form.bHayBalance);

    // The second asks; declined, nothing opens.
    messages.script({Answer::No});
    click(ctl::CmdImportar);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0],
              (MessageBox{"La información del balance de comprobación se modificará. ¿Desea "
                          "procesar el archivo?",
                          "Confirmar", Buttons::YesNo, Icon::Question, 1}));
    // Declined, the import dialog is not shown a second time.
    EXPECT_EQ(log.shown, 1);

    // Accepted: the import writes and the list is summed again.
    edits = {{"101", "cuenta_bal_a", "250"}, {"102", "result_nat_p", "90"}};
    messages.script({Answer::Yes});
    click(ctl::CmdImportar);
    EXPECT_EQ(log.shown, 2);
    // Index 10 is cuenta_bal_a: 250 assets against no liabilities fill box 241, and 90 losses
    // against no gains fill 243.
    EXPECT_EQ(footers()[10], "250");
    EXPECT_EQ(balancingBoxes(), (QStringList{"0", "250", "0", "90"}));
    EXPECT_EQ(list.value(0, "cuenta_bal_a").toString(), "250");
}

// The import is handed the return's taxpayer, not what the status bar shows:
// a stored return's members, or the taxpayer a new return adopted with the
// name shown beside it.
using Members = std::vector<std::pair<QString, QVariant>>;

TEST_F(BalanceList, TheImportOfAStoredReturnIsHandedItsTaxpayer) {
    ASSERT_TRUE(open());
    // The status bar is given other text, showing that the import does not read its members from
    // there.
    world.panels.pBarraEstado("", "", "2006", "0QZN");
    click(ctl::CmdImportar);
    EXPECT_EQ(log.members, (Members{{"sRuc", kRuc}, {"sRazon", "EMPRESA UNO"}}));
}

TEST_F(BalanceList, TheImportOfANewReturnIsHandedTheTaxpayerItAdopted) {
    ASSERT_TRUE(world.openNew());
    // Before a taxpayer is chosen the import is handed empty members, the first pair in the log.
    click(ctl::CmdImportar); // no taxpayer adopted yet
    test::chooseTaxpayer(form.controls(), kRuc);
    world.panels.pBarraEstado("", "", "2006", "0QZN");
    messages.script({Answer::Yes}); // the balance was imported once: it asks
    click(ctl::CmdImportar);
    EXPECT_EQ(log.members,
              (Members{{"sRuc", ""}, {"sRazon", ""}, {"sRuc", kRuc}, {"sRazon", "EMPRESA UNO"}}));
}

TEST_F(BalanceList, DataFoundByTheImportMakesItAsk) {
    // A stored zero still counts as data for the import's check, though the flag is unset after
    // loading.
    store("101", {{"mov_ejerci_d", "0"}});
    ASSERT_TRUE(open());
    EXPECT_FALSE(form.bHayBalance);
    messages.script({Answer::No});
    click(ctl::CmdImportar);
    EXPECT_EQ(messages.shown().size(), 1u);
    // Declined, the import is never shown, yet the flag is now set.
    EXPECT_EQ(log.shown, 0);
    EXPECT_TRUE(form.bHayBalance);
}

} // namespace
