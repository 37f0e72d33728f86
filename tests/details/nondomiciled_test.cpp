// The non-domiciled chain: the beneficiary dialog, its expense list and the
// expense entry, each on its own and opened one from the other as the return
// form opens them.
#include "db_row.h"
#include "detail_list.h"
#include "entry_frame.h"
#include "entry_samples.h"
#include "entry_test_helpers.h"
#include "expense_figures.h"
#include "form_dispatcher.h"
#include "frm_qzn_load.h"
#include "frm_qzn_nondomiciled_list.h"
#include "frm_qzn_save.h"
#include "insert_row.h"
#include "param_combos.h"
#include "return_control_names.h"
#include "return_form_model.h"
#include "row_control_code.h"
#include "status_panels.h"
#include "vb_number.h"

#include <QTemporaryDir>

namespace kvr::test {

namespace {

// Reads a field's text straight from the dialog's controls, as a script sees it.
QString shown(const details::DetailDialog& dialog, const QString& field) {
    return dialog.controls().field(field).text;
}

// Every dialog of the chain opens with the declarant, the mode iAccion (0 New, 1 Modify), not
// historic, and an empty sCorrel. Any extra members are appended after these.
Members usualMembers(int accion, Members rest = {}) {
    Members members{
        {"sRuc", kDeclarant}, {"iAccion", accion}, {"bHistorico", false}, {"sCorrel", ""}};
    members.insert(members.end(), rest.begin(), rest.end());
    return members;
}

// The expense entry also gets its beneficiary's document PAS X123, the service and the country.
// With an empty service, no service is chosen on opening.
Members expenseMembers(int accion, const QString& service, const QString& country = kUsa) {
    return usualMembers(accion, {{"sTipoDoc", "PAS"},
                                 {"sNumeroDoc", "X123"},
                                 {"sCodServ", service},
                                 {"sCodPais", country}});
}

// Fills every identification field and the country, and leaves both amounts to the caller.
void typeBeneficiary(details::DetailDialog& d) {
    typeInto(d, "txtTipoDoc", "PAS");
    typeInto(d, "txtNumDoc", "X123");
    typeInto(d, "TxtBeneficiario", "JOHN SMITH");
    chooseLeading(d, "cboPais", kUsa, 12);
    typeInto(d, "txtDireccion", "MAIN ST 1");
}

} // namespace

// The two entry dialogs as shared samples: each has New and Modify members, a seeding step
// (countries for the beneficiary) and a filler that makes the entry acceptable.
std::vector<EntrySample> nonDomiciledSamples() {
    return {
        {"frmNoDomic", usualMembers(0), usualMembers(1), seedCountries,
         [](details::DetailDialog& d) {
             typeBeneficiary(d);
             // 10200 is exactly 3 UIT of 2006 (3 × 3400), the smallest amount the beneficiary
             // accepts.
             typeInto(d, "txtSinRetencion", "10200");
         },
         "txtDireccion", "X"},
        {"frmGastosNoDomDet",
         expenseMembers(0, ""),
         expenseMembers(1, "99"),
         {},
         [](details::DetailDialog& d) {
             // Service 99 leaves the percentage and the tax to be typed, so the filler types both.
             chooseLeading(d, "cboGastos", "99", 12);
             typeInto(d, "txtGastoCosto", "1000");
             typeInto(d, "txtTasa", "7");
             typeInto(d, "txtTributo", "21");
         },
         "txtTasa",
         "0"},
    };
}

namespace {

using details::EntryDialog;
using details::ListDialog;

class NonDomiciled : public DetailsFixture {
protected:
    // Countries are seeded for every test. The exchange gets the declarant because the
    // fAbreFormulario calls below read it as gsRucDeclarante.
    NonDomiciled() {
        seedCountries(db());
        exchange.gsRucDeclarante = kDeclarant;
    }

    std::unique_ptr<EntryDialog> openBeneficiary(int accion) {
        // showModal only starts the dialog. The scripted presenter returns at once, and the test
        // drives the dialog afterwards.
        auto dialog = make<EntryDialog>("frmNoDomic", usualMembers(accion));
        dialog->showModal();
        return dialog;
    }

    std::unique_ptr<EntryDialog> openExpense(int accion, const QString& service,
                                             const QString& country = kUsa) {
        auto dialog =
            make<EntryDialog>("frmGastosNoDomDet", expenseMembers(accion, service, country));
        dialog->showModal();
        return dialog;
    }

    // A working expense row of the beneficiary PAS X123 (or another document).
    void addExpense(const QString& service, const QString& expense, const QString& base,
                    const QString& tax, const QString& tipo = "PAS",
                    const QString& numero = "X123") {
        // The insert is positional, so it follows the table's column order. The percentage is
        // fixed at 7, and the parameters bind base before expense. For example, addExpense("01",
        // "1000.00", "70.00", "21.00") reads back as 01|7|70.00|1000.00|21.00.
        db().execute("INSERT INTO TMPFMBWGNDOMRRTA VALUES (6, ?, '2006', '0QZN', 0, ?, ?, ?, '7', "
                     "?, ?, ?, '000000')",
                     {kDeclarant, tipo, numero, service, base, expense, tax});
    }

    // A stored beneficiary of the return.
    void storeBeneficiary(int semana = 0) {
        // The not-subject amount is 10200, the subject and retained amounts are 0, and the stored
        // code is 123456. The semana parameter lets tests store the row in another semana.
        db().execute("INSERT INTO FMBWNODOMIC VALUES (6, ?, '2006', '0QZN', ?, 'PAS', 'X123', "
                     "'JOHN SMITH', '9249', 'MAIN ST 1', '10200', '0', '0', '123456')",
                     {kDeclarant, semana});
    }

    // What the return form's list hands over for a Modify of PAS X123.
    void chooseStored() {
        // The exchange values match storeBeneficiary's row, so a Modify opens on it as if the
        // return form's list had handed it over.
        exchange.gsNoDomTipoDoc = "PAS";
        exchange.gsNoDomNumDoc = "X123";
        exchange.gsNoDomBeneficiario = "JOHN SMITH";
        exchange.gsNoDomPais = kUsa;
        exchange.gsNoDomDireccion = "MAIN ST 1";
        exchange.gsNoDomSinRetencion = "10200";
        exchange.gsNoDomRetencion = "0";
        exchange.gsNoDomMontoRetenido = "0";
    }

    // Columns are joined with "|" and rows with a newline, and NULL shows as <null>. This way a
    // whole table compares as one string.
    QString rowText(const QString& sql, const db::Params& params = {}) {
        QStringList rows;
        db::Query q = db().query(sql, params);
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < q.columnCount(); ++i) {
                row << (q.value(i).isNull() ? "<null>" : q.text(i));
            }
            rows << row.join(u'|');
        }
        return rows.join(u'\n');
    }

    QString beneficiaries() {
        // Rows come out in rowid order, which is the order they were inserted.
        return rowText("SELECT Semana, tipo_doc, nro_doc, Beneficiario, cod_pais, direccion, "
                       "No_retencion, retencion, mto_retenido FROM FMBWNODOMIC ORDER BY rowid");
    }

    QString workingExpenses() {
        // semana and cnumero are included so tests see that the working rows keep 0 and 000000.
        return rowText("SELECT tipo_doc, nro_doc, cod_denom, mto_tasa, mto_base, mto_gasto_costo, "
                       "mto_retenc, semana, cnumero FROM TMPFMBWGNDOMRRTA ORDER BY rowid");
    }
};

// --- The beneficiary ---------------------------------------------------------------------------

struct AmountCase {
    // The amount is typed, so typeInto's filtering and formatting apply to it.
    const char* notSubject; // typed
    // The amount is set directly, in the formatted shape the expense list returns.
    const char* subject;    // as the expense list hands it back
    const char* message;    // "" when the entry is saved
};

class BeneficiaryAmounts : public NonDomiciled, public ::testing::WithParamInterface<AmountCase> {};

