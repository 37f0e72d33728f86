// The mining and hydrocarbons lists: the editor opened for New and Modify,
// the delete of a statement with its additions and deductions, the totals
// and box 142.
#include "frm_qzn_handlers.h"
#include "frm_qzn_mining_lists.h"
#include "insert_row.h"
#include "opening_fixture.h"
#include "recording_form.h"
#include "return_control_names.h"

#include <gtest/gtest.h>

#include <optional>

using namespace kvr;
using kvr::test::insertFamilyRow;
using kvr::test::kOtherRuc;
using kvr::test::kRuc;

namespace {

using Text = std::optional<QString>;

// A return form over a prepared database whose editors are test dialogs.
class MiningLists : public test::DialogsFixture {
protected:
    // The two editor dialogs the mining and hydrocarbons buttons open are registered as recording
    // forms, so a click fills `log` (its members and its show count) instead of showing a real
    // editor.
    void SetUp() override {
        test::addRecordingForm(registry, log, "frmDetalleMineras");
        test::addRecordingForm(registry, log, "frmDetalleHidrocarburos");
    }

    // Action 1 with the first taxpayer. Rows put in the final FQZN tables before this call are
    // what the loaded form shows in its TMP working tables, as the first test's counts show. Rows
    // added after opening go straight into the TMP tables and need the list refreshed.
    bool open() {
        form.iAccion = 1;
        form.sRuc = kRuc;
        form.sRazon = QStringLiteral("EMPRESA UNO");
        return loader.load(QStringLiteral("0"));
    }

    // Both industries answered Yes, as their lists' buttons need (set as
    // the design state: on the form each answer withdraws the other).
    void answerBothIndustries() {
        // `preset` sets the answers directly, so the second Yes does not withdraw the first as a
        // click on the form would.
        form.controls().option(ctl::OptMineria).preset(1);
        form.controls().option(ctl::OptHidrocarburos).preset(1);
    }

    // A statement of the return: its annex number and its concession or block.
    void statement(const char* table, int anexo, const QString& key,
                   const test::Values& more = {}) {
        // Values from `more` come first, so the annex number and the key column always win over a
        // same-named entry in it.
        test::Values values = more;
        values["nro_anexo"] = anexo;
        // The key column is chosen from the table name: "TMPFQZNMINERIA" or "FQZNMINERIA" gets
        // nro_concesion, and any other table, such as "FQZNHIDROCAR", gets nro_lote.
        values[QString(table).contains("MINERIA") ? "nro_concesion" : "nro_lote"] = key;
        insertFamilyRow(db, table, kRuc, anexo, values);
    }
    // Additions and deductions rows of a concession or block.
    void perBlock(const char* table, int anexo, const QString& key, const QString& ruc = kRuc) {
        // Additions (ADMINH) and deductions (DEMINH) both link to their statement by
        // num_conc_lote. `ruc` lets a test store rows of another taxpayer under the same key.
        insertFamilyRow(db, table, ruc, anexo, {{"nro_anexo", anexo}, {"num_conc_lote", key}});
    }
    QStringList keys(const QString& sql) { return world.rows(sql); }

