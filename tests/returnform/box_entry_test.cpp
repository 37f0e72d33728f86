// Typing in the boxes of the return form: the focus formats, the key rules,
// Enter, the changed mark and the forms a box opens.
#include "form_fixture.h"
#include "frm_qzn_box_entry.h"
#include "recording_form.h"
#include "return_control_names.h"
#include "return_form_model.h"

#include <gtest/gtest.h>

using namespace kvr;

namespace {

// Builds the box entry on the fixture's form and utilities and on a form registry, which starts
// empty so that no box finds a form to open unless a test registers one.
class BoxEntry : public test::FormFixture {
protected:
    FormRegistry forms;
    // Records the forms created and shown, their members and results; it is filled only through
    // addRecordingForm.
    test::FormLog log;
    // Declared after forms, so forms already exists when entry is built with it.
    FrmQZNBoxEntry entry{form, forms, util};

    // Writes texts without running the change handling.
    void preset(const test::Texts& texts) {
        // Without the handler, setText runs no change handling, so recalculation and the changed
        // mark stay as they were; the handler is restored afterwards.
        boxes.setChangeHandler({});
        for (const auto& [box, text] : texts) {
            boxes.setText(box, text);
        }
        boxes.setChangeHandler([this](int n) { form.TxtValor_Change(n); });
    }

    // A document type of the legal representative: its number's length and
    // whether it is digits only, at their places in the list's item.
    void chooseDocumentType(const char* length, const char* digitsOnly) {
        ComboState& types = controls.combo(ctl::cboTipDocRepLegal);
        // The item reads the type code, the name padded to 60, then the length, the digits-only
        // flag and 0, separated by blanks; chooseDocumentType("11", "1") ends "11 1 0".
        types.addItem("06  -  " + QString("REG. UNICO DE CONTRIBUYENTES").leftJustified(60) +
                      length + " " + digitsOnly + " 0");
        // Items accumulate across calls; the last one added is selected.
        types.setListIndex(types.count() - 1);
    }
};

TEST_F(BoxEntry, TheEditFormatWhileFocusedAndTheDisplayFormatAfter) {
    struct Case {
        int box;
        QString text;
        QString editing;
        int editLength;
        QString after;
        int afterLength;
        bool open = false; // enabled first, as an answer of the form does
    };
    const std::vector<Case> cases{
        {279, "", "0", 12, "(0)", 17, true},
        {105, "", "", 17, "", 17},
        {300, "1,234", "1234", 12, "1,234", 17},
        {300, "0", "0", 12, "0", 17},
        {300, "", "", 12, "", 17},
        {328, "(1,234)", "1234", 19, "(1,234)", 19},
        {108, "(500)", "500", 17, "(500)", 17},
        {103, "1,234", "1234", 15, "1,234", 17},
        {113, "12,500", "12500", 17, "12,500", 17},
        {208, "20100070970", "20100070970", 11, "20100070970", 11},
        {228, "5", "5", 2, "5", 17, true},
        {137, "1", "1", 1, "1", 17},
        {291, "12.5", "12.5", 6, "12.5", 6},
        {201, "OTROS", "OTROS", 12, "OTROS", 12, true}, // designed for 15
        {216, " DS 12 ", " DS 12 ", 12, "DS 12", 12, true},
        {222, "LEY", "LEY", 12, "LEY", 12, true},
        {226, "A1234", "A1234", 8, "A1234", 0}, // no document type chosen
        {106, "1,000", "1,000", 0, "1,000", 0}, // read-only: untouched
        {155, "1234", "1234", 13, "1,234", 18}, // disabled
        {155, "(1,234)", "-1234", 13, "(1,234)", 18},
    };
    // Each case runs on a fresh model with its own messages and utilities, so no box text, length
    // or handler carries over between cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.box << " '" << c.text.toStdString() << "'");
        ScriptedMessages quiet;
        cUtilitarios u{quiet};
        FrmQZNModel fresh = returnFormModel({nullptr, &quiet, &u});
        FrmQZNBoxEntry freshEntry{fresh, forms, u};
        BoxStore& b = fresh.boxes();
        b.setChangeHandler({});
        // open() enables boxes that are disabled at design, such as 279, 228, 201, 216 and 222.
        if (c.open) {
            b.open(c.box);
        }
        // For example, box 300 with "1,234" edits as "1234" at length 12 and shows "1,234" at 17
        // again after losing focus; box 279, empty, edits as "0" and then shows "(0)".
        b.setText(c.box, c.text);
        freshEntry.TxtValor_GotFocus(c.box);
        EXPECT_EQ(b.text(c.box), c.editing);
        EXPECT_EQ(b.box(c.box).maxLength, c.editLength);
        // Box 106 is read-only and keeps its text and length 0 throughout; disabled box 155 turns
        // "(1,234)" into "-1234" for editing and back again.
        freshEntry.TxtValor_LostFocus(c.box);
        EXPECT_EQ(b.text(c.box), c.after);
        EXPECT_EQ(b.box(c.box).maxLength, c.afterLength);
    }
}