TEST_P(BeneficiaryAmounts, EachAmountGivenReachesThreeUit) {
    // An empty message means the entry is saved, the dialog closes and exactly one beneficiary row
    // exists. Otherwise exactly that message is shown and nothing is stored.
    const AmountCase& c = GetParam();
    auto dialog = openBeneficiary(0);
    typeBeneficiary(*dialog);
    typeInto(*dialog, "txtSinRetencion", c.notSubject);
    // setFieldText is used because typing into txtConRetencion opens the expense list instead.
    dialog->setFieldText("txtConRetencion", c.subject);
    click(*dialog, "cmdAccion_0");
    const QString message = QString::fromUtf8(c.message);
    EXPECT_EQ(takeMessages(), message.isEmpty() ? QStringList() : QStringList{message});
    EXPECT_EQ(dialog->closeRequested(), message.isEmpty());
    EXPECT_EQ(db().scalar("SELECT count(*) FROM FMBWNODOMIC").toInt(), message.isEmpty() ? 1 : 0);
}

// This is shown when neither amount is given. A 0 counts as not given.
constexpr auto kBothMissing = "Debe ingresar por lo menos una de las dos cantidades, No sujeto a "
                              "retención o Sujeto a retención.";
// Each amount given is checked on its own against 3 UIT.
constexpr auto kNotSubjectShort = "El monto No sujeto a retención debe ser mayor o igual a 3 UIT.";
constexpr auto kSubjectShort = "El monto Sujeto a retención debe ser mayor o igual a 3 UIT.";

// The UIT of 2006 is 3400: 3 UIT is 10,200, which passes.
INSTANTIATE_TEST_SUITE_P(
    UitOf2006, BeneficiaryAmounts,
    ::testing::Values(AmountCase{"10200", "", ""}, AmountCase{"10199", "", kNotSubjectShort},
                      AmountCase{"", "10,200", ""}, AmountCase{"", "10,199", kSubjectShort},
                      AmountCase{"20000", "10,199", kSubjectShort},
                      AmountCase{"0", "", kBothMissing}, AmountCase{"0", "0", kBothMissing},
                      AmountCase{"", "", kBothMissing}));

TEST_F(NonDomiciled, WithoutAUitUpToThePeriodAnyAmountGivenPasses) {
    // With the PARAM rows of number 404 removed, the 3 UIT check refuses nothing, and an amount of
    // 1 is stored.
    db().execute("DELETE FROM PARAM WHERE Numero = '404'");
    auto dialog = openBeneficiary(0);
    typeBeneficiary(*dialog);
    typeInto(*dialog, "txtSinRetencion", "1");
    click(*dialog, "cmdAccion_0");
    EXPECT_EQ(takeMessages(), QStringList());
    EXPECT_EQ(beneficiaries(), "0|PAS|X123|JOHN SMITH|9249|MAIN ST 1|1|0|0");
}

TEST_F(NonDomiciled, TheChecksRunInOrderAndFocusTheirField) {
    auto dialog = openBeneficiary(0);
    // The opening focus request is consumed first, so each later takeFocusRequest sees only the
    // request made by the check.
    EXPECT_EQ(dialog->controls().takeFocusRequest(), "txtTipoDoc");
    // Each step fills one more field, then Accept reports the next missing field and asks for
    // focus there. The checks therefore run in this order, one message per Accept.
    const std::vector<std::pair<std::function<void()>, std::pair<QString, QString>>> steps{
        {[] {}, {"Ingrese el tipo de documento.", "txtTipoDoc"}},
        {[&] { typeInto(*dialog, "txtTipoDoc", "PAS"); },
         {"Ingrese el número de documento.", "txtNumDoc"}},
        {[&] { typeInto(*dialog, "txtNumDoc", "X123"); },
         {"Ingrese el beneficiario.", "TxtBeneficiario"}},
        {[&] { typeInto(*dialog, "TxtBeneficiario", "JOHN"); }, {"Ingrese el País.", "cboPais"}},
        {[&] { chooseLeading(*dialog, "cboPais", kUsa, 12); },
         {"Ingrese la dirección.", "txtDireccion"}},
        {[&] { typeInto(*dialog, "txtDireccion", "CALLE"); }, {kBothMissing, "txtSinRetencion"}},
    };
    for (const auto& [step, expected] : steps) {
        step();
        click(*dialog, "cmdAccion_0");
        EXPECT_EQ(takeMessages(), QStringList{expected.first});
        EXPECT_EQ(dialog->controls().takeFocusRequest(), expected.second);
    }
    // Choosing a country also fills the country label with its name.
    EXPECT_EQ(dialog->fieldText("lblPais"), "ESTADOS UNIDOS");
}

TEST_F(NonDomiciled, TheIdentificationTakesLettersDigitsAndSpacesOnly) {
    auto dialog = openBeneficiary(0);
    // typeInto appends through the field's filter. Characters other than letters, digits and
    // spaces are dropped, ñ becomes n, and the name is cut at 25 of the 30 letters typed.
    typeInto(*dialog, "txtTipoDoc", "Pa-s ñ1'");
    typeInto(*dialog, "txtNumDoc", "x 1-2");
    typeInto(*dialog, "TxtBeneficiario", std::string(30, 'A').c_str());
    EXPECT_EQ(dialog->fieldText("txtTipoDoc"), "Pas n1"); // ñ keeps its base letter
    EXPECT_EQ(dialog->fieldText("txtNumDoc"), "x12");
    EXPECT_EQ(dialog->fieldText("TxtBeneficiario"), QString(25, 'A'));
    // Spaces typed at the end are removed when the field loses focus, which leaves the earlier
    // text as it was.
    typeInto(*dialog, "txtTipoDoc", "  ");
    dialog->controls().raise("txtTipoDoc", ControlEvent::LostFocus);
    EXPECT_EQ(dialog->fieldText("txtTipoDoc"), "Pas n1");
}

TEST_F(NonDomiciled, ADocumentAlreadyStoredIsRefusedWhateverItsSemana) {
    // The row is stored in semana 1 while the dialog works in semana 0, and the document is still
    // refused.
    storeBeneficiary(1);
    const QString before = beneficiaries();
    auto dialog = openBeneficiary(0);
    typeBeneficiary(*dialog);
    typeInto(*dialog, "txtSinRetencion", "10200");
    click(*dialog, "cmdAccion_0");
    EXPECT_EQ(takeMessages(), QStringList{"Ya se registró el gasto."});
    EXPECT_EQ(dialog->controls().takeFocusRequest(), "TxtBeneficiario");
    EXPECT_FALSE(dialog->closeRequested());

    // Yes to the leave question runs the same save, so the refusal is shown again and the dialog
    // stays open.
    app.messages.script({Answer::Yes});
    click(*dialog, "cmdAccion_1");
    EXPECT_EQ(takeMessages(), (QStringList{"¿Los datos han sido modificados, desea guardar los "
                                           "cambios?",
                                           "Ya se registró el gasto."}));
    EXPECT_FALSE(dialog->closeRequested());
    EXPECT_EQ(beneficiaries(), before);
}

TEST_F(NonDomiciled, AKeyInTheSubjectAmountNeedsTheIdentificationAndLocksIt) {
    auto dialog = openBeneficiary(0);
    typeInto(*dialog, "txtTipoDoc", "PAS");
    // Only the document type is filled, so the detail may not open yet.
    typeInto(*dialog, "txtConRetencion", "1");
    EXPECT_EQ(takeMessages(), QStringList{"Antes de ingresar el detalle debe registrar el Tipo y "
                                          "Número de Documento y el país"});
    // After the warning, the identification stays open for typing.
    EXPECT_TRUE(dialog->controls().field("txtTipoDoc").enabled);

    // A letter with everything filled locks the identification and opens nothing.
    typeBeneficiary(*dialog);
    typeInto(*dialog, "txtConRetencion", "a");
    EXPECT_EQ(opened, 0u);
    EXPECT_EQ(takeMessages(), QStringList());
    EXPECT_FALSE(dialog->controls().field("txtTipoDoc").enabled);
    EXPECT_FALSE(dialog->controls().field("txtNumDoc").enabled);
    // Locked this way, the number box turns grey. A Modify locks it but leaves it white, as the
    // next tests show.
    EXPECT_EQ(dialog->controls().field("txtNumDoc").color, BoxColor::Grey);
    EXPECT_FALSE(dialog->combo("cboPais").enabled);
    // The letter is not kept in the amount field.
    EXPECT_EQ(dialog->fieldText("txtConRetencion"), "");
}