    // The members the editor got, but the four every dialog gets.
    std::vector<std::pair<QString, QVariant>> editorMembers() {
        // Only sRuc, bHistorico and sCorrel are filtered out. The order of the remaining members
        // is the order the editor received them, which the tests compare exactly.
        std::vector<std::pair<QString, QVariant>> out;
        for (const auto& m : log.members) {
            if (m.first != "sRuc" && m.first != "bHistorico" && m.first != "sCorrel") {
                out.push_back(m);
            }
        }
        // The log is cleared, so each call sees only the members of the commands since the
        // previous call.
        log.members.clear();
        return out;
    }
    void click(const QString& button) { form.controls().raise(button, ControlEvent::Click); }
};

using Members = std::vector<std::pair<QString, QVariant>>;

// Three blocks, each with additions, and deductions for L1 and L2 only. Deleting L2 must take its
// statement, its additions and its deductions, and nothing of L1, L3 or the other taxpayer's L2.
TEST_F(MiningLists, DeletingABlockRemovesItsAdditionsAndDeductionsOnly) {
    for (int n = 1; n <= 3; ++n) {
        statement("FQZNHIDROCAR", n, QStringLiteral("L%1").arg(n));
        perBlock("FQZNADMINH", n, QStringLiteral("L%1").arg(n));
    }
    perBlock("FQZNDEMINH", 1, "L1");
    perBlock("FQZNDEMINH", 2, "L2");
    ASSERT_TRUE(open());
    // Another taxpayer's rows of a block with the same number stay.
    perBlock("TMPFQZNADMINH", 2, "L2", kOtherRuc);

    QueryTableModel& list = form.list(ctl::grdHidrocarburos);
    ASSERT_EQ(list.rowCount(), 3);
    // Row 1 is the second row, block L2.
    list.setCurrentRow(1);
    // The one scripted Yes answers the delete confirmation, the only message expected.
    messages.script({Answer::Yes});
    click(ctl::cmdHidrocarburos[2]);

    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0], (MessageBox{"Desea eliminar los datos del lote ?", form.caption,
                                               Buttons::YesNo, Icon::Question, 1}));
    EXPECT_EQ(keys("SELECT nro_lote FROM TMPFQZNHIDROCAR ORDER BY nro_lote"),
              (QStringList{"L1", "L3"}));
    EXPECT_EQ(keys("SELECT doc_id_d || ' ' || num_conc_lote FROM TMPFQZNADMINH "
                   "ORDER BY doc_id_d, num_conc_lote"),
              (QStringList{kOtherRuc + " L2", kRuc + " L1", kRuc + " L3"}));
    // L2's deductions are gone, and L3 had none to remove.
    EXPECT_EQ(keys("SELECT num_conc_lote FROM TMPFQZNDEMINH"), QStringList{"L1"});
    EXPECT_EQ(list.rowCount(), 2);
    // The final tables keep them until the return is saved.
    EXPECT_EQ(world.count("FQZNHIDROCAR"), 3);
}

// The same concession delete, first declined and then confirmed. The refusal must change no table
// and must still reset the busy pointer.
TEST_F(MiningLists, DeletingAConcessionRemovesItsRowsAndADeclinedDeleteNothing) {
    statement("FQZNMINERIA", 1, "C-100");
    statement("FQZNMINERIA", 2, "C-200");
    perBlock("FQZNADMINH", 1, "C-100");
    perBlock("FQZNADMINH", 2, "C-200");
    perBlock("FQZNDEMINH", 2, "C-200");
    ASSERT_TRUE(open());
    QueryTableModel& list = form.list(ctl::grdMineria);

    messages.script({Answer::No});
    // The pointer is set busy beforehand, so its being false afterwards proves the No path clears
    // it.
    form.busyPointer = true;
    click(ctl::cmdMineria[2]);
    EXPECT_EQ(messages.shown().at(0).text, "Desea eliminar los datos de la concesión ?");
    EXPECT_FALSE(form.busyPointer);
    EXPECT_EQ(world.count("TMPFQZNMINERIA"), 2);
    EXPECT_EQ(world.count("TMPFQZNADMINH"), 2);

    messages.script({Answer::Yes});
    // C-100 is removed from all three tables. C-200, including its deductions, stays.
    click(ctl::cmdMineria[2]); // the first row is current
    EXPECT_EQ(keys("SELECT nro_concesion FROM TMPFQZNMINERIA"), QStringList{"C-200"});
    EXPECT_EQ(keys("SELECT num_conc_lote FROM TMPFQZNADMINH"), QStringList{"C-200"});
    EXPECT_EQ(keys("SELECT num_conc_lote FROM TMPFQZNDEMINH"), QStringList{"C-200"});
    EXPECT_EQ(list.rowCount(), 1);
}

// When the deductions table refuses the delete, the user sees the SQL error, and the statement and
// its additions are still there as well, one row each.
TEST_F(MiningLists, ADeleteThatFailsLeavesEveryRow) {
    statement("FQZNHIDROCAR", 1, "L1");
    perBlock("FQZNADMINH", 1, "L1");
    perBlock("FQZNDEMINH", 1, "L1");
    ASSERT_TRUE(open());
    // A TEMP trigger aborts every delete on the working deductions table and nothing else.
    db.execute("CREATE TEMP TRIGGER refuse BEFORE DELETE ON TMPFQZNDEMINH "
               "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    messages.script({Answer::Yes});
    click(ctl::cmdHidrocarburos[2]);
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[1].title, "Error al Ejecutar Sentencia SQL");
    EXPECT_TRUE(messages.shown()[1].text.startsWith("Error Número : "));
    EXPECT_EQ(world.count("TMPFQZNHIDROCAR"), 1);
    EXPECT_EQ(world.count("TMPFQZNADMINH"), 1);
    EXPECT_EQ(world.count("TMPFQZNDEMINH"), 1);
}

