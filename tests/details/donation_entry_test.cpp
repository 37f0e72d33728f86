/*
 * Tests of the donation entry dialog, driven the way a user would drive it. Each test opens the
 * dialog with `open`, either new (accion 1) or modify (accion 2, keyed by donee RUC and day). It
 * then types into the fields and clicks cmdAccion_0 to accept or cmdAccion_1 to leave. Each test
 * checks the messages shown, the focus request, the field texts, and the rows in TMPFQZNDONAC.
 * `insertDonation` seeds rows without going through the dialog, and `donation` and `donations`
 * read the table back. Each test's messages are drained with `takeMessages`, so a check sees only
 * the messages raised since the last drain.
 */
#include "details_fixture.h"
#include "entry_frame.h"

#include <QDate>

namespace kvr::test {
namespace {

using details::EntryDialog;

// A donee RUC that passes every check. It is used wherever a donation should be accepted or
// refused for a reason other than the RUC.
constexpr auto kDonee = "20100047218";
// A second valid donee, used for the donation over the limit so it does not collide with the 50
// days already stored for kDonee.
constexpr auto kOtherDonee = "10072486892";
// The refusal shown when a row with the same donee RUC and day already exists. It must match the
// dialog's text exactly, spaces and accents included.
constexpr auto kDuplicateDonation =
    "Ya existe registrada una donación para ese número de RUC y Fecha";

// Fixture whose helpers all act for the declarant kDeclarant. The row helpers and the dialog
// therefore read and write the same rows.
class DonationEntry : public DetailsFixture {
protected:
    // Builds the dialog with its members and shows it. `donee` and `day` matter only in modify,
    // where `day` is passed as dd/MM/yyyy, as in "15/06/2006". The caller owns the returned
    // dialog.
    std::unique_ptr<EntryDialog> open(int accion, const QString& donee = {},
                                      const QString& day = {}) {
        auto entry = make<EntryDialog>("frmDetalleDonaciones", {{"sRuc", kDeclarant},
                                                                {"iAccion", accion},
                                                                {"bHistorico", false},
                                                                {"sCorrel", ""},
                                                                {"sRucDonante", donee},
                                                                {"sFecDonacion", day}});
        // The dialog is shown before it is returned, so its load step has run and the fields hold
        // their starting text when the test begins typing.
        entry->showModal();
        return entry;
    }

    // Types a whole donation; the date as its eight digits.
    static void typeDonation(EntryDialog& entry, const QString& ruc, const QString& name,
                             const QString& dateDigits, const QString& amount) {
        typeInto(entry, "txtNumRUC", ruc);
        typeInto(entry, "txtNombres", name);
        // The date is typed as digits into the mask. For example, "31122006" fills "__/__/____" as
        // 31/12/2006.
        typeDate(entry, "mkeFecDonacion", dateDigits);
        typeInto(entry, "txtMontoDonacion", amount);
    }

    // Writes a row directly, with the name 'STORED' and cnumero 'ABC123'. A seeded row can then be
    // told apart from one the dialog writes, which stores an uppercased typed name and "000000".
    // `isoDate` is in the yyyy-MM-dd form the table holds.
    void insertDonation(const QString& ruc, const QString& isoDate, const QString& amount) {
        db().execute("INSERT INTO TMPFQZNDONAC (tip_doc_d, doc_id_d, periodo, formulario, "
                     "tip_documento, num_documento, des_nom_razon, fec_donacion, mto_donacion, "
                     "cnumero) VALUES (6, ?, '2006', '0QZN', 6, ?, 'STORED', ?, ?, 'ABC123')",
                     {kDeclarant, ruc, isoDate, amount});
    }

    // Counts every row in the table, whichever declarant it belongs to.
    int donations() { return db().scalar("SELECT count(*) FROM TMPFQZNDONAC").toInt(); }

