/*
 * Tests the foreign-tax entry dialog against the rows it writes to TMPFMBWRTAFTEEXT. The fixture
 * seeds the country list, opens the dialog through open(), and reads back what was stored through
 * taxes(). Each test chooses, types and clicks, then compares the messages shown, the focus
 * requested, the dialog's state and those rows. Action 1 adds one row per country and clears the
 * fields for the next. Action 2 loads the row of the country handed over, locks the country and
 * closes after saving.
 */
#include "details_fixture.h"
#include "entry_frame.h"
#include "entry_test_helpers.h"

namespace kvr::test {
namespace {

using details::EntryDialog;

// The code of the country listed as ALEMANIA, as the listing test shows; it is the second country
// used besides kUsa.
constexpr auto kGermany = "9023";

class ForeignTaxEntry : public DetailsFixture {
protected:
    // Seeded before every test so the country combo has entries to list and choose.
    ForeignTaxEntry() { seedCountries(db()); }

    // accion 1 opens a new entry and 2 a Modify of the row named by country; the other members are
    // the same for every opening.
    std::unique_ptr<EntryDialog> open(int accion, const QString& country = {}) {
        auto entry = make<EntryDialog>("frmDetalleFuenteExt", {{"sRuc", kDeclarant},
                                                               {"iAccion", accion},
                                                               {"bHistorico", false},
                                                               {"sCorrel", ""},
                                                               {"sCodPais", country}});
        entry->showModal();
        return entry;
    }