// New passes the highest annex number present, not the row count. With annexes 1 and 3 left after
// deleting 2, it still passes "3", so the editor numbers the new statement 4.
TEST_F(MiningLists, NewTakesTheHighestAnnexNumberSoTheEditorGivesTheNextOne) {
    ASSERT_TRUE(open());
    // An empty list: the editor numbers the new statement 1.
    click(ctl::cmdMineria[0]);
    EXPECT_EQ(
        editorMembers(),
        (Members{
            {"iAccion", 1}, {"sNumAnexo", "0"}, {"sNumConcesion", ""}, {"bActivaRei", false}}));

    for (int n = 1; n <= 3; ++n) {
        statement("TMPFQZNMINERIA", n, QStringLiteral("C%1").arg(n));
    }
    // The rows were written directly into the working table after opening, so the grid has to
    // re-read them.
    form.list(ctl::grdMineria).refresh(db);
    click(ctl::cmdMineria[0]);
    // Index 1 is sNumAnexo, the second member the editor receives.
    EXPECT_EQ(editorMembers().at(1), (std::pair<QString, QVariant>{"sNumAnexo", "3"}));

    // After the second of three is deleted the next is 4, not 3 again.
    form.list(ctl::grdMineria).setCurrentRow(1);
    messages.script({Answer::Yes});
    click(ctl::cmdMineria[2]);
    ASSERT_EQ(form.list(ctl::grdMineria).rowCount(), 2);
    click(ctl::cmdMineria[0]);
    EXPECT_EQ(editorMembers().at(1), (std::pair<QString, QVariant>{"sNumAnexo", "3"}));
}

