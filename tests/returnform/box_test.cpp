/*
 * Tests the amount conversions, the box store and the control registry that together hold the
 * return form's state. boxes::read turns a box text into a rounded whole number and boxes::format
 * writes one back in a box's picture. A BoxStore write that changes a text runs the change
 * handler, nested writes first, and records the box until takeChanged drains the set. The notifier
 * fires on the first change after a take. Keep-texts mode holds texts while still recording boxes,
 * and names or numbers the form does not declare throw UnknownControlError.
 */
#include "box_catalog.h"
#include "box_store.h"
#include "box_values.h"
#include "control_registry.h"
#include "return_control_names.h"
#include "return_controls.h"

#include "frm_qzn_model.h"
#include "return_form_model.h"

#include <cmath>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace kvr;

namespace {

// Parentheses and a leading minus both read as negative, an empty text reads 0, trailing letters
// are dropped ("12abc" gives 12) and 2.5 rounds up to 3.
TEST(BoxValues, ReadingAndWritingAmounts) {
    const std::vector<std::pair<const char*, double>> reads{
        {"1,234", 1234}, {"(1,234)", -1234}, {"-1,234", -1234}, {"", 0},
        {"0", 0},        {"12abc", 12},      {"(0)", 0},        {"2.5", 3}};
    for (const auto& [text, value] : reads) {
        EXPECT_EQ(boxes::read(text), value) << text;
    }
    // rawSign reports only a written minus: a figure in parentheses gives 0, not -1.
    EXPECT_EQ(boxes::rawSign("1,234"), 1);
    EXPECT_EQ(boxes::rawSign("-1,234"), -1);
    EXPECT_EQ(boxes::rawSign("(1,234)"), 0);
    // The pictures as these cases show them: F1 puts a minus before a negative; F2 puts a negative
    // in parentheses; FP parenthesises every figure, 0 and positives included, and puts a minus
    // before the parentheses of a negative; FM drops the separators and shows 0 as empty.
    const std::vector<std::tuple<double, QString, const char*>> writes{
        {1234, boxes::F1, "1,234"},     {0, boxes::F1, "0"},     {-1234, boxes::F1, "-1,234"},
        {-1234, boxes::F2, "(1,234)"},  {0, boxes::FP, "(0)"},   {5000, boxes::FP, "(5,000)"},
        {-1234, boxes::FP, "-(1,234)"}, {0, boxes::FM, ""},      {1234, boxes::FM, "1234"},
        {2.5, boxes::F1, "3"},          {-2.5, boxes::F1, "-3"}, {1234, boxes::F14, "1,234"}};
    for (const auto& [amount, picture, text] : writes) {
        EXPECT_EQ(boxes::format(amount, picture), text) << amount << " " << picture;
    }
    // A minus written by F1 reads back as the same negative.
    EXPECT_EQ(boxes::read(boxes::format(-1234, boxes::F1)), -1234);
}

// A read keeps fifteen significant digits and then rounds to a whole number. Sixteen digits lose
// the last: 1234567890123456 becomes 1234567890123460. Likewise 0.4999999999999999 becomes
// 0.500000000000000 and rounds to 1.
TEST(BoxValues, AmountsReadAsWholeNumbers) {
    const std::vector<std::pair<const char*, double>> reads{
        {"999999999999999", 999999999999999.0},
        {"-999,999,999,999,999", -999999999999999.0},
        {"1234567890123456", 1234567890123460.0}, // shown with fifteen digits first
        {"-2.5", -3},
        {"0.4999999999999999", 1}, // 0.500000000000000 in fifteen digits
        {" 42 ", 42},
        {"1E3", 1000}};
    for (const auto& [text, value] : reads) {
        EXPECT_EQ(boxes::read(text), value) << text;
    }
    // Each zero read must be a positive zero, since a negative zero carries a sign bit and could
    // be written with a minus.
    for (const char* zero : {"-0", "(0)", "-0.4"}) {
        EXPECT_EQ(boxes::read(zero), 0) << zero;
        EXPECT_FALSE(std::signbit(boxes::read(zero))) << zero;
    }
}

// dispatchCount counts handler runs. The handler writes box 2 while box 1 is being handled, so box
// 2 is handled before the handler of 1 resumes.
TEST(BoxStore, OnlyARealChangeRunsTheHandlerDepthFirst) {
    BoxStore store(designBoxes());
    QStringList order;
    store.setChangeHandler([&](int n) {
        order << QString::number(n);
        if (n == 1) {
            store.setText(2, "x"); // nested: handled before the write of 1 returns
            order << "back in 1";
        }
    });
    store.setText(1, "a");
    EXPECT_EQ(order, QStringList({"1", "2", "back in 1"}));
    EXPECT_EQ(store.dispatchCount(), 2);
    store.setText(1, "a"); // the same text: nothing runs
    EXPECT_EQ(store.dispatchCount(), 2);
    // close(n, false) only disables and greys the box, so no handler runs.
    store.close(3, false);
    store.lock(4);
    EXPECT_EQ(store.dispatchCount(), 2); // display properties run nothing
    EXPECT_FALSE(store.box(3).enabled);
    EXPECT_EQ(store.box(3).color, BoxColor::Grey);
    EXPECT_TRUE(store.box(4).locked);
    // close(n, true) also empties the text, a real change, so the handler runs a third time.
    store.close(1, true);
    EXPECT_EQ(store.text(1), "");
    EXPECT_EQ(store.dispatchCount(), 3);
    store.open(1);
    EXPECT_TRUE(store.box(1).enabled);
    EXPECT_EQ(store.box(1).color, BoxColor::White);
}

// Kept texts: a write changes no text and runs nothing, but the box is
// recorded for its window to show the kept text again; display properties
// still change.
TEST(BoxStore, KeptTextsStayAsTheyAre) {
    BoxStore store(designBoxes());
    int handled = 0;
    store.setChangeHandler([&handled](int) { ++handled; });
    store.setText(1, "sent");
    // Drains the set so only the writes made while texts are kept are checked.
    store.takeChanged();
    store.keepTexts(true);
    store.setText(1, "other");
    store.close(1, true);
    EXPECT_EQ(store.text(1), "sent");
    EXPECT_EQ(handled, 1);
    EXPECT_FALSE(store.box(1).enabled);
    // Box 1 is recorded although its text never changed, so its window shows the kept text again.
    EXPECT_EQ(store.takeChanged(), (std::set<int>{1}));
    store.keepTexts(false);
    store.setText(1, "other");
    EXPECT_EQ(store.text(1), "other");
    EXPECT_EQ(handled, 2);
}

// A stored text shown while the texts are kept: the box takes it and its
// handler runs, and what the handler writes is kept.
TEST(BoxStore, AStoredTextIsShownWhileTheTextsAreKept) {
    // The handler writes box 2 on every run, so the write to box 2 shows whether kept texts apply
    // to handler writes.
    BoxStore store(designBoxes());
    std::vector<int> handled;
    store.setChangeHandler([&](int n) {
        handled.push_back(n);
        store.setText(2, "computed");
    });
    store.keepTexts(true);
    store.showStoredText(1, "stored");
    // The same stored text a second time is no change, so the handler ran once.
    store.showStoredText(1, "stored");
    EXPECT_EQ(store.text(1), "stored");
    EXPECT_EQ(store.text(2), "");
    EXPECT_EQ(handled, std::vector<int>{1});
    // Box 2 kept its empty text but is recorded along with box 1.
    EXPECT_EQ(store.takeChanged(), (std::set<int>{1, 2}));
}

// Kept figures: a write of the figure a box keeps, in another picture, is
// taken and runs the handler; a write of another figure is not.
TEST(BoxStore, KeptFiguresTakeAnotherPictureOfTheSameFigure) {
    BoxStore store(designBoxes());
    std::vector<int> handled;
    store.setChangeHandler([&handled](int n) { handled.push_back(n); });
    store.setText(1, "(5,000)");
    // The predicate decides which writes pass: "(5,000)" reads -5000, so "6,000" (6000) fails both
    // tests and is refused. "5,000" gives -5000 == -5000 and is taken.
    store.keepTexts(true, [](int, const QString& kept, const QString& written) {
        return boxes::read(kept) == -boxes::read(written) || kept == written;
    });
    handled.clear();
    store.setText(1, "6,000");
    EXPECT_EQ(store.text(1), "(5,000)");
    store.setText(1, "5,000");
    EXPECT_EQ(store.text(1), "5,000");
    EXPECT_EQ(handled, std::vector<int>{1});
}

// A box held read-only shows locked and grey whatever the rules later write
// to its state; its own state is the rules'.
TEST(BoxStore, AHeldBoxShowsReadOnlyWhateverOpensIt) {
    // shown() lays a held box's read-only look over its own state, which the rules still set
    // through box().
    BoxStore store(designBoxes());
    store.holdReadOnly(1);
    store.open(1);
    EXPECT_EQ(store.box(1).color, BoxColor::White);
    EXPECT_TRUE(store.shown(1).locked);
    EXPECT_EQ(store.shown(1).color, BoxColor::Grey);
    EXPECT_TRUE(store.shown(1).enabled);
    store.box(1).locked = false;
    // A Cyan colour passes through the hold, where White is shown Grey.
    store.box(1).color = BoxColor::Cyan; // a list's total keeps its colour
    EXPECT_TRUE(store.shown(1).locked);
    EXPECT_EQ(store.shown(1).color, BoxColor::Cyan);
    // Box 100 is not held, so shown() equals its own state.
    store.box(100).locked = false; // a box the user types in, not held
    store.open(100);
    EXPECT_FALSE(store.shown(100).locked);
    EXPECT_EQ(store.shown(100).color, BoxColor::White);
}

// An option pair's value is -1 until an index is selected. select and set run onClick only when
// the value actually changes.
TEST(FormControls, OptionPairsChecksAndCombosRunTheirHandlers) {
    ControlRegistry controls(returnControls());
    OptionPair& pair = controls.option(ctl::OptMineria);
    EXPECT_EQ(pair.value(), -1); // no answer yet
    std::vector<int> clicks;
    pair.onClick = [&](int index) { clicks.push_back(index); };
    pair.select(1);
    pair.select(1);
    pair.select(0);
    EXPECT_EQ(clicks, std::vector<int>({1, 0}));
    pair.clear();
    EXPECT_EQ(pair.value(), -1);
    int checks = 0;
    controls.check(ctl::ChkRenta).onClick = [&] { ++checks; };
    controls.check(ctl::ChkRenta).set(1);
    controls.check(ctl::ChkRenta).set(1);
    EXPECT_EQ(checks, 1);
    EXPECT_TRUE(controls.tabs(ctl::SSTab3).isEnabled(3));
    controls.tabs(ctl::SSTab3).enabled[3] = false;
    EXPECT_FALSE(controls.tabs(ctl::SSTab3).isEnabled(3));
}

} // namespace

