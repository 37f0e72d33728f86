// Blocks side by side where the room allows, each line at the right of the
// room, and one under the other where it does not: the layout never runs
// wider than its room unless a block alone is wider.
#include "wrapping_row.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace kvr;

namespace {

TEST(WrappingRowLayout, BlocksStandSideBySideOrOneUnderTheOtherAtTheRightOfTheRoom) {
    constexpr int kGap = 6;
    // Two blocks of 200 x 40 and 150 x 30.
    struct Case {
        int room;
        std::vector<QRect> placed;
        int height;
    };
    const std::vector<Case> cases{
        {400, {QRect(44, 0, 200, 40), QRect(250, 0, 150, 30)}, 40},
        {356, {QRect(0, 0, 200, 40), QRect(206, 0, 150, 30)}, 40},
        {355, {QRect(155, 0, 200, 40), QRect(205, 46, 150, 30)}, 76},
        {200, {QRect(0, 0, 200, 40), QRect(50, 46, 150, 30)}, 76},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        QWidget host;
        auto* row = new WrappingRowLayout(&host); // owned by the host
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(kGap);
        std::vector<QWidget*> blocks;
        for (const QSize size : {QSize(200, 40), QSize(150, 30)}) {
            auto* block = new QWidget(&host); // owned by the host
            block->setFixedSize(size);
            row->addWidget(block);
            blocks.push_back(block);
        }
        EXPECT_EQ(row->heightForWidth(c.room), c.height);
        row->setGeometry(QRect(0, 0, c.room, c.height));
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            EXPECT_EQ(blocks[i]->geometry(), c.placed[i]) << i;
        }
        EXPECT_EQ(row->minimumSize(), QSize(200, 40));
        EXPECT_EQ(row->sizeHint(), QSize(356, 40));
    }
}

} // namespace