    // name, date as stored, amount, cnumero of a donation.
    QVariantList donation(const QString& ruc) {
        // Looks up by declarant and donee RUC only. When a donee has several days stored, only the
        // first row the query returns is read.
        db::Query q = db().query("SELECT des_nom_razon, fec_donacion, mto_donacion, cnumero "
                                 "FROM TMPFQZNDONAC WHERE doc_id_d=? AND num_documento=?",
                                 {kDeclarant, ruc});
        if (!q.next()) {
            // An empty list, so comparing it with an expected four-item list fails when no row
            // exists.
            return {};
        }
        return {q.text(0), q.text(1), q.text(2), q.text(3)};
    }
};

// A typed "asociacion uno" with "31122006" is stored as "ASOCIACION UNO" and "2006-12-31", with
// cnumero "000000". The dialog then stays open for the next donation: fields back to empty or the
// empty mask, focus back on the RUC, nothing marked as changed.
TEST_F(DonationEntry, ADonationIsStoredAsTypedAndTheDialogClearsForTheNext) {
    auto entry = open(1);
    typeDonation(*entry, kDonee, "asociacion uno", "31122006", "12.50");
    click(*entry, "cmdAccion_0");

    EXPECT_EQ(takeMessages(), QStringList());
    EXPECT_EQ(donation(kDonee), (QVariantList{"ASOCIACION UNO", "2006-12-31", "12.50", "000000"}));
    EXPECT_FALSE(entry->closeRequested());
    EXPECT_EQ(entry->fieldText("txtNumRUC"), "");
    EXPECT_EQ(entry->fieldText("mkeFecDonacion"), "__/__/____");
    EXPECT_EQ(entry->fieldText("txtMontoDonacion"), "");
    EXPECT_EQ(entry->controls().takeFocusRequest(), "txtNumRUC");
    EXPECT_FALSE(entry->changed());
}

// Each case breaks exactly one rule and expects exactly its message. The order follows the checks:
// RUC, name, date, amount. 29022006 is not a real day, since 2006 is not a leap year. 31122005 and
// 01012007 fall outside 2006. "1506" leaves the mask incomplete. A fresh dialog per case keeps the
// texts typed earlier from leaking into the next case.
TEST_F(DonationEntry, ChecksShowTheirMessagesInOrderAndLeaveTheFocus) {
    struct Case {
        const char* ruc;
        const char* name;
        const char* date;
        const char* amount;
        const char* message;
    };
    const Case cases[] = {
        {"", "A", "15062006", "5", "Debe registrar el número de RUC "},
        {"20100047219", "A", "15062006", "5", "El  número de RUC registrado no es válido"},
        {kDeclarant, "A", "15062006", "5",
         "El  número de RUC registrado no debe ser igual al RUC del declarante."},
        {kDonee, "", "15062006", "5", "Debe registrar Apellidos y Nombres, o Razón Social"},
        {kDonee, "A", "29022006", "5", "La Fecha de donación no es Válida "},
        {kDonee, "A", "31122005", "5", "La Fecha de Donación Registrada No es Válida"},
        {kDonee, "A", "01012007", "5", "La Fecha de Donación Registrada No es Válida"},
        {kDonee, "A", "", "5", "Debe registrar la Fecha de Donación."},
        {kDonee, "A", "1506", "5", "La Fecha de Donación No es Válida "},
        {kDonee, "A", "15062006", "", "Debe registrar el monto de la donación"},
        {kDonee, "A", "15062006", "0", "El monto de la donación No puede ser 0. "},
        {kDonee, "A", "15062006", "0.00", "El monto de la donación No puede ser 0. "},
    };
    for (const Case& c : cases) {
        auto entry = open(1);
        typeDonation(*entry, c.ruc, c.name, c.date, c.amount);
        // Typing 29022006 already raises its own message at the last digit. That message and any
        // focus request are drained here, so only what the click raises is compared.
        takeMessages(); // an impossible date is told as it is typed
        entry->controls().takeFocusRequest();
        click(*entry, "cmdAccion_0");
        EXPECT_EQ(takeMessages(), QStringList{c.message}) << c.message << " " << c.date;
        EXPECT_EQ(entry->controls().takeFocusRequest(), "") << c.message;
        // A refused save keeps what was typed, checked here on the name.
        EXPECT_EQ(entry->fieldText("txtNombres"), c.name);
    }
    EXPECT_EQ(donations(), 0);

    // 01012006, the first day of 2006, is the lower boundary and is accepted.
    auto entry = open(1);
    typeDonation(*entry, kDonee, "A", "01012006", "5");
    click(*entry, "cmdAccion_0");
    EXPECT_EQ(takeMessages(), QStringList()) << "the first day of the period is accepted";
    EXPECT_EQ(donations(), 1);
}

// Seven digits leave the mask incomplete and raise nothing. The eighth digit completes 31/02/2006,
// which is checked at once: a message, focus back on the date, and the text left as typed.
TEST_F(DonationEntry, AnImpossibleDateIsToldAtItsLastDigit) {
    auto entry = open(1);
    typeDate(*entry, "mkeFecDonacion", "3102200");
    EXPECT_EQ(takeMessages(), QStringList());
    typeDate(*entry, "mkeFecDonacion", "6");
    EXPECT_EQ(takeMessages(), QStringList{"La Fecha no es Válida."});
    EXPECT_EQ(entry->controls().takeFocusRequest(), "mkeFecDonacion");
    EXPECT_EQ(entry->fieldText("mkeFecDonacion"), "31/02/2006");
}

// The amount keeps digits and one point. Without a point it holds at most 12 digits, so
// "1234567890123" loses its 13th. With a point it holds 15 characters: 12 digits, the point, and 2
// decimals, so a third decimal is dropped. Letters, signs and a second point are dropped.
TEST_F(DonationEntry, TheAmountTakesOnePointAndTwelveDigitsOrFifteenWithAPoint) {
    struct Case {
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {"1.2.5", "1.25"},
        {"12a3-4", "1234"},
        {"1234567890123", "123456789012"},
        {"123456789012.34", "123456789012.34"},
        {"123456789012.345", "123456789012.34"},
        {"12345678901234567", "123456789012"},
    };
    for (const Case& c : cases) {
        auto entry = open(1);
        typeInto(*entry, "txtMontoDonacion", c.typed);
        EXPECT_EQ(entry->fieldText("txtMontoDonacion"), c.kept) << c.typed;
    }
}

// A donation for a donee and day already stored is refused, the typed fields stay, and the count
// stays at 1. Changing only the day to 16/06/2006 lets the same donee through.
TEST_F(DonationEntry, TheSameDoneeAndDayIsRefusedAnotherDayIsAccepted) {
    insertDonation(kDonee, "2006-06-15", "100");
    auto entry = open(1);
    typeDonation(*entry, kDonee, "OTRA", "15062006", "7");
    click(*entry, "cmdAccion_0");
    EXPECT_EQ(takeMessages(), QStringList{kDuplicateDonation});
    EXPECT_EQ(entry->fieldText("txtNombres"), "OTRA");
    EXPECT_EQ(donations(), 1);

    // The fields are kept: the day is typed again.
    entry->controls().setFieldText("mkeFecDonacion", "__/__/____");
    typeDate(*entry, "mkeFecDonacion", "16062006");
    click(*entry, "cmdAccion_0");
    EXPECT_EQ(takeMessages(), QStringList());
    EXPECT_EQ(donations(), 2);
}

TEST_F(DonationEntry, LeavingWithYesOnADuplicateStaysOpenAndWritesNothing) {
    insertDonation(kDonee, "2006-06-15", "100");
    auto entry = open(1);
    typeDonation(*entry, kDonee, "OTRA", "15062006", "7");
    // Queues Yes as the answer to the next question the dialog asks.
    app.messages.script({Answer::Yes});
    click(*entry, "cmdAccion_1");
    // The question comes first. Yes then runs the duplicate check, whose refusal keeps the dialog
    // open and leaves the seeded row as it was.
    EXPECT_EQ(takeMessages(), (QStringList{kLeaveQuestion, kDuplicateDonation}));
    EXPECT_FALSE(entry->closeRequested());
    EXPECT_EQ(donation(kDonee), (QVariantList{"STORED", "2006-06-15", "100", "ABC123"}));
}

// Typing only a RUC does not mark the dialog as changed, so leaving closes it without asking.
TEST_F(DonationEntry, TheRucAloneDoesNotCountAsAChange) {
    auto entry = open(1);
    typeInto(*entry, "txtNumRUC", kDonee);
    click(*entry, "cmdAccion_1");
    EXPECT_TRUE(entry->closeRequested());
    EXPECT_EQ(takeMessages(), QStringList());
}

// One opening accepts 50 donations on the days 1 January to 19 February 2006, and refuses the 51st
// with a message that states the count. The limit applies to new rows: a modify of a listed row
// still saves.
TEST_F(DonationEntry, TheFiftyFirstDonationOfOneOpeningIsRefused) {
    auto entry = open(1);
    const QDate first(2006, 1, 1);
    for (int i = 0; i < 50; ++i) {
        // addDays(i) with "ddMMyyyy" yields the eight digits typeDonation expects. For example, i
        // = 31 gives "01022006".
        typeDonation(*entry, kDonee, "A", first.addDays(i).toString("ddMMyyyy"), "10");
        click(*entry, "cmdAccion_0");
    }
    EXPECT_EQ(takeMessages(), QStringList());
    ASSERT_EQ(donations(), 50);

    typeDonation(*entry, kOtherDonee, "B", "31122006", "10");
    click(*entry, "cmdAccion_0");
    EXPECT_EQ(takeMessages(),
              QStringList{
                  " Solo deben registrarse las 50 principales donaciones. Estan registradas  50"});
    EXPECT_EQ(donations(), 50);
    // The refused entry keeps its typed name.
    EXPECT_EQ(entry->fieldText("txtNombres"), "B");

    // A donation already listed can still be modified.
    auto modify = open(2, kDonee, "01/01/2006");
    typeInto(*modify, "txtMontoDonacion", "5");
    click(*modify, "cmdAccion_0");
    EXPECT_EQ(takeMessages(), QStringList());
    EXPECT_TRUE(modify->closeRequested());
}

// Modify finds the row by donee and day and fills every field from it. The RUC and date are
// disabled, so the key cannot change, while the name stays editable. The save rewrites only that
// row.
TEST_F(DonationEntry, ModifyLoadsTheRowLocksItsKeyAndRewritesIt) {
    insertDonation(kDonee, "2006-06-15", "12.50");
    insertDonation(kDonee, "2006-06-16", "300");
    auto entry = open(2, kDonee, "15/06/2006");
    EXPECT_EQ(entry->fieldText("txtNumRUC"), kDonee);
    EXPECT_EQ(entry->fieldText("txtNombres"), "STORED");
    EXPECT_EQ(entry->fieldText("mkeFecDonacion"), "15/06/2006");
    EXPECT_EQ(entry->fieldText("txtMontoDonacion"), "12.50");
    EXPECT_FALSE(entry->controls().field("txtNumRUC").enabled);
    EXPECT_FALSE(entry->controls().field("mkeFecDonacion").enabled);
    EXPECT_TRUE(entry->controls().field("txtNombres").enabled);

    // A second point is dropped without counting as a change.
    typeInto(*entry, "txtMontoDonacion", ".");
    EXPECT_FALSE(entry->changed());
    // Typing adds to the loaded text, so the amount becomes "12.505". It is stored as that text,
    // and cnumero is rewritten to "000000".
    typeInto(*entry, "txtMontoDonacion", "5");
    click(*entry, "cmdAccion_0");
    EXPECT_EQ(takeMessages(), QStringList());
    EXPECT_TRUE(entry->closeRequested());
    db::Query q = db().query(
        "SELECT fec_donacion, mto_donacion, cnumero FROM TMPFQZNDONAC ORDER BY fec_donacion");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.text(1), "12.505");
    EXPECT_EQ(q.text(2), "000000");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.text(1), "300") << "the other day's donation is untouched";
}

// A modify key with no stored row opens an empty dialog that keeps the RUC locked. Leaving it
// untouched closes without a question. Accepting it fails on the first check, the missing RUC.
TEST_F(DonationEntry, ADonationNotFoundOpensEmptyWithItsKeyLocked) {
    auto entry = open(2, kDonee, "15/06/2006");
    EXPECT_EQ(entry->fieldText("txtNumRUC"), "");
    EXPECT_FALSE(entry->controls().field("txtNumRUC").enabled);
    click(*entry, "cmdAccion_1");
    EXPECT_TRUE(entry->closeRequested()) << "left unchanged: no question";
    auto again = open(2, kDonee, "15/06/2006");
    click(*again, "cmdAccion_0");
    EXPECT_EQ(takeMessages(), QStringList{"Debe registrar el número de RUC "});
}

} // namespace
} // namespace kvr::test