TEST_F(NonDomiciled, NewTypingOnlyTheNameLeavesWithoutTheQuestion) {
    auto dialog = openBeneficiary(0);
    // Neither the name nor the country choice marks the dialog as changed, so Exit closes it
    // without asking.
    typeInto(*dialog, "TxtBeneficiario", "JOHN");
    chooseLeading(*dialog, "cboPais", kUsa, 12);
    click(*dialog, "cmdAccion_1");
    EXPECT_TRUE(dialog->closeRequested());
    EXPECT_EQ(takeMessages(), QStringList());
}

TEST_F(NonDomiciled, ModifyShowsTheChosenRowWithTheDocumentLocked) {
    storeBeneficiary();
    chooseStored();
    // An empty not-subject amount from the exchange is shown as 0.
    exchange.gsNoDomSinRetencion = "";
    auto dialog = openBeneficiary(1);
    EXPECT_EQ(dialog->fieldText("txtTipoDoc"), "PAS");
    EXPECT_FALSE(dialog->controls().field("txtTipoDoc").enabled);
    EXPECT_FALSE(dialog->controls().field("txtNumDoc").enabled);
    EXPECT_EQ(dialog->controls().field("txtNumDoc").color, BoxColor::White);
    EXPECT_EQ(dialog->fieldText("lblPais"), "ESTADOS UNIDOS");
    EXPECT_EQ(dialog->fieldText("txtSinRetencion"), "0");
    // The document is locked, so focus goes to the first field that is still editable.
    EXPECT_EQ(dialog->controls().takeFocusRequest(), "TxtBeneficiario");
    // The totals filled count as a change: leaving asks.
    EXPECT_TRUE(dialog->changed());
}

TEST_F(NonDomiciled, ModifyWithACountryTheListLacksStopsAtTheCountry) {
    storeBeneficiary();
    chooseStored();
    // This country code is not among the seeded countries, so no combo item is chosen and Accept
    // stops at the country check.
    exchange.gsNoDomPais = "9589";
    auto dialog = openBeneficiary(1);
    EXPECT_EQ(dialog->combo("cboPais").listIndex(), -1);
    click(*dialog, "cmdAccion_0");
    EXPECT_EQ(takeMessages(), QStringList{"Ingrese el País."});
}

TEST_F(NonDomiciled, ModifyOfARowGoneOrOfAnotherSemanaIsReportedAndStaysOpen) {
    // A semana of -1 stores nothing, so the chosen row is gone. Semana 1 stores it where the
    // dialog does not look. Each case shows one message, keeps the dialog open and leaves the
    // table untouched.
    for (const int semana : {-1, 1}) {
        db().execute("DELETE FROM FMBWNODOMIC");
        if (semana >= 0) {
            storeBeneficiary(semana);
        }
        const QString before = beneficiaries();
        chooseStored();
        auto dialog = openBeneficiary(1);
        typeInto(*dialog, "txtDireccion", "X");
        click(*dialog, "cmdAccion_0");
        EXPECT_EQ(takeMessages().size(), 1);
        EXPECT_FALSE(dialog->closeRequested());
        EXPECT_EQ(beneficiaries(), before);
    }
}

TEST_F(NonDomiciled, ModifyRewritesTheValuesAndTheCodeAndKeepsTheKey) {
    storeBeneficiary();
    chooseStored();
    auto dialog = openBeneficiary(1);
    typeInto(*dialog, "txtDireccion", "X");
    // Typing appends 5 to 10200, and losing focus formats 102005 as 102,005. The save stores
    // 102005 unformatted.
    typeInto(*dialog, "txtSinRetencion", "5");
    dialog->controls().raise("txtSinRetencion", ControlEvent::LostFocus);
    EXPECT_EQ(dialog->fieldText("txtSinRetencion"), "102,005");
    click(*dialog, "cmdAccion_0");
    EXPECT_EQ(takeMessages(), QStringList());
    EXPECT_TRUE(dialog->closeRequested());
    EXPECT_EQ(beneficiaries(), "0|PAS|X123|JOHN SMITH|9249|MAIN ST 1X|102005|0|0");
    // The save recomputes the six-character code rather than keeping 123456. The key, PAS X123 in
    // semana 0, stays the same.
    const QString code = db().scalar("SELECT cnumero FROM FMBWNODOMIC").toString();
    EXPECT_NE(code, "123456");
    EXPECT_EQ(code.size(), 6);
}

// The totals the detail changed no longer hold the user: "No" closes the
// dialog without a word more (the detail is put back, see below).
TEST_F(NonDomiciled, ModifyNoClosesAlsoWhenTheDetailChangedTheTotals) {
    storeBeneficiary();
    chooseStored();
    // An empty field means the totals are left as filled. Each dialog asks once and closes on No.
    for (const char* field : {"", "txtConRetencion", "txtMontoRetenido"}) {
        SCOPED_TRACE(field);
        auto dialog = openBeneficiary(1);
        // The test is false only for the empty string.
        if (*field != 0) {
            dialog->setFieldText(QString::fromLatin1(field), "12,000");
        }
        app.messages.script({Answer::No});
        click(*dialog, "cmdAccion_1");
        EXPECT_EQ(app.messages.shown().size(), 1u);
        EXPECT_TRUE(dialog->closeRequested());
        app.messages.clear();
    }
}

// --- Leaving the beneficiary unsaved -----------------------------------------------------------

// The declarant's stored return, opened in the return form's model, with the
// beneficiary PAS X123 stored with two expenses (totals 3,000 and 51) and
// another beneficiary's expense; the opening copies them into the working
// table that the expense list edits.
class BeneficiaryLeftUnsaved : public NonDomiciled {
protected:
    // The temporary directory's path, with a trailing slash, is the last setting of the form
    // model.
    QTemporaryDir dir;
    StatusPanels panels;
    // The return form's model is built over the fixture's database, messages and services, with
    // the shared exchange and panels.
    FrmQZNModel form = returnFormModel(
        {&db(), &app.messages, &app.services.util, QStringLiteral("2006"), QStringLiteral("0QZN"),
         QStringLiteral("ana"), &exchange, &panels, &app.services.forms, dir.path() + u'/'});

    void SetUp() override {
        // The stored totals are 3000 (1000 + 2000) and 51 (21 + 30), matching the two expenses of
        // PAS X123.
        db().execute("INSERT INTO FMBWNODOMIC VALUES (6, ?, '2006', '0QZN', 0, 'PAS', 'X123', "
                     "'JOHN SMITH', '9249', 'MAIN ST 1', '0', '3000', '51', '123456')",
                     {kDeclarant});
        addExpense("01", "1000.00", "70.00", "21.00");
        addExpense("99", "2000.00", "140.00", "30.00");
        addExpense("01", "500.00", "35.00", "10.50", "PAS", "Y999");
        // The expenses are copied to the final table and the working table is emptied. The load
        // must then refill the working table from the stored return.
        db().execute("INSERT INTO FMBWGNDOMRRTA SELECT * FROM TMPFMBWGNDOMRRTA");
        db().execute("DELETE FROM TMPFMBWGNDOMRRTA");
        // A return that rectifies nothing and has no ITF to settle: the save
        // keeps its detail.
        insertRow(db(), "CAB",
                  {{"TIP_DOC_D", 6},
                   {"DOC_ID_D", kDeclarant},
                   {"PERIODO", "2006"},
                   {"FORMULARIO", "0QZN"},
                   {"estado", 9},
                   {"cNumero", "0"}});
        for (const char* box : {"805", "871", "878"}) {
            insertRow(db(), "DET",
                      {{"TIP_DOC_D", 6},
                       {"DOC_ID_D", kDeclarant},
                       {"PERIODO", "2006"},
                       {"FORMULARIO", "0QZN"},
                       {"Casilla", box},
                       {"i_valor", "0"},
                       {"idcasilla", "01"},
                       {"cNumero", "000000"}});
        }
        // The load runs in Modify (iAccion 1) over the declarant. Its messages are cleared so each
        // test sees only its own.
        form.iAccion = 1;
        form.sRuc = kDeclarant;
        form.sRazon = QStringLiteral("EMPRESA DECLARANTE");
        ASSERT_TRUE(FrmQZNLoad(form).load(QStringLiteral("0")));
        app.messages.clear();
    }

