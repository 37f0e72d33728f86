// The monthly payment assistants of boxes 128, 130, 131 and 126 over the
// payments working table TMPACTA.
#include "assistants_fixture.h"
#include "form_dispatcher.h"
#include "monthly_sheet.h"

namespace kvr::test {

namespace {

using assistants::AssistantDialog;
using Fields = std::vector<std::pair<QString, QString>>;

// A TMPACTA row: its month, type and amounts in table order (saluti, compen,
// otrcre, pago_r, pago_iean, pago_iean_r; the missing ones stay Null).
struct Acta {
    // Month as yyyymm, for example "200601".
    QString perPag;
    // tipo_asist; the assistants below use "4" for box 128, "8" for 130, "9" for 131 and "7" for
    // 126.
    QString kind;
    // Up to six texts. A " " is stored as a blank, which acta() prints as " ", while a missing
    // entry is stored as Null and prints as "~".
    QStringList amounts;
    // A QVariant() default-constructed here stores factor as Null, as the archives of the import
    // tests do.
    QVariant factor = 1.0;
};

// An import dialog that stands in for the payments imports: when shown it
// runs what the test gives it.
class StandInImport : public DetailForm {
public:
    // Keeps run and calls it in place of showing anything, so the import's effects happen
    // synchronously inside the click on CmdImportar.
    StandInImport(const FormProtocol& protocol, std::function<void()> run)
        : DetailForm(protocol), run_(std::move(run)) {}
    void showModal() override { run_(); }

private:
    std::function<void()> run_;
};

const FormProtocol& noMembers() {
    static const FormProtocol protocol;
    return protocol;
}

class MonthlyAssistants : public AssistantsFixture {
protected:
    // The dialog as the dispatcher makes it, shown.
    std::unique_ptr<AssistantDialog> open(const QString& dialog, int accion = 1,
                                          bool historico = false) {
        // sRuc ends in a space. The import test expects gsRuc to carry that same padded text.
        std::vector<std::pair<QString, QVariant>> members{{"sRuc", QString(kDeclarant) + " "},
                                                          {"iAccion", accion},
                                                          {"bHistorico", historico},
                                                          {"sCorrel", QString("001")}};
        // Every assistant other than FrmAnexo128 gets sCasilla from the last three characters of
        // its name; "FrmAnexo131" gives "131".
        if (dialog != "FrmAnexo128") {
            members.push_back({"sCasilla", dialog.right(3)});
        }
        auto a = make<AssistantDialog>(dialog, members);
        a->showModal();
        return a;
    }

    // Each row is padded to six amounts with Null, then the factor is added. For example
    // {"200601","7",{"9"}} stores 9, five Nulls and 1. Amounts past the sixth are ignored.
    void store(const std::vector<Acta>& rows) {
        for (const Acta& row : rows) {
            db::Params values{row.perPag, row.kind};
            for (int i = 0; i < 6; ++i) {
                values.push_back(i < row.amounts.size() ? QVariant(row.amounts[i]) : QVariant());
            }
            values.push_back(row.factor);
            db().execute("INSERT INTO TMPACTA (per_pag, tipo_asist, saluti, compen, otrcre, "
                         "pago_r, pago_iean, pago_iean_r, factor) VALUES (?,?,?,?,?,?,?,?,?)",
                         values);
        }
    }

    // The rows of one type (all types for ""), as
    // "per_pag|saluti|compen|otrcre|pago_r|pago_iean|pago_iean_r|factor"
    // (with the type first for all types), Null as "~".
    QStringList acta(const QString& kind = QString()) {
        // Reads every row ordered by type and month and filters in code. With a kind given, column
        // 0 is dropped. Without one, each row starts with its type, which the check of the other
        // types relies on.
        QStringList rows;
        db::Query q = db().query("SELECT tipo_asist, per_pag, saluti, compen, otrcre, pago_r, "
                                 "pago_iean, pago_iean_r, factor FROM TMPACTA "
                                 "ORDER BY tipo_asist, per_pag");
        while (q.next()) {
            if (!kind.isEmpty() && q.text(0) != kind) {
                continue;
            }
            QStringList row;
            for (int i = kind.isEmpty() ? 0 : 1; i < q.columnCount(); ++i) {
                row << (q.value(i).isNull() ? QStringLiteral("~") : q.text(i));
            }
            rows << row.join(u'|');
        }
        return rows;
    }

