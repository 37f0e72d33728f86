// The statement dialogs of a hydrocarbons lot and of a mining concession as
// the return form opens them: the annex they take, the row they write, the
// row they show to modify, what leaving unsaved removes, and the additions
// and deductions dialogs (stand-ins here) whose totals run through them.
#include "details_fixture.h"
#include "entry_frame.h"
#include "form_dispatcher.h"
#include "recording_form.h"
#include "working_row.h"

namespace kvr::test {
namespace {

using details::ColumnValues;
using details::EntryDialog;
using details::WorkingRows;
using Members = std::vector<std::pair<QString, QVariant>>;

// Tests drive the hydrocarbons-lot and mining-concession statement dialogs against working tables,
// checking the annex they number, the rows they save, the rows they show to modify and what
// leaving unsaved removes. A Kind record carries what differs between the two dialogs, so most
// tests loop over both constants. Each test seeds rows with store and storeAssistantRow, opens a
// dialog with open, types into its lines, clicks save or leave, and reads back stored columns with
// column and firstAmount. The additions and deductions dialogs are recording forms registered with
// the form service: assistantsWrite also makes them write a detail row, while standIns only hands
// back totals. Answers are scripted before a click that asks a question, and the messages shown
// are collected afterwards with takeMessages.
const QString kSave = QStringLiteral("CmdGrabar");
const QString kLeave = QStringLiteral("CmdCancelar");
const QString kLot = QStringLiteral("frmDetalleHidrocarburos");
const QString kConcession = QStringLiteral("frmDetalleMineras");
const char* const kAdditions = "TMPFQZNADMINH";
const char* const kDeductions = "TMPFQZNDEMINH";

// Builds the control name of the nth value field, for example line(8) gives "TxtValor8".
QString line(int n) {
    return QStringLiteral("TxtValor") + QString::number(n);
}

// What tells the two statements apart in these tests.
struct Kind {
    QString dialog;
    QString table;
    QString keyColumn;
    QString keyMember;
    QString type;
    // The four ints are line numbers passed to line(); rate is the line typeValidStatement fills
    // with the rate.
    int additions;
    int deductions;
    int taxableTotal;
    int rate;
};
// members() tells the kinds apart by comparing addresses with &kHydrocarbons, so a Kind must
// always be passed by reference to one of these two constants, never as a copy.
const Kind kHydrocarbons{kLot, "TMPFQZNHIDROCAR", "nro_lote", "sNumLote", "H", 18, 19, 20, 25};
const Kind kMining{kConcession, "TMPFQZNMINERIA", "nro_concesion", "sNumConcesion", "M", 17, 18, 19,
                   24};

struct StatementDialogs : DetailsFixture {
    // Records the names of the additions and deductions forms created and the members handed to
    // them; a test that loops over both kinds resets it with assistants = {}.
    FormLog assistants;

    WorkingRows rows(const QString& table) {
        // Every helper uses this same fixed scope, so dialog and test read and write the rows of
        // one return.
        return WorkingRows(db(), table, {kDeclarant, "2006", "0QZN"});
    }

    // A statement already in the return.
    void store(const Kind& kind, int annex, const QString& number, ColumnValues values = {}) {
        // "GUARDADO" marks a row written by the test, so a check can tell it from one the dialog
        // saved with the "NOMBRE" that typeValid types.
        values.push_back({"des_activ_rel", "GUARDADO"});
        rows(kind.table).write({{"nro_anexo", annex}, {kind.keyColumn, number}}, values);
    }
    // The column of the first amount of the additions or deductions.
    static QString firstAmountColumn(const char* table) {
        // Any table other than kAdditions, including kDeductions, maps to the deductions column.
        return QString::fromLatin1(table) == kAdditions ? "mto_adicion_1" : "mto_deduc_1";
    }
    // The additions or deductions kept for a number, `amount` the first.
    void storeAssistantRow(const char* table, const QString& number,
                           const QString& amount = "100") {
        // Detail rows are always written as annex 1; lookups use num_conc_lote alone, so the annex
        // never matters.
        rows(table).write({{"nro_anexo", 1}, {"num_conc_lote", number}},
                          {{firstAmountColumn(table), amount}});
    }
    int assistantRows(const char* table, const QString& number) {
        return rows(table).count({{"num_conc_lote", number}});
    }
    // A stored column of the statement of a number ("<none>" without a row).
    QString column(const Kind& kind, const QString& number, const QString& column) {
        // The row is found by the key column alone, whatever its annex.
        const auto row = rows(kind.table).find({{kind.keyColumn, number}});
        if (!row) {
            return "<none>";
        }
        for (const details::ColumnValue& c : *row) {
            if (c.column.compare(column, Qt::CaseInsensitive) == 0) {
                // A SQL NULL gives "<null>", so a check tells a null column (fec_firma_conv) from
                // an empty one (mto_rei_positi).
                return c.value.isNull() ? "<null>" : c.value.toString();
            }
        }
        return "<no column>";
    }

