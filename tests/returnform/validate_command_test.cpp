// The Validate command: the full check first, the amount to pay against the
// final balance, the new return's checks, the cheque, then the inconsistency
// list when the check wrote lines, or the message that there are none.
#include "frm_qzn_handlers.h"
#include "frm_qzn_model.h"
#include "frm_qzn_validate.h"
#include "opening_fixture.h"
#include "return_control_names.h"
#include "return_form_model.h"
#include "session.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace kvr;

namespace {

// The caption also serves as the title of the messages the command shows, as the first test
// checks.
const QString kValidateCaption = QStringLiteral("QZN");
const QString kNoInconsistencies =
    QStringLiteral("La información de la declaración no presenta inconsistencias.");
const QString kGreater = QStringLiteral(
    "El importe a pagar es mayor que el saldo definitivo a pagar. Se generará un pago en exceso.");
const QString kLess = QStringLiteral("El importe a pagar es menor que el saldo definitivo a "
                                     "pagar.La VELKA emitirá una Orden de Pago.");

// A new return of a chosen taxpayer, not a rectification, paid in cash, whose
// full check is a stand-in: it passes or not, with lines or without, as the
// test says; the inconsistency list is recorded when shown.
class ValidateCommand : public testing::Test {
protected:
    // Records every message box the command shows, in order, so tests can compare texts, icons and
    // titles.
    ScriptedMessages messages;
    cUtilitarios util{messages};
    ReturnExchange exchange;
    // The form is built over these messages, utilities and exchange, so the command's answers and
    // file name are read from the fixture.
    FrmQZNModel form = returnFormModel({nullptr, &messages, &util, QStringLiteral("2006"),
                                        QStringLiteral("0QZN"), QString(), &exchange});
    ControlRegistry& controls = form.controls();

    // The outcome the full check reports: the first member lets the command go on, the second says
    // lines were written. The default passes with no lines.
    FrmQZNModel::FullCheckResult check{true, false};
    int checks = 0;
    int listsShown = 0;
    // Stays -1 until the list is shown, then holds the front tab at that moment.
    int tabWhileListShown = -1;
    // When set, the list hook puts "A" into the exchange answer, as an accepted list would.
    bool acceptList = false;

    void SetUp() override {
        form.caption = kValidateCaption;
        // With an empty change handler, the boxes the tests fill run no handler when set.
        form.boxes().setChangeHandler({});
        FrmQZNValidate::install(form);
        // Counts each call and returns whatever the test last assigned to check, so a test picks
        // the outcome before calling validate.
        form.setFullCheck([this](FrmQZNModel&) {
            ++checks;
            return check;
        });
        // Notes which tab is in front while the list is up; the tab test relies on this.
        form.showInconsistencyList = [this](FrmQZNModel& f) {
            ++listsShown;
            tabWhileListShown = f.controls().tabs(ctl::SSTab1).current;
            if (acceptList) {
                exchange.gsRespuesta = QStringLiteral("A");
            }
        };
        // Each test starts from a new return that passes every taxpayer, answer and cheque check.
        prepareNewReturn();
    }

    // Puts the form in a state that passes the new-return checks. It uses action 0, one taxpayer
    // selected, a return marked new, both options preset to 0, cash payment "E", banks "01" and
    // "11" on offer, state 1 and tab 2 in front.
    void prepareNewReturn() {
        form.iAccion = 0;
        ComboState& taxpayer = controls.combo(ctl::CmbRuc);
        taxpayer.clear();
        taxpayer.addItem(QStringLiteral("20100070970 EMPRESA UNO"));
        taxpayer.setListIndex(0);
        form.sDeclaracionNueva = QStringLiteral("S");
        controls.option(ctl::OptITF).preset(0);
        controls.option(ctl::OptRectifica).preset(0);
        form.payment().TipoPago = QStringLiteral("E");
        form.payment().banks.add(QStringLiteral("01"), QStringLiteral("BANCO UNO"));
        form.payment().banks.add(QStringLiteral("11"), QStringLiteral("BANCO ONCE"));
        form.giEstadoDecl = 1;
        controls.tabs(ctl::SSTab1).current = 2;
    }

    // Raises a click on the Validate button, so whatever handler was installed runs exactly as
    // from the form.
    void validate() { controls.raise(ctl::CmdValidar, ControlEvent::Click); }

