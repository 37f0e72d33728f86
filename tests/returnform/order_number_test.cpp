// The order number of a sent return: checked against the copy's control
// number, recorded in the copy's header and its box 806, with the form then
// closing; a wrong number or a copy without header records nothing.
#include "displaced_database.h"
#include "frm_qzn_handlers.h"
#include "opening_fixture.h"
#include "order_number.h"
#include "return_control_names.h"

#include <gtest/gtest.h>

using namespace kvr;
using kvr::test::insertRow;
using kvr::test::kRuc;

namespace {

// Expected text on success. The success test checks it together with the caption "Mensaje", the Ok
// button and the exclamation icon.
const QString kRegistered = QStringLiteral("El número de orden fue registrado satisfactoriamente.");
// Expected when the check part does not fit the opened copy's control number. It is shown with the
// form's own caption and the information icon, not "Mensaje".
const QString kNotThisReturn =
    QStringLiteral("Número de Orden Ingresado No corresponde a la declaración enviada.");
// Expected when the opened copy has no HCAB row. The test checks that it comes with the critical
// icon and that nothing is written.
const QString kNoHeader = QStringLiteral("No se encontró la cabecera de la declaración enviada; "
                                         "el número de orden no fue registrado.");

// The copies are opened with the control number 1234567890; for the order
// number 12345678 its check part is 86 (ISO 7064 MOD 97-10, worked by hand).
const QString kOrder = QStringLiteral("12345678");
// Paired with kOrder for the accepted cases; the refusal test types "11" instead to get a
// mismatch.
const QString kCheck = QStringLiteral("86");

// Each test starts from OpeningFixture's database, controls, messages and form. The helpers seed
// HCAB and HDET rows for kRuc, period 2006 and form 0QZN, then read them back as pipe-joined
// strings where nulls show as "<null>".
class OrderNumberRegistration : public test::OpeningFixture {
protected:
    // Handlers are installed before each test so registerOrderNumber acts on this form. gsUbigeo
    // gets a non-empty value so the success test can see it cleared and a failure test can see it
    // kept.
    void SetUp() override {
        installFrmQZNHandlers(form);
        exchange.gsUbigeo = QStringLiteral("150101");
    }

    // A null QVariant leaves NORDEN empty; a number such as 555.0 gives the copy an order number
    // already stored. The cNumero "123456" is expected to survive every registration.
    void insertHeader(const QString& correl, const QVariant& norden) {
        insertRow(db(), "HCAB",
                  {{"TIP_DOC_D", 6},
                   {"DOC_ID_D", kRuc},
                   {"PERIODO", "2006"},
                   {"FORMULARIO", "0QZN"},
                   {"CORREL", correl},
                   {"NORDEN", norden},
                   {"cNumero", "123456"}});
    }

    // Seeds an existing box 806 row with its own value and code, so tests can see that row
    // replaced or deleted.
    void insertBox806(const QString& correl, const QString& value, const QString& code) {
        insertRow(db(), "HDET",
                  {{"TIP_DOC_D", 6},
                   {"Doc_id_d", kRuc},
                   {"periodo", "2006"},
                   {"Formulario", "0QZN"},
                   {"Correl", correl},
                   {"Casilla", "806"},
                   {"i_valor", value},
                   {"idcasilla", "01"},
                   {"estado", 0},
                   {"cNumero", code}});
    }

    // Index 0 of the field holds the order number and index 1 its check part.
    void type(const QString& order, const QString& check) {
        controls.setFieldText(ctl::TxtNumOrdenE[0], order);
        controls.setFieldText(ctl::TxtNumOrdenE[1], check);
    }