    // Builds the members the dialog reads when it opens: iAccion 1 opens a new statement and 2 a
    // stored one in these tests, annex is the number the opener hands over, and rei false opens it
    // without REI.
    Members members(const Kind& kind, int accion, const QString& annex, const QString& number,
                    bool rei = true) {
        Members m{{"sRuc", kDeclarant}, {"iAccion", accion},  {"bHistorico", false},
                  {"sCorrel", ""},      {"sNumAnexo", annex}, {kind.keyMember, number},
                  {"bActivaRei", rei}};
        // Only the lot gets bActivaPerdOtrCont.
        if (&kind == &kHydrocarbons) {
            m.push_back({"bActivaPerdOtrCont", true});
        }
        return m;
    }
    std::unique_ptr<EntryDialog> open(const Kind& kind, int accion, const QString& annex,
                                      const QString& number = QString(), bool rei = true) {
        auto dialog = make<EntryDialog>(kind.dialog, members(kind, accion, annex, number, rei));
        // Tests keep typing into and clicking the returned dialog after showModal returns.
        dialog->showModal();
        return dialog;
    }

    // A statement that passes every check: balance, sales, a cost and the rate.
    static void typeValid(details::DetailDialog& d, const Kind& kind, const QString& number) {
        // Delegates to the shared typing helper, passing the rate line of this kind.
        typeValidStatement(d, number, kind.rate);
    }

    // The first amount of the additions or deductions of a number ("<none>"
    // without a row).
    QString firstAmount(const char* table, const QString& number) {
        const auto row = rows(table).find({{"num_conc_lote", number}});
        if (!row) {
            return "<none>";
        }
        for (const details::ColumnValue& c : *row) {
            if (c.column.compare(firstAmountColumn(table), Qt::CaseInsensitive) == 0) {
                // Unlike column, a null value comes back as an empty string here rather than
                // "<null>".
                return c.value.toString();
            }
        }
        return "<no column>";
    }

    // The additions and deductions dialogs as the real ones work: they write
    // the row of the number they are given, its first amount `amount`, and
    // hand back that total.
    void assistantsWrite(const QString& amount) {
        // Each recording form, when created, stores a detail row for the number it was handed in
        // sNumLote_Con with first amount `amount`, so a leave test can check whether that row is
        // removed, kept or put back afterwards.
        for (const char* table : {kAdditions, kDeductions}) {
            const QString dialog = QString::fromLatin1(table) == kAdditions
                                       ? QStringLiteral("DetAdicionesMH")
                                       : QStringLiteral("DetDeduccionesMH");
            addRecordingForm(app.services.forms, assistants, dialog, {{"sTotal", amount}},
                             [this, table, amount](DetailForm& assistant) {
                                 storeAssistantRow(
                                     table, assistant.member("sNumLote_Con").toString(), amount);
                             });
        }
    }