    // Texts of the shown boxes in the order they appeared; empty when the command showed none.
    QStringList shownTexts() const {
        QStringList texts;
        for (const MessageBox& box : messages.shown()) {
            texts << box.text;
        }
        return texts;
    }
};

TEST_F(ValidateCommand, AReturnWithoutLinesIsToldSoAndMarkedValidated) {
    // A leftover "A" must be cleared when no list is shown: the test expects an empty answer
    // afterwards.
    exchange.gsRespuesta = QStringLiteral("A"); // from an earlier validation
    validate();
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(listsShown, 0);
    ASSERT_EQ(shownTexts(), QStringList{kNoInconsistencies});
    EXPECT_EQ(messages.shown().front().icon, Icon::Exclamation);
    EXPECT_EQ(messages.shown().front().title, kValidateCaption);
    EXPECT_EQ(exchange.gsRespuesta, QString());
    EXPECT_EQ(form.giEstadoDecl, 2);
    // The busy pointer set during the command has to be off again when it returns.
    EXPECT_FALSE(form.busyPointer);
}

TEST_F(ValidateCommand, LinesWrittenShowTheListAndNeverNoInconsistencies) {
    check = {true, true};
    // The list closes the command the same way whether or not it was accepted: state 2, no message
    // boxes.
    for (const bool accepted : {true, false}) {
        SCOPED_TRACE(accepted ? "list accepted" : "list closed otherwise");
        messages.clear();
        listsShown = 0;
        form.giEstadoDecl = 1;
        acceptList = accepted;
        validate();
        EXPECT_EQ(listsShown, 1);
        EXPECT_TRUE(shownTexts().isEmpty());
        EXPECT_EQ(form.giEstadoDecl, 2);
        EXPECT_FALSE(form.busyPointer);
    }
}

TEST_F(ValidateCommand, TheListIsShownOverTheFirstTabWhenTheComplementaryTabIsInFront) {
    check = {true, true};
    // Tab 5 is swapped for tab 0 while the list is up and put back afterwards. Tab 3 stays in
    // front throughout.
    controls.tabs(ctl::SSTab1).current = 5;
    validate();
    EXPECT_EQ(tabWhileListShown, 0);
    EXPECT_EQ(controls.tabs(ctl::SSTab1).current, 5);

    controls.tabs(ctl::SSTab1).current = 3;
    validate();
    EXPECT_EQ(tabWhileListShown, 3);
    EXPECT_EQ(controls.tabs(ctl::SSTab1).current, 3);
}

TEST_F(ValidateCommand, AFullCheckThatStopsEndsTheCommand) {
    // A cheque with no bank would be refused and 150 to pay would draw an amount message. Neither
    // appears, so nothing after a stopping full check runs.
    check = {false, true};
    form.payment().TipoPago = QStringLiteral("C"); // no bank: would be refused
    form.boxes().setText(180, QStringLiteral("150"));
    validate();
    EXPECT_EQ(checks, 1);
    EXPECT_TRUE(shownTexts().isEmpty());
    EXPECT_EQ(listsShown, 0);
    EXPECT_EQ(form.giEstadoDecl, 1);
}

// Each failure shows one critical message and brings tab 0 to the front. Focus goes to the
// taxpayer combo, except for the ITF question, which asks for none. The list is never shown and
// the state stays 1, even with lines written.
TEST_F(ValidateCommand, ANewReturnMustHaveItsTaxpayerAndAnswers) {
    struct Case {
        const char* name;
        std::function<void(FrmQZNModel&)> change;
        QString message;
        QString focus;
    };
    const std::vector<Case> cases{
        {"no taxpayer", [](FrmQZNModel& f) { f.controls().combo(ctl::CmbRuc).setListIndex(-1); },
         QStringLiteral("Debe seleccionar un Contribuyente."), ctl::CmbRuc},
        {"ITF question unanswered",
         [](FrmQZNModel& f) { f.controls().option(ctl::OptITF).clear(); },
         QStringLiteral("Debe contestar si ha efectuado el pago de mas del 15% de sus "
                        "obligaciones sin utilizar dinero en efectivo o Medios de Pago."),
         QString()},
        {"return already stored", [](FrmQZNModel& f) { f.sDeclaracionNueva = QStringLiteral("N"); },
         QStringLiteral("La declaración que desea registrar ya existe, elija la opción modificar "
                        "declaración o elija otro contribuyente."),
         ctl::CmbRuc},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepareNewReturn();
        messages.clear();
        listsShown = 0;
        check = {true, true};
        c.change(form);
        validate();
        EXPECT_EQ(shownTexts(), QStringList{c.message});
        EXPECT_EQ(messages.shown().back().icon, Icon::Critical);
        EXPECT_EQ(controls.tabs(ctl::SSTab1).current, 0);
        EXPECT_EQ(controls.takeFocusRequest(), c.focus);
        EXPECT_FALSE(form.busyPointer);
        EXPECT_EQ(listsShown, 0);
        EXPECT_EQ(form.giEstadoDecl, 1);
    }
}

TEST_F(ValidateCommand, AStoredReturnIsNotAskedForItsTaxpayer) {
    // With action 1 the command skips the taxpayer, ITF and "already stored" checks, so an empty
    // combo and answer still validate.
    form.iAccion = 1;
    controls.combo(ctl::CmbRuc).setListIndex(-1);
    controls.option(ctl::OptITF).clear();
    form.sDeclaracionNueva = QStringLiteral("N");
    validate();
    EXPECT_EQ(shownTexts(), QStringList{kNoInconsistencies});
    EXPECT_EQ(form.giEstadoDecl, 2);
}

// The final balance is the one its sources give (here box 142, which the
// debt adds to the tax owed); a balance typed over it does not count.
TEST_F(ValidateCommand, TheAmountToPayIsComparedWithTheFinalBalance) {
    struct Case {
        QString toPay;   // box 180
        QString added;   // box 142
        QString balance; // box 146 as the debt gives it
        QString message; // "" none
    };
    // Worked cases follow. 150 to pay against a balance of 100 gives the greater message. An empty
    // amount against 150 counts as 0 and gives the less message. 50 against no source gives
    // greater, since the balance becomes 0. 99.6 against 100 gives no message, because the amounts
    // are compared as whole numbers.
    const std::vector<Case> cases{
        {"150", "100", "100", kGreater},  {"1,500", "1,000", "1,000", kGreater},
        {"0", "", "0", QString()},        {"50", "", "0", kGreater},
        {"100", "150", "150", kLess},     {"", "150", "150", kLess},
        {"100", "100", "100", QString()}, {"", "", "0", QString()},
        {"0", "0", "0", QString()},       {"99.6", "100", "100", QString()}, // whole numbers
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.toPay + " / " + c.added).toStdString());
        messages.clear();
        form.boxes().setText(180, c.toPay);
        form.boxes().setText(142, c.added);
        // Box 146 is typed as 1 before each run; the check expects it replaced by the balance from
        // box 142, or by 0 when that box is empty.
        form.boxes().setText(146, QStringLiteral("1"));
        validate();
        // The balance is rewritten even when no message follows, for example "" in box 142 giving
        // "0".
        EXPECT_EQ(form.boxes().text(146), c.balance);
        QStringList expected;
        if (!c.message.isEmpty()) {
            expected << c.message;
        }
        // The amount message, when there is one, comes before the no-inconsistencies message and
        // carries the information icon.
        expected << kNoInconsistencies;
        EXPECT_EQ(shownTexts(), expected);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(messages.shown().front().icon, Icon::Information);
        }
        EXPECT_EQ(form.giEstadoDecl, 2);
    }
}