    // Ordered by correlative so the comparisons do not depend on insertion order.
    QStringList headers() {
        return rows("SELECT CORREL, NORDEN, cNumero FROM HCAB ORDER BY CORREL");
    }
    // Only box 806 rows are read, ordered by correlative.
    QStringList box806() {
        return rows("SELECT Correl, i_valor, idcasilla, estado, cNumero FROM HDET "
                    "WHERE Casilla = '806' ORDER BY Correl");
    }
};

// Two headers exist but only 002 is opened, so the test also proves that 001 stays untouched.
TEST_F(OrderNumberRegistration, RecordsTheNumberInTheHeaderAndBox806AndCloses) {
    insertHeader("001", QVariant());
    insertHeader("002", QVariant());
    ASSERT_TRUE(openSent("002", "0"));
    type(kOrder, kCheck);
    // Drops anything shown while opening, so the count below covers only the registration.
    messages.clear();

    EXPECT_TRUE(registerOrderNumber(form));

    // Only the copy shown; its header keeps its control code.
    EXPECT_EQ(headers(), (QStringList{"001|<null>|123456", "002|12345678|123456"}));
    // The new row's code: 6 + 20100070970 + 2006 + 0 + 2 + 806 + 86 ends in
    // 876; "01" and "0" give 48 + 2 x 49 + 48 = 194.
    EXPECT_EQ(box806(), (QStringList{"002|86|01|0|876194"}));
    ASSERT_EQ(messages.shown().size(), 1U);
    EXPECT_EQ(messages.shown()[0],
              (MessageBox{kRegistered, "Mensaje", Buttons::Ok, Icon::Exclamation, 0}));
    // Success requests the close, clears gsUbigeo and leaves the busy pointer off.
    EXPECT_TRUE(form.closeRequested);
    EXPECT_EQ(exchange.gsUbigeo, "");
    EXPECT_FALSE(form.busyPointer);
}

// The database file moved away or replaced while the sent copy is shown: the
// registration writes nothing and says as the save does where the file went.
TEST_F(OrderNumberRegistration, ADatabaseMovedOrReplacedIsToldAsTheSaveTellsIt) {
    // Each displacement kind runs in a fresh ReturnWorld, so a file moved or replaced in the first
    // pass cannot affect the second.
    for (const test::Displacement how : {test::Displacement::Moved, test::Displacement::Replaced}) {
        SCOPED_TRACE(test::nameOf(how));
        test::ReturnWorld world;
        installFrmQZNHandlers(world.form);
        insertRow(world.db(), "HCAB",
                  {{"TIP_DOC_D", 6},
                   {"DOC_ID_D", kRuc},
                   {"PERIODO", "2006"},
                   {"FORMULARIO", "0QZN"},
                   {"CORREL", "002"},
                   {"cNumero", "123456"}});
        ASSERT_TRUE(world.openSent("002", "0"));
        world.controls.setFieldText(ctl::TxtNumOrdenE[0], kOrder);
        world.controls.setFieldText(ctl::TxtNumOrdenE[1], kCheck);
        // The path is taken before the file is displaced, because the expected text is built from
        // it.
        const QString path = world.db().path();
        test::displace(path, how);
        world.messages.clear();

        EXPECT_FALSE(registerOrderNumber(world.form));

        ASSERT_EQ(world.messages.shown().size(), 1U);
        // The error 3024 line is followed by the same text the save uses for this kind of
        // displacement.
        EXPECT_EQ(world.messages.shown()[0].text,
                  "Error Número : 3024\n" + test::displacedText(path, how));
        // Reading back through the world shows that no order number and no box 806 row reached the
        // database.
        EXPECT_EQ(world.rows("SELECT CORREL, NORDEN FROM HCAB"), QStringList{"002|<null>"});
        EXPECT_EQ(world.rows("SELECT count(*) FROM HDET"), QStringList{"0"});
        EXPECT_FALSE(world.form.busyPointer);
    }
}

// The database file moved away or replaced while the registration writes,
// or while its commit writes the file: never "registrado satisfactoriamente",
// nothing of it at the path, and the form stays open with the number typed.
class OrderNumberDuringDisplacement : public OrderNumberRegistration,
                                      public testing::WithParamInterface<test::DuringCommand> {};

// Each parameter pairs a displacement kind with a moment inside the registration's own command,
// not before it.
TEST_P(OrderNumberDuringDisplacement, IsNeverToldAsDone) {
    const auto [how, moment] = GetParam();
    insertHeader("002", QVariant());
    ASSERT_TRUE(openSent("002", "0"));
    type(kOrder, kCheck);
    messages.clear();
    const QString path = db().path();
    // Kept alive for the whole test so the displacement is armed while registerOrderNumber runs.
    const test::DisplacedDuringCommand displaced(path, how, moment);

    EXPECT_FALSE(registerOrderNumber(form));

    // Guards that the displacement really happened; without it the checks below would prove
    // nothing.
    ASSERT_TRUE(displaced.displaced());
    ASSERT_EQ(messages.shown().size(), 1U);
    EXPECT_EQ(messages.shown()[0].text,
              "Error Número : 3024\n" + test::toldText(path, how, moment));
    EXPECT_TRUE(displaced.filesAsExpected());
    EXPECT_FALSE(form.closeRequested);
    // The typed number stays in the field after the failure.
    EXPECT_EQ(controls.field(ctl::TxtNumOrdenE[0]).text, kOrder);
}

// One instance per case from duringCommand(), each named by nameOfCase.
INSTANTIATE_TEST_SUITE_P(Displacements, OrderNumberDuringDisplacement, test::duringCommand(),
                         test::nameOfCase);

// The header already holds 555 and box 806 holds 45 with code 835194. Both are replaced, and the
// box row ends exactly as in a first registration.
TEST_F(OrderNumberRegistration, ANewSecondPartGetsAFreshRowCode) {
    insertHeader("002", 555.0);
    insertBox806("002", "45", "835194");
    ASSERT_TRUE(openSent("002", "555"));
    type(kOrder, kCheck);

    EXPECT_TRUE(registerOrderNumber(form));

    EXPECT_EQ(headers(), (QStringList{"002|12345678|123456"}));
    EXPECT_EQ(box806(), (QStringList{"002|86|01|0|876194"}));
}

// Empty parts null NORDEN and delete only copy 002's box 806 row; the row for 001 stays. The form
// still closes as on success.
TEST_F(OrderNumberRegistration, AnEmptyNumberClearsTheHeaderAndDeletesBox806) {
    insertHeader("002", 555.0);
    insertBox806("002", "45", "835194");
    insertBox806("001", "45", "835194");
    ASSERT_TRUE(openSent("002", "555"));
    type("", "");

    EXPECT_TRUE(registerOrderNumber(form));

    EXPECT_EQ(headers(), (QStringList{"002|<null>|123456"}));
    EXPECT_EQ(box806(), (QStringList{"001|45|01|0|835194"}));
    EXPECT_TRUE(form.closeRequested);
}

// An order number of 0 leaves NORDEN null. Box 806 is still written, with the check part 95 and
// its own code.
TEST_F(OrderNumberRegistration, AZeroNumberLeavesTheHeaderWithoutNumber) {
    insertHeader("002", 555.0);
    ASSERT_TRUE(openSent("002", "555"));
    // For the order number 0 the check part is 95 (worked by hand).
    type("0", "95");

    EXPECT_TRUE(registerOrderNumber(form));

    EXPECT_EQ(headers(), (QStringList{"002|<null>|123456"}));
    EXPECT_EQ(box806(), (QStringList{"002|95|01|0|885194"}));
}

// Copy 002 is opened though only 001 has a header. gsUbigeo staying "150101" shows that this
// failure skips the closing steps.
TEST_F(OrderNumberRegistration, ACopyWithoutHeaderIsToldAndNothingIsWritten) {
    insertHeader("001", QVariant());
    ASSERT_TRUE(openSent("002", "0"));
    type(kOrder, kCheck);
    messages.clear();

    EXPECT_FALSE(registerOrderNumber(form));

    EXPECT_EQ(headers(), (QStringList{"001|<null>|123456"}));
    EXPECT_TRUE(box806().isEmpty());
    ASSERT_EQ(messages.shown().size(), 1U);
    EXPECT_EQ(messages.shown()[0].text, kNoHeader);
    EXPECT_EQ(messages.shown()[0].icon, Icon::Critical);
    EXPECT_FALSE(form.closeRequested);
    EXPECT_EQ(exchange.gsUbigeo, "150101");
}

// The check part "11" does not fit kOrder, so nothing is written and the form stays open without
// the busy pointer.
TEST_F(OrderNumberRegistration, ANumberOfAnotherReturnIsRefused) {
    insertHeader("002", QVariant());
    ASSERT_TRUE(openSent("002", "0"));
    type(kOrder, "11");
    messages.clear();

    EXPECT_FALSE(registerOrderNumber(form));

    EXPECT_EQ(headers(), (QStringList{"002|<null>|123456"}));
    EXPECT_TRUE(box806().isEmpty());
    ASSERT_EQ(messages.shown().size(), 1U);
    EXPECT_EQ(messages.shown()[0],
              (MessageBox{kNotThisReturn, form.caption, Buttons::Ok, Icon::Information, 0}));
    EXPECT_FALSE(form.closeRequested);
    EXPECT_FALSE(form.busyPointer);
}

} // namespace