    // The additions and deductions dialogs: they hand back these totals.
    void standIns(const QString& additions, const QString& deductions) {
        // Nothing is written to the detail tables; only the totals come back into the statement.
        addRecordingForm(app.services.forms, assistants, "DetAdicionesMH", {{"sTotal", additions}});
        addRecordingForm(app.services.forms, assistants, "DetDeduccionesMH",
                         {{"sTotal", deductions}});
    }
};

TEST_F(StatementDialogs, ANewLotTakesTheNextAnnexStoresItsLinesAndClearsForTheNext) {
    for (int annex = 1; annex <= 3; ++annex) {
        store(kHydrocarbons, annex, QStringLiteral("L%1").arg(annex));
    }
    auto dialog = open(kHydrocarbons, 1, "3");
    EXPECT_EQ(dialog->caption(), "Hidrocarburos - Anexo");
    EXPECT_EQ(dialog->fieldText("lblTab2_0"), "Anexo 4");
    EXPECT_FALSE(dialog->changed());

    typeValid(*dialog, kHydrocarbons, "LT5");
    click(*dialog, kSave);
    EXPECT_EQ(takeMessages(), QStringList());
    // From the statement typeValidStatement enters: a taxable total of 8500 at 30.00 gives 8500 ×
    // 0.30 = 2550 tax; fec_firma_conv is stored as NULL, while the REI and minimum tax columns are
    // stored empty.
    const std::vector<std::pair<QString, QString>> stored{
        {"nro_anexo", "4"},          {"des_activ_rel", "NOMBRE"}, {"fec_firma_conv", "<null>"},
        {"mto_tot_patrim", "400"},   {"mto_cost_vntas", "-1500"}, {"mto_rei_positi", ""},
        {"mto_res_utilid", "8500"},  {"mto_res_perdid", "0"},     {"mto_tot_renta", "8500"},
        {"tasa_imp_renta", "30.00"}, {"mto_imp_min_renta", ""},   {"mto_imp_renta", "2550"},
        {"cnumero", "000000"},
    };
    for (const auto& [name, value] : stored) {
        EXPECT_EQ(column(kHydrocarbons, "LT5", name), value) << name.toStdString();
    }

    EXPECT_FALSE(dialog->closeRequested());
    EXPECT_EQ(dialog->fieldText("lblTab2_0"), "Anexo 5");
    EXPECT_TRUE(dialog->controls().field(line(0)).enabled);
    // A sample of lines that must be empty again for the next statement.
    for (const int n : {0, 8, 15, 16, 20, 21, 24, 27}) {
        EXPECT_EQ(dialog->fieldText(line(n)), "") << n;
    }
    EXPECT_FALSE(dialog->changed());
    EXPECT_EQ(dialog->controls().takeFocusRequest(), line(0));

    typeValid(*dialog, kHydrocarbons, "LT6");
    click(*dialog, kSave);
    // The second save in the same opening takes the next annex, 5.
    EXPECT_EQ(column(kHydrocarbons, "LT6", "nro_anexo"), "5");
}

// With annexes 1, 2 and 5 stored, the dialog shows 6, one past the highest stored annex, not one
// past the 3 the opener hands over.
TEST_F(StatementDialogs, ANewAnnexNeverRepeatsANumberLeftByADelete) {
    for (const int annex : {1, 2, 5}) {
        store(kMining, annex, QStringLiteral("C%1").arg(annex));
    }
    // An opener that counts its rows gives 3.
    auto dialog = open(kMining, 1, "3");
    EXPECT_EQ(dialog->fieldText("lblTab2_0"), "Anexo 6");
}

// Each kind writes to its own table, so storing "N1" for both in one test causes no clash.
TEST_F(StatementDialogs, ANewStatementWithARegisteredNumberWritesNothing) {
    struct Case {
        const Kind* kind;
        QString message;
    };
    for (const Case& c : {Case{&kHydrocarbons, "Ya se registró este lote."},
                          Case{&kMining, "Ya se registró esta concesión."}}) {
        SCOPED_TRACE(c.kind->dialog.toStdString());
        store(*c.kind, 1, "N1");
        auto dialog = open(*c.kind, 1, "1");
        typeValid(*dialog, *c.kind, "N1");
        click(*dialog, kSave);
        // The refusal leaves the stored row untouched, keeps the typed number and keeps the dialog
        // open.
        EXPECT_EQ(takeMessages(), QStringList{c.message});
        EXPECT_EQ(rows(c.kind->table).count(), 1);
        EXPECT_EQ(column(*c.kind, "N1", "des_activ_rel"), "GUARDADO");
        EXPECT_EQ(dialog->fieldText(line(0)), "N1");
        EXPECT_FALSE(dialog->closeRequested());
    }
}

TEST_F(StatementDialogs, AStoredLotOpensChangedAndSavesOverItsRow) {
    store(kHydrocarbons, 2, "LT5",
          {{"mto_tot_activo", "1000"},
           {"mto_tot_pasivo", "1500"},
           {"mto_tot_patrim", "-500"},
           {"mto_vtas_netas", "12345"},
           {"mto_cost_vntas", "-1500"},
           {"mto_rei_positi", "200"},
           {"mto_rei_negati", "300"},
           {"tasa_imp_renta", "30.00"},
           {"mto_imp_renta", "3243"}});
    // Opened in modify mode with rei false, showing annex 2 from the row and the number locked.
    auto dialog = open(kHydrocarbons, 2, "2", "LT5", false);
    EXPECT_EQ(dialog->fieldText("lblTab2_0"), "Anexo 2");
    EXPECT_EQ(dialog->fieldText(line(0)), "LT5");
    EXPECT_FALSE(dialog->controls().field(line(0)).enabled);
    // Negative amounts show in parentheses with thousands separators: -500 as "(500)", -1500 as
    // "(1,500)".
    EXPECT_EQ(dialog->fieldText(line(7)), "(500)");
    EXPECT_EQ(dialog->fieldText(line(8)), "12345");
    EXPECT_EQ(dialog->fieldText(line(9)), "(1,500)");
    // Without REI the lot loses its REI amounts, and asks no question for
    // them; the statement is recalculated without them: 10,845 at 30%.
    EXPECT_EQ(dialog->fieldText(line(27)), "3,254");
    EXPECT_EQ(dialog->fieldText(line(11)), "");
    EXPECT_EQ(dialog->fieldText(line(12)), "");
    EXPECT_FALSE(dialog->controls().field(line(11)).enabled);
    EXPECT_EQ(takeMessages(), QStringList());

    // A stored lot counts as changed from the start.
    EXPECT_TRUE(dialog->changed());
    // Cancel on the leave question keeps the dialog open.
    app.messages.script({Answer::Cancel});
    click(*dialog, kLeave);
    EXPECT_EQ(takeMessages(), QStringList{kLeaveQuestion});
    EXPECT_FALSE(dialog->closeRequested());

    // The "X" is appended to the shown "GUARDADO"; saving a stored statement closes the dialog and
    // overwrites its one row, the REI columns now empty.
    typeInto(*dialog, line(1), "X");
    click(*dialog, kSave);
    EXPECT_EQ(takeMessages(), QStringList());
    EXPECT_TRUE(dialog->closeRequested());
    EXPECT_EQ(rows(kHydrocarbons.table).count(), 1);
    EXPECT_EQ(column(kHydrocarbons, "LT5", "nro_anexo"), "2");
    EXPECT_EQ(column(kHydrocarbons, "LT5", "des_activ_rel"), "GUARDADOX");
    EXPECT_EQ(column(kHydrocarbons, "LT5", "mto_cost_vntas"), "-1500");
    EXPECT_EQ(column(kHydrocarbons, "LT5", "mto_tot_patrim"), "-500");
    EXPECT_EQ(column(kHydrocarbons, "LT5", "mto_rei_positi"), "");
    EXPECT_EQ(column(kHydrocarbons, "LT5", "mto_rei_negati"), "");
}

// The number alone finds the statement to modify, whatever annex the opener
// hands over; the row keeps its own annex.
TEST_F(StatementDialogs, TheStatementToModifyIsFoundByItsNumberAlone) {
    auto first = open(kHydrocarbons, 1, "1");
    typeValid(*first, kHydrocarbons, "LT5");
    click(*first, kSave);
    // With no stored rows, a new save after an opener's "1" takes annex 2; the modify below relies
    // on that.
    ASSERT_EQ(column(kHydrocarbons, "LT5", "nro_anexo"), "2");

    // The opener hands annex "5", yet the row of LT5 is found and rewritten with its own annex 2.
    auto dialog = open(kHydrocarbons, 2, "5", "LT5", false);
    EXPECT_EQ(dialog->fieldText(line(0)), "LT5");
    EXPECT_EQ(dialog->fieldText(line(1)), "NOMBRE");
    typeInto(*dialog, line(1), "X");
    click(*dialog, kSave);
    EXPECT_EQ(takeMessages(), QStringList());
    EXPECT_EQ(rows(kHydrocarbons.table).count(), 1);
    EXPECT_EQ(column(kHydrocarbons, "LT5", "nro_anexo"), "2");
    EXPECT_EQ(column(kHydrocarbons, "LT5", "des_activ_rel"), "NOMBREX");
}

TEST_F(StatementDialogs, AStoredConcessionWithoutItsBalanceIsRefused) {
    store(kMining, 1, "C1",
          {{"mto_tot_activo", "1000"},
           {"mto_tot_pasivo", "600"},
           {"mto_tot_patrim", "400"},
           {"mto_pag_cuenta", "-2000"},
           {"tasa_imp_renta", "30.00"}});
    auto dialog = open(kMining, 2, "1", "C1");
    EXPECT_EQ(dialog->fieldText(line(29)), "(2,000)");
    // Drops any focus request left from opening, so the one read after the click comes from the
    // refusal alone.
    dialog->controls().takeFocusRequest();
    click(*dialog, kSave);
    EXPECT_EQ(takeMessages(), QStringList{"Debe registrar datos en el balance."});
    EXPECT_EQ(dialog->controls().takeFocusRequest(), "") << "the number is closed: no focus";
    EXPECT_FALSE(dialog->closeRequested());
}

TEST_F(StatementDialogs, AClearedConcessionLeavesItsBalancesToTheRecalculation) {
    // Opener annex "0".
    auto dialog = open(kMining, 1, "0");
    typeValid(*dialog, kMining, "C9");
    typeInto(*dialog, line(11), "5");
    click(*dialog, kSave);
    EXPECT_EQ(takeMessages(), QStringList());
    EXPECT_EQ(column(kMining, "C9", "mto_pag_cuenta"), "");
    // mto_pag_cuenta is left empty and the balance column is recalculated on save.
    EXPECT_EQ(column(kMining, "C9", "mto_sld_fa_fis"), "2552") << "a tax of 2,551.5";
    EXPECT_EQ(dialog->fieldText(line(33)), "");
    EXPECT_EQ(dialog->fieldText(line(34)), "0");
    EXPECT_EQ(dialog->fieldText(line(35)), "0");
    EXPECT_EQ(dialog->fieldText(line(36)), "");
    EXPECT_FALSE(dialog->controls().field(line(36)).enabled);
}

// Leaving a new statement unsaved with the number of another statement typed
// takes nothing of that statement's additions and deductions.
TEST_F(StatementDialogs, ExitNoInNewModeWithAnotherStatementsNumberDeletesNothingOfIt) {
    // Each kind stores its own N1 statement and N1 detail rows; the statement table is cleared at
    // the end of each pass.
    for (const Kind* kind : {&kHydrocarbons, &kMining}) {
        SCOPED_TRACE(kind->dialog.toStdString());
        store(*kind, 1, "N1");
        storeAssistantRow(kAdditions, "N1");
        storeAssistantRow(kDeductions, "N1");
        auto dialog = open(*kind, 1, "1");
        // Typing the number of the stored statement into a new one must not make leaving delete
        // that statement's detail.
        typeInto(*dialog, line(0), "N1");
        typeInto(*dialog, line(8), "100");
        app.messages.script({Answer::No});
        click(*dialog, kLeave);
        EXPECT_EQ(takeMessages(), QStringList{kLeaveQuestion});
        EXPECT_TRUE(dialog->closeRequested());
        EXPECT_EQ(assistantRows(kAdditions, "N1"), 1);
        EXPECT_EQ(assistantRows(kDeductions, "N1"), 1);
        EXPECT_EQ(rows(kind->table).count(), 1);
        db().execute(QStringLiteral("DELETE FROM ") + kind->table);
    }
}

// Leaving unsaved puts the additions and deductions of the statement's
// number back as they stood before its assistants wrote them: a stored
// statement keeps the detail it was saved with; a new statement leaves none,
// not even rows its number had before it opened.
TEST_F(StatementDialogs, ExitNoPutsTheDetailBackAsTheStatementOpenedWithIt) {
    // Every assistant opened below writes its number's row with first amount 999.
    assistantsWrite("999");
    struct Case {
        const char* name;
        int accion;
        QString annex;
        QString number; // stored as annex 1 when modified
        QString kept;   // the first amount of each detail row of N7 after "No"
    };
    const std::vector<Case> cases{
        {"a new statement", 1, "0", "", "<none>"},
        {"a stored statement", 2, "1", "N7", "100"},
    };
    for (const Kind* kind : {&kHydrocarbons, &kMining}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(kind->dialog.toStdString() + ": " + c.name);
            // Only the stored case has a statement row; both cases seed detail rows of N7 with
            // first amount 100.
            if (!c.number.isEmpty()) {
                store(*kind, 1, c.number);
            }
            storeAssistantRow(kAdditions, "N7");
            storeAssistantRow(kDeductions, "N7");
            auto dialog = open(*kind, c.accion, c.annex, c.number);
            if (c.number.isEmpty()) {
                typeInto(*dialog, line(0), "N7");
            }
            // Typing "1" into the additions line and Enter into the deductions line opens each
            // assistant, which rewrites N7's rows to 999, as the asserts check.
            typeInto(*dialog, line(kind->additions), "1");
            typeInto(*dialog, line(kind->deductions), "\r");
            ASSERT_EQ(firstAmount(kAdditions, "N7"), "999");
            ASSERT_EQ(firstAmount(kDeductions, "N7"), "999");
            app.messages.script({Answer::No});
            click(*dialog, kLeave);
            EXPECT_EQ(takeMessages(), QStringList{kLeaveQuestion});
            EXPECT_TRUE(dialog->closeRequested());
            EXPECT_EQ(firstAmount(kAdditions, "N7"), c.kept);
            EXPECT_EQ(firstAmount(kDeductions, "N7"), c.kept);
            // All three tables are cleared so each case starts only with the rows it seeds.
            for (const QString& table : {kind->table, QString(kAdditions), QString(kDeductions)}) {
                db().execute("DELETE FROM " + table);
            }
        }
    }
}

// A new statement saved keeps the detail its assistants wrote when the next
// one, typed in the same opening, is left unsaved.
TEST_F(StatementDialogs, ASavedStatementKeepsItsDetailWhenTheNextIsLeftUnsaved) {
    // Each assistant opened writes its row with first amount 999.
    assistantsWrite("999");
    for (const Kind* kind : {&kHydrocarbons, &kMining}) {
        SCOPED_TRACE(kind->dialog.toStdString());
        auto dialog = open(*kind, 1, "0");
        typeValid(*dialog, *kind, "N1");
        typeInto(*dialog, line(kind->additions), "\r");
        click(*dialog, kSave);
        EXPECT_EQ(takeMessages(), QStringList());
        typeInto(*dialog, line(0), "N2");
        typeInto(*dialog, line(kind->deductions), "\r");
        app.messages.script({Answer::No});
        click(*dialog, kLeave);
        EXPECT_TRUE(dialog->closeRequested());
        EXPECT_EQ(firstAmount(kAdditions, "N1"), "999");
        // Leaving with No removes N2's deductions but keeps the saved N1's additions.
        EXPECT_EQ(firstAmount(kDeductions, "N2"), "<none>");
        for (const QString& table : {kind->table, QString(kAdditions), QString(kDeductions)}) {
            db().execute("DELETE FROM " + table);
        }
        // Drops the leave question before the next pass.
        takeMessages();
    }
}

TEST_F(StatementDialogs, ExitNoDeletesBothOrNeither) {
    storeAssistantRow(kAdditions, "N7");
    storeAssistantRow(kDeductions, "N7");
    // The trigger aborts every delete on the deductions table, so the delete there fails after the
    // additions delete has run.
    db().execute("CREATE TRIGGER refuse BEFORE DELETE ON TMPFQZNDEMINH "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    auto dialog = open(kHydrocarbons, 1, "0");
    typeInto(*dialog, line(0), "N7");
    app.messages.script({Answer::No});
    click(*dialog, kLeave);
    const QStringList shown = takeMessages();
    // The leave question comes first, then the error.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[1].startsWith("Error Número : ")) << shown[1].toStdString();
    EXPECT_FALSE(dialog->closeRequested()) << "the dialog stays open with its lines";
    EXPECT_EQ(assistantRows(kAdditions, "N7"), 1) << "the first delete is undone";
}

TEST_F(StatementDialogs, TheAssistantsOfAnotherStatementsNumberNeverOpen) {
    standIns("999", "999");
    store(kHydrocarbons, 1, "L1");
    auto dialog = open(kHydrocarbons, 1, "1");
    typeInto(*dialog, line(0), "L1");
    // Both a digit and Enter are refused with the same message, and the line is cleared.
    for (const char* keys : {"5", "\r"}) {
        typeInto(*dialog, line(18), keys);
        EXPECT_EQ(takeMessages(), QStringList{"Ya se resgistró este Número de Lote en Exploración "
                                              "y/o Explotación o Actividad"});
    }
    EXPECT_EQ(assistants.created, QStringList());
    EXPECT_EQ(dialog->fieldText(line(18)), "");
}

TEST_F(StatementDialogs, TheAssistantsTotalsRunThroughTheStatement) {
    for (const Kind* kind : {&kHydrocarbons, &kMining}) {
        SCOPED_TRACE(kind->dialog.toStdString());
        // Reset so the created forms and handed members of the previous kind are not counted.
        assistants = {};
        standIns("12345", "345");
        auto dialog = open(*kind, 1, "3");
        typeValid(*dialog, *kind, "N1");
        typeInto(*dialog, line(kind->additions), "1");
        typeInto(*dialog, line(kind->deductions), "\r");
        EXPECT_EQ(assistants.created, (QStringList{"DetAdicionesMH", "DetDeduccionesMH"}));
        // The opener handed "3", so the assistants get annex "4"; the first six members are
        // compared in order.
        const std::vector<std::pair<QString, QVariant>> handed{
            {"sRuc", kDeclarant}, {"bHistorico", false},  {"sCorrel", ""},
            {"sNumAnexo", "4"},   {"sNumLote_Con", "N1"}, {"sTipo", kind->type}};
        EXPECT_EQ(std::vector(assistants.members.begin(), assistants.members.begin() + 6), handed);
        // The totals come back as 12345 and 345: the deductions show negative as "(345)" and are
        // stored as -345.
        EXPECT_EQ(dialog->fieldText(line(kind->additions)), "12,345");
        EXPECT_EQ(dialog->fieldText(line(kind->deductions)), "(345)");
        // The taxable total is 8500 + 12345 - 345 = 20500.
        EXPECT_EQ(dialog->fieldText(line(kind->taxableTotal)), "20,500");
        // Once the assistants have run for N1, the number can no longer be edited.
        EXPECT_FALSE(dialog->controls().field(line(0)).enabled);

        click(*dialog, kSave);
        EXPECT_EQ(takeMessages(), QStringList());
        EXPECT_EQ(column(*kind, "N1", "mto_adiciones"), "12345");
        EXPECT_EQ(column(*kind, "N1", "mto_deduccione"), "-345");
        EXPECT_EQ(column(*kind, "N1", "mto_tot_renta"), "20500");
    }
}

TEST_F(StatementDialogs, TheReturnFormOpensTheLotThroughTheDispatcher) {
    store(kHydrocarbons, 1, "L1");
    // Each pushed script runs against the dialog the dispatcher opens, with the dialog passed in.
    scripts.push_back([](details::DetailDialog& d) {
        EXPECT_EQ(d.controls().field("lblTab2_0").text, "Anexo 2");
        EXPECT_FALSE(d.controls().field(line(17)).enabled) << "no losses of other contracts";
        EXPECT_TRUE(d.controls().field(line(11)).enabled);
        typeValid(d, kHydrocarbons, "L2");
        click(d, kSave);
        // Save keeps a new statement's dialog open, so leaving with nothing typed ends the
        // session.
        click(d, kLeave);
    });
    // The dispatcher opens the lot with one statement already stored, so the new one takes annex
    // 2.
    const QVariant result =
        fAbreFormulario(kDeclarant, 1, kLot, "", "", false, "", {"1", "", "1", "0"},
                        app.services.util, app.services.forms);
    EXPECT_EQ(result, QVariant(QString()));
    EXPECT_EQ(takeMessages(), QStringList());
    EXPECT_EQ(column(kHydrocarbons, "L2", "nro_anexo"), "2");
}

} // namespace
} // namespace kvr::test
