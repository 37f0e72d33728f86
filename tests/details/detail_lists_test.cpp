/*
 * Tests the detail list dialogs. Each test seeds the fixture database with rows, opens a list, and
 * checks what it shows: a grid, a total, and the total or count it hands back through a member
 * when left. The DetailLists fixture inserts rows with bound parameters and opens lists with the
 * key members sRuc, bHistorico, sCorrel and, if given, sCasilla. It records the entry dialogs a
 * list opens in one FormLog and scripts the answers to message boxes. The tests cover totals and
 * their result formats, captions and layout, New, Modify and Delete, the sent-return mode, the
 * donation limit, a declared Import button, and that each declared list agrees with the dispatcher
 * table.
 */
#include "detail_list.h"
#include "details_fixture.h"
#include "displaced_database.h"
#include "form_dispatcher.h"
#include "list_dialogs.h"
#include "recording_form.h"

namespace kvr::test {
namespace {

using details::ListDialog;

// Rows inserted under this document id belong to a different declarant. The tests at the credit
// list and the credit delete use them to show that a list filters by sRuc and that a delete leaves
// them alone.
constexpr auto kOther = "20999999991"; // another return's rows never show

class DetailLists : public DetailsFixture {
public:
    // One FormLog is shared by every entry dialog registered through recordEntry. It accumulates
    // shown counts, created names and received members, so tests that loop over cases reset it
    // with log = FormLog() before each one.
    FormLog log;

    // The entry dialogs a list opens are recorded; `onShow` plays their user.
    void recordEntry(const QString& dialog, std::function<void(DetailForm&)> onShow = {}) {
        // Registers a recording form under the dialog name in app.services.forms, so that when a
        // list opens that dialog, the log records it instead of showing a real window.
        addRecordingForm(app.services.forms, log, dialog, {}, std::move(onShow));
    }

    // Builds the members a list receives: the declarant, the historic flag and a fixed correlative
    // "3". It shows the list modally and returns it still alive, so the test can click on it and
    // read its state afterwards.
    std::unique_ptr<ListDialog> open(const QString& dialog, const QString& casilla = {},
                                     bool historico = false) {
        std::vector<std::pair<QString, QVariant>> members{
            {"sRuc", kDeclarant}, {"bHistorico", historico}, {"sCorrel", "3"}};
        // An empty casilla adds no sCasilla member at all, rather than setting it to an empty
        // string.
        if (!casilla.isEmpty()) {
            members.push_back({"sCasilla", casilla});
        }
        auto list = make<ListDialog>(dialog, members);
        list->showModal();
        return list;
    }

    // The members an opened entry dialog received, by name.
    QVariantMap entryMembers() const {
        QVariantMap members;
        // If a name was logged twice, the later value overwrites the earlier one, so the map holds
        // the last value each member received.
        for (const auto& [name, value] : log.members) {
            members[name] = value;
        }
        return members;
    }

    void addCredit(const QString& casilla, int tipo, const QString& numero, const QString& anho,
                   const QString& articulo, const QString& monto, const char* ruc = kDeclarant) {
        // Every row uses document type 6, period 2006, form 0QZN and cnumero 000000. Only the
        // bound values vary, in placeholder order: ruc, casilla, tipo, numero, anho, articulo,
        // monto. Passing kOther as ruc files the row under another return.
        db().execute("INSERT INTO TMPFMBWCREDITOS (tip_doc_d, doc_id_d, periodo, formulario, "
                     "casilla, tip_norma, num_norma, anho_norma, art_norma, mto_credito, cnumero) "
                     "VALUES (6, ?, '2006', '0QZN', ?, ?, ?, ?, ?, ?, '000000')",
                     {ruc, casilla, tipo, numero, anho, articulo, monto});
    }
    void addDonation(const QString& ruc, const QString& isoDate, const QString& monto) {
        // The donor RUC is stored as num_documento and the date as ISO text in fec_donacion. The
        // list shows that date as day/month/year, for example 2006-03-15 becomes 15/03/2006.
        db().execute("INSERT INTO TMPFQZNDONAC (tip_doc_d, doc_id_d, periodo, formulario, "
                     "tip_documento, num_documento, des_nom_razon, fec_donacion, mto_donacion, "
                     "cnumero) VALUES (6, ?, '2006', '0QZN', 6, ?, 'ENTIDAD', ?, ?, '000000')",
                     {kDeclarant, ruc, isoDate, monto});
    }
    void addCompany(const QString& casilla, const QString& ruc, const QString& monto = {}) {
        // TMPFMBWDETVAR holds the rows of both box 150 and box 278. The casilla decides which list
        // sees a row, and monto defaults to an empty string, as the count list's rows need no
        // amount.
        db().execute("INSERT INTO TMPFMBWDETVAR (tip_doc_d, doc_id_d, periodo, formulario, "
                     "casilla, nro_ruc, des_razon, monto, cnumero) "
                     "VALUES (6, ?, '2006', '0QZN', ?, ?, 'EMPRESA', ?, '000000')",
                     {kDeclarant, casilla, ruc, monto});
    }
    void addForeignTax(const QString& pais, const QString& monto) {
        // The box is fixed to 123, so every row added here belongs to the foreign-tax list.
        db().execute("INSERT INTO TMPFMBWRTAFTEEXT (tip_doc_d, doc_id_d, periodo, formulario, "
                     "casilla, cod_pais, mto_impuesto, cnumero) "
                     "VALUES (6, ?, '2006', '0QZN', '123', ?, ?, '000000')",
                     {kDeclarant, pais, monto});
    }