    // country -> tax of the rows of box 123.
    std::map<QString, QString> taxes() {
        std::map<QString, QString> out;
        // Only box 123 of the declarant is read. The map is keyed by country, and amounts come
        // back as the stored text.
        db::Query q = db().query("SELECT cod_pais, mto_impuesto FROM TMPFMBWRTAFTEEXT WHERE "
                                 "doc_id_d=? AND casilla='123'",
                                 {kDeclarant});
        while (q.next()) {
            out[q.text(0)] = q.text(1);
        }
        return out;
    }
};

TEST_F(ForeignTaxEntry, TheCountriesAreListedByNameWithoutPeru) {
    auto entry = open(1);
    const ComboState& countries = entry->combo("cboPais");
    QStringList names;
    QStringList codes;
    for (const QString& item : countries.items()) {
        // Each item is 174 characters: the name padded to 170, then the four-character code, so
        // name and code are cut apart by position.
        EXPECT_EQ(item.size(), 174);
        names << item.left(170).trimmed();
        codes << item.right(4);
    }
    EXPECT_EQ(names, (QStringList{"ALEMANIA", "ARGENTINA", "ESTADOS UNIDOS"}));
    EXPECT_EQ(codes, (QStringList{"9023", "9097", "9249"}));
    // -1: nothing is chosen when a new entry opens.
    EXPECT_EQ(countries.listIndex(), -1);
    EXPECT_EQ(entry->caption(), "Registro Inversiones en el Extranjero");
    EXPECT_EQ(entry->controls().definition("cmdAccion_0")->text, "&Aceptar");
}

TEST_F(ForeignTaxEntry, OneRowPerCountryWithThePlainAmount) {
    auto entry = open(1);
    ASSERT_TRUE(chooseCode(*entry, "cboPais", kUsa));
    // Leading zeros are dropped on save: "000150" is stored as "150".
    typeInto(*entry, "TxtMtoImpuesto", "000150");
    click(*entry, "cmdAccion_0");
    EXPECT_EQ(takeMessages(), QStringList());
    EXPECT_EQ(taxes(), (std::map<QString, QString>{{kUsa, "150"}}));
    EXPECT_EQ(db().scalar("SELECT casilla || '/' || cnumero FROM TMPFMBWRTAFTEEXT").toString(),
              "123/000000");
    // After a save the fields are cleared and the focus goes back to the country, ready for the
    // next row.
    EXPECT_EQ(entry->combo("cboPais").listIndex(), -1);
    EXPECT_EQ(entry->fieldText("TxtMtoImpuesto"), "");
    EXPECT_EQ(entry->controls().takeFocusRequest(), "cboPais");

    // The same country again: refused, nothing written, the fields kept.
    chooseCode(*entry, "cboPais", kUsa);
    typeInto(*entry, "TxtMtoImpuesto", "99");
    click(*entry, "cmdAccion_0");
    EXPECT_EQ(takeMessages(), QStringList{"Ya se registró el dato."});
    EXPECT_EQ(entry->fieldText("TxtMtoImpuesto"), "99");

    // And by the Yes of the leave question: the dialog stays open.
    app.messages.script({Answer::Yes});
    click(*entry, "cmdAccion_1");
    EXPECT_EQ(takeMessages(),
              (QStringList{"¿El formulario ha sido modificado, desea guardar los cambios?",
                           "Ya se registró el dato."}));
    EXPECT_FALSE(entry->closeRequested());

    // Only the country changes; the amount "99" kept from the refused attempt is saved with it.
    chooseCode(*entry, "cboPais", kGermany);
    click(*entry, "cmdAccion_0");
    EXPECT_EQ(taxes(), (std::map<QString, QString>{{kGermany, "99"}, {kUsa, "150"}}));
}

TEST_F(ForeignTaxEntry, ChecksInOrderWithTheFocusOnTheField) {
    struct Case {
        const char* country;
        const char* amount;
        const char* message;
        const char* focus;
    };
    // The country is checked first, then an empty amount, then a zero amount; "000" counts as zero
    // like "0".
    const Case cases[] = {
        {"", "5", "Seleccione el país ", "cboPais"},
        {kUsa, "", "Registre el monto del impuesto.", "TxtMtoImpuesto"},
        {kUsa, "0", "El monto del impuesto debe ser mayor a 0.", "TxtMtoImpuesto"},
        {kUsa, "000", "El monto del impuesto debe ser mayor a 0.", "TxtMtoImpuesto"},
    };
    for (const Case& c : cases) {
        auto entry = open(1);
        chooseCode(*entry, "cboPais", c.country);
        typeInto(*entry, "TxtMtoImpuesto", c.amount);
        click(*entry, "cmdAccion_0");
        EXPECT_EQ(takeMessages(), QStringList{c.message});
        EXPECT_EQ(entry->controls().takeFocusRequest(), c.focus);
    }
    EXPECT_TRUE(taxes().empty());
}

// Choosing a country alone does not mark the entry changed, so leaving asks nothing.
TEST_F(ForeignTaxEntry, ChoosingACountryAloneIsNoChange) {
    auto entry = open(1);
    chooseCode(*entry, "cboPais", kUsa);
    click(*entry, "cmdAccion_1");
    EXPECT_TRUE(entry->closeRequested());
    EXPECT_EQ(takeMessages(), QStringList());
}

TEST_F(ForeignTaxEntry, ModifyShowsTheCountryLockedAndRewritesTheAmount) {
    db().execute("INSERT INTO TMPFMBWRTAFTEEXT (tip_doc_d, doc_id_d, periodo, formulario, "
                 "casilla, cod_pais, mto_impuesto, cnumero) "
                 "VALUES (6, ?, '2006', '0QZN', '123', ?, '40', 'ABC123')",
                 {kDeclarant, kUsa});
    auto entry = open(2, kUsa);
    const ComboState& country = entry->combo("cboPais");
    EXPECT_EQ(country.text().right(4), kUsa);
    EXPECT_FALSE(country.enabled);
    EXPECT_EQ(entry->fieldText("TxtMtoImpuesto"), "40");
    // typeInto adds to what the field holds: the loaded "40" then "5" gives "405", the amount
    // stored.
    typeInto(*entry, "TxtMtoImpuesto", "5");
    click(*entry, "cmdAccion_0");
    EXPECT_EQ(takeMessages(), QStringList());
    // Modify closes after a successful save, unlike a new entry.
    EXPECT_TRUE(entry->closeRequested());
    EXPECT_EQ(taxes(), (std::map<QString, QString>{{kUsa, "405"}}));
}

} // namespace
} // namespace kvr::test