TEST_F(ValidateCommand, ARectificationOfTheItfOnlyHasNoAmountMessage) {
    // For a rectification with the income box unticked, the amount comparison is skipped. Ticking
    // it brings back the greater message for 150 against 100.
    controls.option(ctl::OptRectifica).preset(1);
    controls.check(ctl::ChkRenta).preset(0);
    form.boxes().setText(180, QStringLiteral("150"));
    form.boxes().setText(142, QStringLiteral("100"));
    validate();
    EXPECT_EQ(shownTexts(), QStringList{kNoInconsistencies});

    messages.clear();
    controls.check(ctl::ChkRenta).preset(1);
    validate();
    EXPECT_EQ(shownTexts(), (QStringList{kGreater, kNoInconsistencies}));
}

TEST_F(ValidateCommand, APaymentByChequeNamesItsBankAndNumber) {
    struct Case {
        QString type;
        QString bank;
        QString cheque;
        QString message; // "" accepted
    };
    const QString noBank = QStringLiteral("Ingrese el banco.");
    const QString noNumber = QStringLiteral("Debe ingresar el número de cheque.");
    const QString zeros = QStringLiteral("Número de cheque no es válido.");
    // A bank the payment control does not offer: one the catalogue no longer holds.
    const QString unknownBank = QStringLiteral("Código de banco no es válido.");
    // Order of checks, traced: with type C, a blank or unoffered bank fails first. That is why "1"
    // with cheque "0" reports the bank, not the number. A cheque of "0" or blanks counts as
    // missing, "00" and "000" as invalid, and "12A" passes. Types E and X skip these checks
    // altogether.
    const std::vector<Case> cases{
        {"C", "XX", "123", noBank},       {"C", "  ", "123", noBank},
        {"C", "77", "123", unknownBank},  {"C", "1", "0", unknownBank},
        {"C", "01", "0", noNumber},       {"C", "01", "", noNumber},
        {"C", "01", "   ", noNumber},     {"C", "01", "000", zeros},
        {"C", "01", "00", zeros},         {"C", "01", "12A", QString()},
        {"C", "11", "123456", QString()}, {"E", "XX", "", QString()},
        {"E", "77", "", QString()},       {"X", "", "0", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.type + "|" + c.bank + "|" + c.cheque).toStdString());
        messages.clear();
        listsShown = 0;
        form.giEstadoDecl = 1;
        // With lines written, an accepted cheque shows the list, so listsShown tells apart
        // acceptance and refusal.
        check = {true, true}; // lines written: the list waits for the cheque
        controls.tabs(ctl::SSTab1).current = 2;
        // The frame starts hidden, so its visibility afterwards shows whether the refusal revealed
        // it; only bank errors do.
        controls.frame(ctl::Frame1[4]).visible = false;
        PaymentState& payment = form.payment();
        payment.TipoPago = c.type;
        payment.CodBanco = c.bank;
        payment.NumCheque = c.cheque;
        validate();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(shownTexts().isEmpty());
            EXPECT_EQ(listsShown, 1);
            EXPECT_EQ(form.giEstadoDecl, 2);
            continue;
        }
        EXPECT_EQ(shownTexts(), QStringList{c.message});
        EXPECT_EQ(messages.shown().front().icon, Icon::Critical);
        // Every cheque refusal brings tab 4 to the front, whatever tab was showing.
        EXPECT_EQ(controls.tabs(ctl::SSTab1).current, 4);
        EXPECT_EQ(controls.frame(ctl::Frame1[4]).visible,
                  c.message == noBank || c.message == unknownBank);
        EXPECT_FALSE(form.busyPointer);
        EXPECT_EQ(listsShown, 0);
        EXPECT_EQ(form.giEstadoDecl, 1);
    }
}