    // The beneficiary's rows of a table, in the order they were added.
    QString expensesOf(const char* table, const char* nroDoc) {
        // Only nro_doc filters, so the Y999 rows stay apart from X123's rows.
        return rowText(QStringLiteral("SELECT cod_denom, mto_tasa, mto_base, mto_gasto_costo, "
                                      "mto_retenc FROM %1 WHERE nro_doc = ? ORDER BY rowid")
                           .arg(QString::fromLatin1(table)),
                       {QString::fromLatin1(nroDoc)});
    }
};

// The expense list's user, then the users of the expense entries it opens.
using Script = std::function<void(details::DetailDialog&)>;

struct LeftUnsavedCase {
    // This name becomes the instantiated test's suffix.
    const char* name;
    int mode;      // the beneficiary opened from the return form's list: 0 New, 1 Modify
    Answer answer; // to the beneficiary's leave question
    bool refused;  // the answer "Si" is refused (3 UIT); "No" then leaves
    std::vector<Script> detail;
    const char* detailLeft; // the working rows of PAS X123 as the expense list left them
    const char* stored;     // the beneficiary as FMBWNODOMIC holds it after
};

// The expense list's grid row chosen and one of its buttons clicked.
void clickOnRow(details::DetailDialog& list, int row, const char* button) {
    // The script receives a DetailDialog. The cast reaches the list's grid to make the row current
    // before the button, as a user's click would. If the dialog is not a ListDialog, the reference
    // cast throws std::bad_cast.
    dynamic_cast<details::ListDialog&>(list).grid(details::ListDialog::kGrid)->setCurrentRow(row);
    click(list, QString::fromLatin1(button));
}

void retypeInto(details::DetailDialog& entry, const char* field, const char* text) {
    // typeInto appends, so the field is emptied first to replace its text.
    entry.controls().setFieldText(QString::fromLatin1(field), QString());
    typeInto(entry, QString::fromLatin1(field), QString::fromLatin1(text));
}

// cmdAccion_3 closes the expense list. It comes after the other clicks, whose entry scripts run
// while those clicks are handled.
const Script kCloseList = [](details::DetailDialog& list) { click(list, "cmdAccion_3"); };

// The detail's first row deleted in the expense list (its question answered Yes).
std::vector<Script> firstRowDeleted(ScriptedMessages& messages) {
    // The messages object is captured by reference, so it must outlive the scripts. It answers Yes
    // to the delete question.
    return {[&messages](details::DetailDialog& list) {
        messages.script({Answer::Yes});
        clickOnRow(list, 0, "cmdAccion_2");
        kCloseList(list);
    }};
}

// The detail's first row given another cost.
std::vector<Script> firstRowChanged(const char* cost) {
    // cost points to a string literal, so capturing the pointer keeps it valid for as long as the
    // script lives.
    return {[](details::DetailDialog& list) {
                clickOnRow(list, 0, "cmdAccion_1");
                kCloseList(list);
            },
            [cost](details::DetailDialog& entry) {
                retypeInto(entry, "txtGastoCosto", cost);
                click(entry, "cmdAccion_0");
            }};
}

// A row of service 02 (60 % and 10 %) added to the detail.
std::vector<Script> rowAdded(const char* cost) {
    // Service 02 works at 60 % and 10 %. A cost of 3000 gives a base of 1800.00 and a tax of
    // 180.00, as NewAddedNo expects.
    return {[](details::DetailDialog& list) {
                click(list, "cmdAccion_0");
                kCloseList(list);
            },
            [cost](details::DetailDialog& entry) {
                chooseLeading(entry, "cboGastos", "02", 12);
                typeInto(entry, "txtGastoCosto", cost);
                click(entry, "cmdAccion_0");
                click(entry, "cmdAccion_1");
            }};
}

// Each row reads service|percentage|base|expense|tax, the two rows stored in SetUp.
constexpr auto kStoredDetail = "01|7|70.00|1000.00|21.00\n99|7|140.00|2000.00|30.00";
constexpr auto kStoredBeneficiary = "0|PAS|X123|JOHN SMITH|9249|MAIN ST 1|0|3000|51";

// The stored beneficiary PAS X123 (totals 3,000 and 51), opened with New
// (its own document typed again) or Modify, its detail changed in the
// expense list and the beneficiary left with Salir. "No" puts the detail
// back, in New as in Modify, and the dialog closes; "Si" stores the
// beneficiary with the totals of its detail, both final together; a "Si"
// refused by the checks leaves the user free to answer "No".
std::vector<LeftUnsavedCase> leftUnsavedCases(ScriptedMessages& messages) {
    // ModifyChangedSi turns 1000 into 12000: base 840, tax 252, totals 14000 and 282 (252 + 30).
    // ModifyAddedSi adds 9000 of service 02: base 5400, tax 540, totals 12000 and 591.
    // ModifyPercentageNo: 8 % of 2000 is 160, and the expense and tax stay the same.
    return {
        {"NewDeletedNo", 0, Answer::No, false, firstRowDeleted(messages),
         "99|7|140.00|2000.00|30.00", kStoredBeneficiary},
        {"NewChangedNo", 0, Answer::No, false, firstRowChanged("5000"),
         "01|7|350.00|5000.00|105.00\n99|7|140.00|2000.00|30.00", kStoredBeneficiary},
        {"NewAddedNo", 0, Answer::No, false, rowAdded("3000"),
         "01|7|70.00|1000.00|21.00\n99|7|140.00|2000.00|30.00\n02|60|1800.00|3000.00|180.00",
         kStoredBeneficiary},
        // A change that keeps both totals.
        {"ModifyPercentageNo",
         1,
         Answer::No,
         false,
         {[](details::DetailDialog& list) {
              clickOnRow(list, 1, "cmdAccion_1");
              kCloseList(list);
          },
          [](details::DetailDialog& entry) {
              retypeInto(entry, "txtTasa", "8");
              click(entry, "cmdAccion_0");
          }},
         "01|7|70.00|1000.00|21.00\n99|8|160.00|2000.00|30.00",
         kStoredBeneficiary},
        {"ModifyDeletedNo", 1, Answer::No, false, firstRowDeleted(messages),
         "99|7|140.00|2000.00|30.00", kStoredBeneficiary},
        {"ModifyChangedNo", 1, Answer::No, false, firstRowChanged("5000"),
         "01|7|350.00|5000.00|105.00\n99|7|140.00|2000.00|30.00", kStoredBeneficiary},
        {"ModifyAddedNo", 1, Answer::No, false, rowAdded("3000"),
         "01|7|70.00|1000.00|21.00\n99|7|140.00|2000.00|30.00\n02|60|1800.00|3000.00|180.00",
         kStoredBeneficiary},
        // 2,000 left subject to retention, under 3 UIT (10,200): refused.
        {"ModifyDeletedSiRefusedThenNo", 1, Answer::Yes, true, firstRowDeleted(messages),
         "99|7|140.00|2000.00|30.00", kStoredBeneficiary},
        {"ModifyChangedSi", 1, Answer::Yes, false, firstRowChanged("12000"),
         "01|7|840.00|12000.00|252.00\n99|7|140.00|2000.00|30.00",
         "0|PAS|X123|JOHN SMITH|9249|MAIN ST 1|0|14000|282"},
        {"ModifyAddedSi", 1, Answer::Yes, false, rowAdded("9000"),
         "01|7|70.00|1000.00|21.00\n99|7|140.00|2000.00|30.00\n02|60|5400.00|9000.00|540.00",
         "0|PAS|X123|JOHN SMITH|9249|MAIN ST 1|0|12000|591"},
    };
}

