/*
 * These tests check the return form's static box catalog against design values. boxCatalog lists
 * each box in ascending number order, and findBox looks a box up by number, returning null for
 * numbers the form lacks. One test walks the whole catalog to check how it splits into kinds and
 * to check each box's colour, lock, enabled and visible flags. The others check the fields of
 * chosen boxes: design and focus lengths and pictures, key rules, the boxes where Enter keeps
 * focus, the assistant form a box opens with its arguments, help lines, and placement with
 * captions. The helper box() fails the current test for a missing number but returns a default
 * BoxDef, so the checks that follow still run.
 */
#include "box_catalog.h"
#include "return_control_names.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

using namespace kvr;

namespace {

// EXPECT_NE records the failure and lets the test continue; the static default keeps the returned
// reference valid.
const BoxDef& box(int n) {
    const BoxDef* b = findBox(n);
    EXPECT_NE(b, nullptr) << n;
    static const BoxDef none;
    return b ? *b : none;
}

TEST(BoxCatalog, EveryBoxOnceByClassAtDesign) {
    struct Class {
        BoxKind kind;
        std::set<int> boxes;
        BoxColor color;
        bool locked;
        bool enabled;
    };
    // The nine classes hold 76, 32, 4, 3, 14, 5, 1, 15 and 8 boxes, 158 in all, which matches the
    // catalog size checked below. Together with the per-kind equality this puts every box in
    // exactly one class.
    const std::vector<Class> classes{
        {BoxKind::Input,
         {1,   2,   3,   4,   113, 124, 129, 134, 141, 144, 145, 163, 164, 180, 181, 208,
          211, 212, 226, 289, 290, 291, 300, 302, 305, 306, 307, 308, 310, 311, 313, 314,
          315, 316, 325, 326, 327, 329, 331, 332, 333, 336, 338, 339, 340, 341, 344, 345,
          346, 347, 348, 349, 350, 352, 353, 354, 355, 461, 462, 464, 468, 469, 472, 473,
          475, 476, 477, 478, 480, 486, 490, 854, 856, 858, 876, 877},
         BoxColor::White,
         false,
         true},
        {BoxKind::Computed,
         {100, 101, 106, 107, 110, 111, 138, 139, 142, 146, 161, 165, 227, 330, 342, 356,
          358, 463, 466, 467, 470, 471, 484, 485, 487, 489, 492, 493, 504, 505, 506, 565},
         BoxColor::Grey,
         true,
         true},
        {BoxKind::ComputedItf, {157, 158, 159, 160}, BoxColor::ScrollBar, true, true},
        {BoxKind::Disabled, {140, 155, 156}, BoxColor::ScrollBar, false, false},
        {BoxKind::AssistantLocked,
         {123, 125, 126, 127, 128, 130, 131, 136, 150, 301, 303, 304, 335, 337},
         BoxColor::Cyan,
         true,
         true},
        {BoxKind::AssistantEditable, {103, 105, 108, 317, 328}, BoxColor::Cyan, false, true},
        {BoxKind::Choice, {137}, BoxColor::Grey, false, true},
        {BoxKind::IdentificationLater,
         {201, 215, 216, 222, 224, 228, 240, 241, 242, 243, 275, 276, 277, 278, 279},
         BoxColor::Grey,
         false,
         false},
        {BoxKind::Hidden, {5, 6, 12, 209, 225, 245, 249, 264}, BoxColor::White, false, true},
    };

    // Boxes found in the catalog, grouped by kind.
    std::map<BoxKind, std::set<int>> found;
    int previous = 0;
    for (const BoxDef& b : boxCatalog()) {
        // Starting from 0, a strictly rising number proves ascending order, no duplicates and only
        // positive numbers.
        EXPECT_GT(b.number, previous); // ascending, each box once
        previous = b.number;
        found[b.kind].insert(b.number);
    }
    EXPECT_EQ(boxCatalog().size(), 158u);

    // The exceptions to their class: the boxes never stored are read-only
    // on the button face.
    const std::set<int> invisible{5, 6, 12, 140, 209, 225, 245, 249, 264};
    // Input boxes that the checks below expect grey and locked, whatever their class says.
    const std::set<int> neverStored{1, 2, 3, 4, 854, 856, 858};
    for (const Class& c : classes) {
        EXPECT_EQ(found[c.kind], c.boxes) << int(c.kind);
        for (int n : c.boxes) {
            const BoxDef& b = box(n);
            // For example, box 1 is of class Input (White, unlocked) but is expected Grey and
            // locked.
            EXPECT_EQ(b.color, neverStored.contains(n) ? BoxColor::Grey : c.color) << n;
            // Box 278 is locked although its class, IdentificationLater, is not.
            EXPECT_EQ(b.locked, c.locked || n == 278 || neverStored.contains(n)) << n;
            // Box 209 is the one Hidden box that is not enabled.
            EXPECT_EQ(b.enabled, c.enabled && n != 209) << n;
            // The invisible boxes are the eight Hidden ones plus the Disabled box 140.
            EXPECT_EQ(b.visible, !invisible.contains(n)) << n;
        }
    }
}

TEST(BoxCatalog, DesignLengthsAndFocusFormats) {
    using R = FocusRule;
    // Pictures expected by the cases below: 12 or 16 plain digit places, thousands grouping, and
    // grouping in parentheses.
    const QString plain = "###########0";
    const QString digits12 = "############";
    const QString digits16 = "################";
    const QString grouped = "#####,###,###,##0";
    const QString paren = "(###,###,###,##0)";
    struct Case {
        int box;
        int design; // maximum length at design
        FocusFormat edit;
        FocusFormat display;
    };
    // Each case gives the design length, then the rule, picture and length used while the box is
    // focused and after it loses focus. For example, box 101 edits as a positive 12-digit value
    // and shows in parentheses at 17 only when filled.
    const std::vector<Case> cases{
        {279, 15, {R::Positive, digits12, 12}, {R::Positive, paren, 17}},
        {101, 0, {R::Positive, digits12, 12}, {R::PositiveWhenFilled, paren, 17}},
        {127, 0, {R::Positive, digits12, 12}, {R::Positive, paren, 17}},
        {105, 0, {R::PositiveWhenFilled, digits16, 17}, {R::PositiveWhenFilled, paren, 17}},
        {328, 0, {R::PositiveWhenFilled, digits16, 19}, {R::PositiveWhenFilled, paren, 19}},
        {131, 0, {R::PositiveWhenFilled, digits16, 12}, {R::Positive, paren, 17}},
        {227, 0, {R::Picture, plain, 12}, {R::Positive, paren, 17}},
        {103, 0, {R::Picture, plain, 15}, {R::Picture, grouped, 17}},
        {113, 0, {R::Picture, plain, 17}, {R::Picture, grouped, 17}},
        {300, 0, {R::Picture, plain, 12}, {R::Picture, grouped, 17}},
        {137, 1, {R::Unchanged, "", 1}, {R::Picture, grouped, 17}},
        {201, 15, {R::Unchanged, "", 12}, {R::Unchanged, "", kMaxLengthKept}},
        {216, 15, {R::Unchanged, "", 12}, {R::Unchanged, "", kMaxLengthKept}},
        {222, 15, {R::Unchanged, "", 12}, {R::Unchanged, "", kMaxLengthKept}},
        {224, 10, {R::Unchanged, "", 10}, {R::Unchanged, "", kMaxLengthKept}},
        {208, 0, {R::Picture, "########", 11}, {R::Picture, "########", 11}},
        {226,
         0,
         {R::Unchanged, "", kMaxLengthOfDocumentType},
         {R::Unchanged, "", kMaxLengthOfDocumentType}},
        {228, 2, {R::Picture, "#0", 2}, {R::Picture, grouped, 17}},
        {291, 0, {R::Unchanged, "", 6}, {R::Unchanged, "", kMaxLengthKept}},
        {317, 0, {R::Unchanged, "", 20}, {R::Picture, grouped, 17}},
        {240, 12, {R::Picture, plain, 12}, {R::Picture, grouped, 17}},
        {854, 30, {R::Picture, plain, 12}, {R::Picture, grouped, 17}},
    };
    // Every field of both formats is compared separately, so a failure names the field and the
    // box.
    for (const Case& c : cases) {
        const BoxDef& b = box(c.box);
        EXPECT_EQ(b.maxLength, c.design) << c.box;
        EXPECT_EQ(b.edit.rule, c.edit.rule) << c.box;
        EXPECT_EQ(b.edit.picture, c.edit.picture) << c.box;
        EXPECT_EQ(b.edit.maxLength, c.edit.maxLength) << c.box;
        EXPECT_EQ(b.display.rule, c.display.rule) << c.box;
        EXPECT_EQ(b.display.picture, c.display.picture) << c.box;
        EXPECT_EQ(b.display.maxLength, c.display.maxLength) << c.box;
    }
    // Of the two boxes checked, 137 is centred and its neighbour 138 is not.
    EXPECT_TRUE(box(137).centred);
    EXPECT_FALSE(box(138).centred);
    EXPECT_EQ(box(113).toolTip, "asistente");
    EXPECT_EQ(box(137).toolTip, "");
}

TEST(BoxCatalog, KeysAndTheBoxesWhereEnterDoesNotMoveOn) {
    // Fourteen boxes with a key rule other than the default.
    const std::vector<std::pair<int, KeyRule>> keys{
        {291, KeyRule::Percentage}, {137, KeyRule::RefundChoice}, {211, KeyRule::Code},
        {212, KeyRule::Code},       {225, KeyRule::Code},         {226, KeyRule::DocumentNumber},
        {201, KeyRule::Name},       {216, KeyRule::Name},         {222, KeyRule::Name},
        {227, KeyRule::Name},       {208, KeyRule::Digits},       {278, KeyRule::Digits},
        {300, KeyRule::Digits},     {224, KeyRule::Digits}};
    for (const auto& [n, rule] : keys) {
        EXPECT_EQ(box(n).keys, rule) << n;
    }

    // The 19 boxes of the two Assistant kinds plus 113, 227 and 278.
    const std::set<int> staying{103, 105, 108, 113, 123, 125, 126, 127, 128, 130, 131,
                                136, 150, 227, 278, 301, 303, 304, 317, 328, 335, 337};
    std::set<int> found;
    // The whole catalog is scanned, so any other box that keeps focus on Enter fails the check as
    // well.
    for (const BoxDef& b : boxCatalog()) {
        if (!b.enterMovesOn) {
            found.insert(b.number);
        }
    }
    EXPECT_EQ(found, staying);
}

TEST(BoxCatalog, FormsOpenedFromABox) {
    using S = AssistantArgument::Source;
    // The default argument, used where the form takes nothing in that slot.
    const AssistantArgument empty{};
    // Builders for the three argument sources: a box's text, a fixed string, and a box's amount as
    // a positive value.
    const auto text = [](int n) { return AssistantArgument{S::BoxText, "", n}; };
    const auto lit = [](const char* s) { return AssistantArgument{S::Literal, s, 0}; };
    const auto positive = [](int n) { return AssistantArgument{S::BoxAmountPositive, "", n}; };
    struct Row {
        int box;
        const char* key;
        AssistantArgument p1;
        AssistantArgument p2;
        std::vector<AssistantArgument> arr;
    };
    // Keys are compared exactly as stored, letter case included; several boxes share one key, as
    // 125 and 136 share frmAnexo136 while passing their own number as the second value.
    const std::vector<Row> rows{
        {103, "frmAnexo103", text(106), text(108), {}},
        {105, "frmAnexo105", text(106), text(108), {}},
        {108, "frmAnexo108", empty, empty, {positive(106), positive(107)}},
        {123, "frmAnexo123", text(123), empty, {}},
        {125, "frmAnexo136", text(125), lit("125"), {}},
        {126, "frmAnexo126", text(126), lit("126"), {}},
        {127, "frmAnexo127", text(127), empty, {}},
        {128, "frmanexo128", empty, empty, {}},
        {130, "frmAnexo130", text(130), lit("130"), {}},
        {131, "frmAnexo131", text(131), lit("131"), {}},
        {136, "frmAnexo136", text(136), lit("136"), {}},
        {150, "frmAnexo150", text(150), empty, {}},
        {227, "frmAnexo227", text(227), empty, {}},
        {278, "frmAnexo278", text(278), empty, {}},
        {301,
         "frasiscasillasef",
         empty,
         empty,
         {lit("301"), lit("Ingrese el Detalle de Clientes : ")}},
        {303,
         "frasiscasillasef",
         empty,
         empty,
         {lit("303"), lit("Ingrese el Detalle de Provisión por Cuentas de Cobranza Dudosa : ")}},
        {304,
         "frasiscasillasef",
         empty,
         empty,
         {lit("304"), lit("Ingrese el Detalle de Cuentas por Cobrar Diversas : ")}},
        {317, "frmanexo317A", lit("317"), lit("317"), {}},
        {328, "frmanexo328B", lit("328"), lit("328"), {}},
        {335,
         "frasiscasillasef",
         empty,
         empty,
         {lit("335"), lit("Ingrese el Detalle de Proveedores : ")}},
        {337,
         "frasiscasillasef",
         empty,
         empty,
         {lit("337"), lit("Ingrese el Detalle de Cuentas por Pagar Diversas : ")}},
    };
    // Compares the source, the literal and the box number one by one.
    const auto same = [](const AssistantArgument& a, const AssistantArgument& b) {
        return a.source == b.source && a.literal == b.literal && a.box == b.box;
    };
    std::set<int> expected;
    for (const Row& r : rows) {
        expected.insert(r.box);
        const BoxDef& b = box(r.box);
        // The ASSERT stops the test before assistant is dereferenced for a box that has none.
        ASSERT_TRUE(b.assistant.has_value()) << r.box;
        EXPECT_EQ(b.assistant->key, r.key) << r.box;
        EXPECT_TRUE(same(b.assistant->valor1, r.p1)) << r.box;
        EXPECT_TRUE(same(b.assistant->valor2, r.p2)) << r.box;
        // The sizes must match before the indexed loop reads r.arr.
        ASSERT_EQ(b.assistant->values.size(), r.arr.size()) << r.box;
        for (std::size_t i = 0; i < r.arr.size(); ++i) {
            EXPECT_TRUE(same(b.assistant->values[i], r.arr[i])) << r.box << " " << i;
        }
    }
    std::set<int> found;
    for (const BoxDef& b : boxCatalog()) {
        if (b.assistant) {
            found.insert(b.number);
        }
    }
    // Collected over the whole catalog, so an assistant on a box not listed here also fails.
    EXPECT_EQ(found, expected); // 113 opens nothing
}

TEST(BoxCatalog, HelpLines) {
    // Runs of blanks that are part of the expected help texts.
    const QString blanks14(14, u' ');
    const QString blanks24(24, u' ');
    const QString blanks7(7, u' ');
    struct Row {
        int box;
        HelpRule rule;
        QString first;
        QString second;
        bool keepsSecond;
    };
    // Formula rows carry up to two lines of text; the Tax113 and General rules carry none.
    // keepsSecond is true only where the expected second line is empty.
    const std::vector<Row> rows{
        {111, HelpRule::Formula,
         "c111 = (c106 ó c107) - Total saldo de Pérdidas al 31/12/2006" + blanks14 +
             "Si cas108 >= cas106",
         "c111 =  - (Total saldo de Pérdidas al 31/12/2006 - c108)" + blanks24 +
             "Si cas108 < cas106",
         false},
        {138, HelpRule::Formula,
         "c138 = c504 - c127 - c128 - c129" + blanks7 + "(Si es positivo \u20180\u2019)", "", true},
        {565, HelpRule::Formula, "c565 = c161", "", true},
        {330, HelpRule::Formula,
         "c330=c300+c301+c302+c304-c303+c305+c306+c307+c308+c310+c311+c313+",
         "c314+c315+c316+c317-c328+c325-c326+c327+c329", false},
        {106, HelpRule::Formula, "c106 = c100 - c101 + c103 - c105",
         "(Si es negativo \u20180\u2019)", false},
        {356, HelpRule::Formula,
         "c356 = c344 + c345 + c346 + c347 + c349 +  c348 + c350 + c352 - c353 + c354 - c355", "",
         false},
        {113, HelpRule::Tax113, "", "", false},
        {103, HelpRule::General, "", "", false},
        {300, HelpRule::General, "", "", false},
    };
    for (const Row& r : rows) {
        const HelpLine& h = box(r.box).help;
        EXPECT_EQ(h.rule, r.rule) << r.box;
        EXPECT_EQ(h.first, r.first) << r.box;
        EXPECT_EQ(h.second, r.second) << r.box;
        EXPECT_EQ(h.keepsSecond, r.keepsSecond) << r.box;
    }
}

TEST(BoxCatalog, PlacementsAndCaptions) {
    struct Row {
        int box;
        QString tabs;
        int tab;
        QString frame;
        QString caption;
    };
    // An empty frame marks a box placed directly on its tab; no tab control and tab -1 mark a box
    // placed on no tab, here 854 and 209.
    const std::vector<Row> rows{
        {300, ctl::SSTab3, 0, ctl::Frame1[1], "Caja y Bancos"},
        {303, ctl::SSTab3, 0, ctl::Frame1[1], "Provision de Cuentas por Cobranza Dudosa"},
        {358, ctl::SSTab3, 1, ctl::Frame1[6], "TOTAL PASIVO Y PATRIMONIO"},
        {467, ctl::SSTab3, 2, ctl::Frame1[7], QString(37, u' ') + "Pérdida"},
        {466, ctl::SSTab3, 2, ctl::Frame1[7], "Resultado Bruto" + QString(22, u' ') + "Utilidad"},
        {241, ctl::SSTab3, 3, ctl::Frame31, ""},
        {110, ctl::SSTab1, 2, ctl::Frame1[2], "Renta Neta Imponible"},
        {506, ctl::SSTab1, 3, ctl::Frame1[3],
         "SUBTOTAL ( Cas 504 - Cas (127 + 128 + 130 + 124 + 129)"},
        {565, ctl::SSTab1, 4, ctl::Frame1[4], "Total Deuda Tributaria"},
        {181, ctl::SSTab1, 4, ctl::Frame1[4], "IMPORTE A PAGAR"},
        {137, ctl::SSTab1, 4, ctl::Frame1[4], ""},
        {160, ctl::SSTab1, 6, ctl::Frame30,
         "ITF - Impuesto a Pagar - Base Imponible x  0.08 % x 2"},
        {224, ctl::SSTab2, 1, ctl::Frame14, ""},
        {278, ctl::SSTab2, 4, "", ""},
        {226, ctl::SSTab4, 0, ctl::Frame7, ""},
        {877, ctl::SSTab4, 4, "", ""},
        {854, "", -1, "", ""},
        {209, "", -1, "", ""},
    };
    for (const Row& r : rows) {
        const BoxDef& b = box(r.box);
        EXPECT_EQ(b.placement.tabs, r.tabs) << r.box;
        EXPECT_EQ(b.placement.tab, r.tab) << r.box;
        EXPECT_EQ(b.placement.frame, r.frame) << r.box;
        EXPECT_EQ(b.caption, r.caption) << r.box;
    }
}

TEST(BoxCatalog, FindBoxKnowsOnlyTheFormsBoxes) {
    // 0 lies below the lowest box (1) and 1000 above the highest (877); 7, 309, 483 and 859 fall
    // in gaps between catalog numbers.
    for (int n : {0, 7, 309, 483, 859, 1000}) {
        EXPECT_EQ(findBox(n), nullptr) << n;
    }
    ASSERT_NE(findBox(877), nullptr);
    // 877 and 1 are the highest and lowest numbers in the catalog.
    EXPECT_EQ(findBox(877)->number, 877);
    EXPECT_EQ(findBox(1)->number, 1);
}

} // namespace