    // Types into a field as the user does: entering it, the keys, leaving it.
    static void enter(AssistantDialog& a, const QString& field, const QString& keys) {
        // Handlers run on entering and leaving, as box 130 shows: plain digits on focus and
        // separators on leaving.
        a.controls().raise(field, ControlEvent::GotFocus);
        typeInto(a, field, keys);
        a.controls().raise(field, ControlEvent::LostFocus);
    }

    // Registers a stand-in for an import dialog.
    void standIn(const QString& dialog, std::function<void()> run) {
        app.services.forms.add(dialog, noMembers(),
                               [run] { return std::make_unique<StandInImport>(noMembers(), run); });
    }

    // A stand-in that replaces the rows of a type by the archive's rows and
    // tells that it did, and the RUC it was given.
    QString importedFor;
    void importing(const QString& dialog, const QString& kind, const std::vector<Acta>& archive) {
        standIn(dialog, [this, kind, archive] {
            importedFor = exchange.gsRuc;
            db().execute("DELETE FROM TMPACTA WHERE tipo_asist = ?", {kind});
            store(archive);
            exchange.gbImportado = true;
        });
    }
};

// Month 1 totals 1500 + 250 = 1750, month 2 holds a typed 0, and month 13 holds 1234567. The grand
// total is 1750 + 0 + 1234567 = 1236317. Month 3 was never typed, so it gets no row. Each stored
// row keeps a blank " " in every empty cell, and TxtCompenLey_2 lands in pago_iean_r.
TEST_F(MonthlyAssistants, Box128StoresAMonthRowWithABlankForEachEmptyCell) {
    auto a = open("FrmAnexo128");
    enter(*a, "TxtUtilSaldo_1", "1500");
    enter(*a, "TxtPagos_1", "250");
    enter(*a, "TxtCompenLey_2", "0");
    enter(*a, "TxtOtrosCred_13", "1234567");
    EXPECT_EQ(a->text("TxtOtrosCred_13"), "1,234,567");
    EXPECT_EQ(a->text("TxtTotal_1"), "1,750");
    EXPECT_EQ(a->text("TxtTotal_2"), "0") << "a typed 0 makes the month non-blank";
    EXPECT_EQ(a->text("TxtTotal_3"), "");
    EXPECT_EQ(a->text("TxtTotal_13"), "1,234,567");
    EXPECT_EQ(a->text("TxtTotalImp"), "1,236,317");
    EXPECT_EQ(a->member("dTotal").toDouble(), 0) << "nothing handed back before Accept";
    click(*a, "CmdGrabar");
    EXPECT_TRUE(a->closeRequested());
    EXPECT_EQ(a->member("dTotal").toDouble(), 1236317);
    const QStringList stored{"200601|1500| | |250| | |1", "200602| | | | | |0|1",
                             "200701| | |1234567| | | |1"};
    EXPECT_EQ(acta("4"), stored);
    // open() passes accion 1 here. Only the accion 0 cases below expect a CAB header.
    EXPECT_EQ(headers(), QStringList()) << "a stored return gets no header";

    // Reopened: the blank cells show blank and the row totals are the amounts.
    auto again = open("FrmAnexo128");
    EXPECT_EQ(again->text("TxtUtilSaldo_1"), "1,500");
    // A cell stored as a blank is shown as a single space, not as an empty string.
    EXPECT_EQ(again->text("TxtCompen_1"), " ");
    EXPECT_EQ(again->text("TxtTotal_2"), "0");
    EXPECT_EQ(again->text("TxtTotal_13"), "1,234,567");
    EXPECT_EQ(again->text("TxtTotalImp"), "1,236,317");
    click(*again, "CmdGrabar");
    EXPECT_EQ(acta("4"), stored) << "stored again unchanged";
}

// Rows before January 2006 or after April 2007 are neither shown nor kept on Accept; 200512 and
// 200705 disappear. A month of blanks totals 0 but is not kept. For -500 and 200 the sum is -300,
// yet the grand total shows "0" and dTotal is 0, while both rows stay. The last month sums 1 + 2 +
// … + 6 = 21.
TEST_F(MonthlyAssistants, Box128ShowsOnlyItsSixteenMonthsAndNeverANegativeTotal) {
    struct Case {
        const char* name;
        std::vector<Acta> stored;
        Fields shown;
        QString grandTotal;
        QStringList afterAccept;
        double dTotal;
    };
    const std::vector<Case> cases{
        {"nothing stored", {}, {{"TxtUtilSaldo_1", ""}, {"TxtTotal_1", ""}}, "", {}, 0},
        {"months outside January 2006 to April 2007",
         {{"200512", "4", {"700"}}, {"200603", "4", {"100"}}, {"200705", "4", {"800"}}},
         {{"TxtUtilSaldo_3", "100"}, {"TxtTotal_3", "100"}},
         "100",
         {"200603|100| | | | | |1"},
         100},
        {"a month of blanks",
         {{"200604", "4", {" ", " ", " ", " ", " ", " "}}},
         {{"TxtUtilSaldo_4", " "}, {"TxtTotal_4", "0"}},
         "0",
         {},
         0},
        {"a negative month",
         {{"200605", "4", {"-500"}}, {"200606", "4", {" ", "200"}}},
         {{"TxtTotal_5", "-500"}, {"TxtTotal_6", "200"}},
         "0",
         {"200605|-500| | | | | |1", "200606| |200| | | | |1"},
         0},
        {"the last month, April 2007",
         {{"200704", "4", {"1", "2", "3", "4", "5", "6"}}},
         {{"TxtUtilSaldo_16", "1"},
          {"TxtCompen_16", "2"},
          {"TxtOtrosCred_16", "3"},
          {"TxtPagos_16", "4"},
          {"TxtCompenItan_16", "5"},
          {"TxtCompenLey_16", "6"},
          {"TxtTotal_16", "21"}},
         "21",
         {"200704|1|2|3|4|5|6|1"},
         21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // store() only appends, and each case expects exactly one header, so both tables are
        // emptied first.
        db().execute("DELETE FROM TMPACTA");
        db().execute("DELETE FROM CAB");
        store(c.stored);
        auto a = open("FrmAnexo128", 0);
        for (const auto& [field, text] : c.shown) {
            EXPECT_EQ(a->text(field), text) << field.toStdString();
        }
        EXPECT_EQ(a->text("TxtTotalImp"), c.grandTotal);
        click(*a, "CmdGrabar");
        EXPECT_EQ(acta("4"), c.afterAccept);
        EXPECT_EQ(a->member("dTotal").toDouble(), c.dTotal);
        EXPECT_EQ(headers(), QStringList{kDeclarant + QString("|0")}) << "a new return's header";
    }
}

// An import run after 100 was typed for the first month (not accepted): the
// sheet shows what is stored, the archive's months, and empties the month the
// archive lacks; Accept stores the imported months only, Cancel leaves them.
TEST_F(MonthlyAssistants, AnImportReplacesItsRowsAndTheSheetShowsOnlyThem) {
    struct Sheet {
        const char* dialog;
        const char* import;
        const char* kind;
        std::vector<Acta> archive; // as the import stores it, factor left Null
        Fields shown;              // the typed month first, the total last
        double afterImport;        // the result once the import has reloaded
    };
    // Typing 100 into month 1 and then importing empties month 1, because the archive has no
    // January row. Box 128 leaves dTotal at 0 until Accept, while box 131 already holds 250 + 1000
    // = 1250 after the reload.
    const Sheet box128{"FrmAnexo128",
                       "FrmImportar",
                       "4",
                       {{"200602", "4", {"300", " ", " ", " ", " ", " "}, QVariant()},
                        {"200603", "4", {" ", " ", " ", "50", " ", " "}, QVariant()}},
                       {{"TxtUtilSaldo_1", ""},
                        {"TxtUtilSaldo_2", "300"},
                        {"TxtPagos_3", "50"},
                        {"TxtTotalImp", "350"}},
                       0};
    const Sheet box131{
        "FrmAnexo131",
        "frmImportAnticipo",
        "9",
        {{"200605", "9", {"250"}, QVariant()}, {"200606", "9", {"1,000"}, QVariant()}},
        {{"TxtUtilSaldo_4", ""},
         {"TxtUtilSaldo_5", "250"},
         {"TxtUtilSaldo_6", "1,000"},
         {"TxtTotal", "1,250"}},
        1250};
    struct Case {
        const Sheet& sheet;
        QString closeWith;
        QStringList rows;
        double result;
    };
    // Accept rewrites the imported rows with factor 1, and for box 131 the "1,000" written by the
    // import becomes 1000. Cancel leaves the rows exactly as imported, Null factor included. Box
    // 131 keeps its reloaded 1250 on Cancel; box 128 hands back 0.
    const std::vector<Case> cases{
        {box128, "CmdGrabar", {"200602|300| | | | | |1", "200603| | | |50| | |1"}, 350},
        {box128, "cmdCerrar", {"200602|300| | | | | |~", "200603| | | |50| | |~"}, 0},
        {box131, "CmdGrabar", {"200605|250|~|~|~|~|~|1", "200606|1000|~|~|~|~|~|1"}, 1250},
        {box131, "cmdCerrar", {"200605|250|~|~|~|~|~|~", "200606|1,000|~|~|~|~|~|~"}, 1250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sheet.dialog) + " " + c.closeWith.toStdString());
        db().execute("DELETE FROM TMPACTA");
        // A row of type 7 that no case imports or accepts, checked at the end of each case.
        store({{"200601", "7", {"9"}}});
        importing(c.sheet.import, c.sheet.kind, c.sheet.archive);
        // importedFor is a fixture member and outlives each case, so it is cleared so that an
        // earlier value can't pass the check.
        importedFor.clear();
        auto a = open(c.sheet.dialog);
        enter(*a, c.sheet.shown.front().first, "100");
        click(*a, "CmdImportar");
        EXPECT_EQ(importedFor, QString(kDeclarant) + " ") << "gsRuc is the dialog's sRuc";
        for (const auto& [field, text] : c.sheet.shown) {
            EXPECT_EQ(a->text(field), text) << field.toStdString();
        }
        EXPECT_EQ(a->member("dTotal").toDouble(), c.sheet.afterImport);
        EXPECT_FALSE(a->closeRequested());
        click(*a, c.closeWith);
        EXPECT_TRUE(a->closeRequested());
        EXPECT_EQ(acta(c.sheet.kind), c.rows);
        EXPECT_EQ(a->member("dTotal").toDouble(), c.result);
        EXPECT_EQ(acta("7"), QStringList{"200601|9|~|~|~|~|~|1"}) << "another type's row";
    }
}

TEST_F(MonthlyAssistants, AnImportThatDidNotSucceedOrIsMissingReloadsNothing) {
    struct Case {
        const char* dialog;
        const char* kind;
        const char* import; // "" while none is registered
    };
    // The dialogs without an import registered first: the stand-ins stay.
    const std::vector<Case> cases{
        {"FrmAnexo128", "4", ""},
        {"FrmAnexo131", "9", ""},
        {"FrmAnexo128", "4", "FrmImportar"},
        {"FrmAnexo131", "9", "frmImportAnticipo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + " " + c.import);
        db().execute("DELETE FROM TMPACTA");
        if (*c.import != '\0') {
            standIn(c.import, [] {}); // closed without a successful transfer
        }
        // The assistant must clear this before it imports; otherwise the old true would trigger a
        // reload.
        exchange.gbImportado = true; // left over from an earlier import
        auto a = open(c.dialog);
        // Stored after the dialog has loaded, so month 5 can only show 999 if the dialog reloads.
        store({{"200605", c.kind, {"999"}}}); // a reload would show it
        click(*a, "CmdImportar");
        EXPECT_FALSE(exchange.gbImportado);
        EXPECT_EQ(a->text("TxtUtilSaldo_5"), "");
        EXPECT_EQ(takeMessages(), QStringList());
        EXPECT_FALSE(a->closeRequested());
    }
}

// Each assistant opened through its key from a box of a new return: what the
// user types, the rows of its type left in TMPACTA and the result the box
// receives.
TEST_F(MonthlyAssistants, EachAssistantStoresItsMonthsAndHandsBackItsTotal) {
    // Each case opens one assistant through fAbreFormulario. The script runs inside it and types
    // through setFieldText between focus events, then accepts. result is the dispatcher's text of
    // what the assistant handed back: 1500 + 1234567 = 1236067 for box 128. Emptying every stored
    // month removes its rows.
    struct Case {
        const char* key;
        const char* box;
        const char* caption;
        std::vector<Acta> stored;
        Fields typed;
        const char* kind;
        QStringList rows;
        QString result;
    };
    const std::vector<Case> cases{
        {"frmanexo128",
         "",
         "Asistente de Cálculo de Casilla 128",
         {},
         {{"TxtUtilSaldo_1", "1500"}, {"TxtOtrosCred_13", "1234567"}},
         "4",
         {"200601|1500| | | | | |1", "200701| | |1234567| | | |1"},
         "1236067"},
        {"frmAnexo130",
         "130",
         "Asistente de Cálculo de Casilla 130",
         {},
         {{"TxtUtilSaldo_1", "1500"}, {"TxtUtilSaldo_3", "200"}},
         "8",
         {"200601|1500|~|~|~|~|~|1", "200603|200|~|~|~|~|~|1"},
         "(1,700)"},
        {"frmAnexo130",
         "130",
         "Asistente de Cálculo de Casilla 130",
         {{"200601", "8", {"1500"}}, {"200603", "8", {"200"}}},
         {{"TxtUtilSaldo_1", ""}, {"TxtUtilSaldo_3", ""}},
         "8",
         {},
         ""},
        {"frmAnexo130",
         "130",
         "Asistente de Cálculo de Casilla 130",
         {},
         {{"TxtUtilSaldo_2", "   "}},
         "8",
         {},
         "(0)"},
        {"frmAnexo131",
         "131",
         "Asistente de Cálculo de Casilla 131",
         {},
         {{"TxtUtilSaldo_4", "5000"}, {"TxtUtilSaldo_13", "700"}},
         "9",
         {"200604|5000|~|~|~|~|~|1", "200701|700|~|~|~|~|~|1"},
         "5700"},
        {"frmAnexo131",
         "131",
         "Asistente de Cálculo de Casilla 131",
         {{"200604", "9", {"5000"}}},
         {{"TxtUtilSaldo_4", ""}},
         "9",
         {},
         "0"},
        {"frmAnexo126",
         "126",
         "Asistente de Cálculo de Casilla 126",
         {},
         {{"TxtUtilSaldo_4", "3000"}, {"TxtUtilSaldo_12", "1200"}},
         "7",
         {"200604|3000|~|~|~|~|~|1", "200612|1200|~|~|~|~|~|1"},
         "4200"},
        {"frmAnexo126",
         "126",
         "Asistente de Cálculo de Casilla 126",
         {{"200612", "7", {"1200"}}},
         {{"TxtUtilSaldo_12", ""}},
         "7",
         {},
         "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.rows.size()));
        db().execute("DELETE FROM TMPACTA");
        db().execute("DELETE FROM CAB");
        store(c.stored);
        // The script captures c by reference. It is used only within this iteration's call to
        // fAbreFormulario, while c is alive.
        scripts = {[&c](details::DetailDialog& d) {
            EXPECT_EQ(d.caption(), QString(c.caption));
            for (const auto& [field, text] : c.typed) {
                d.controls().raise(field, ControlEvent::GotFocus);
                d.controls().setFieldText(field, text);
                d.controls().raise(field, ControlEvent::LostFocus);
            }
            click(d, "CmdGrabar");
        }};
        // Counted by the fixture each time a dialog is shown; reset so that each case can expect
        // exactly one.
        opened = 0;
        const QVariant result =
            fAbreFormulario(kDeclarant, 0, c.key, QString(), c.box, false, QString(), {},
                            app.services.util, app.services.forms);
        EXPECT_EQ(opened, 1u);
        EXPECT_EQ(dispatchResultText(result), c.result);
        EXPECT_EQ(acta(c.kind), c.rows);
        EXPECT_EQ(headers(), QStringList{kDeclarant + QString("|0")});
    }
}

// On Cancel, box 130 hands back sTotal as plain digits: 1500 + 200 gives "1,700" on screen but
// "1700" in sTotal. With nothing stored the total is empty yet sTotal is "0". A negative sum, -900
// + 300 = -600, shows "0" and hands back "0".
TEST_F(MonthlyAssistants, Box130HandsBackPlainDigitsUnlessAccepted) {
    struct Case {
        const char* name;
        std::vector<Acta> stored;
        QString total;
        QString onCancel;
    };
    const std::vector<Case> cases{
        {"two months", {{"200601", "8", {"1500"}}, {"200603", "8", {"200"}}}, "1,700", "1700"},
        {"nothing stored", {}, "", "0"},
        {"a negative sum", {{"200601", "8", {"-900"}}, {"200602", "8", {"300"}}}, "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().execute("DELETE FROM TMPACTA");
        store(c.stored);
        auto a = open("FrmAnexo130");
        EXPECT_EQ(a->text("TxtTotal"), c.total);
        EXPECT_EQ(a->controls().field("Label2").text, "Total Casilla 130 :");
        click(*a, "cmdCerrar");
        EXPECT_TRUE(a->closeRequested());
        EXPECT_EQ(a->member("sTotal").toString(), c.onCancel);
    }

    // A field shows plain digits while it is edited; the total stays.
    db().execute("DELETE FROM TMPACTA");
    store({{"200605", "8", {"12345"}}});
    auto a = open("FrmAnexo130");
    EXPECT_EQ(a->text("TxtUtilSaldo_5"), "12,345");
    a->controls().raise("TxtUtilSaldo_5", ControlEvent::GotFocus);
    EXPECT_EQ(a->text("TxtUtilSaldo_5"), "12345");
    EXPECT_EQ(a->text("TxtTotal"), "12,345");
    a->controls().raise("TxtUtilSaldo_5", ControlEvent::LostFocus);
    EXPECT_EQ(a->text("TxtUtilSaldo_5"), "12,345");
}

TEST_F(MonthlyAssistants, TheMonthsAfterDecemberAreOf2007WhateverThePeriod) {
    // Registers the assistants again with services whose periodo is "2005". Month 4 is then stored
    // as 200504, while month 16 still goes to 200704, not 200604.
    assistants::registerMonthlyAssistants(
        app.services.forms,
        [this] {
            details::DetailServices services = servicesFactory()();
            services.periodo = QStringLiteral("2005");
            return services;
        },
        presenter());
    auto a = open("FrmAnexo131");
    enter(*a, "TxtUtilSaldo_4", "1");
    enter(*a, "TxtUtilSaldo_16", "2");
    click(*a, "CmdGrabar");
    EXPECT_EQ(acta("9"), QStringList({"200504|1|~|~|~|~|~|1", "200704|2|~|~|~|~|~|1"}));
}

TEST_F(MonthlyAssistants, AnAcceptLeavesTheRowsOfTheOtherTypesAlone) {
    // Rows of all four types. Each case accepts one assistant and checks that the rows of the
    // other three types are unchanged.
    const std::vector<Acta> all{
        {"200604", "4", {"1", " ", " ", " ", " ", " "}},
        {"200701", "4", {" ", "2", " ", " ", " ", " "}},
        {"200604", "7", {"3"}},
        {"200604", "8", {"4"}},
        {"200604", "9", {"5"}},
        {"200701", "9", {"6"}},
    };
    struct Case {
        const char* dialog;
        const char* kind;
        QString typed; // the field 77 is typed into
        QStringList rows;
    };
    const std::vector<Case> cases{
        {"FrmAnexo128",
         "4",
         "TxtUtilSaldo_1",
         {"200601|77| | | | | |1", "200604|1| | | | | |1", "200701| |2| | | | |1"}},
        {"FrmAnexo130", "8", "TxtUtilSaldo_1", {"200601|77|~|~|~|~|~|1", "200604|4|~|~|~|~|~|1"}},
        {"FrmAnexo131",
         "9",
         "TxtUtilSaldo_16",
         {"200604|5|~|~|~|~|~|1", "200701|6|~|~|~|~|~|1", "200704|77|~|~|~|~|~|1"}},
        {"FrmAnexo126", "7", "TxtUtilSaldo_12", {"200604|3|~|~|~|~|~|1", "200612|77|~|~|~|~|~|1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        db().execute("DELETE FROM TMPACTA");
        store(all);
        const auto others = [this, &c] {
            QStringList rows = acta();
            // acta() without a kind starts every row with its one-character type, so the prefix
            // selects the rows of that type.
            rows.removeIf([&c](const QString& row) { return row.startsWith(c.kind); });
            return rows;
        };
        const QStringList before = others();
        auto a = open(c.dialog);
        enter(*a, c.typed, "77");
        click(*a, "CmdGrabar");
        EXPECT_EQ(acta(c.kind), c.rows);
        EXPECT_EQ(others(), before);
    }
}

TEST_F(MonthlyAssistants, ASentReturnShowsItsMonthsReadOnlyAndWritesNothing) {
    struct Case {
        const char* dialog;
        QString field;
        QString shown;
        QString result;
        QVariant handedBack;
        bool import;
    };
    const std::vector<Case> cases{
        {"FrmAnexo128", "TxtUtilSaldo_4", "1", "dTotal", 0.0, true},
        {"FrmAnexo130", "TxtUtilSaldo_4", "4", "sTotal", QString("4"), false},
        {"FrmAnexo131", "TxtUtilSaldo_13", "6,000", "dTotal", 6005.0, true},
        {"FrmAnexo126", "TxtUtilSaldo_4", "3", "dTotal", 3.0, false},
    };
    store({{"200604", "4", {"1", " ", " ", " ", " ", " "}},
           {"200604", "7", {"3"}},
           {"200604", "8", {"4"}},
           {"200604", "9", {"5"}},
           {"200701", "9", {"6000"}}});
    const QStringList rows = acta();
    int imports = 0;
    standIn("FrmImportar", [&imports] { ++imports; });
    standIn("frmImportAnticipo", [&imports] { ++imports; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        auto a = open(c.dialog, 0, true);
        EXPECT_EQ(a->text(c.field), c.shown);
        EXPECT_TRUE(a->controls().field(c.field).locked);
        EXPECT_EQ(a->controls().field(c.field).color, BoxColor::Grey);
        EXPECT_FALSE(a->controls().frame("CmdGrabar").visible);
        if (c.import) {
            EXPECT_FALSE(a->controls().frame("CmdImportar").visible);
            click(*a, "CmdImportar");
        }
        EXPECT_FALSE(a->accept());
        click(*a, "cmdCerrar");
        EXPECT_TRUE(a->closeRequested());
        EXPECT_EQ(a->member(c.result).toString(), c.handedBack.toString());
    }
    EXPECT_EQ(imports, 0);
    EXPECT_EQ(acta(), rows);
    EXPECT_EQ(headers(), QStringList());
}

// Box 128 has 16 months plus a total row. Row 12 is month 13, "01 - 2007". Each month row has six
// input cells and a total, and 16 × 6 = 96 fields take focus. Index 5 is row 1's last input, so
// the next entry is row 2's first. Box 131 starts in April 2006, so its row 12 is April 2007 and
// its total sits in row 13.
TEST_F(MonthlyAssistants, TheWorksheetsAreLaidOutMonthByMonth) {
    auto a = open("FrmAnexo128");
    const details::DialogLayout& layout = a->layout();
    const details::DialogGrid& grid = layout.grid;
    EXPECT_EQ(grid.corner.label, "lblA131_15");
    QStringList headings;
    for (const details::GridHeading& heading : grid.headings) {
        headings << heading.label + "@" + QString::number(heading.column);
    }
    EXPECT_EQ(headings, QStringList({"lblA131_16@0", "lblA131_17@1", "lblA131_21@2", "lblA131_23@3",
                                     "lblA131_18@4", "lblA131_19@5", "lblA131_20@6"}));
    ASSERT_EQ(grid.rows.size(), 17u); // sixteen months, the total
    EXPECT_EQ(grid.rows[12].caption.text, "01 - 2007");
    EXPECT_EQ(grid.rows[12].cells,
              QStringList({"TxtUtilSaldo_13", "TxtCompen_13", "TxtCompenItan_13", "TxtCompenLey_13",
                           "TxtOtrosCred_13", "TxtPagos_13", "TxtTotal_13"}));
    EXPECT_EQ(grid.rows[16].caption.text, "Total importe :");
    EXPECT_EQ(grid.rows[16].cells.last(), "TxtTotalImp");
    EXPECT_EQ(grid.rows[16].cells.size(), 7);
    ASSERT_EQ(grid.focusOrder.size(), 96);
    EXPECT_EQ(grid.focusOrder.mid(5, 2), QStringList({"TxtPagos_1", "TxtUtilSaldo_2"}))
        << "row by row; the row totals take no focus";
    EXPECT_EQ(layout.buttons, QStringList({"CmdImportar", "CmdGrabar", "cmdCerrar"}));
    EXPECT_FALSE(a->controls().field("TxtTotal_13").enabled) << "totals take no focus";
    EXPECT_EQ(a->controls().takeFocusRequest(), "TxtUtilSaldo_1");

    auto b = open("FrmAnexo131");
    EXPECT_EQ(b->layout().grid.rows[0].caption.text, "04 - 2006");
    EXPECT_EQ(b->layout().grid.rows[12].caption.text, "04 - 2007");
    EXPECT_EQ(b->layout().grid.rows[13].caption.label, "Label1_0");
    EXPECT_EQ(b->layout().grid.rows[13].cells, QStringList({"TxtTotal"}));
    EXPECT_EQ(b->controls().field("Label1_0").text, "Total Casilla 131 :");
    EXPECT_EQ(b->controls().takeFocusRequest(), "TxtUtilSaldo_4");
}

} // namespace

} // namespace kvr::test