class BeneficiaryLeftWith : public BeneficiaryLeftUnsaved,
                            public testing::WithParamInterface<int> {};

TEST_P(BeneficiaryLeftWith, NoPutsTheDetailBackAndClosesSiStoresBothAndTheSaveKeepsThem) {
    // The cases are rebuilt for each test so that the delete scripts bind this fixture's
    // app.messages.
    const LeftUnsavedCase c =
        leftUnsavedCases(app.messages).at(static_cast<std::size_t>(GetParam()));
    SCOPED_TRACE(c.name);
    const QString other = "01|7|35.00|500.00|10.50";
    ASSERT_EQ(expensesOf("TMPFMBWGNDOMRRTA", "X123"), kStoredDetail);
    ASSERT_EQ(beneficiaries(), kStoredBeneficiary);
    // Only a Yes the checks accept keeps the changed detail. Every other case expects the stored
    // detail back.
    const bool kept = c.answer == Answer::Yes && !c.refused;
    // The count restarts so that it covers only the dialogs this test opens.
    opened = 0;
    scripts = {[&](details::DetailDialog& beneficiary) {
        if (c.mode == 0) {
            typeBeneficiary(beneficiary);
        }
        // "\r" in the subject amount opens the expense list. The detail scripts run before
        // typeInto returns, so the working rows can be checked right after.
        typeInto(beneficiary, "txtConRetencion", "\r"); // opens the expense list
        EXPECT_EQ(expensesOf("TMPFMBWGNDOMRRTA", "X123"), c.detailLeft);
        app.messages.script({c.answer});
        click(beneficiary, "cmdAccion_1");
        // The Yes is refused by the 3 UIT check, so the dialog stays open. A second Exit answered
        // No then leaves.
        if (c.refused) {
            EXPECT_FALSE(beneficiary.closeRequested());
            app.messages.script({Answer::No});
            click(beneficiary, "cmdAccion_1");
        }
        EXPECT_TRUE(beneficiary.closeRequested());
    }};
    // The beneficiary's script goes first, then the list's, then the entries', matching the order
    // the dialogs open.
    scripts.insert(scripts.end(), c.detail.begin(), c.detail.end());
    // The non-domiciled list is loaded with its tab selected and its first row current.
    // cmdNoDomic_Click then opens the beneficiary in the case's mode.
    FrmQZNNonDomiciledList list(form);
    form.controls().tabs(ctl::SSTab4).select(3);
    list.pCargaNoDomiciliados();
    form.list(ctl::grdGastos).setCurrentRow(0);
    list.cmdNoDomic_Click(c.mode);
    // Every script was consumed, one per dialog opened.
    EXPECT_EQ(opened, scripts.size());
    const QString question = "¿Los datos han sido modificados, desea guardar los cambios?";
    const QStringList told =
        c.refused ? QStringList{question, kSubjectShort, question} : QStringList{question};
    QStringList shown = takeMessages();
    // Only the deleting cases ask to delete, so that question is dropped before comparing.
    shown.removeAll("¿ Esta seguro de eliminar el registro ? ");
    EXPECT_EQ(shown, told);

    // After leaving, the working table holds either the changed detail or the stored detail put
    // back. The other beneficiary's row is untouched either way.
    const QString detail = kept ? QString::fromLatin1(c.detailLeft) : kStoredDetail;
    EXPECT_EQ(expensesOf("TMPFMBWGNDOMRRTA", "X123"), detail);
    EXPECT_EQ(expensesOf("TMPFMBWGNDOMRRTA", "Y999"), other);
    EXPECT_EQ(beneficiaries(), c.stored);
    // The return's save copies the working detail into FMBWGNDOMRRTA. A failing save prints its
    // messages.
    ASSERT_TRUE(FrmQZNSave(form).CmdGrabar_Click()) << takeMessages().join(" / ").toStdString();
    EXPECT_EQ(expensesOf("FMBWGNDOMRRTA", "X123"), detail);
    EXPECT_EQ(expensesOf("FMBWGNDOMRRTA", "Y999"), other);
    EXPECT_EQ(beneficiaries(), c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BeneficiaryLeftWith, testing::Range(0, 10), [](const testing::TestParamInfo<int>& info) {
        // The names are read from a throwaway ScriptedMessages. The ten names match Range(0, 10).
        ScriptedMessages unused;
        return std::string(leftUnsavedCases(unused).at(static_cast<std::size_t>(info.param)).name);
    });

// --- The expense entry -------------------------------------------------------------------------

struct FigureCase {
    const char* country;
    const char* service;
    // These are typed in this order, after the service is chosen.
    std::vector<std::pair<const char*, const char*>> typed; // field, text, in order
    const char* percentage;
    const char* base;
    const char* tax;
    // These three fields say whether each box is open for typing rather than computed.
    bool percentageTyped;
    bool baseTyped;
    bool taxTyped;
};

class ExpenseFigures : public NonDomiciled, public ::testing::WithParamInterface<FigureCase> {};

TEST_P(ExpenseFigures, TheServiceDecidesWhatIsTypedAndWhatIsComputed) {
    const FigureCase& c = GetParam();
    // New, with no service chosen, for the case's country.
    auto entry = openExpense(0, "", c.country);
    ASSERT_TRUE(chooseLeading(*entry, "cboGastos", c.service, 12));
    for (const auto& [field, text] : c.typed) {
        typeInto(*entry, field, text);
    }
    EXPECT_EQ(entry->fieldText("txtTasa"), c.percentage);
    EXPECT_EQ(entry->fieldText("txtBaseImp"), c.base);
    EXPECT_EQ(entry->fieldText("txtTributo"), c.tax);
    // An open box must be enabled exactly when it is not locked, and white when enabled and grey
    // otherwise.
    const auto typedIn = [&](const char* field) {
        const Box& box = std::as_const(*entry).controls().field(field);
        EXPECT_EQ(box.enabled, !box.locked) << field;
        EXPECT_EQ(box.color, box.enabled ? BoxColor::White : BoxColor::Grey) << field;
        return box.enabled;
    };
    EXPECT_EQ(typedIn("txtTasa"), c.percentageTyped);
    EXPECT_EQ(typedIn("txtBaseImp"), c.baseTyped);
    EXPECT_EQ(typedIn("txtTributo"), c.taxTyped);
}

// Service 01 at 7 % and 30 %: an expense of 1000 gives a base of 70.00 (1000 × 7 %) and a tax of
// 21.00 (70 × 30 %). For service 99, a percentage of 150 is capped at 100, so 50 gives a base of
// 50.00.
INSTANTIATE_TEST_SUITE_P(
    Services, ExpenseFigures,
    ::testing::Values(
        // 7 % and 30 %: the base and the tax follow the expense.
        FigureCase{kUsa, "01", {}, "7", "0.00", "0.00", false, false, false},
        FigureCase{
            kUsa, "01", {{"txtGastoCosto", "1000"}}, "7", "70.00", "21.00", false, false, false},
        // Decimals count, rounded once: 70.042 -> 70.04, 21.012 -> 21.01.
        FigureCase{
            kUsa, "01", {{"txtGastoCosto", "1000.60"}}, "7", "70.04", "21.01", false, false, false},
        // "OTROS": percentage and tax typed; the same base whichever is typed first.
        FigureCase{kUsa,
                   "99",
                   {{"txtGastoCosto", "1000.60"}, {"txtTasa", "7"}},
                   "7",
                   "70.04",
                   "",
                   true,
                   false,
                   true},
        FigureCase{kUsa,
                   "99",
                   {{"txtTasa", "7"}, {"txtGastoCosto", "1000.60"}},
                   "7",
                   "70.04",
                   "",
                   true,
                   false,
                   true},
        FigureCase{kUsa, "99", {{"txtGastoCosto", "1000"}}, "", "", "", true, false, true},
        // Above 100 the percentage becomes 100.
        FigureCase{kUsa,
                   "99",
                   {{"txtGastoCosto", "50"}, {"txtTasa", "150"}},
                   "100",
                   "50.00",
                   "",
                   true,
                   false,
                   true},
        // The 999.99 marker: the base is typed, the tax follows it at 30 %.
        FigureCase{kUsa,
                   "34",
                   {{"txtGastoCosto", "5000"}, {"txtBaseImp", "1000"}},
                   "",
                   "1000",
                   "300.00",
                   false,
                   true,
                   false},
        // Countries without rates: service 34 keeps its typed base; the tax is typed.
        FigureCase{"9211",
                   "34",
                   {{"txtBaseImp", "1000"}, {"txtGastoCosto", "5000"}},
                   "",
                   "1000",
                   "",
                   false,
                   true,
                   true},
        FigureCase{"9149",
                   "01",
                   {{"txtGastoCosto", "1000"}, {"txtTasa", "7"}},
                   "7",
                   "70.00",
                   "",
                   true,
                   false,
                   true},
        FigureCase{"9764", "01", {{"txtGastoCosto", "1000"}}, "", "", "", true, false, true}));

TEST(ExpenseFigureRule, HalvesRoundAwayFromZeroOnTheDecimalForm) {
    EXPECT_EQ(details::expenseBase(50.5, 7), "3.54");    // 3.535
    EXPECT_EQ(details::expenseBase(1000.6, 7), "70.04"); // 70.042
    EXPECT_EQ(details::expenseBase(1000000, 7), "70,000.00");
    EXPECT_EQ(details::expenseTax(70.04, 30), "21.01"); // 21.012
    EXPECT_EQ(details::expenseTax(0.05, 30), "0.02");   // 0.015
    EXPECT_EQ(details::expenseTax(0, 30), "0.00");
}

TEST_F(NonDomiciled, TheCountriesWithoutRatesSeeTheCatalogueBlanked) {
    // Each tuple gives a country, a service, and the percentage and rate texts expected in the
    // chosen combo item. They are empty where that country's catalogue is blanked.
    for (const auto& [country, service, percentage, rate] :
         {std::tuple{"9249", "01", "007.00", "030.00"},
          {"9249", "99", "", ""},
          {"9211", "01", "", ""},
          {"9211", "34", "999.99", ""},
          {"9764", "34", "999.99", ""},
          {"9149", "02", "", ""},
          {"9150", "34", "999.99", "030.00"}}) {
        auto entry = openExpense(0, "", country);
        ASSERT_TRUE(chooseLeading(*entry, "cboGastos", service, 12));
        const QString item = entry->combo("cboGastos").text();
        // Every item keeps a length of 164, blanked or not.
        EXPECT_EQ(item.size(), 164);
        EXPECT_EQ(details::servicePercentage(item), percentage) << country << " " << service;
        EXPECT_EQ(details::serviceRate(item), rate) << country << " " << service;
    }
}

struct ExpenseCheckCase {
    const char* service; // "" none chosen
    std::vector<std::pair<const char*, const char*>> typed;
    const char* message; // "" when saved
};

class ExpenseChecks : public NonDomiciled,
                      public ::testing::WithParamInterface<ExpenseCheckCase> {};

TEST_P(ExpenseChecks, TheFirstFailingCheckIsTold) {
    const ExpenseCheckCase& c = GetParam();
    // New for PAS X123 in the default country. An empty service in the case leaves the combo
    // unchosen.
    auto entry = openExpense(0, "");
    if (*c.service) {
        chooseLeading(*entry, "cboGastos", c.service, 12);
    }
    for (const auto& [field, text] : c.typed) {
        typeInto(*entry, field, text);
    }
    click(*entry, "cmdAccion_0");
    const QString message = QString::fromUtf8(c.message);
    EXPECT_EQ(takeMessages(), message.isEmpty() ? QStringList() : QStringList{message});
    // An empty message means exactly one working row was stored. Otherwise exactly that message
    // was shown and none was stored.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM TMPFMBWGNDOMRRTA").toInt(),
              message.isEmpty() ? 1 : 0);
}