    // Collects the first column of every row as text, in the order the query returns them. A query
    // with no rows gives an empty list.
    QStringList column(const QString& sql) {
        QStringList values;
        db::Query q = db().query(sql);
        while (q.next()) {
            values << q.text(0);
        }
        return values;
    }

    // Answers the delete question and returns the boxes shown.
    std::vector<MessageBox> deleteAnswering(ListDialog& list, Answer answer) {
        // Earlier boxes are cleared so the result holds only the boxes of this click. The one
        // scripted answer is used by the confirmation question. Any error box that follows the
        // answer is returned as well, which is why failed deletes expect two boxes.
        app.messages.clear();
        app.messages.script({answer});
        click(list, ListDialog::kDelete);
        return app.messages.shown();
    }
};

// ---- Totals and results ----

struct AmountList {
    const char* dialog;
    const char* casilla;
    // Seeds one row of the list's table with the given amount. n is an ordinal used only to keep
    // each row's key distinct.
    void (*add)(DetailLists&, const QString& amount, int n);
};

const std::vector<AmountList>& amountLists() {
    // Built once, on first use. The order is four credit boxes (136, 125, 546, 554), then
    // donations, Amazonia and foreign tax, and the expected results in the totals test follow this
    // order by index.
    static const std::vector<AmountList> lists{
        {"frmLstDetalleCredReinvers", "136",
         [](DetailLists& t, const QString& a, int n) {
             // The number n becomes num_norma, so rows added for the same case never share a
             // delete key.
             t.addCredit("136", 1, QString::number(n), "2006", "1", a);
         }},
        {"frmLstDetalleCredReinvers", "125",
         [](DetailLists& t, const QString& a, int n) {
             t.addCredit("125", 1, QString::number(n), "2006", "1", a);
         }},
        {"frmLstDetalleCredReinvers", "546",
         [](DetailLists& t, const QString& a, int n) {
             t.addCredit("546", 1, QString::number(n), "2006", "1", a);
         }},
        {"frmLstDetalleCredReinvers", "554",
         [](DetailLists& t, const QString& a, int n) {
             t.addCredit("554", 1, QString::number(n), "2006", "1", a);
         }},
        {"frmListDetDonaciones", "",
         [](DetailLists& t, const QString& a, int n) {
             // With n = 3 the donor RUC is 20100000003, so each donation has its own donor.
             t.addDonation("2010000000" + QString::number(n), "2006-03-15", a);
         }},
        {"frmListDetInverAmazonia", "",
         [](DetailLists& t, const QString& a, int n) {
             t.addCompany("150", "2010000000" + QString::number(n), a);
         }},
        {"frmLstDetFuenteExt", "",
         [](DetailLists& t, const QString& a, int n) { t.addForeignTax(QString::number(n), a); }},
    };
    return lists;
}

// For each amount set and each list, the test seeds the rows, opens the list, and compares the
// shown total with the member sTotal left after Leave. Boxes 136 and 125, Amazonia and foreign tax
// hand the total back in parentheses. Box 546, box 554 and donations hand it back plain.
TEST_F(DetailLists, SumListsShowTheirTotalAndHandItBackInTheirPicture) {
    struct Case {
        QStringList amounts;
        const char* shown;
        std::vector<const char*> results; // in the order of amountLists()
    };
    const std::vector<Case> cases{
        {{}, "", {"", "", "", "", "", "", ""}},
        {{"0", "0", "abc"}, "0", {"(0)", "(0)", "0", "0", "0", "(0)", "(0)"}},
        {{"1234000", "567"},
         "1,234,567",
         {"(1,234,567)", "(1,234,567)", "1,234,567", "1,234,567", "1,234,567", "(1,234,567)",
          "(1,234,567)"}},
    };
    for (const Case& c : cases) {
        for (std::size_t i = 0; i < amountLists().size(); ++i) {
            const AmountList& l = amountLists()[i];
            SCOPED_TRACE(std::string(l.dialog) + " " + l.casilla + " " +
                         c.amounts.join(',').toStdString());
            for (int n = 0; n < c.amounts.size(); ++n) {
                // Ordinals start at 1, so the first row gets key suffix 1.
                l.add(*this, c.amounts[n], n + 1);
            }
            auto list = open(l.dialog, l.casilla);
            EXPECT_EQ(list->totalText(), c.shown);
            click(*list, ListDialog::kLeave);
            EXPECT_TRUE(list->closeRequested());
            EXPECT_EQ(list->member("sTotal").toString(), c.results[i]);
            // All four tables are emptied after each list, so the next list starts from no rows
            // whichever table it reads.
            for (const char* table :
                 {"TMPFMBWCREDITOS", "TMPFQZNDONAC", "TMPFMBWDETVAR", "TMPFMBWRTAFTEEXT"}) {
                db().execute(QStringLiteral("DELETE FROM %1").arg(table));
            }
        }
    }
}

// The reorganisation list counts its rows instead of summing an amount. Even with no rows, both
// its shown total and its returned sTotal are "0".
TEST_F(DetailLists, TheCountListShowsAndReturnsTheNumberOfItsRows) {
    auto empty = open("frmListaDetEmpReorg");
    EXPECT_EQ(empty->totalText(), "0");
    click(*empty, ListDialog::kLeave);
    EXPECT_EQ(empty->member("sTotal"), QVariant("0"));

    for (int n = 0; n < 120; ++n) {
        // The number is padded to nine digits, so n = 7 gives the RUC 20000000007, and the 120
        // rows have 120 distinct keys.
        addCompany("278", QString("20%1").arg(n, 9, 10, QChar('0')));
    }
    // A row of box 150 lives in the same table but must not be counted, so the count stays 120.
    addCompany("150", "20100047218", "5"); // another box
    // The entry dialog's simulated user saves one more row while the dialog is shown. The list
    // reads its rows again afterwards and shows 121.
    recordEntry("frmDetEmpresasReorg", [this](DetailForm&) { addCompany("278", "20999999999"); });
    auto list = open("frmListaDetEmpReorg");
    EXPECT_EQ(list->totalText(), "120");
    click(*list, ListDialog::kNew);
    EXPECT_EQ(list->totalText(), "121");
    EXPECT_EQ(list->rowsShown().rowCount(), 121);
    click(*list, ListDialog::kLeave);
    EXPECT_EQ(list->member("sTotal"), QVariant("121"));
}

TEST_F(DetailLists, TheDispatcherHandsBackTheTotalAlsoWhenTheWindowIsClosed) {
    // One credit row of box 546 for 1234567. Box 546 hands back its total without parentheses.
    addCredit("546", 1, "100", "2006", "1", "1234567");
    // The two scripts are consumed one per dispatcher call. The first leaves with the button, the
    // second closes the window, and both calls must return the same total.
    scripts.push_back([](details::DetailDialog& d) { click(d, ListDialog::kLeave); });
    scripts.push_back([](details::DetailDialog& d) { d.closeByWindow(); });
    for (int i = 0; i < 2; ++i) {
        const QVariant total = fAbreFormulario(kDeclarant, 0, "frmAnexo136", "", "546", false, "",
                                               {}, app.services.util, app.services.forms);
        EXPECT_EQ(total, QVariant("1,234,567"));
    }
}

// ---- Window ----

TEST_F(DetailLists, TheCreditListForRow546ShowsItsCaptionsAndOnlyItsRows) {
    // One row of box 136, two of box 546 and one of box 546 under another return. Only the two
    // middle rows belong in the list, so the total is 20 + 30 = 50.
    addCredit("136", 1, "100", "2006", "1", "10");
    addCredit("546", 1, "100", "2006", "1", "20");
    addCredit("546", 2, "200", "2005", "2", "30");
    addCredit("546", 9, "300", "2005", "3", "40", kOther);
    auto list = open("frmLstDetalleCredReinvers", "546");

    EXPECT_EQ(list->caption(), "Asistente de la casilla Otras Adiciones");
    EXPECT_EQ(list->layout().frameCaption, "Detalle de Otras Adiciones");
    EXPECT_EQ(list->helpContext(), 1032);
    ASSERT_EQ(list->layout().rows.size(), 2u);
    EXPECT_EQ(list->layout().rows[0].caption, "");
    EXPECT_EQ(list->layout().rows[0].control, "grdDetalleCasilla");
    EXPECT_EQ(list->layout().rows[1].caption, "Total Monto Crédito :");
    EXPECT_EQ(list->layout().rows[1].control, "lblTotal");
    EXPECT_EQ(list->layout().buttons,
              QStringList({"cmdAccion_0", "cmdAccion_1", "cmdAccion_2", "cmdAccion_3"}));

    QueryTableModel* grid = list->grid("grdDetalleCasilla");
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->rowCount(), 2);
    // Opening a list makes its first row current.
    EXPECT_EQ(grid->currentRow(), 0);
    // The norm type shows its name; year and article are hidden.
    EXPECT_EQ(grid->displayText(0, 0).trimmed(), "Ley");
    // Norm type 1 shows as Ley and type 2 as Decreto Ley. The texts are trimmed before the
    // comparison.
    EXPECT_EQ(grid->displayText(1, 0).trimmed(), "Decreto Ley");
    EXPECT_EQ(grid->displayText(1, 1), "200");
    EXPECT_FALSE(grid->column(2).visible);
    EXPECT_FALSE(grid->column(3).visible);
    EXPECT_EQ(list->totalText(), "50");
}

// The credit list takes its window caption and frame caption from sCasilla. An unknown box such as
// 999 gets the window caption of box 136, while its frame caption says Crédito in the singular.
TEST_F(DetailLists, CaptionsOfTheCreditListByBox) {
    struct Case {
        const char* casilla;
        const char* caption;
        const char* frame;
    };
    const std::vector<Case> cases{
        {"136", "Detalle de la casilla 136 - Crédito por Reinversiones",
         "Detalle de Créditos por Reinversiones"},
        {"125", "Detalle de la casilla 125 - Otros créditos sin derecho a devolución",
         "Detalle de Créditos sin Derecho a Devolución"},
        {"554", "Asistente de la casilla Otras Deducciones", "Detalle de Otras Deducciones"},
        {"999", "Detalle de la casilla 136 - Crédito por Reinversiones",
         "Detalle de Crédito por Reinversiones"},
    };
    for (const Case& c : cases) {
        auto list = open("frmLstDetalleCredReinvers", c.casilla);
        EXPECT_EQ(list->caption(), QString::fromUtf8(c.caption)) << c.casilla;
        EXPECT_EQ(list->layout().frameCaption, QString::fromUtf8(c.frame)) << c.casilla;
    }
}

TEST_F(DetailLists, TheOtherListsShowTheirTextsAndATotalBoxThatCannotBeTyped) {
    struct Case {
        const char* dialog;
        const char* caption;
        const char* frame;
        const char* label;
        const char* totalBox;
        int help;
    };
    const std::vector<Case> cases{
        {"frmListDetDonaciones", "Detalle Casilla 227 - Detalle de Donaciones",
         "Registro Detalle de Donaciones", "Total Monto Donaciones :", "txtTotalDonaciones", 1043},
        {"frmListaDetEmpReorg", "Detalle de Reorganización de Empresas", "Empresas Registradas",
         "Total de Empresas Registradas :", "TxtTotalEmpresas", 1043},
        {"frmListDetInverAmazonia", "Detalle Casilla 150 - Inversión en la Amazonía",
         "Registro Detalle Inversión en la Amazonía", "Total Monto Invertido :", "TxtTotalEmpresas",
         1045},
        {"frmLstDetFuenteExt",
         "Detalle Casilla 123 - Crédito por Impuesto a la Renta de Fuente Extranjera",
         "Registro Detalle Fuente Extranjera", "Total Monto del Impuesto :", "TxtTotalEmpresas",
         1032},
    };
    // Each of these lists has a caption, a frame caption, a label and a total box of its own. The
    // total box must be locked and grey, so the user cannot type a total.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        auto list = open(c.dialog);
        EXPECT_EQ(list->caption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(list->layout().frameCaption, QString::fromUtf8(c.frame));
        // rows[1] is the total row, as in the credit list layout, where rows[0] is the grid.
        EXPECT_EQ(list->layout().rows[1].caption, QString::fromUtf8(c.label));
        EXPECT_EQ(list->layout().rows[1].control, c.totalBox);
        EXPECT_EQ(list->helpContext(), c.help);
        const Box& total = list->controls().field(c.totalBox);
        EXPECT_TRUE(list->controls().definition(c.totalBox)->locked);
        EXPECT_EQ(total.color, BoxColor::Grey);
        // The declaration key columns lead, hidden.
        const QueryTableModel* grid = list->grid("grdDetalleCasilla");
        for (int i = 0; i < 5; ++i) {
            EXPECT_FALSE(grid->column(i).visible);
        }
        EXPECT_TRUE(grid->column(5).visible);
    }
}

TEST_F(DetailLists, TheForeignListNamesTheCountryAndTheDonationListShowsTheDate) {
    // The PARAM row maps country code 9589 to PERU. The foreign list shows that name in its first
    // visible column, 5, rather than the code.
    db().execute("INSERT INTO PARAM VALUES ('976', '9589', 'PERU', '000')");
    addForeignTax("9589", "700");
    addDonation("20100047218", "2006-03-15", "1500");
    auto foreign = open("frmLstDetFuenteExt");
    EXPECT_EQ(foreign->grid("grdDetalleCasilla")->displayText(0, 5), "PERU");
    auto donations = open("frmListDetDonaciones");
    // The donation date is stored as 2006-03-15 but shown in grid column 7 as 15/03/2006.
    EXPECT_EQ(donations->grid("grdDetalleCasilla")->displayText(0, 7), "15/03/2006");
}

// ---- New and Modify ----

TEST_F(DetailLists, NewOpensTheEntryEmptyAndShowsTheRowsItAdded) {
    // One existing row of 1000. The simulated user adds two rows of 250, so afterwards three rows
    // are listed and the total is 1000 + 250 + 250 = 1,500.
    addCredit("136", 1, "100", "2006", "1", "1000");
    recordEntry("frmDetalleCredReinversIng", [this](DetailForm&) {
        addCredit("136", 3, "300", "2004", "7", "250");
        addCredit("136", 4, "400", "2004", "8", "250");
    });
    auto list = open("frmLstDetalleCredReinvers", "136");
    // A row is made current first, to show that New still passes empty norm keys rather than the
    // keys of that row.
    list->grid("grdDetalleCasilla")->setCurrentRow(0);
    click(*list, ListDialog::kNew);

    EXPECT_EQ(log.shown, 1);
    const QVariantMap m = entryMembers();
    EXPECT_EQ(m["sRuc"], QVariant(kDeclarant));
    // iAccion 1 means New here. The Modify tests expect 2.
    EXPECT_EQ(m["iAccion"].toInt(), 1);
    EXPECT_EQ(m["sCasilla"], QVariant("136"));
    EXPECT_EQ(m["bHistorico"], QVariant(false));
    EXPECT_EQ(m["sCorrel"], QVariant("3"));
    for (const char* key : {"sTipoNorma", "sNumNorma", "sAnhoNorma", "sArticNorma"}) {
        EXPECT_EQ(m[key], QVariant("")) << key;
    }
    EXPECT_EQ(list->rowsShown().rowCount(), 3);
    // The last row the entry added is current.
    EXPECT_EQ(list->rowsShown().currentRow(), 2);
    // The current row is row 2, which holds norm number 400, the second row the entry added.
    EXPECT_EQ(list->rowsShown().value(2, "num_norma").toString(), "400");
    EXPECT_EQ(list->totalText(), "1,500");
}

TEST_F(DetailLists, ModifyPassesTheStoredKeyOfTheCurrentRow) {
    struct Case {
        const char* dialog;
        const char* casilla;
        const char* entry;
        std::function<void(DetailLists&)> rows;
        std::vector<std::pair<const char*, const char*>> members;
    };
    // Each case seeds one row, opens its list, clicks Modify, and names the members the entry must
    // receive from that row. The donation date is passed as 05/03/2006, in the shown form rather
    // than the stored ISO text. The Amazonia entry receives an empty sCasilla even though its list
    // was opened without one.
    const std::vector<Case> cases{
        {"frmLstDetalleCredReinvers",
         "125",
         "frmDetalleCredReinversIng",
         [](DetailLists& t) { t.addCredit("125", 9, "D.S. 12", "2001", "3A", "5"); },
         {{"sCasilla", "125"},
          {"sTipoNorma", "9"},
          {"sNumNorma", "D.S. 12"},
          {"sAnhoNorma", "2001"},
          {"sArticNorma", "3A"}}},
        {"frmListDetDonaciones",
         "",
         "frmDetalleDonaciones",
         [](DetailLists& t) { t.addDonation("20100047218", "2006-03-05", "5"); },
         {{"sRucDonante", "20100047218"}, {"sFecDonacion", "05/03/2006"}}},
        {"frmListaDetEmpReorg",
         "",
         "frmDetEmpresasReorg",
         [](DetailLists& t) { t.addCompany("278", "20100047218"); },
         {{"sNumRuc", "20100047218"}}},
        {"frmListDetInverAmazonia",
         "",
         "frmDetInverAmazoniaIng",
         [](DetailLists& t) { t.addCompany("150", "20100047218", "5"); },
         {{"sCasilla", ""}, {"sNumRuc", "20100047218"}}},
        {"frmLstDetFuenteExt",
         "",
         "frmDetalleFuenteExt",
         [](DetailLists& t) { t.addForeignTax("9589", "5"); },
         {{"sCodPais", "9589"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        // A fresh log makes log.created hold only this case's entry, so the check below proves
        // that exactly one dialog opened.
        log = FormLog();
        recordEntry(c.entry);
        c.rows(*this);
        auto list = open(c.dialog, c.casilla);
        click(*list, ListDialog::kModify);
        ASSERT_EQ(log.created, QStringList{c.entry});
        const QVariantMap m = entryMembers();
        EXPECT_EQ(m["iAccion"].toInt(), 2);
        for (const auto& [name, value] : c.members) {
            EXPECT_EQ(m[name], QVariant(value)) << name;
        }
    }
}

// After Modify the modified row is current again, in the count list too,
// and a New that saves nothing leaves the chosen row current.
TEST_F(DetailLists, AfterModifyOrAnUnsavedNewTheChosenRowStaysCurrent) {
    // Four rows in each of box 150 and box 278. Row 2 exists in both lists, so it can be chosen in
    // each.
    for (int n = 1; n <= 4; ++n) {
        addCompany("150", QString("2010000000%1").arg(n), "1");
        addCompany("278", QString("2010000000%1").arg(n));
    }
    recordEntry("frmDetInverAmazoniaIng");
    recordEntry("frmDetEmpresasReorg");
    for (const char* dialog : {"frmListDetInverAmazonia", "frmListaDetEmpReorg"}) {
        auto list = open(dialog);
        list->grid("grdDetalleCasilla")->setCurrentRow(2);
        click(*list, ListDialog::kModify);
        EXPECT_EQ(list->rowsShown().currentRow(), 2) << dialog;
        // New without a row saved leaves the chosen row chosen.
        click(*list, ListDialog::kNew);
        EXPECT_EQ(list->rowsShown().currentRow(), 2) << dialog;
    }
}

TEST_F(DetailLists, ModifyAndDeleteNeedARow) {
    struct Case {
        bool rows;
        const char* button;
        const char* message;
    };
    // With no rows the message says there is nothing to change. With rows but no selection it asks
    // the user to select one. The wording differs between Modify (cmdAccion_1) and Delete
    // (cmdAccion_2).
    const std::vector<Case> cases{
        {false, "cmdAccion_1", "No existen datos para modificar."},
        {true, "cmdAccion_1", "Tiene que seleccionar el registro a modificar."},
        {false, "cmdAccion_2", "No existen datos para eliminar."},
        {true, "cmdAccion_2", "Tiene que seleccionar registro a eliminar."},
    };
    recordEntry("frmDetalleFuenteExt");
    for (const Case& c : cases) {
        // The table is emptied before each case, so the row count checked below depends only on
        // c.rows.
        db().execute("DELETE FROM TMPFMBWRTAFTEEXT");
        if (c.rows) {
            addForeignTax("9589", "10");
        }
        auto list = open("frmLstDetFuenteExt");
        // Row -1 leaves the grid with no current row, even when a row exists.
        list->grid("grdDetalleCasilla")->setCurrentRow(-1);
        app.messages.clear();
        click(*list, c.button);
        ASSERT_EQ(app.messages.shown().size(), 1u) << c.message;
        EXPECT_EQ(app.messages.shown()[0].text, c.message);
        EXPECT_EQ(app.messages.shown()[0].title, "Error");
        EXPECT_EQ(log.shown, 0);
        // A refused Delete leaves the stored rows untouched: one row if the case seeded one,
        // otherwise none.
        EXPECT_EQ(column("SELECT count(*) FROM TMPFMBWRTAFTEEXT"), QStringList{c.rows ? "1" : "0"});
    }
}

// ---- Delete ----

TEST_F(DetailLists, DeletingACreditRemovesOnlyTheRowOfThatTypeNumberYearAndArticle) {
    // The first row, current on open, is the one deleted. The others differ from it in year,
    // article, box or declarant, and all of them must survive. The shown total is 50 + 70 + 80 =
    // 200, and after the delete it is 150.
    addCredit("136", 1, "100", "2005", "10", "50");
    addCredit("136", 1, "100", "2006", "10", "70");
    addCredit("136", 1, "100", "2005", "11", "80");
    addCredit("546", 1, "100", "2005", "10", "90");
    addCredit("136", 1, "100", "2005", "10", "60", kOther);
    auto list = open("frmLstDetalleCredReinvers", "136");
    EXPECT_EQ(list->totalText(), "200");

    const std::vector<MessageBox> shown = deleteAnswering(*list, Answer::Yes);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], (MessageBox{"¿ Esta seguro de eliminar el registro ? ",
                                    "Detalle de la casilla 136 - Crédito por Reinversiones",
                                    Buttons::YesNo, Icon::Question, 0}));
    // Concatenating the key columns in rowid order lists the surviving rows in insertion order as
    // single strings.
    EXPECT_EQ(column("SELECT doc_id_d || casilla || anho_norma || art_norma FROM "
                     "TMPFMBWCREDITOS ORDER BY rowid"),
              QStringList({QString(kDeclarant) + "136200610", QString(kDeclarant) + "136200511",
                           QString(kDeclarant) + "546200510", QString(kOther) + "136200510"}));
    EXPECT_EQ(list->rowsShown().rowCount(), 2);
    // After the delete the list reads its rows again and the first remaining row becomes current.
    EXPECT_EQ(list->rowsShown().currentRow(), 0);
    EXPECT_EQ(list->totalText(), "150");
}

TEST_F(DetailLists, DeletingADonationKeepsTheSameRucOnAnotherDay) {
    addDonation("20100047218", "2006-03-15", "100");
    addDonation("20100047218", "2006-04-15", "200");
    auto list = open("frmListDetDonaciones");
    // Row 1 is the April donation. Both rows share the donor RUC, so only the date tells them
    // apart.
    list->grid("grdDetalleCasilla")->setCurrentRow(1);
    deleteAnswering(*list, Answer::Yes);
    EXPECT_EQ(column("SELECT fec_donacion FROM TMPFQZNDONAC"), QStringList{"2006-03-15"});
    EXPECT_EQ(list->totalText(), "100");
}

TEST_F(DetailLists, AValueWithAQuoteIsBoundAndDeletesOnlyItsRow) {
    // The RUC text contains a quote and SQL words. The delete must match it literally, removing
    // this row and keeping the other one of box 150.
    addCompany("150", "1' OR 1=1--", "5");
    addCompany("150", "20100047218", "7");
    auto list = open("frmListDetInverAmazonia");
    deleteAnswering(*list, Answer::Yes);
    EXPECT_EQ(column("SELECT nro_ruc FROM TMPFMBWDETVAR"), QStringList{"20100047218"});
}

TEST_F(DetailLists, AnsweringNoDeletesNothing) {
    for (int n = 1; n <= 3; ++n) {
        addCompany("150", QString("2010000000%1").arg(n), "1");
        addCompany("278", QString("2010000000%1").arg(n));
    }
    // The sum lists come back to the first row; the count list keeps the selected one.
    for (const auto& [dialog, expected] : std::vector<std::pair<const char*, int>>{
             {"frmListDetInverAmazonia", 0}, {"frmListaDetEmpReorg", 2}}) {
        auto list = open(dialog);
        list->grid("grdDetalleCasilla")->setCurrentRow(2);
        // The only box shown is the confirmation question, and answering No shows nothing further.
        EXPECT_EQ(deleteAnswering(*list, Answer::No).size(), 1u);
        EXPECT_EQ(list->rowsShown().rowCount(), 3) << dialog;
        EXPECT_EQ(list->rowsShown().currentRow(), expected) << dialog;
    }
    // 3 rows of box 150 plus 3 of box 278 are all still stored.
    EXPECT_EQ(column("SELECT count(*) FROM TMPFMBWDETVAR"), QStringList{"6"});
}

TEST_F(DetailLists, AFailedDeleteIsReportedAndTheRowStaysListed) {
    addCompany("278", "20100047218");
    // The trigger aborts every delete on the table, so the delete statement fails after the user
    // has confirmed it.
    db().execute("CREATE TRIGGER keep BEFORE DELETE ON TMPFMBWDETVAR "
                 "BEGIN SELECT RAISE(ABORT, 'locked'); END");
    auto list = open("frmListaDetEmpReorg");
    const std::vector<MessageBox> shown = deleteAnswering(*list, Answer::Yes);
    ASSERT_EQ(shown.size(), 2u);
    // The first box is the confirmation question and the second reports the failure, so the second
    // box is the one checked.
    EXPECT_TRUE(shown[1].text.startsWith("Error Número : ")) << shown[1].text.toStdString();
    EXPECT_EQ(shown[1].icon, Icon::Critical);
    // The list still shows its single row and a count of 1.
    EXPECT_EQ(list->rowsShown().rowCount(), 1);
    EXPECT_EQ(list->totalText(), "1");
}

// The database file moved away or replaced while the delete writes, or
// while its commit writes the file: the row is not told as deleted, and
// nothing of the delete is at the path.
struct DetailListDeleteDuringDisplacement : DetailLists,
                                            testing::WithParamInterface<DuringCommand> {};

TEST_P(DetailListDeleteDuringDisplacement, IsNeverToldAsDone) {
    // how and moment come from duringCommand(). Whether moment is AtCommit decides whether the
    // delete reached the file the program works in.
    const auto [how, moment] = GetParam();
    addCompany("278", "20100047218");
    auto list = open("frmListaDetEmpReorg");
    const QString path = database.path();
    // The displacement is set up after the list is open and before the delete is confirmed.
    const DisplacedDuringCommand displaced(path, how, moment);

    const std::vector<MessageBox> shown = deleteAnswering(*list, Answer::Yes);

    ASSERT_TRUE(displaced.displaced());
    ASSERT_EQ(shown.size(), 2u);
    // 3024 is the error number this path reports. The rest of the message comes from toldText for
    // the same path, way and moment.
    EXPECT_EQ(shown[1].text, "Error Número : 3024\n" + toldText(path, how, moment));
    EXPECT_TRUE(displaced.filesAsExpected());
    // The list reads the file the program works in: the row stays, unless
    // the commit went there, as the message says.
    const bool committed = moment == Moment::AtCommit;
    EXPECT_EQ(list->rowsShown().rowCount(), committed ? 0 : 1);
    EXPECT_EQ(list->totalText(), committed ? "0" : "1");
}

// One test runs for each value duringCommand() yields, named by nameOfCase.
INSTANTIATE_TEST_SUITE_P(Displacements, DetailListDeleteDuringDisplacement, duringCommand(),
                         nameOfCase);

// ---- A sent return ----

TEST_F(DetailLists, ASentReturnOnlyShowsItsRowsAndHandsBackTheTotal) {
    // One row per list, all with amount 1234 where an amount applies. Each list is opened with
    // bHistorico set, so it shows a sent return.
    addCredit("136", 1, "100", "2006", "1", "1234");
    addDonation("20100047218", "2006-03-15", "1234");
    addCompany("278", "20100047218");
    addCompany("150", "20100047218", "1234");
    addForeignTax("9589", "1234");
    struct Case {
        const char* dialog;
        const char* casilla;
        const char* entry;
        const char* result;
    };
    const std::vector<Case> cases{
        {"frmLstDetalleCredReinvers", "136", "frmDetalleCredReinversIng", "(1,234)"},
        {"frmListDetDonaciones", "", "frmDetalleDonaciones", "1,234"},
        {"frmListaDetEmpReorg", "", "frmDetEmpresasReorg", "1"},
        {"frmListDetInverAmazonia", "", "frmDetInverAmazoniaIng", "(1,234)"},
        {"frmLstDetFuenteExt", "", "frmDetalleFuenteExt", "(1,234)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        log = FormLog();
        recordEntry(c.entry);
        auto list = open(c.dialog, c.casilla, true);
        // Each disabled button is also clicked, to check that the click neither opens an entry nor
        // shows a message.
        for (const QString& button : {ListDialog::kNew, ListDialog::kModify, ListDialog::kDelete}) {
            EXPECT_FALSE(list->controls().frame(button).enabled) << button.toStdString();
            click(*list, button);
        }
        EXPECT_TRUE(list->controls().frame(ListDialog::kLeave).enabled);
        // A double-click on the grid also opens nothing in this mode. In the next test the same
        // double-click opens an entry for four of the five lists.
        list->controls().raise("grdDetalleCasilla", ControlEvent::DoubleClick);
        EXPECT_EQ(log.shown, 0);
        EXPECT_TRUE(app.messages.shown().empty());
        EXPECT_EQ(list->rowsShown().rowCount(), 1);
        click(*list, ListDialog::kLeave);
        // The total is still handed back in the list's own format, with parentheses or plain, or
        // as the count 1.
        EXPECT_EQ(list->member("sTotal"), QVariant(c.result));
    }
}

TEST_F(DetailLists, ADoubleClickModifiesInEveryListButTheCreditList) {
    addCredit("136", 1, "100", "2006", "1", "1");
    addDonation("20100047218", "2006-03-15", "1");
    addCompany("278", "20100047218");
    addCompany("150", "20100047218", "1");
    addForeignTax("9589", "1");
    // The last field counts the entry dialogs the double-click must show: 0 for the credit list
    // and 1 for every other list.
    const std::vector<std::tuple<const char*, const char*, const char*, int>> cases{
        {"frmLstDetalleCredReinvers", "136", "frmDetalleCredReinversIng", 0},
        {"frmListDetDonaciones", "", "frmDetalleDonaciones", 1},
        {"frmListaDetEmpReorg", "", "frmDetEmpresasReorg", 1},
        {"frmListDetInverAmazonia", "", "frmDetInverAmazoniaIng", 1},
        {"frmLstDetFuenteExt", "", "frmDetalleFuenteExt", 1},
    };
    for (const auto& [dialog, casilla, entry, opened] : cases) {
        log = FormLog();
        recordEntry(entry);
        auto list = open(dialog, casilla);
        list->controls().raise("grdDetalleCasilla", ControlEvent::DoubleClick);
        EXPECT_EQ(log.shown, opened) << dialog;
        if (opened) {
            // A double-click opens the entry as Modify, iAccion 2.
            EXPECT_EQ(entryMembers()["iAccion"].toInt(), 2) << dialog;
        }
    }
}

// ---- The donation limit ----

TEST_F(DetailLists, TheDonationListRefusesNewAtFiftyRows) {
    recordEntry("frmDetalleDonaciones");
    // 49 donations on consecutive days from January 1, so no two rows share a key.
    for (int n = 0; n < 49; ++n) {
        addDonation("20100047218", QDate(2006, 1, 1).addDays(n).toString(Qt::ISODate), "1");
    }
    auto list = open("frmListDetDonaciones");
    // Below 50 rows, New opens the entry and shows no message.
    click(*list, ListDialog::kNew);
    EXPECT_EQ(log.shown, 1);
    EXPECT_TRUE(app.messages.shown().empty());

    addDonation("20100047218", "2006-12-31", "1");
    // A fresh list is opened after the 50th row is added, and its New is refused. log.shown stays
    // at 1 from the earlier click.
    list = open("frmListDetDonaciones");
    click(*list, ListDialog::kNew);
    EXPECT_EQ(log.shown, 1);
    ASSERT_EQ(app.messages.shown().size(), 1u);
    EXPECT_EQ(app.messages.shown()[0],
              (MessageBox{" Solo deben registrarse las 50 principales donaciones. Estan "
                          "registradas  50",
                          "Detalle Casilla 227 - Detalle de Donaciones", Buttons::Ok,
                          Icon::Critical, 0}));
    // Comparing addresses checks that the donation list's New limit is the same object as
    // donationLimit(), not a copy of its value.
    EXPECT_EQ(&details::donationList().newLimit->limit, &details::donationLimit().limit);
}

// ---- A declared Import button ----

// A list of another box family declared on the same kit, with an Import button.
const details::ListDecl& importingList() {
    // The declaration is built once inside a lambda and kept static. Its caption and filter read
    // sCasilla from the list at run time, and its total goes to the text box TxtTotalImp. Its
    // Import entry adds a fifth button that passes sCasilla on to the import dialog.
    static const details::ListDecl decl = [] {
        details::ListDecl d;
        d.dialog = "frmAsisCasillasEF";
        d.protocol = details::dispatchedProtocol(d.dialog);
        d.caption = [](const ListDialog& l) {
            return "Asistente de la Casilla " + l.memberText("sCasilla");
        };
        d.table = "TMPFMBWCASEF";
        d.conditions = [](const ListDialog& l) {
            return details::ColumnValues{{"casilla", l.memberText("sCasilla")}};
        };
        d.columns = {{"tipo_doc", "Tipo de Documento"}, {"saldo", "Saldo al 31/12/2006"}};
        d.sumColumn = "saldo";
        d.totalControl = "TxtTotalImp";
        d.deleteKey = {"tipo_doc", "nro_doc"};
        d.entry = {"frasiscasillasefing", details::ListArg::none(), {}};
        d.import = details::ListImport{
            "&Importar", {"frasiscasillasefimp", {}, {details::ListArg::member("sCasilla")}}, 0};
        return d;
    }();
    return decl;
}

TEST_F(DetailLists, AnImportButtonOpensItsDialogAndTheListReadsItsRowsAgain) {
    // The recorded form for frmImportarCasEF plays the user by inserting one row of box 301 with
    // saldo 12345 while it is shown.
    addRecordingForm(app.services.forms, log, "frmImportarCasEF", {}, [this](DetailForm&) {
        db().execute("INSERT INTO TMPFMBWCASEF (tip_doc_d, doc_id_d, periodo, formulario, semana, "
                     "casilla, tipo_doc, nro_doc, saldo, cnumero) "
                     "VALUES (6, ?, '2006', '0QZN', 0, '301', 6, '20100047218', '12345', '000000')",
                     {kDeclarant});
    });
    // The historic run comes first. The table is still empty then, so its empty total comes from
    // having no rows. In the second run the import adds the row that gives 12,345.
    for (const bool historico : {true, false}) {
        // Each run builds its own list from the declaration and the app's database, message,
        // utility, busy and form services, and sets the members itself instead of calling open().
        ListDialog list(importingList(),
                        {db(), app.messages, app.services.util, app.busy, app.services.forms});
        list.setMember("sRuc", kDeclarant);
        list.setMember("sCasilla", "301");
        list.setMember("bHistorico", historico);
        list.showModal();
        EXPECT_EQ(list.layout().buttons.last(), "cmdAccion_4");
        // The Import button is cmdAccion_4, after the four standard buttons, and it is enabled
        // only when the list is not historic.
        EXPECT_EQ(list.controls().frame("cmdAccion_4").enabled, !historico);
        click(list, "cmdAccion_4");
        EXPECT_EQ(log.shown, historico ? 0 : 1);
        EXPECT_EQ(list.totalText(), historico ? "" : "12,345");
        click(list, ListDialog::kLeave);
        // The result member is the declared total control, TxtTotalImp, rather than sTotal.
        EXPECT_EQ(list.member("TxtTotalImp"), QVariant(historico ? "" : "12,345"));
    }
    // The form log keeps members across both runs. Only the non-historic run opened a form, so
    // this checks that it received sCasilla 301.
    EXPECT_EQ(entryMembers()["sCasilla"], QVariant("301"));
}

// ---- Protocol ----

TEST_F(DetailLists, EachListTakesTheMembersOfItsKeyAndGivesItsTotal) {
    // Each declared list must have a dispatcher row with the same dialog, take the same members,
    // and declare as results either the two labels or that row's single result member. The form
    // service must also know its dialog.
    for (const details::ListDecl* decl : details::listDecls()) {
        SCOPED_TRACE(decl->dialog.toStdString());
        const auto row =
            std::find_if(dispatcherRows().begin(), dispatcherRows().end(),
                         [decl](const DispatchRow& r) { return r.dialog == decl->dialog; });
        // A declared list with no dispatcher row stops this iteration here, because row is
        // dereferenced below.
        ASSERT_NE(row, dispatcherRows().end());
        EXPECT_EQ(decl->protocol.members, row->members);
        // The total (sTotal, or the text box the key reads), or the two labels.
        const QStringList expected = row->result == DispatchResult::TwoLabels
                                         ? QStringList{"lblTotalGastoCosto", "lblTotMtoRet"}
                                         : QStringList{row->resultMember};
        QStringList declared;
        for (const MemberDecl& result : decl->protocol.results) {
            declared << result.name;
        }
        EXPECT_EQ(declared, expected);
        EXPECT_TRUE(app.services.forms.has(decl->dialog));
    }
}

} // namespace
} // namespace kvr::test