namespace {

TEST(FormCatalogue, TheStoresRefuseWhatTheFormDoesNotDeclare) {
    BoxStore store(designBoxes());
    // None of these numbers is a declared box, so writing, reading and fetching each throw, while
    // 113 is declared.
    for (const int n : {0, 104, 309, 900}) {
        EXPECT_THROW(store.setText(n, "1"), UnknownControlError) << n;
        EXPECT_THROW((void)store.text(n), UnknownControlError) << n;
        EXPECT_THROW(store.box(n), UnknownControlError) << n;
    }
    EXPECT_NO_THROW(store.setText(113, "1"));

    ControlRegistry controls(returnControls());
    // The registry looks a name up by its kind as well, so a declared name of another kind, a box
    // or a form variable throws.
    EXPECT_THROW(controls.option("OptNoExiste"), UnknownControlError);
    EXPECT_THROW(controls.check(ctl::OptMineria), UnknownControlError); // declared, another kind
    EXPECT_THROW(controls.text("TxtValor_113"), UnknownControlError);   // a box, not a field
    EXPECT_THROW(controls.text("sCasilla803"), UnknownControlError);    // a form variable
    EXPECT_NO_THROW(controls.option(ctl::OptMineria));
    ControlDef frame;
    frame.name = ctl::Frame4;
    frame.kind = ControlKind::Frame;
    ControlDef label = frame;
    label.kind = ControlKind::Label;
    // Two definitions sharing one name are refused when the registry is built.
    EXPECT_THROW(ControlRegistry({frame, label}), UnknownControlError); // one name, two controls
}

TEST(FormCatalogue, TheFormStartsAsDesigned) {
    ScriptedMessages messages;
    cUtilitarios util{messages};
    // No database is given, so only the designed start state is checked.
    FrmQZNModel form = returnFormModel({nullptr, &messages, &util});
    const BoxStore& boxes = std::as_const(form).boxes();
    EXPECT_FALSE(boxes.box(201).enabled);
    EXPECT_EQ(boxes.box(201).maxLength, 15);
    EXPECT_TRUE(boxes.box(106).locked);
    EXPECT_EQ(boxes.box(128).color, BoxColor::Cyan);
    EXPECT_FALSE(boxes.box(140).visible);
    EXPECT_EQ(form.controls().option(ctl::OptTipoCont).value(), 0);        // "No"
    EXPECT_EQ(form.controls().option(ctl::OptBeneficiosTrib).value(), -1); // no answer
    EXPECT_FALSE(form.controls().option(ctl::OptMineria).enabled[1]);
    EXPECT_FALSE(form.controls().frame(ctl::FrameArrastre2005).visible);
}

// Repeated texts and reads add nothing to the changed set, and the notifier fires only once
// between takes.
TEST(FormState, ChangesAreRecordedUntilTheWindowTakesThem) {
    BoxStore store(designBoxes());
    int notices = 0;
    store.setChangeNotifier([&] { ++notices; });
    store.setText(300, "1");
    store.setText(300, "1"); // the same text: no change
    store.close(301, false);
    (void)store.text(302); // reading records nothing
    EXPECT_EQ(store.takeChanged(), (std::set<int>{300, 301}));
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(store.takeChanged().empty());
    store.setText(300, "2");
    EXPECT_EQ(notices, 2); // the first change after a take tells again

    // The registry records control names the same way, and both of its changes bring a single
    // notice, 2 to 3.
    ControlRegistry controls(returnControls());
    controls.setChangeNotifier([&] { ++notices; });
    controls.option(ctl::OptMineria).select(1);
    controls.frame(ctl::FrameArrastre2005).visible = true;
    EXPECT_EQ(controls.takeChanged(), (std::set<QString>{ctl::OptMineria, ctl::FrameArrastre2005}));
    EXPECT_EQ(notices, 3);
}

TEST(FormState, ThePaymentControlKeepsItsPaymentAndIsShownAsAFrame) {
    ControlRegistry controls(returnControls());
    // designed is a const view of the same state, so the later writes through payment and frame
    // show in it.
    const PaymentState& designed = std::as_const(controls).payment(ctl::FormaDePagoKVR1);
    EXPECT_EQ(designed.TipoPago, "");
    EXPECT_TRUE(designed.enabled);
    PaymentState& payment = controls.payment(ctl::FormaDePagoKVR1);
    payment.TipoPago = "C";
    payment.CodBanco = "02";
    payment.NumCheque = "123456";
    controls.frame(ctl::FormaDePagoKVR1).enabled = false; // read-only view of a sent return
    EXPECT_EQ(controls.takeChanged(), (std::set<QString>{ctl::FormaDePagoKVR1}));
    EXPECT_FALSE(designed.enabled);
    EXPECT_EQ(designed.CodBanco, "02");
    // payment() answers only for the payment control, not for a plain frame.
    EXPECT_THROW(controls.payment(ctl::Frame1[4]), UnknownControlError); // a frame, not the control
}

} // namespace
