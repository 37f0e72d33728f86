// A box's list and its entry dialog together, opened by the box's key as the
// return form opens them: what the user enters comes back as the box's text.
#include "details_fixture.h"
#include "entry_test_helpers.h"
#include "form_dispatcher.h"

namespace kvr::test {
namespace {

constexpr auto kOtherCompany = "20100066603"; // the declarant's own: refused
constexpr auto kListedDonee = "20131312955";

class ListAndEntry : public DetailsFixture {
protected:
    // openBox hands the key to fAbreFormulario with action 1 and returns the text the dispatch
    // gives back. The scripts play each dialog it opens, in the order the dialogs open.
    QString openBox(const QString& key, const QString& p2 = {}) {
        return dispatchResultText(fAbreFormulario(kDeclarant, 1, key, {}, p2, false, {}, {},
                                                  app.services.util, app.services.forms));
    }
};

TEST_F(ListAndEntry, CompaniesAddedOneAfterAnotherAreCountedInBox278) {
    scripts = {
        [](details::DetailDialog& list) {
            // cmdAccion_0 opens the entry, whose script runs before the list is closed with
            // cmdAccion_3, so opened reaches 2.
            click(list, "cmdAccion_0");
            click(list, "cmdAccion_3");
        },
        [this](details::DetailDialog& entry) {
            typeInto(entry, "txtNumDoc", kCompany);
            typeInto(entry, "TxtRazon", "UNO");
            // The first company is accepted and saved, and the entry stays open for the next one.
            click(entry, "cmdAccion_0");
            typeInto(entry, "txtNumDoc", kOtherCompany);
            typeInto(entry, "TxtRazon", "DOS");
            click(entry, "cmdAccion_0"); // refused: the declarant's own RUC
            EXPECT_EQ(takeMessages(),
                      QStringList{"El número de RUC no debe ser igual al del declarante."});
            // No answers the leave question that cmdAccion_1 raises, because the refused second
            // company is still typed in. That typed company is dropped.
            app.messages.script({Answer::No});
            click(entry, "cmdAccion_1");
        },
    };
    // Only the first company was saved, so box 278 gets back the count "1".
    EXPECT_EQ(openBox("frmAnexo278"), "1");
    EXPECT_EQ(opened, 2u);
}

TEST_F(ListAndEntry, ADonationModifiedFromTheListKeepsItsDateAndChangesTheTotal) {
    // One stored donation of 100 for the only row, which the Modify below rewrites.
    db().execute(
        "INSERT INTO TMPFQZNDONAC (tip_doc_d, doc_id_d, periodo, formulario, tip_documento, "
        "num_documento, des_nom_razon, fec_donacion, mto_donacion, cnumero) VALUES "
        "(6, ?, '2006', '0QZN', 6, ?, 'ENTIDAD', '2006-03-05', '100', '000000')",
        {kDeclarant, kListedDonee});
    scripts = {
        [](details::DetailDialog& list) {
            click(list, "cmdAccion_1"); // Modify the only row
            click(list, "cmdAccion_3");
        },
        [](details::DetailDialog& entry) {
            EXPECT_EQ(entry.controls().field("mkeFecDonacion").text, "05/03/2006");
            // typeInto appends, so the amount 100 becomes 1000, and the box gets back "1,000".
            typeInto(entry, "txtMontoDonacion", "0");
            click(entry, "cmdAccion_0");
            // Modify closes the entry as soon as its row is accepted.
            EXPECT_TRUE(entry.closeRequested());
        },
    };
    EXPECT_EQ(openBox("frmAnexo227"), "1,000");
    // The row is rewritten in place: there is still one row, and its date is unchanged.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM TMPFQZNDONAC").toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT fec_donacion FROM TMPFQZNDONAC"), QVariant("2006-03-05"));
}

TEST_F(ListAndEntry, ForeignTaxByCountryComesBackInParentheses) {
    seedCountries(db());
    scripts = {
        [](details::DetailDialog& list) {
            click(list, "cmdAccion_0");
            click(list, "cmdAccion_3");
        },
        [](details::DetailDialog& entry) {
            ASSERT_TRUE(chooseCode(entry, "cboPais", "9023"));
            typeInto(entry, "TxtMtoImpuesto", "1234567");
            click(entry, "cmdAccion_0");
            click(entry, "cmdAccion_1");
        },
    };
    // 1234567 comes back with thousands separators and inside parentheses.
    EXPECT_EQ(openBox("frmAnexo123"), "(1,234,567)");
}

} // namespace
} // namespace kvr::test
