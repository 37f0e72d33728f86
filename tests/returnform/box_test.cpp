#include "box_store.h"
#include "box_values.h"
#include "form_controls.h"

#include <gtest/gtest.h>

using namespace kvr;

namespace {

TEST(BoxValues, ReadingAndWritingAmounts) {
    const std::vector<std::pair<const char*, double>> reads{
        {"1,234", 1234}, {"(1,234)", -1234}, {"-1,234", -1234}, {"", 0},
        {"0", 0},        {"12abc", 12},      {"(0)", 0},        {"2.5", 3}};
    for (const auto& [text, value] : reads) {
        EXPECT_EQ(boxes::read(text), value) << text;
    }
    EXPECT_EQ(boxes::rawSign("1,234"), 1);
    EXPECT_EQ(boxes::rawSign("-1,234"), -1);
    EXPECT_EQ(boxes::rawSign("(1,234)"), 0);
    const std::vector<std::tuple<double, QString, const char*>> writes{
        {1234, boxes::F1, "1,234"},     {0, boxes::F1, "0"},     {-1234, boxes::F1, "-1,234"},
        {-1234, boxes::F2, "(1,234)"},  {0, boxes::FP, "(0)"},   {5000, boxes::FP, "(5,000)"},
        {-1234, boxes::FP, "-(1,234)"}, {0, boxes::FM, ""},      {1234, boxes::FM, "1234"},
        {2.5, boxes::F1, "3"},          {-2.5, boxes::F1, "-3"}, {1234, boxes::F14, "1,234"}};
    for (const auto& [amount, picture, text] : writes) {
        EXPECT_EQ(boxes::format(amount, picture), text) << amount << " " << picture;
    }
    EXPECT_EQ(boxes::read(boxes::format(-1234, boxes::F1)), -1234);
}

TEST(BoxStore, OnlyARealChangeRunsTheHandlerDepthFirst) {
    BoxStore store;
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
    store.close(3, false);
    store.lock(4);
    EXPECT_EQ(store.dispatchCount(), 2); // display properties run nothing
    EXPECT_FALSE(store.box(3).enabled);
    EXPECT_EQ(store.box(3).color, BoxColor::Grey);
    EXPECT_TRUE(store.box(4).locked);
    store.close(1, true);
    EXPECT_EQ(store.text(1), "");
    EXPECT_EQ(store.dispatchCount(), 3);
    store.open(1);
    EXPECT_TRUE(store.box(1).enabled);
    EXPECT_EQ(store.box(1).color, BoxColor::White);
}

TEST(FormControls, OptionPairsChecksAndCombosRunTheirHandlers) {
    ControlRegistry controls;
    OptionPair& pair = controls.option("OptMineria");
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
    controls.check("ChkRenta").onClick = [&] { ++checks; };
    controls.check("ChkRenta").set(1);
    controls.check("ChkRenta").set(1);
    EXPECT_EQ(checks, 1);
    EXPECT_TRUE(controls.tabs("SSTab3").isEnabled(3));
    controls.tabs("SSTab3").enabled[3] = false;
    EXPECT_FALSE(controls.tabs("SSTab3").isEnabled(3));
}

} // namespace
