// The non-domiciled beneficiaries list: loaded when its page is shown, the
// beneficiary dialog for New and Modify, the delete with the expense detail
// and the two totals.
#include "frm_qzn_handlers.h"
#include "frm_qzn_nondomiciled_list.h"
#include "opening_fixture.h"
#include "recording_form.h"
#include "return_control_names.h"

#include <gtest/gtest.h>

using namespace kvr;
using kvr::test::insertFamilyRow;
using kvr::test::kOtherRuc;
using kvr::test::kRuc;

namespace {

// A beneficiary: document, name, country code and the two amounts ("" for none).
struct Beneficiary {
    const char* tipoDoc;
    const char* nroDoc;
    const char* name;
    const char* country;
    // notSubject and subject become No_retencion and retencion through amount(), so "" stores
    // Null. The totals then count such a row as zero, as 15000 + "" + 1000000 in the first test
    // shows.
    const char* notSubject;
    const char* subject;
};

// A return form over a prepared database whose beneficiary dialog is a test dialog.
class NonDomiciledList : public test::DialogsFixture {
protected:
    // Bound to the grid model of grdGastos when the fixture is built. Inserted rows reach it only
    // after pCargaNoDomiciliados or a handler reloads it.
    QueryTableModel& list = form.list(ctl::grdGastos);
    // The exchange as the dialog found it when it was shown.
    std::vector<ReturnExchange> seen;
    // What the dialog writes when it is shown.
    std::function<void()> write;

    // The recording dialog copies the exchange into seen before it runs write, so each entry holds
    // what the form handed over. A write that inserts a row acts as a dialog that saved one before
    // the list reloads.
    void SetUp() override {
        test::addRecordingForm(registry, log, "frmNoDomic", {}, [this](DetailForm&) {
            seen.push_back(exchange);
            if (write) {
                write();
            }
        });
        // The tax the return's save stored (none without income): opening it
        // changes nothing.
        test::insertBox(db, "113", "0");
    }

    // Opens the return as the stored-return chooser would. sent switches to the history view with
    // correlative "002", which is why the sent-copy test stores its rows under that correlative.
    bool open(bool sent = false) {
        form.iAccion = 1;
        form.sRuc = kRuc;
        form.sRazon = QStringLiteral("EMPRESA UNO");
        form.bHistorico = sent;
        form.sCorrel = sent ? QStringLiteral("002") : QString();
        return loader.load(QStringLiteral("0"));
    }

    // An amount not given is Null: the table refuses empty texts.
    static QVariant amount(const char* text) {
        // "15000" gives the text 15000, and "" gives a Null QVariant.
        return *text ? QVariant(QString::fromUtf8(text)) : QVariant();
    }
    void beneficiary(const Beneficiary& b, const QString& ruc = kRuc,
                     const QString& correl = QString()) {
        // An empty correlative writes the final table FMBWNODOMIC and any other writes the history
        // table HFMBWNODOMIC. The address is always "CALLE DE " plus the name and the withheld
        // amount is always 10, which is how the Modify test knows both values the exchange must
        // carry.
        insertFamilyRow(db, correl.isEmpty() ? "FMBWNODOMIC" : "HFMBWNODOMIC", ruc, 1,
                        {{"tipo_doc", b.tipoDoc},
                         {"nro_doc", b.nroDoc},
                         {"Beneficiario", b.name},
                         {"cod_pais", b.country},
                         {"direccion", QStringLiteral("CALLE DE ") + b.name},
                         {"No_retencion", amount(b.notSubject)},
                         {"retencion", amount(b.subject)},
                         {"mto_retenido", "10"}},
                        correl);
    }
    void expense(const char* table, const char* tipoDoc, const char* nroDoc, const char* service,
                 const QString& ruc = kRuc) {
        // Only the document and the service code are given, so two expenses of one document differ
        // by cod_denom. The delete test shows these rows matched to a beneficiary by document and
        // by RUC.
        insertFamilyRow(db, table, ruc, 1,
                        {{"tipo_doc", tipoDoc}, {"nro_doc", nroDoc}, {"cod_denom", service}});
    }