TEST_F(BoxEntry, TheDocumentNumberTakesTheLengthAndKeysOfItsType) {
    boxes.open(226);
    chooseDocumentType("11", "1");
    entry.TxtValor_GotFocus(226);
    // The length comes from the chosen item, 11 here.
    EXPECT_EQ(boxes.box(226).maxLength, 11);
    EXPECT_EQ(entry.keyFilter(226, 'a'), 0); // digits only
    EXPECT_EQ(entry.keyFilter(226, '7'), '7');
    entry.TxtValor_LostFocus(226);
    // The document type's length outlasts losing focus.
    EXPECT_EQ(boxes.box(226).maxLength, 11);
    chooseDocumentType("12", "0"); // letters and digits
    // With the digits-only flag at 0, letters are kept and upper-cased, while '-' is still
    // refused.
    EXPECT_EQ(entry.keyFilter(226, 'a'), 'A');
    EXPECT_EQ(entry.keyFilter(226, '-'), 0);
}

// keyFilter returns the key to keep, with lower-case letters turned upper-case, or 0 to drop the
// key.
TEST_F(BoxEntry, EachBoxKeepsTheKeysOfItsRule) {
    struct Case {
        int box;
        std::vector<std::pair<int, int>> keys; // typed, kept
    };
    constexpr int ctrlV = 22;
    constexpr int enter = 13;
    constexpr int backspace = 8;
    constexpr int enye = 241; // ñ
    // For example, box 137 keeps only 1, 2 and Backspace and drops Enter, while box 211 keeps
    // letters, digits, '/', '-', '.' and blank but not ñ, Ctrl+V or '*'.
    const std::vector<Case> cases{
        {137, {{'1', '1'}, {'2', '2'}, {'3', 0}, {backspace, backspace}, {'a', 0}, {enter, 0}}},
        {211,
         {{'a', 'A'},
          {'/', '/'},
          {enye, 0},
          {'-', '-'},
          {'.', '.'},
          {' ', ' '},
          {'5', '5'},
          {ctrlV, 0},
          {'*', 0}}},
        {225, {{'z', 'Z'}, {'/', '/'}}},
        {216, {{'/', 0}, {'b', 'B'}, {' ', ' '}, {'7', '7'}, {'-', 0}, {enye, 0}}},
        {227, {{'x', 'X'}, {'.', 0}}},
        {300, {{'5', '5'}, {'a', 0}, {'.', 0}, {'-', 0}, {ctrlV, 0}, {backspace, backspace}}},
        {291, {{'.', '.'}, {'5', '5'}, {'a', 0}, {ctrlV, 0}, {enter, 0}}},
        {226, {{'a', 'A'}, {'1', '1'}, {'-', 0}}}, // no document type: letters and digits
    };
    for (const Case& c : cases) {
        for (const auto& [typed, kept] : c.keys) {
            EXPECT_EQ(entry.keyFilter(c.box, typed), kept) << c.box << " key " << typed;
        }
    }
}