// The REI and other-contracts flags come from the foreign-currency answer and boxes 275 and 276.
// In these cases REI is true just when the answer is No. Other contracts is true for box 275 "2"
// or box 276 holding text, and false for "0" with "-1" or both empty.
TEST_F(MiningLists, ModifyHandsTheCurrentRowAndTheFlagsOfItsFields) {
    statement("FQZNMINERIA", 1, "C1");
    statement("FQZNMINERIA", 2, "C2");
    statement("FQZNHIDROCAR", 4, "L4");
    ASSERT_TRUE(open());

    struct Case {
        const char* name;
        int currency; // OptContMonExt: -1 unanswered, 0 No, 1 Sí
        const char* box275;
        const char* box276;
        bool rei;
        bool otherContracts;
    };
    const std::vector<Case> cases{
        {"unanswered currency, no contracts", -1, "", "", false, false},
        {"accounts in soles, contracts", 0, "2", "", true, true},
        {"accounts in a foreign currency, related activities", 1, "", "3 activities", false, true},
        {"zero contracts", 0, "0", "-1", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OptionPair& currency = form.controls().option(ctl::OptContMonExt);
        if (c.currency < 0) {
            currency.clear();
        } else {
            currency.preset(c.currency);
        }
        // Boxes 275 and 276 are set as text, including non-numeric text.
        boxes.box(275).text = c.box275;
        boxes.box(276).text = c.box276;
        // The second concession (each command reads the list again, which
        // makes the first row current).
        form.list(ctl::grdMineria).setCurrentRow(1);
        // The mining editor gets no bActivaPerdOtrCont member. Only the hydrocarbons editor below
        // does.
        click(ctl::cmdMineria[1]);
        EXPECT_EQ(editorMembers(), (Members{{"iAccion", 2},
                                            {"sNumAnexo", "2"},
                                            {"sNumConcesion", "C2"},
                                            {"bActivaRei", c.rei}}));
        // The hydrocarbons list has one statement, annex 4 with block L4, so that row is the one
        // handed over.
        click(ctl::cmdHidrocarburos[1]);
        EXPECT_EQ(editorMembers(), (Members{{"iAccion", 2},
                                            {"sNumAnexo", "4"},
                                            {"sNumLote", "L4"},
                                            {"bActivaRei", c.rei},
                                            {"bActivaPerdOtrCont", c.otherContracts}}));
    }
    // No case may raise a message, even with the currency unanswered.
    EXPECT_TRUE(messages.shown().empty());
}

// Each Modify or Delete on an empty list shows a critical "Error" box with OK and opens no editor
// (`log.shown` stays 0). Delete with rows but none current asks for a selection and keeps the row.
TEST_F(MiningLists, EmptyListsAndNoRowSelected) {
    ASSERT_TRUE(open());
    struct Case {
        QString button;
        const char* message;
    };
    const std::vector<Case> cases{
        {ctl::cmdMineria[1], "No existen concesiones para modificar."},
        {ctl::cmdMineria[2], "No existen concesiones para eliminar."},
        {ctl::cmdHidrocarburos[1], "No existen lotes para modificar."},
        {ctl::cmdHidrocarburos[2], "No existen lotes para eliminar."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        messages.clear();
        click(c.button);
        EXPECT_EQ(messages.shown(),
                  (std::vector<MessageBox>{{c.message, "Error", Buttons::Ok, Icon::Critical, 0}}));
    }
    EXPECT_EQ(log.shown, 0);

    statement("TMPFQZNMINERIA", 1, "C1");
    QueryTableModel& list = form.list(ctl::grdMineria);
    list.refresh(db);
    // Row -1 means no row is current.
    list.setCurrentRow(-1);
    messages.clear();
    click(ctl::cmdMineria[2]);
    EXPECT_EQ(messages.shown(),
              (std::vector<MessageBox>{{"Tiene que seleccionar registro a "
                                        "eliminar.",
                                        "Error", Buttons::Ok, Icon::Critical, 0}}));
    EXPECT_EQ(world.count("TMPFQZNMINERIA"), 1);
}

// New on both lists recomputes the four totals. Empty lists give "0".
TEST_F(MiningLists, TheTotalsAfterACommand) {
    ASSERT_TRUE(open());
    answerBothIndustries();
    click(ctl::cmdMineria[0]);
    click(ctl::cmdHidrocarburos[0]);
    const ControlRegistry& controls = std::as_const(form.controls());
    EXPECT_EQ(controls.field(ctl::txtSaldoFavorFisco).text, "0");
    EXPECT_EQ(controls.field(ctl::txtSaldoFavorContrib).text, "0");
    EXPECT_EQ(controls.field(ctl::txtTotalSaldoItanNoAplicado).text, "0");
    EXPECT_EQ(controls.field(ctl::txtTotalHidrocar).text, "0");

    // Fisco: 1500000 + 250 = 1,500,250. Contributor: 2500 plus "x" gives 2,500, so text that is
    // not a number adds nothing. ITAN: 1200000 plus "" shows as "1200000", without grouping.
    statement("TMPFQZNMINERIA", 1, "C1",
              {{"mto_sld_fa_fis", "1500000"},
               {"mto_sld_fa_con", "2500"},
               {"mto_sld_itan_na", "1200000"}});
    statement("TMPFQZNMINERIA", 2, "C2",
              {{"mto_sld_fa_fis", "250"}, {"mto_sld_fa_con", "x"}, {"mto_sld_itan_na", ""}});
    // Hydrocarbons: 1234567 + (-67) = 1,234,500, so negative amounts are summed.
    statement("TMPFQZNHIDROCAR", 1, "L1", {{"mto_imp_renta", "1234567"}});
    statement("TMPFQZNHIDROCAR", 2, "L2", {{"mto_imp_renta", "-67"}});
    click(ctl::cmdMineria[0]);
    click(ctl::cmdHidrocarburos[0]);
    EXPECT_EQ(controls.field(ctl::txtSaldoFavorFisco).text, "1,500,250");
    EXPECT_EQ(controls.field(ctl::txtSaldoFavorContrib).text, "2,500");
    EXPECT_EQ(controls.field(ctl::txtTotalSaldoItanNoAplicado).text, "1200000");
    EXPECT_EQ(controls.field(ctl::txtTotalHidrocar).text, "1,234,500");
}

TEST_F(MiningLists, Box142FollowsTheAnnexOfTheCommand) {
    struct Row {
        Text reiPositive;
        Text reiNegative;
        Text update = std::nullopt; // mto_act_saldo (mining only)
    };
    struct State {
        const char* text;
        bool locked;
        bool enabled;
        BoxColor color;
    };
    struct Case {
        const char* name;
        std::vector<Row> mining;
        std::vector<Row> hydrocarbons;
        QString button;
        State before;
        State after;
        bool reinvestment;
    };
    // The box's closed state: empty, locked, disabled and grey.
    const State closed{"", true, false, BoxColor::Grey};
    // In the first case the rows with a REI amount (even "0", or "" beside "7") count, and the row
    // with both REI absent does not. Its 900 is left out: 150 plus "1,000" read as 1 gives 151.
    const std::vector<Case> cases{
        {"a mining REI of \"0\" counts: the updates of the rows with REI",
         {{"0", std::nullopt, "150"}, {std::nullopt, std::nullopt, "900"}, {"", "7", "1,000"}},
         {},
         ctl::cmdMineria[0],
         closed,
         {"151", true, false, BoxColor::Grey}, // its state as it was
         true},
        {"both mining REI empty does not count",
         {{"", "", "500"}, {std::nullopt, std::nullopt, "600"}},
         {},
         ctl::cmdMineria[0],
         {"75", false, true, BoxColor::White},
         closed,
         false},
        {"mining REI updates adding to nothing: empty, not locked by the command",
         {{"1", std::nullopt, "0"}, {std::nullopt, "2", std::nullopt}},
         {},
         ctl::cmdMineria[0],
         {"75", false, true, BoxColor::White},
         {"", false, true, BoxColor::White},
         true},
        {"REI in the mining annex only: a hydrocarbons command closes the box",
         {{"5", std::nullopt, "100"}},
         {},
         ctl::cmdHidrocarburos[0],
         {"100", false, true, BoxColor::White},
         closed,
         false},
        {"hydrocarbons REI opens the box for typing, its value kept",
         {},
         {{std::nullopt, "4"}},
         ctl::cmdHidrocarburos[0],
         {"77", true, false, BoxColor::Grey},
         {"77", false, true, BoxColor::White},
         true},
        {"hydrocarbons without REI close it",
         {},
         {{"", std::nullopt}},
         ctl::cmdHidrocarburos[0],
         {"77", false, true, BoxColor::White},
         closed,
         false},
        {"hydrocarbons REI do not count for a mining command",
         {},
         {{"1", "1"}},
         ctl::cmdMineria[0],
         {"77", false, true, BoxColor::White},
         closed,
         false},
    };
    ASSERT_TRUE(open());
    answerBothIndustries();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from empty statement lists in the working tables.
        db.execute("DELETE FROM TMPFQZNMINERIA");
        db.execute("DELETE FROM TMPFQZNHIDROCAR");
        // `n` runs across both lists, so hydrocarbons annex numbers continue after the mining
        // ones.
        int n = 1;
        for (const Row& r : c.mining) {
            // Fields left as std::nullopt go through test::nullableText. This lets the cases tell
            // an absent REI amount apart from an empty one.
            statement("TMPFQZNMINERIA", n, QStringLiteral("C%1").arg(n),
                      {{"mto_rei_positi", test::nullableText(r.reiPositive)},
                       {"mto_rei_negati", test::nullableText(r.reiNegative)},
                       {"mto_act_saldo", test::nullableText(r.update)}});
            ++n;
        }
        for (const Row& r : c.hydrocarbons) {
            statement("TMPFQZNHIDROCAR", n, QStringLiteral("L%1").arg(n),
                      {{"mto_rei_positi", test::nullableText(r.reiPositive)},
                       {"mto_rei_negati", test::nullableText(r.reiNegative)}});
            ++n;
        }
        Box& box = boxes.box(142);
        box.text = c.before.text;
        box.locked = c.before.locked;
        box.enabled = c.before.enabled;
        box.color = c.before.color;
        // The flag starts as the opposite of the expected result, so the check below proves the
        // command itself set it.
        form.gbHayReinversion = !c.reinvestment;
        click(c.button);
        const Box& after = std::as_const(boxes).box(142);
        EXPECT_EQ(after.text, c.after.text);
        EXPECT_EQ(after.locked, c.after.locked);
        EXPECT_EQ(after.enabled, c.after.enabled);
        EXPECT_EQ(after.color, c.after.color);
        EXPECT_EQ(form.gbHayReinversion, c.reinvestment);
    }
}

} // namespace