    // Shows the page of the beneficiaries, as the tab navigation does.
    void showPage() {
        // Tab index 3 is the case in which pCargaNoDomiciliados fills the list.
        // TheGeneralPageTakesTheFocusToItsNameField drives the same method with tab 0.
        form.controls().tabs(ctl::SSTab4).current = 3;
        FrmQZNNonDomiciledList(form).pCargaNoDomiciliados();
    }
    QStringList shown() {
        QStringList out;
        // Builds one string per row from columns 0, 1 and 8, which here hold name, country name
        // and country code, e.g. "ALFA LTD|ALEMANIA|0249".
        for (int row = 0; row < list.rowCount(); ++row) {
            out << list.displayText(row, 0) + "|" + list.displayText(row, 1) + "|" +
                       list.displayText(row, 8);
        }
        return out;
    }
    QStringList totals() {
        const ControlRegistry& controls = std::as_const(form.controls());
        return {controls.field(ctl::txtTotalNoSujeto).text,
                controls.field(ctl::txtTotalSujeto).text};
    }
    // Raises Click on the named control, so the handler that installFrmQZNHandlers attached in the
    // fixture's constructor runs.
    void click(const QString& button) { form.controls().raise(button, ControlEvent::Click); }
};

TEST_F(NonDomiciledList, ListedByNameAlsoWithAnUnknownCountry) {
    beneficiary({"1", "111", "ZETA SA", "9589", "15000", ""});
    beneficiary({"1", "222", "ALFA LTD", "0249", "", "20000"});
    // 1234 has no row among the prepared database's countries, so its country name shows empty
    // while the code is kept.
    beneficiary({"2", "333", "MEDIO INC", "1234", "1000000", "5000"}); // no such country
    // Stored under kOtherRuc, so the list of kRuc's return leaves it out.
    beneficiary({"1", "444", "OTRO SA", "9589", "7", "7"}, kOtherRuc);
    ASSERT_TRUE(open());

    showPage();
    // Sorted by name, not by insert order: ALFA, MEDIO, ZETA.
    EXPECT_EQ(shown(),
              (QStringList{"ALFA LTD|ALEMANIA|0249", "MEDIO INC||1234", "ZETA SA|PERU|9589"}));
    EXPECT_EQ(list.column(5).caption,
              "Gasto anual (solo mayores a S/. 10,200) No sujeto a retención S/.");
    // Not subject is 15000 + 0 + 1000000 = 1,015,000 and subject is 0 + 20000 + 5000 = 25,000,
    // each shown with thousands separators. OTRO SA, of the other RUC, adds nothing.
    EXPECT_EQ(totals(), (QStringList{"1,015,000", "25,000"}));
    EXPECT_EQ(form.helpContext, 1036);
    EXPECT_EQ(form.defaultButton, ctl::cmdNoDomic[0]);
    // Loading the page does not mark the return changed.
    EXPECT_FALSE(form.AlgunCambio);

    // The beneficiary of the unknown country can be changed.
    list.setCurrentRow(1);
    click(ctl::cmdNoDomic[1]);
    ASSERT_EQ(seen.size(), 1u);
    const ReturnExchange& given = seen[0];
    EXPECT_EQ(given.gsRucDeclarante, kRuc);
    EXPECT_EQ((QStringList{given.gsNoDomTipoDoc, given.gsNoDomNumDoc, given.gsNoDomBeneficiario,
                           given.gsNoDomPais, given.gsNoDomDireccion, given.gsNoDomSinRetencion,
                           given.gsNoDomRetencion, given.gsNoDomMontoRetenido}),
              (QStringList{"2", "333", "MEDIO INC", "1234", "CALLE DE MEDIO INC", "1000000", "5000",
                           "10"}));
    // The dialog's members as the form set them before showing it: iAccion is 1 for Modify,
    // against 0 for New in NewWritesThroughTheDialogAndTheListFollows.
    EXPECT_EQ(log.members,
              (std::vector<std::pair<QString, QVariant>>{
                  {"sRuc", kRuc}, {"iAccion", 1}, {"bHistorico", false}, {"sCorrel", ""}}));
}

TEST_F(NonDomiciledList, DeleteRemovesTheExpenseRowsOfBothExpenseTables) {
    beneficiary({"1", "111", "ALFA", "9589", "100", "200"});
    beneficiary({"1", "222", "BETA", "9589", "1000", ""});
    expense("FMBWGNDOMRRTA", "1", "111", "01");
    expense("FMBWGNDOMRRTA", "1", "111", "02");
    expense("FMBWGNDOMRRTA", "1", "222", "01");
    // Same document 111 but under kOtherRuc, so it must survive the delete of kRuc's ALFA.
    expense("FMBWGNDOMRRTA", "1", "111", "01", kOtherRuc);
    ASSERT_TRUE(open());
    // The opening copied only kRuc's three expense rows into the working table.
    ASSERT_EQ(world.count("TMPFMBWGNDOMRRTA"), 3);
    showPage();

    // Declined: nothing goes.
    messages.script({Answer::No});
    // Set beforehand so the check below shows that declining still resets the busy pointer.
    form.busyPointer = true;
    click(ctl::cmdNoDomic[2]);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0],
              (MessageBox{"Si Elimina los datos de No domiciliados eliminará también el detalle "
                          "de Gastos. ¿Confirma que va a eliminar?",
                          form.caption, Buttons::YesNo, Icon::Question, 1}));
    EXPECT_FALSE(form.busyPointer);
    EXPECT_EQ(world.count("FMBWNODOMIC"), 2);

    messages.script({Answer::Yes});
    click(ctl::cmdNoDomic[2]); // ALFA, the first row
    EXPECT_EQ(world.rows("SELECT Beneficiario FROM FMBWNODOMIC"), QStringList{"BETA"});
    // Both 111 rows of kRuc leave the final table while the other RUC's 111 row stays, so the
    // delete matches on RUC as well as on document.
    EXPECT_EQ(world.rows("SELECT doc_id_d || ' ' || nro_doc || ' ' || cod_denom "
                         "FROM FMBWGNDOMRRTA ORDER BY doc_id_d"),
              (QStringList{kOtherRuc + " 111 01", kRuc + " 222 01"}));
    EXPECT_EQ(world.rows("SELECT nro_doc || ' ' || cod_denom FROM TMPFMBWGNDOMRRTA"),
              QStringList{"222 01"});
    EXPECT_EQ(shown(), QStringList{"BETA|PERU|9589"});
    // BETA has 1000 not subject and no subject amount, so the subject total reads "0" while a row
    // remains.
    EXPECT_EQ(totals(), (QStringList{"1,000", "0"}));
    EXPECT_TRUE(form.AlgunCambio);

    // The last one gone: both totals empty, not "0".
    messages.script({Answer::Yes});
    click(ctl::cmdNoDomic[2]);
    EXPECT_EQ(world.count("FMBWNODOMIC"), 0);
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_EQ(totals(), (QStringList{"", ""}));

    // Nothing left to modify or delete: nothing happens, no question.
    messages.clear();
    // With no current row, Modify opens no dialog and Delete asks nothing.
    click(ctl::cmdNoDomic[1]);
    click(ctl::cmdNoDomic[2]);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_TRUE(seen.empty());
}