TEST_F(BoxEntry, AKeyPressMovesOnMarksTheReturnAndTrims) {
    struct Case {
        const char* name;
        int box;
        QString text;
        int key;
        BoxKey expected;
        bool changed;  // AlgunCambio afterwards
        QString after; // the box's text afterwards
    };
    // BoxKey gives the key to keep, whether to refocus, and how many tabs to move on; {0, false,
    // 1} means the key is dropped and focus moves on one box.
    const std::vector<Case> cases{
        {"Enter in a typed box moves on", 300, "12", 13, {0, false, 1}, true, "12"},
        {"Enter in 113 stays", 113, "12", 13, {0, false, 0}, true, "12"},
        {"a digit is kept", 300, "12", '3', {'3', false, 0}, true, "12"},
        {"a refused key still marks the return", 300, "12", 'x', {0, false, 0}, true, "12"},
        {"a read-only box marks it too", 106, "1,000", '5', {'5', false, 0}, true, "1,000"},
        {"a second point in 291 does not", 291, "1.5", '.', {0, false, 0}, false, "1.5"},
        {"Enter in 291 moves on once", 291, "1.5", 13, {0, false, 1}, true, "1.5"},
        {"leading blanks go", 300, "  12", '3', {'3', false, 0}, true, "12"},
        {"a letter in 126 opens nothing", 126, "(100)", 'a', {0, false, 0}, true, "(100)"},
        {"no form for 126 yet: Enter moves on", 126, "(100)", 13, {0, false, 1}, true, "(100)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Presetting the text without change handling means only the key press can set
        // AlgunCambio.
        preset({{c.box, c.text}});
        form.AlgunCambio = false;
        const BoxKey out = entry.TxtValor_KeyPress(c.box, c.key);
        EXPECT_EQ(out.key, c.expected.key);
        EXPECT_EQ(out.refocus, c.expected.refocus);
        EXPECT_EQ(out.tabs, c.expected.tabs);
        EXPECT_EQ(form.AlgunCambio, c.changed);
        EXPECT_EQ(boxes.text(c.box), c.after);
    }
    // The registry is empty here, so even box 126 creates no form.
    EXPECT_TRUE(log.created.isEmpty());
}

TEST_F(BoxEntry, TheRefundChoiceRemembersWhatTheBoxShows) {
    // A press records its key at once, whatever it is.
    entry.TxtValor_KeyPress(137, '2');
    EXPECT_EQ(form.sCasilla137, "2");
    preset({{137, "2"}});
    // keyApplied replaces the recorded key with the box's text only when the box shows 1 or 2:
    // after '1' lands on a box already showing "2", it reads 2 again.
    entry.keyApplied(137);
    EXPECT_EQ(form.sCasilla137, "2");
    entry.TxtValor_KeyPress(137, '1'); // the box is full: the key does not land
    EXPECT_EQ(form.sCasilla137, "1");
    entry.keyApplied(137);
    EXPECT_EQ(form.sCasilla137, "2"); // the box still shows 2
    entry.TxtValor_KeyPress(137, 8);
    EXPECT_EQ(form.sCasilla137, "8");
    preset({{137, ""}});
    entry.keyApplied(137);
    EXPECT_EQ(form.sCasilla137, "8"); // no choice: neither 1 nor 2
    entry.TxtValor_KeyPress(137, '3');
    // A '3', which box 137 refuses, is recorded as "0".
    EXPECT_EQ(form.sCasilla137, "0");
}

TEST_F(BoxEntry, AFiveInBox126OpensItsAssistantAndTakesItsTotal) {
    // The recording form named FrmAnexo126 returns a total of 4500 under dTotal.
    test::addRecordingForm(forms, log, "FrmAnexo126", {{"dTotal", 4500.0}});
    form.sRuc = "20100070970";
    form.iAccion = 1;
    boxes.setText(113, "10,000");
    form.AlgunCambio = false;
    const BoxKey out = entry.TxtValor_KeyPress(126, '5');
    EXPECT_EQ(log.created, QStringList{"FrmAnexo126"});
    EXPECT_EQ(log.shown, 1);
    // Members set on the form before it is shown, in this order.
    const std::vector<std::pair<QString, QVariant>> members{{"sRuc", "20100070970"},
                                                            {"iAccion", 1},
                                                            {"bHistorico", false},
                                                            {"sCorrel", ""},
                                                            {"sCasilla", "126"}};
    EXPECT_EQ(log.members, members);
    EXPECT_EQ(boxes.text(126), "4500");  // the total, as the box's whole text
    // With 113 at 10,000 and 126 at 4500, the recalculated box 504 reads 5,500.
    EXPECT_EQ(boxes.text(504), "5,500"); // and what depends on it
    EXPECT_EQ(out.key, 0);               // the 5 is not typed after it
    EXPECT_TRUE(out.refocus);
    EXPECT_EQ(out.tabs, 1);
    EXPECT_TRUE(form.AlgunCambio);
}

TEST_F(BoxEntry, TheFormsOfTheBoxesGetTheirArgumentsAndGiveTheirTotals) {
    struct Case {
        int box;
        int key;
        const char* dialog;
        QMap<QString, QVariant> results;
        std::vector<std::pair<QString, QVariant>> members; // after the four common ones
        QString total;
    };
    // Each form hands back its total under its own member: dTotal as a number, written as "700" or
    // "1234.5", and TxtTotalImp or sTotal as text taken as it is. For box 108, boxes 106 "1,500"
    // and 107 "(300)" reach the form as 1500 and 300.
    const std::vector<Case> cases{
        {108,
         13,
         "FrmAnexo108",
         {{"dTotal", 700.0}},
         {{"sValor106", 1500.0}, {"sValor107", 300.0}},
         "700"},
        {301,
         '0',
         "frmAsisCasillasEF",
         {{"TxtTotalImp", "12,000"}},
         {{"sCasilla", "301"}, {"sTitulo", "Ingrese el Detalle de Clientes : "}},
         "12,000"},
        {136,
         8,
         "frmLstDetalleCredReinvers",
         {{"sTotal", "(250)"}},
         {{"sCasilla", "136"}},
         "(250)"},
        {125, 13, "frmLstDetalleCredReinvers", {{"sTotal", ""}}, {{"sCasilla", "125"}}, ""},
        {128, 13, "FrmAnexo128", {{"dTotal", 1234.5}}, {}, "1234.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        // A fresh registry and log per case, so each case sees only the form it registered.
        FormRegistry registry;
        test::FormLog seen;
        test::addRecordingForm(registry, seen, c.dialog, c.results);
        FrmQZNBoxEntry boxEntry{form, registry, util};
        form.sRuc = "20100070970";
        form.iAccion = 1;
        form.bHistorico = true;
        form.sCorrel = "3";
        // Box 125 starts at "(90)", so the empty sTotal its form returns must empty the box.
        preset({{106, "1,500"}, {107, "(300)"}, {125, "(90)"}});
        const BoxKey out = boxEntry.TxtValor_KeyPress(c.box, c.key);
        EXPECT_EQ(seen.created, QStringList{c.dialog});
        std::vector<std::pair<QString, QVariant>> members;
        for (const auto& m : seen.members) {
            // Drops the four members every form receives; the two checks below look for bHistorico
            // and sCorrel separately.
            if (m.first != "sRuc" && m.first != "iAccion" && m.first != "bHistorico" &&
                m.first != "sCorrel") {
                members.push_back(m);
            }
        }
        EXPECT_EQ(members, c.members);
        // A sent return's form works on that sent copy.
        EXPECT_NE(std::find(seen.members.begin(), seen.members.end(),
                            std::pair<QString, QVariant>{"bHistorico", true}),
                  seen.members.end());
        EXPECT_NE(std::find(seen.members.begin(), seen.members.end(),
                            std::pair<QString, QVariant>{"sCorrel", "3"}),
                  seen.members.end());
        EXPECT_EQ(boxes.text(c.box), c.total);
        EXPECT_TRUE(out.refocus);
        EXPECT_EQ(out.tabs, 1);
    }
}

} // namespace
