/*
 * Drives the two dialogs that record companies by RUC: `frmDetEmpresasReorg` (rows under box 278)
 * and `frmDetInverAmazoniaIng` (rows under box 150). Each test opens an entry through the fixture
 * with the members the dialog expects, types into its fields and clicks save (`cmdAccion_0`) or
 * leave (`cmdAccion_1`). It then checks the messages shown, the focus asked for and the row read
 * back from `TMPFMBWDETVAR`.
 */
#include "details_fixture.h"
#include "entry_frame.h"

namespace kvr::test {
namespace {

using details::EntryDialog;

// The valid RUC of a company and of a person (the helper object's check digit rule).
constexpr auto kPerson = "10072486892";

class RucCompanyEntries : public DetailsFixture {
protected:
    // `iAccion` 1 opens the dialog for a new row and 2 for modifying one. In modify, `numRuc` is
    // the stored RUC of the row to load.
    std::unique_ptr<EntryDialog> open(const QString& dialog, int accion, const QString& numRuc) {
        std::vector<std::pair<QString, QVariant>> members{{"sRuc", kDeclarant},
                                                          {"iAccion", accion},
                                                          {"bHistorico", false},
                                                          {"sCorrel", ""},
                                                          {"sNumRuc", numRuc}};
        // The Amazon dialog also takes `sCasilla`, inserted third, after `sRuc` and `iAccion`.
        if (dialog == u"frmDetInverAmazoniaIng") {
            members.insert(members.begin() + 2, {"sCasilla", ""});
        }
        auto entry = make<EntryDialog>(dialog, members);
        entry->showModal();
        return entry;
    }