TEST_F(NonDomiciledList, ADeleteThatFailsLeavesTheBeneficiaryAndItsExpenses) {
    beneficiary({"1", "111", "ALFA", "9589", "100", "200"});
    expense("FMBWGNDOMRRTA", "1", "111", "01");
    ASSERT_TRUE(open());
    showPage();
    // A temporary trigger aborts every delete on the final expense table, so that step of the
    // beneficiary delete fails.
    db.execute("CREATE TEMP TRIGGER refuse BEFORE DELETE ON FMBWGNDOMRRTA "
               "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    messages.script({Answer::Yes});
    click(ctl::cmdNoDomic[2]);
    // The confirmation comes first, then the SQL error.
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[1].title, "Error al Ejecutar Sentencia SQL");
    // The beneficiary, its working expense row and its final expense row all remain, so none of
    // the delete's steps is kept once one fails. The list still shows its row.
    EXPECT_EQ(world.count("FMBWNODOMIC"), 1);
    EXPECT_EQ(world.count("TMPFMBWGNDOMRRTA"), 1);
    EXPECT_EQ(world.count("FMBWGNDOMRRTA"), 1);
    EXPECT_EQ(list.rowCount(), 1);
}

TEST_F(NonDomiciledList, NoBeneficiariesGiveEmptyTotals) {
    ASSERT_TRUE(open());
    showPage();
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_EQ(totals(), (QStringList{"", ""}));
    // Rows without amounts add up to "0".
    beneficiary({"1", "111", "ALFA", "9589", "", ""});
    // RowChange recomputes the totals from the table, so the row inserted after showPage counts,
    // with its two Null amounts summed as 0.
    form.controls().raise(ctl::grdGastos, ControlEvent::RowChange);
    EXPECT_EQ(totals(), (QStringList{"0", "0"}));
    // Choosing a row changes nothing of the return.
    EXPECT_FALSE(form.AlgunCambio);
}

TEST_F(NonDomiciledList, NewWritesThroughTheDialogAndTheListFollows) {
    ASSERT_TRUE(open());
    showPage();
    // Runs while the dialog is shown, acting as a dialog that saved a new beneficiary. The list
    // and totals after the click show that the list was reloaded.
    write = [this] { beneficiary({"3", "999", "NUEVO", "0249", "45000", "36000"}); };
    click(ctl::cmdNoDomic[0]);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].gsRucDeclarante, kRuc);
    // Entry 1 of the members log, after sRuc, is iAccion, which is 0 for New.
    EXPECT_EQ(log.members.at(1), (std::pair<QString, QVariant>{"iAccion", 0}));
    EXPECT_EQ(shown(), QStringList{"NUEVO|ALEMANIA|0249"});
    EXPECT_EQ(totals(), (QStringList{"45,000", "36,000"}));
}

