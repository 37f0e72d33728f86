/*
 * Tests the entry dialog frmDetalleCredReinversIng, which keeps credits per box and norm in
 * TMPFMBWCREDITOS: its caption per box, its list of norm types, what a save stores, the duplicate
 * check, the order of its validations and the modify path. Each test opens the dialog through
 * open() with the declarant, an action (1 for a new credit, 2 for a loaded one) and the norm's
 * key, fills it with chooseCode and typeInto, and clicks cmdAccion_0 or cmdAccion_1. It then
 * compares the messages taken and the rows credits() reads back. insertCredit seeds rows directly
 * to set up duplicates and rows to modify.
 */
#include "details_fixture.h"
#include "entry_frame.h"
#include "entry_test_helpers.h"

namespace kvr::test {
namespace {

using details::EntryDialog;

// Norm type codes as cboNorma lists them: "1" is the item Ley and "3" Decreto Supremo, per the
// list test below.
constexpr auto kLey = "1";
constexpr auto kSupremo = "3";

// A stored credit row as text, in the column order credits() selects, so rows compare with == in
// expectations.
struct Norm {
    QString casilla;
    QString type;
    QString number;
    QString year;
    QString article;
    QString amount;
    bool operator==(const Norm&) const = default;
};

// gtest uses PrintTo to show a Norm in failure messages as its fields joined by '|', e.g. 136|1|DL
// 27513|0000|00000|800.
void PrintTo(const Norm& n, std::ostream* os) {
    *os << (QStringList{n.casilla, n.type, n.number, n.year, n.article, n.amount}.join(u'|'))
               .toStdString();
}

class CreditEntry : public DetailsFixture {
protected:
    std::unique_ptr<EntryDialog> open(int accion, const QString& casilla, const QString& type = {},
                                      const QString& number = {}, const QString& year = {},
                                      const QString& article = {}) {
        // sCorrel is empty and bHistorico false for every dialog opened here; the dialog is shown
        // before it is returned, so each test starts from its loaded state.
        auto entry = make<EntryDialog>("frmDetalleCredReinversIng", {{"sRuc", kDeclarant},
                                                                     {"iAccion", accion},
                                                                     {"sCasilla", casilla},
                                                                     {"bHistorico", false},
                                                                     {"sCorrel", ""},
                                                                     {"sTipoNorma", type},
                                                                     {"sNumNorma", number},
                                                                     {"sAnhoNorma", year},
                                                                     {"sArticNorma", article}});
        entry->showModal();
        return entry;
    }

    // Year and article are not typed: a new credit stores them as 0000 and 00000, as the next
    // tests show.
    static void typeCredit(EntryDialog& entry, const QString& type, const QString& number,
                           const QString& amount) {
        chooseCode(entry, "cboNorma", type);
        typeInto(entry, "txtNumero", number);
        typeInto(entry, "TxtMtoRetenido", amount);
    }

    void insertCredit(const Norm& n) {
        // Seeded rows fix document type 6, period 2006, form 0QZN and cnumero; only the Norm's
        // fields vary, and the type is bound as a number.
        db().execute(
            "INSERT INTO TMPFMBWCREDITOS (tip_doc_d, doc_id_d, periodo, formulario, "
            "casilla, tip_norma, num_norma, anho_norma, art_norma, mto_credito, cnumero) "
            "VALUES (6, ?, '2006', '0QZN', ?, ?, ?, ?, ?, ?, 'ABC123')",
            {kDeclarant, n.casilla, n.type.toInt(), n.number, n.year, n.article, n.amount});
    }