// The checks run in the listed order. An expense of 0.40 is refused while 0.50 is saved, and a tax
// typed as 0.00 passes while no tax typed does not.
INSTANTIATE_TEST_SUITE_P(
    InOrder, ExpenseChecks,
    ::testing::Values(
        ExpenseCheckCase{"", {{"txtGastoCosto", "1000"}}, "Debe seleccionar el servicio."},
        ExpenseCheckCase{"01", {}, "Debe ingresar el Monto de Gasto-Costo."},
        ExpenseCheckCase{
            "01", {{"txtGastoCosto", "0.40"}}, "El Monto Gasto-Costo debe ser mayor a 0."},
        ExpenseCheckCase{"01", {{"txtGastoCosto", "0.50"}}, ""},
        ExpenseCheckCase{"99", {{"txtGastoCosto", "1000"}}, "Debe ingresar el Porcentaje."},
        ExpenseCheckCase{"99",
                         {{"txtGastoCosto", "1000"}, {"txtTasa", "0"}},
                         "El porcentaje debe ser de 1 a 100."},
        ExpenseCheckCase{"99",
                         {{"txtGastoCosto", "1000"}, {"txtTasa", "7"}},
                         "Debe ingresar el Tributo correctamente."},
        ExpenseCheckCase{
            "99", {{"txtGastoCosto", "1000"}, {"txtTasa", "7"}, {"txtTributo", "0.00"}}, ""},
        // The 999.99 marker needs no percentage.
        ExpenseCheckCase{"34", {{"txtGastoCosto", "1000"}, {"txtBaseImp", "500"}}, ""}));

TEST_F(NonDomiciled, AnExpenseIsStoredWithTwoDecimalsAndItsServiceOnce) {
    auto entry = openExpense(0, "");
    chooseLeading(*entry, "cboGastos", "01", 12);
    // The service's name fills the label, padded to 70 characters.
    EXPECT_EQ(entry->fieldText("lblGastos"), QString("ACTIVIDADES DE SEGUROS").leftJustified(70));
    typeInto(*entry, "txtGastoCosto", "1000");
    entry->controls().raise("txtGastoCosto", ControlEvent::LostFocus);
    // On losing focus, the expense is shown with separators and two decimals, and it is stored as
    // 1000.00.
    EXPECT_EQ(entry->fieldText("txtGastoCosto"), "1,000.00");
    click(*entry, "cmdAccion_0");
    EXPECT_EQ(takeMessages(), QStringList());
    EXPECT_EQ(workingExpenses(), "PAS|X123|01|7|70.00|1000.00|21.00|0|000000");
    // After a save, the entry clears its service, empties the label and counts as unchanged, ready
    // for another service.
    EXPECT_EQ(entry->combo("cboGastos").listIndex(), -1);
    EXPECT_EQ(entry->fieldText("lblGastos"), "");
    EXPECT_FALSE(entry->changed());

    // The same service again, by Accept and by Yes at Exit: refused.
    chooseLeading(*entry, "cboGastos", "01", 12);
    typeInto(*entry, "txtGastoCosto", "5");
    click(*entry, "cmdAccion_0");
    EXPECT_EQ(takeMessages(), QStringList{"El servicio ya se encuentra registrado "});
    // Yes at Exit runs the same save, so the duplicate is refused again and the entry stays open.
    app.messages.script({Answer::Yes});
    click(*entry, "cmdAccion_1");
    EXPECT_EQ(takeMessages(), (QStringList{"¿El formulario ha sido modificado, desea guardar los "
                                           "cambios?",
                                           "El servicio ya se encuentra registrado "}));
    EXPECT_FALSE(entry->closeRequested());
    EXPECT_EQ(workingExpenses(), "PAS|X123|01|7|70.00|1000.00|21.00|0|000000");
}