TEST_F(NonDomiciledList, ANewReturnTakesTheTaxpayerItAdopted) {
    // kRuc has a stored return with a beneficiary.
    test::insertHeader(db, kRuc, "A1B2C3");
    beneficiary({"1", "111", "ALFA", "9589", "100", "200"});
    form.iAccion = 0;
    ASSERT_TRUE(loader.load(QStringLiteral("0")));
    test::chooseTaxpayer(form.controls(), kOtherRuc);
    // Choosing kOtherRuc in the new return makes it the declarant that is handed to the dialog.
    EXPECT_EQ(FrmQZNNonDomiciledList(form).rucDeclarante(), kOtherRuc);
    showPage();
    click(ctl::cmdNoDomic[0]);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].gsRucDeclarante, kOtherRuc);

    // The refused taxpayer's stored beneficiaries are neither listed nor
    // handed over: the list stays with the taxpayer adopted.
    test::chooseTaxpayer(form.controls(), kRuc);
    ASSERT_EQ(form.sDeclaracionNueva, "N");
    // After kRuc is refused, the declarant is still kOtherRuc and the list shows none of kRuc's
    // stored beneficiaries.
    EXPECT_EQ(FrmQZNNonDomiciledList(form).rucDeclarante(), kOtherRuc);
    showPage();
    EXPECT_EQ(shown(), QStringList{});
    click(ctl::cmdNoDomic[0]);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].gsRucDeclarante, kOtherRuc);
}

TEST_F(NonDomiciledList, DoubleClickModifiesOnlyAnEditableReturn) {
    beneficiary({"1", "111", "ALFA", "9589", "100", "200"});
    ASSERT_TRUE(open());
    showPage();
    // A double click on the grid opens the modify dialog for the current row, the first one here.
    form.controls().raise(ctl::grdGastos, ControlEvent::DoubleClick);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].gsNoDomNumDoc, "111");
    // Once the return is a sent copy, a double click opens nothing.
    form.bHistorico = true;
    form.controls().raise(ctl::grdGastos, ControlEvent::DoubleClick);
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(NonDomiciledList, ASentReturnShowsAndSumsTheRowsOfItsCopy) {
    beneficiary({"1", "111", "ACTUAL", "9589", "100", "200"});
    // These rows are under "002", the correlative that open(true) uses. ACTUAL (final table) and
    // ENVIADO UNO (correlative 001) are not shown.
    beneficiary({"1", "111", "ENVIADO DOS", "9589", "5000", "6000"}, kRuc, "002");
    beneficiary({"1", "222", "ENVIADO DOS B", "1234", "1", ""}, kRuc, "002");
    beneficiary({"1", "111", "ENVIADO UNO", "9589", "7", "8"}, kRuc, "001");
    ASSERT_TRUE(open(true));
    showPage();
    EXPECT_EQ(shown(), (QStringList{"ENVIADO DOS|PERU|9589", "ENVIADO DOS B||1234"}));
    // 5000 + 1 = 5,001 and 6000 + nothing = 6,000.
    EXPECT_EQ(totals(), (QStringList{"5,001", "6,000"}));
}

TEST_F(NonDomiciledList, ChoosingItsPageLoadsTheList) {
    beneficiary({"1", "111", "ALFA", "9589", "1500", "2500"});
    ASSERT_TRUE(open());
    // Opening the return alone leaves the list empty; selecting tab 3 and raising GotFocus fills
    // it.
    EXPECT_EQ(list.rowCount(), 0);
    form.controls().tabs(ctl::SSTab4).select(3);
    form.controls().raise(ctl::SSTab4, ControlEvent::GotFocus);
    EXPECT_EQ(shown(), QStringList{"ALFA|PERU|9589"});
    EXPECT_EQ(totals(), (QStringList{"1,500", "2,500"}));
    EXPECT_EQ(form.defaultButton, ctl::cmdNoDomic[0]);
    EXPECT_FALSE(form.AlgunCambio);
}

TEST_F(NonDomiciledList, TheGeneralPageTakesTheFocusToItsNameField) {
    form.controls().tabs(ctl::SSTab4).current = 0;
    // The name field is enabled first, so the focus request is made. With the field disabled no
    // request is made and takeFocusRequest returns empty.
    form.controls().field(ctl::TxtNombreA).enabled = true;
    FrmQZNNonDomiciledList(form).pCargaNoDomiciliados();
    EXPECT_EQ(form.controls().takeFocusRequest(), ctl::TxtNombreA);
    EXPECT_EQ(form.helpContext, 1038);
    EXPECT_TRUE(form.defaultButton.isEmpty());

    form.controls().field(ctl::TxtNombreA).enabled = false;
    FrmQZNNonDomiciledList(form).pCargaNoDomiciliados();
    EXPECT_EQ(form.controls().takeFocusRequest(), "");
}

} // namespace