// The form's handlers put the command on the button.
TEST(ValidateButton, IsInstalledWithTheFormsHandlers) {
    ScriptedMessages messages;
    cUtilitarios util{messages};
    FrmQZNModel form = returnFormModel({nullptr, &messages, &util});
    // Installing the form's handlers is enough for a click on Validate to reach the full check
    // once.
    installFrmQZNHandlers(form);
    int checks = 0;
    form.setFullCheck([&checks](FrmQZNModel&) {
        ++checks;
        return FrmQZNModel::FullCheckResult{false, false};
    });
    form.controls().raise(ctl::CmdValidar, ControlEvent::Click);
    EXPECT_EQ(checks, 1);
}

// With the form's own full check: the button writes the inconsistency file of
// the opened return in the system folder and shows the list over it.
TEST(ValidateButton, WritesTheFileOfTheOpenedReturnAndShowsTheList) {
    test::ReturnWorld world;
    installFrmQZNHandlers(world.form);
    test::insertBox(world.db(), "28", "4411"); // a telephone too short
    // The stored return is opened from the database holding that box, so the form's own full check
    // finds the short number and writes lines.
    ASSERT_TRUE(world.openStored());
    QString listed;
    world.form.showInconsistencyList = [&listed](FrmQZNModel& f) {
        // The exchange file name at the moment the list is shown is the file the list displays.
        listed = f.services().exchange->gsArchivo;
    };
    world.controls.raise(ctl::CmdValidar, ControlEvent::Click);
    // The file is named Mens.txt directly under the services' system path.
    ASSERT_EQ(listed, world.form.services().sysPath + "Mens.txt");
    QFile file(listed);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The first written line is checked byte for byte, including its CRLF ending, so the file's
    // text encoding and line ends must stay as written.
    EXPECT_TRUE(file.readAll().startsWith("Identificaci\xf3n-Datos Generales : Ingrese su n\xfa"
                                          "mero de tel\xe9"
                                          "fono o un n\xfa"
                                          "mero de referencia\r\n"));
    EXPECT_EQ(world.form.giEstadoDecl, 2);
}

} // namespace