TEST_F(NonDomiciled, AnExpenseReopenedAndSavedUnchangedKeepsItsFigures) {
    // Each tuple covers one way the figures arise: computed, typed percentage and tax, typed base,
    // and a blanked country with base and tax typed.
    for (const auto& [country, service, typed] :
         {std::tuple{
              kUsa, "01",
              std::vector<std::pair<const char*, const char*>>{{"txtGastoCosto", "1000.60"}}},
          {kUsa, "99", {{"txtGastoCosto", "1000.60"}, {"txtTasa", "7"}, {"txtTributo", "12.34"}}},
          {kUsa, "34", {{"txtGastoCosto", "5000"}, {"txtBaseImp", "1000.55"}}},
          {"9211",
           "34",
           {{"txtGastoCosto", "5000"}, {"txtBaseImp", "1000"}, {"txtTributo", "5"}}}}) {
        db().execute("DELETE FROM TMPFMBWGNDOMRRTA");
        auto entry = openExpense(0, "", country);
        chooseLeading(*entry, "cboGastos", service, 12);
        for (const auto& [field, text] : typed) {
            typeInto(*entry, field, text);
        }
        click(*entry, "cmdAccion_0");
        ASSERT_EQ(takeMessages(), QStringList()) << service;
        const QString stored = workingExpenses();

        auto modify = openExpense(1, service, country);
        // A Modify locks the service and opens unchanged.
        EXPECT_FALSE(modify->combo("cboGastos").enabled);
        EXPECT_FALSE(modify->changed());
        // Taking and leaving the focus shows the amounts another way only.
        for (const char* field : {"txtGastoCosto", "txtBaseImp", "txtTributo"}) {
            modify->controls().raise(field, ControlEvent::GotFocus);
            modify->controls().raise(field, ControlEvent::LostFocus);
        }
        click(*modify, "cmdAccion_0");
        EXPECT_EQ(takeMessages(), QStringList());
        EXPECT_TRUE(modify->closeRequested());
        // The working row is rewritten with the same figures, including its semana and code.
        EXPECT_EQ(workingExpenses(), stored) << service;
    }
}

TEST_F(NonDomiciled, TheTaxTakesTenDigitsBeforeItsPoint) {
    auto entry = openExpense(0, "");
    chooseLeading(*entry, "cboGastos", "99", 12);
    // Only ten digits are kept before the point, a second point is dropped, and two decimals are
    // kept.
    typeInto(*entry, "txtTributo", "123456789012.345.6");
    EXPECT_EQ(entry->fieldText("txtTributo"), "1234567890.34");
    entry->setFieldText("txtTributo", "");
    typeInto(*entry, "txtTributo", "12.3.4");
    EXPECT_EQ(entry->fieldText("txtTributo"), "12.34");
}

// --- The expense list --------------------------------------------------------------------------

class ExpenseList : public NonDomiciled {
protected:
    // The list opens in New for the given beneficiary in the default country. The text it returns
    // comes back to the caller.
    QString openList(const QString& tipo = "PAS", const QString& numero = "X123") {
        return dispatchResultText(fAbreFormulario(kDeclarant, 0, "frmAsistGastosSujRet", {}, {},
                                                  false, {}, {tipo, numero, kUsa},
                                                  app.services.util, app.services.forms));
    }
};

TEST_F(ExpenseList, ABeneficiaryWithoutExpensesHandsBackTwoEmptyHalves) {
    scripts = {[](details::DetailDialog& list) {
        auto& l = dynamic_cast<ListDialog&>(list);
        EXPECT_EQ(l.rowsShown().rowCount(), 0);
        for (const char* total : {"lblTotalGastoCosto", "lblTotBase", "lblTotMtoRet"}) {
            EXPECT_EQ(l.totalText(total), "") << total;
        }
        EXPECT_EQ(l.caption(), "Asistente de Gastos Sujetos a Retención");
        EXPECT_EQ(l.helpContext(), 1042);
        click(list, "cmdAccion_3");
    }};
    // With no rows, the result is two empty 30-character halves.
    EXPECT_EQ(openList(), QString(60, u' '));
}

// Only PAS X123's rows count. The base total 70 + 150.24 = 220.24 shows as 220, the expense total
// 1000 + 250.40 as 1,250 and the tax total 21 + 15.02 as 36. The last two come back as 30-wide
// halves.
TEST_F(ExpenseList, TheTotalsAreWholeNumbersOfTheBeneficiarysRowsOnly) {
    addExpense("01", "1000.00", "70.00", "21.00");
    addExpense("02", "250.40", "150.24", "15.02");
    addExpense("01", "999.00", "69.93", "20.98", "DNI", "X123"); // another beneficiary
    scripts = {[](details::DetailDialog& list) {
        auto& l = dynamic_cast<ListDialog&>(list);
        EXPECT_EQ(l.rowsShown().rowCount(), 2);
        EXPECT_EQ(l.totalText("lblTotBase"), "220");
        const QueryTableModel& grid = *l.grid(ListDialog::kGrid);
        // The service column shows the name padded to 70 characters.
        EXPECT_EQ(grid.displayText(0, 6).left(22), "ACTIVIDADES DE SEGUROS");
        EXPECT_EQ(grid.displayText(0, 6).size(), 70);
        click(list, "cmdAccion_3");
    }};
    EXPECT_EQ(openList(), QString("1,250").leftJustified(30) + QString("36").leftJustified(30));
}

TEST_F(ExpenseList, NewAndModifyOpenTheEntryWithZeroAndOneAndDeleteTakesTheService) {
    addExpense("01", "1000.00", "70.00", "21.00");
    addExpense("02", "2000.00", "1200.00", "120.00");
    addExpense("02", "9.00", "5.40", "0.54", "PAS", "Y999");
    // The list's script opens New, then Modify on row 1, then deletes row 1. The two entry scripts
    // answer New and Modify in that order.
    scripts = {
        [this](details::DetailDialog& list) {
            auto& l = dynamic_cast<ListDialog&>(list);
            click(list, "cmdAccion_0");
            l.grid(ListDialog::kGrid)->setCurrentRow(1);
            click(list, "cmdAccion_1");
            l.grid(ListDialog::kGrid)->setCurrentRow(1);
            app.messages.script({Answer::Yes});
            click(list, "cmdAccion_2");
            EXPECT_EQ(takeMessages(), QStringList{"¿ Esta seguro de eliminar el registro ? "});
            EXPECT_EQ(l.totalText("lblTotalGastoCosto"), "1,000");
            click(list, "cmdAccion_3");
        },
        [](details::DetailDialog& entry) {
            EXPECT_EQ(entry.memberInteger("iAccion"), 0);
            EXPECT_EQ(entry.memberText("sCodServ"), "");
            EXPECT_EQ(entry.memberText("sCodPais"), kUsa);
            click(entry, "cmdAccion_1");
        },
        [](details::DetailDialog& entry) {
            EXPECT_EQ(entry.memberInteger("iAccion"), 1);
            EXPECT_EQ(entry.memberText("sCodServ"), "02");
            // The entry opens on the stored text, before any focus formats it.
            EXPECT_EQ(shown(entry, "txtGastoCosto"), "2000.00");
            click(entry, "cmdAccion_1");
        },
    };
    openList();
    EXPECT_EQ(opened, 3u);
    // The delete took service 02 of PAS X123 only. The Y999 row of the same service stays.
    EXPECT_EQ(workingExpenses(), "PAS|X123|01|7|70.00|1000.00|21.00|0|000000\n"
                                 "PAS|Y999|02|7|5.40|9.00|0.54|0|000000");
}