    std::vector<Norm> credits() {
        std::vector<Norm> out;
        // Rows are read for the declarant only, ordered by box, type, number and year, so expected
        // vectors list them in that order.
        db::Query q = db().query("SELECT casilla, tip_norma, num_norma, anho_norma, art_norma, "
                                 "mto_credito FROM TMPFMBWCREDITOS WHERE doc_id_d=? "
                                 "ORDER BY casilla, tip_norma, num_norma, anho_norma",
                                 {kDeclarant});
        while (q.next()) {
            out.push_back({q.text(0), q.text(1), q.text(2), q.text(3), q.text(4), q.text(5)});
        }
        return out;
    }
};

TEST_F(CreditEntry, TheCaptionFollowsTheBox) {
    // Each box picks its own caption; 999 shows the caption for reinvestment credits.
    const std::pair<const char*, const char*> cases[] = {
        {"546", "Ingreso del detalle de Otras Adiciones"},
        {"554", "Ingreso del detalle de Otras Deducciones"},
        {"136", "Detalle Crédito por Reinversiones"},
        {"125", "Detalle Otros Créditos sin Derecho a Devolución"},
        {"999", "Ingreso de Detalle de Créditos por Reinversiones"},
    };
    for (const auto& [casilla, caption] : cases) {
        EXPECT_EQ(open(1, casilla)->caption(), caption) << casilla;
    }
}

TEST_F(CreditEntry, TheNormTypesAreListedWithTheirCodeLast) {
    auto entry = open(1, "136");
    QStringList items;
    for (const QString& item : entry->combo("cboNorma").items()) {
        // Each item holds its name padded to 170 characters and its code after them; the test
        // rewrites it as name=code.
        items << item.left(170).trimmed() + "=" + item.mid(170);
    }
    // The order of the names is the filler's (by text); the items are these.
    items.sort();
    EXPECT_EQ(items, (QStringList{"Decreto Legislativo=4", "Decreto Ley=2", "Decreto Supremo=3",
                                  "Decreto de Urgencia=5", "Ley=1", "Otros=9"}));
    EXPECT_EQ(entry->combo("cboNorma").listIndex(), -1);
}

TEST_F(CreditEntry, ANewCreditHoldsNoYearNorArticleAndItsNumberTrimmedWithoutApostrophe) {
    auto entry = open(1, "136");
    // The apostrophe is dropped as " D'L 27513 " is typed while the blanks stay; the save trims
    // them, fills year and article with zeros and stores 000800 as 800, then clears the dialog for
    // the next credit with the focus asked for cboNorma.
    typeCredit(*entry, kLey, " D'L 27513 ", "000800");
    EXPECT_EQ(entry->fieldText("txtNumero"), " DL 27513 ");
    click(*entry, "cmdAccion_0");
    EXPECT_EQ(takeMessages(), QStringList());
    EXPECT_EQ(credits(), (std::vector<Norm>{{"136", "1", "DL 27513", "0000", "00000", "800"}}));
    EXPECT_EQ(entry->combo("cboNorma").listIndex(), -1);
    EXPECT_EQ(entry->fieldText("txtNumero"), "");
    EXPECT_EQ(entry->fieldText("TxtMtoRetenido"), "");
    EXPECT_EQ(entry->controls().takeFocusRequest(), "cboNorma");
    EXPECT_FALSE(entry->changed());
}

TEST_F(CreditEntry, ANormIsEnteredOncePerBox) {
    // The stored credit has year 1999 and article 00012 and the new one has neither, yet the same
    // type and number in the same box is refused and the amount typed stays for correction; box
    // 546 accepts the same norm.
    insertCredit({"136", kLey, "27513", "1999", "00012", "50"});
    auto entry = open(1, "136");
    typeCredit(*entry, kLey, "27513", "7");
    click(*entry, "cmdAccion_0");
    EXPECT_EQ(takeMessages(), QStringList{"Ya se registró el dato."})
        << "any year and article of the same norm";
    EXPECT_EQ(entry->fieldText("TxtMtoRetenido"), "7");

    auto other = open(1, "546");
    typeCredit(*other, kLey, "27513", "7");
    click(*other, "cmdAccion_0");
    EXPECT_EQ(takeMessages(), QStringList());
    EXPECT_EQ(credits(), (std::vector<Norm>{{"136", "1", "27513", "1999", "00012", "50"},
                                            {"546", "1", "27513", "0000", "00000", "7"}}));
}

TEST_F(CreditEntry, ChecksInOrderWithTheFocusOnTheField) {
    struct Case {
        const char* type;
        const char* number;
        const char* amount;
        const char* message;
        const char* focus;
    };
    // Each case fails one check with those before it met, which shows the order: type, then number
    // (blanks count as none), then amount given, then amount above 0.
    const Case cases[] = {
        {"", "1", "5", "Seleccione el tipo de norma ", "cboNorma"},
        {kLey, "   ", "", "Registre el número de la norma.", "txtNumero"},
        {kLey, "1", "", "Registre el monto del crédito.", "TxtMtoRetenido"},
        {kLey, "1", "0", "El monto del crédito debe ser mayor a 0.", "TxtMtoRetenido"},
    };
    for (const Case& c : cases) {
        auto entry = open(1, "136");
        typeCredit(*entry, c.type, c.number, c.amount);
        click(*entry, "cmdAccion_0");
        EXPECT_EQ(takeMessages(), QStringList{c.message});
        EXPECT_EQ(entry->controls().takeFocusRequest(), c.focus);
    }
    EXPECT_TRUE(credits().empty());
}

TEST_F(CreditEntry, ChoosingATypeAloneIsNoChange) {
    // Choosing only a type and then clicking cmdAccion_1 closes the dialog with no prompt, so that
    // choice does not count as a change.
    auto entry = open(1, "136");
    chooseCode(*entry, "cboNorma", kSupremo);
    click(*entry, "cmdAccion_1");
    EXPECT_TRUE(entry->closeRequested());
    EXPECT_EQ(takeMessages(), QStringList());
}

TEST_F(CreditEntry, ModifyRewritesTheLoadedRowEvenWithATypeMissingFromTheList) {
    // Type 7 is not among the listed codes; the second row, type 9, shows that the save rewrites
    // only the loaded key.
    insertCredit({"136", "7", "N-1", "1999", "00012", "50"});
    insertCredit({"136", "9", "N-1", "0000", "00000", "60"});
    auto entry = open(2, "136", "7", "N-1", "1999", "00012");
    EXPECT_FALSE(entry->combo("cboNorma").enabled);
    EXPECT_FALSE(entry->controls().field("txtNumero").enabled);
    EXPECT_EQ(entry->fieldText("txtNumero"), "N-1");
    EXPECT_EQ(entry->fieldText("TxtMtoRetenido"), "50");
    // Type 7 is not listed: the last item (Otros, 9) stays selected.
    EXPECT_EQ(entry->combo("cboNorma").text().right(1), "9");

    // Typing 1 after the loaded 50 appends to it, so the stored amount becomes 501.
    typeInto(*entry, "TxtMtoRetenido", "1");
    click(*entry, "cmdAccion_0");
    EXPECT_EQ(takeMessages(), QStringList());
    EXPECT_TRUE(entry->closeRequested());
    EXPECT_EQ(credits(), (std::vector<Norm>{{"136", "7", "N-1", "1999", "00012", "501"},
                                            {"136", "9", "N-1", "0000", "00000", "60"}}));
}

TEST_F(CreditEntry, ARowDeletedWhileOpenIsReportedAndNotWrittenAgain) {
    insertCredit({"136", kLey, "N-1", "0000", "00000", "50"});
    auto entry = open(2, "136", kLey, "N-1", "0000", "00000");
    // The row vanishes after the dialog loaded it; the save reports that, keeps the dialog open
    // and inserts nothing.
    db().execute("DELETE FROM TMPFMBWCREDITOS");
    typeInto(*entry, "TxtMtoRetenido", "1");
    click(*entry, "cmdAccion_0");
    EXPECT_EQ(
        takeMessages(),
        QStringList{
            "El registro que se estaba modificando ya no existe; no se grabaron los cambios."});
    EXPECT_FALSE(entry->closeRequested());
    EXPECT_TRUE(credits().empty());
}

} // namespace
} // namespace kvr::test
