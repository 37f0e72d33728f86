#include "five_pages.h"
#include "recording_canvas.h"
#include "spool_replay.h"

#include <gtest/gtest.h>

using namespace kvr;

namespace {

QStringList texts(const std::vector<spool::Command>& box) {
    QStringList out;
    for (const auto& c : box) {
        if (c.kind == spool::Command::Kind::Text) {
            out << c.text;
        }
    }
    return out;
}

TEST(SpoolReplay, PreviewBoxesFollowThePagesOrTheRange) {
    const auto commands = spool::parse(test::fivePageReport());
    const PreviewPages all = layoutPreview(commands, {});
    ASSERT_EQ(all.boxes.size(), 5u);
    EXPECT_EQ(texts(all.boxes[2]), QStringList{"pagina 3"});
    EXPECT_TRUE(all.hasColor);
    EXPECT_EQ(all.color, 0x00FFFFC0u);

    const PreviewPages range = layoutPreview(commands, {true, 3, 5});
    ASSERT_EQ(range.boxes.size(), 3u);
    EXPECT_EQ(texts(range.boxes[0]), QStringList{"pagina 3"});
    EXPECT_EQ(texts(range.boxes[2]), QStringList{"pagina 5"});

    EXPECT_EQ(layoutPreview(commands, {true, 1, 1}).boxes.size(), 1u);
    const PreviewPages beyond = layoutPreview(commands, {true, 7, 9});
    ASSERT_EQ(beyond.boxes.size(), 1u);
    EXPECT_TRUE(beyond.boxes[0].empty());
    const PreviewPages nothing = layoutPreview(spool::parse({"<!font!>Courier New<!/font!>"}), {});
    ASSERT_EQ(nothing.boxes.size(), 1u);
    EXPECT_FALSE(nothing.hasColor);
}

TEST(SpoolReplay, PrintingARangeIssuesOnlyItsPagesAndBreaks) {
    const auto commands = spool::parse(test::fivePageReport());
    test::RecordingCanvas printer;
    replayToPrinter(commands, {true, 2, 3}, printer);
    EXPECT_EQ(printer.calls, QStringList({"text 300 350 8 [pagina 2]", "rect 720 720 5000 3000",
                                          "newPage", "text 300 350 8 [pagina 3]",
                                          "rect 720 720 5000 3000", "newPage", "landscape 0"}));

    test::RecordingCanvas whole;
    QStringList lines = test::fivePageReport();
    lines.insert(3, "<!Orientacion!>H<!/Orientacion!>");
    replayToPrinter(spool::parse(lines), {}, whole);
    EXPECT_EQ(whole.calls.count("newPage"), 5);
    EXPECT_EQ(whole.calls.at(2), "landscape 1");
    EXPECT_EQ(whole.calls.last(), "landscape 0"); // back to portrait at the end
}

} // namespace
