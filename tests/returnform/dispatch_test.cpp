#include "form_fixture.h"
#include "frm_qzn_model.h"
#include "return_control_names.h"

#include <gtest/gtest.h>

using namespace kvr;

namespace {

class Dispatch : public test::FormFixture {
protected:
};

TEST_F(Dispatch, EveryRealChangeMarksTheReturnUnlessLoading) {
    form.bCargando = true;
    boxes.setText(240, "5");
    EXPECT_FALSE(form.AlgunCambio);
    form.bCargando = false;
    boxes.setText(240, "5");
    EXPECT_FALSE(form.AlgunCambio); // the same text: no change
    boxes.setText(240, "6");
    EXPECT_TRUE(form.AlgunCambio);
}

// A new text that the save stores as it stored the old one shows the same
// value otherwise: the return has not changed. Any other new text, in a box
// the save stores or not, has changed it.
TEST_F(Dispatch, ATextShowingTheSameValueOtherwiseIsNoChange) {
    struct Case {
        int box;
        const char* before;
        const char* after;
        bool changed;
    };
    const std::vector<Case> cases{
        {300, "10,000", "10000", false}, // entering the box
        {300, "10000", "10,000", false}, // leaving it
        {138, "(0)", "0", false},        // shown by the opening, then recalculated
        {300, " 10,000", "10,000", false},
        {300, "10,000", "10,001", true},
        {300, "0", "", true},
        {226, "06", "6", true}, // a document number is stored as typed
        {291, "12.5", "12.50", false},
        {291, "12.5", "12.6", true},
        {279, "1500", "(1,500)", false}, // written plain, then left
        {146, "1500", "(1,500)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.box) + " " + c.before + " -> " + c.after);
        boxes.setText(c.box, c.before);
        form.AlgunCambio = false;
        boxes.setText(c.box, c.after);
        EXPECT_EQ(form.AlgunCambio, c.changed);
    }
}

TEST_F(Dispatch, Box291IsCappedAndBox303ShowsParentheses) {
    boxes.setText(291, "150");
    EXPECT_EQ(boxes.text(291), "100");
    boxes.setText(291, "99.5");
    EXPECT_EQ(boxes.text(291), "99.5");
    boxes.setText(303, "1,500");
    EXPECT_EQ(boxes.text(303), "(1,500)");
    boxes.setText(303, "");
    EXPECT_EQ(boxes.text(303), "(0)");
    boxes.setText(303, "-200");
    EXPECT_EQ(boxes.text(303), "(200)");
}

TEST_F(Dispatch, Box279FollowsBoxes131And506) {
    boxes.setText(506, "500");
    boxes.setText(131, "(2,000)");
    EXPECT_EQ(boxes.text(279), "1500"); // a - b, plain
    boxes.setText(506, "3,000");
    EXPECT_EQ(boxes.text(279), "0");
    boxes.setText(506, "1,000");
    EXPECT_EQ(boxes.text(279), "1000"); // a - b whichever box changed
    boxes.setText(131, "(2,500)");
    EXPECT_EQ(boxes.text(279), "1500");
    boxes.setText(506, "(1)");
    EXPECT_EQ(boxes.text(279), "(2,500)"); // box 131 unchanged
}

TEST_F(Dispatch, RefundOrApplicationWithoutMining) {
    controls.option(ctl::OptRectifica).select(0);
    boxes.setText(131, "(1,000)");
    boxes.setText(506, "400");
    boxes.setText(138, "(600)");
    boxes.setText(139, "0");
    boxes.setText(137, "1");
    EXPECT_EQ(boxes.text(138), "(600)"); // |a| - |b|
    EXPECT_TRUE(boxes.box(137).enabled);
    boxes.setText(137, "2");
    EXPECT_EQ(boxes.text(138), "(0)");
    boxes.setText(139, "50");
    boxes.setText(137, "1");
    EXPECT_EQ(boxes.text(137), ""); // a debt: no refund choice
    EXPECT_FALSE(boxes.box(137).enabled);
}

TEST_F(Dispatch, ExclusivePairsAskWhichBoxKeepsItsAmount) {
    boxes.setText(352, "100");
    messages.script({Answer::No});
    boxes.setText(353, "200");
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "Las casillas 353 y 352 son excluyentes.\n¿Desea registrar "
                                        "información en la casilla 353?.");
    // Titled with the form's caption.
    EXPECT_EQ(messages.shown()[0].title,
              "QZN Declaración Pago Anual Impuesto a la Renta 2006 3ra. Categoría e ITF");
    EXPECT_EQ(boxes.text(353), "");
    EXPECT_EQ(boxes.text(352), "100");
    messages.script({Answer::Yes});
    boxes.setText(353, "300");
    EXPECT_EQ(boxes.text(352), "");
    EXPECT_EQ(boxes.text(353), "300");
    EXPECT_EQ(messages.shown().size(), 2u);
}

TEST_F(Dispatch, RucChecksOfTheAccountantAndTheRepresentative) {
    boxes.setText(208, "20100070971");
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "El RUC no es Válido.");
    EXPECT_EQ(controls.tabs(ctl::SSTab1).current, 5);
    EXPECT_EQ(form.focusedBox, 208);
    boxes.setText(208, "20100070970");
    boxes.setText(226, "20100070971"); // the type is not RUC: no check
    EXPECT_EQ(messages.shown().size(), 1u);
    controls.combo(ctl::cboTipDocRepLegal).addItem("06  -  REG. UNICO");
    controls.combo(ctl::cboTipDocRepLegal).setListIndex(0);
    boxes.setText(226, "20100070972");
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[1].text, "El RUC no es válido.");
    form.bCargando = true;
    boxes.setText(208, "20100070973"); // loading: no check
    EXPECT_EQ(messages.shown().size(), 2u);
}

TEST_F(Dispatch, CarryForwardFrameFollowsBox107) {
    FrameState& frame = controls.frame(ctl::FrameArrastre2005);
    boxes.setText(107, "(500)");
    EXPECT_TRUE(frame.visible);
    EXPECT_TRUE(controls.option(ctl::OptArrastre2005).isSelected(0)); // "A" chosen by default
    boxes.setText(107, "");
    EXPECT_FALSE(frame.visible);
    controls.option(ctl::OptTipoCont).select(1);
    boxes.setText(107, "(500)");
    EXPECT_FALSE(frame.visible);
}

} // namespace