// --- The chain ---------------------------------------------------------------------------------

// The beneficiary opened as the return form opens it, its detail entered
// through the list and the entry, and the entry accepted.
TEST_F(NonDomiciled, ABeneficiaryWithItsDetailBecomesFinalTogether) {
    scripts = {
        [this](details::DetailDialog& beneficiary) {
            typeBeneficiary(beneficiary);
            // The 1 opens the list and is not kept. The field then shows the detail's expense
            // total: 20,000 at 7 % gives a base of 1,400, and 30 % of that gives 420.
            typeInto(beneficiary, "txtConRetencion", "1"); // opens the expense list
            EXPECT_EQ(shown(beneficiary, "txtConRetencion"), "20,000");
            EXPECT_EQ(shown(beneficiary, "txtMontoRetenido"), "420");
            EXPECT_EQ(beneficiary.controls().takeFocusRequest(), "txtMontoRetenido");
            click(beneficiary, "cmdAccion_0");
            EXPECT_EQ(takeMessages(), QStringList());
            EXPECT_TRUE(beneficiary.closeRequested());
        },
        [](details::DetailDialog& list) {
            click(list, "cmdAccion_0"); // New: the expense entry
            auto& l = dynamic_cast<ListDialog&>(list);
            EXPECT_EQ(l.rowsShown().rowCount(), 1);
            EXPECT_EQ(l.totalText("lblTotalGastoCosto"), "20,000");
            EXPECT_EQ(l.totalText("lblTotBase"), "1,400");
            EXPECT_EQ(l.totalText("lblTotMtoRet"), "420");
            click(list, "cmdAccion_3");
        },
        [](details::DetailDialog& entry) {
            chooseLeading(entry, "cboGastos", "01", 12);
            typeInto(entry, "txtGastoCosto", "20000");
            // The detail is saved while the list is still open, before the beneficiary's Accept.
            click(entry, "cmdAccion_0"); // saved; the entry is ready for the next service
            EXPECT_FALSE(entry.closeRequested());
            click(entry, "cmdAccion_1");
            EXPECT_TRUE(entry.closeRequested());
        },
    };
    const QVariant result =
        fAbreFormulario(exchange.gsRucDeclarante, 0, "frmNoDomic", {}, {}, false, {},
                        {QString(), QString()}, app.services.util, app.services.forms);
    // The beneficiary returns an empty text.
    EXPECT_EQ(result, QVariant(QString()));
    ASSERT_EQ(opened, 3u);
    EXPECT_EQ(beneficiaries(), "0|PAS|X123|JOHN SMITH|9249|MAIN ST 1|0|20000|420");
    EXPECT_EQ(rowText("SELECT tipo_doc, nro_doc, cod_denom, mto_tasa, mto_base, mto_gasto_costo, "
                      "mto_retenc FROM FMBWGNDOMRRTA"),
              "PAS|X123|01|7|1400.00|20000.00|420.00");
    EXPECT_EQ(workingExpenses(), "PAS|X123|01|7|1400.00|20000.00|420.00|0|000000")
        << "the working detail stays for the return's save";

    // Each final row carries a computed six-digit code.
    const QString beneficiaryCode = db().scalar("SELECT cnumero FROM FMBWNODOMIC").toString();
    const QString expenseCode = db().scalar("SELECT cnumero FROM FMBWGNDOMRRTA").toString();
    for (const QString& code : {beneficiaryCode, expenseCode}) {
        EXPECT_EQ(code.size(), 6);
        EXPECT_TRUE(vb::IsNumeric(code)) << code.toStdString();
        EXPECT_NE(code, "000000");
    }
    db::Query stored = db().query("SELECT * FROM FMBWNODOMIC");
    ASSERT_TRUE(stored.next());
    // The code is recomputed from the stored row with fCalculaCNumero, and it must equal the one
    // saved.
    db::Row row(db::TableLayout::of(db(), "FMBWNODOMIC"));
    row.load(stored);
    EXPECT_EQ(fCalculaCNumero(row, 7), beneficiaryCode);

    // The same row written again by a Modify saved unchanged keeps its code.
    chooseStored();
    // The exchange now carries the saved totals, so the Modify opens on exactly the stored row.
    exchange.gsNoDomSinRetencion = "0";
    exchange.gsNoDomRetencion = "20000";
    exchange.gsNoDomMontoRetenido = "420";
    scripts.push_back([this](details::DetailDialog& beneficiary) {
        EXPECT_EQ(shown(beneficiary, "txtConRetencion"), "20000");
        click(beneficiary, "cmdAccion_0");
        EXPECT_EQ(takeMessages(), QStringList());
    });
    fAbreFormulario(exchange.gsRucDeclarante, 1, "frmNoDomic", {}, {}, false, {},
                    {QString(), QString()}, app.services.util, app.services.forms);
    // Only the beneficiary opened this time.
    EXPECT_EQ(opened, 4u);
    EXPECT_EQ(db().scalar("SELECT cnumero FROM FMBWNODOMIC").toString(), beneficiaryCode);
    EXPECT_EQ(db().scalar("SELECT cnumero FROM FMBWGNDOMRRTA").toString(), expenseCode);
}

// Coming back from the expense list keeps what was typed in a Modify.
TEST_F(NonDomiciled, TheModifyFillRunsOnceAndTheDetailReplacesTheFinalRows) {
    // The final expense 01 of 1000 is stored first and copied into the working table.
    storeBeneficiary();
    addExpense("01", "1000.00", "70.00", "21.00");
    db().execute("INSERT INTO FMBWGNDOMRRTA SELECT * FROM TMPFMBWGNDOMRRTA");
    chooseStored();
    scripts = {
        [this](details::DetailDialog& beneficiary) {
            // " JR" is appended to the name the Modify filled in, and it is still there after
            // returning from the list.
            typeInto(beneficiary, "TxtBeneficiario", " JR");
            typeInto(beneficiary, "txtConRetencion", "1");
            EXPECT_EQ(shown(beneficiary, "TxtBeneficiario"), "JOHN SMITH JR");
            // 1000 + 10000 gives 11,000. Service 02 at 60 % and 10 % makes 10000 give a base of
            // 6000 and a tax of 600, so the retained total is 21 + 600 = 621.
            EXPECT_EQ(shown(beneficiary, "txtConRetencion"), "11,000");
            click(beneficiary, "cmdAccion_0");
            EXPECT_EQ(takeMessages(), QStringList());
        },
        [](details::DetailDialog& list) {
            click(list, "cmdAccion_0");
            click(list, "cmdAccion_3");
        },
        [](details::DetailDialog& entry) {
            chooseLeading(entry, "cboGastos", "02", 12); // 60 % and 10 %
            typeInto(entry, "txtGastoCosto", "10000");
            click(entry, "cmdAccion_0");
            click(entry, "cmdAccion_1");
        },
    };
    fAbreFormulario(exchange.gsRucDeclarante, 1, "frmNoDomic", {}, {}, false, {},
                    {QString(), QString()}, app.services.util, app.services.forms);
    // The not-subject 10200 from the Modify fill stays.
    EXPECT_EQ(beneficiaries(), "0|PAS|X123|JOHN SMITH JR|9249|MAIN ST 1|10200|11000|621");
    // Both detail rows reach the final table, replacing its earlier rows, and none keeps the
    // working code 000000.
    EXPECT_EQ(rowText("SELECT cod_denom, mto_gasto_costo FROM FMBWGNDOMRRTA ORDER BY cod_denom"),
              "01|1000.00\n02|10000.00");
    EXPECT_EQ(db().scalar("SELECT count(*) FROM FMBWGNDOMRRTA WHERE cnumero = '000000'").toInt(),
              0);
}

} // namespace
} // namespace kvr::test