    // Returns the name, amount and `cnumero` of the declarant's row for one box and RUC, or an
    // empty list when no such row exists.
    QVariantList row(const QString& casilla, const QString& ruc) {
        db::Query q =
            db().query("SELECT des_razon, monto, cnumero FROM TMPFMBWDETVAR WHERE doc_id_d=? "
                       "AND casilla=? AND nro_ruc=?",
                       {kDeclarant, casilla, ruc});
        if (!q.next()) {
            return {};
        }
        return {q.value(0), q.value(1), q.value(2)};
    }
};

TEST_F(RucCompanyEntries, ANewCompanyIsWrittenWithoutAmountAndTheDialogStaysEmpty) {
    auto entry = open("frmDetEmpresasReorg", 1, "");
    typeInto(*entry, "txtNumDoc", kCompany);
    typeInto(*entry, "TxtRazon", "minera sur");
    click(*entry, "cmdAccion_0");

    // No message means the save passed every check.
    EXPECT_EQ(takeMessages(), QStringList());
    const QVariantList written = row("278", kCompany);
    ASSERT_EQ(written.size(), 3);
    // The typed name is stored in upper case. This box stores no amount, and `cnumero` is written
    // as `"000000"`.
    EXPECT_EQ(written[0], QVariant("MINERA SUR"));
    EXPECT_TRUE(written[1].isNull());
    EXPECT_EQ(written[2], QVariant("000000"));
    // After a new row is saved the dialog stays open, clears the RUC and puts focus back on it for
    // the next entry.
    EXPECT_FALSE(entry->closeRequested());
    EXPECT_EQ(entry->fieldText("txtNumDoc"), "");
    EXPECT_EQ(entry->controls().takeFocusRequest(), "txtNumDoc");
}

TEST_F(RucCompanyEntries, RucChecksOfTheReorganisationBox) {
    struct Case {
        const char* ruc;
        const char* message;
    };
    // Each bad RUC is refused with its own message: empty, failing the check digit, a valid RUC
    // not starting with 20, and the declarant's own.
    const Case cases[] = {
        {"", "Registre el número de RUC"},
        {"20100047219", "Número de RUC es Invalido"},
        {kPerson, "Número de RUC es Invalido. Debe empezar con 20"},
        {kDeclarant, "El número de RUC no debe ser igual al del declarante."},
    };
    for (const Case& c : cases) {
        auto entry = open("frmDetEmpresasReorg", 1, "");
        typeInto(*entry, "txtNumDoc", c.ruc);
        typeInto(*entry, "TxtRazon", "X");
        click(*entry, "cmdAccion_0");
        EXPECT_EQ(takeMessages(), QStringList{c.message}) << c.ruc;
        EXPECT_EQ(entry->controls().takeFocusRequest(), "txtNumDoc");
    }
    // None of the refused saves wrote a row.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM TMPFMBWDETVAR").toInt(), 0);
}

TEST_F(RucCompanyEntries, APersonsRucIsAcceptedForTheAmazonBoxAndTheAmountIsStoredPlain) {
    auto entry = open("frmDetInverAmazoniaIng", 1, "");
    typeInto(*entry, "txtNumDoc", kPerson);
    typeInto(*entry, "TxtRazon", "juan");
    typeInto(*entry, "txtMontoInv", "000150");
    click(*entry, "cmdAccion_0");
    EXPECT_EQ(takeMessages(), QStringList());
    // The Amazon box accepts an RUC starting with 10, which the reorganisation box refuses. It
    // stores the amount `"000150"` without its leading zeros.
    EXPECT_EQ(row("150", kPerson).value(1), QVariant("150"));
}

TEST_F(RucCompanyEntries, ADuplicateIsRefusedPerBox) {
    for (const char* dialog : {"frmDetEmpresasReorg", "frmDetInverAmazoniaIng"}) {
        auto entry = open(dialog, 1, "");
        typeInto(*entry, "txtNumDoc", kCompany);
        typeInto(*entry, "TxtRazon", "A");
        if (entry->controls().definition("txtMontoInv")) {
            typeInto(*entry, "txtMontoInv", "5");
        }
        click(*entry, "cmdAccion_0");
        // The same RUC saved once in each box is accepted, because the duplicate check only looks
        // within one box.
        EXPECT_EQ(takeMessages(), QStringList()) << dialog; // the other box does not count
    }
    auto entry = open("frmDetEmpresasReorg", 1, "");
    typeInto(*entry, "txtNumDoc", kCompany);
    typeInto(*entry, "TxtRazon", "B");
    click(*entry, "cmdAccion_0");
    // A second save of the same RUC under box 278 is refused. The first row keeps its name `"A"`,
    // and the dialog keeps the `"B"` that was typed.
    EXPECT_EQ(takeMessages(), QStringList{"Ya se registró el dato."});
    EXPECT_EQ(row("278", kCompany).value(0), QVariant("A"));
    EXPECT_EQ(entry->fieldText("TxtRazon"), "B");
}

TEST_F(RucCompanyEntries, LeavingAfterTypingAsksAndModifyLocksTheRuc) {
    auto entry = open("frmDetEmpresasReorg", 1, "");
    typeInto(*entry, "txtNumDoc", "2");
    // A scripted Cancel answers the save question, so the dialog must not close.
    app.messages.script({Answer::Cancel});
    click(*entry, "cmdAccion_1");
    EXPECT_EQ(takeMessages(),
              QStringList{"¿El formulario ha sido modificado, desea guardar los cambios?"});
    EXPECT_FALSE(entry->closeRequested());

    // Seeds the row that the modify dialog loads by its RUC.
    db().execute(
        "INSERT INTO TMPFMBWDETVAR (tip_doc_d, doc_id_d, periodo, formulario, casilla, "
        "nro_ruc, des_razon, cnumero) VALUES (6, ?, '2006', '0QZN', '278', ?, 'OLD', 'ABC123')",
        {kDeclarant, kCompany});
    auto modify = open("frmDetEmpresasReorg", 2, kCompany);
    // In modify the RUC is the row's key, so it is shown but locked.
    EXPECT_FALSE(modify->controls().field("txtNumDoc").enabled);
    EXPECT_EQ(modify->fieldText("txtNumDoc"), kCompany);
    click(*modify, "cmdAccion_1");
    EXPECT_TRUE(modify->closeRequested()) << "nothing typed: no question";
    EXPECT_EQ(takeMessages(), QStringList());
}

} // namespace
} // namespace kvr::test
