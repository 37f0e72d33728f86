/*
 * Builds a list grid from a query model, wraps it in a ListGridFrame and checks the rows the frame
 * adds around it. With a design, the frame makes a title, pane captions, footers and a sideways
 * bar, which follow the grid's enabled and shown state and redraw when the model announces
 * footersChanged. Without a design, none of them is made.
 */
#include "column_strip.h"
#include "list_grid.h"
#include "list_grid_frame.h"
#include "query_table_model.h"

#include <QScrollBar>
#include <QTableView>
#include <gtest/gtest.h>
#include <initializer_list>

using namespace kvr;

namespace {

// A list whose design draws every row it can: a title, a pane and a footer row.
TEST(ListGridFrame, ItsRowsAreShownHiddenEnabledAndDisabledWithTheGrid) {
    QueryTableModel rows;
    rows.setColumns({{"A", "Cuenta", {}, {}}, {"B", "Debe", "###,##0", {}}});
    rows.setDesign({QStringLiteral("Título"), {{QStringLiteral("Uno"), 0}}, true});
    QWidget window;
    auto* grid = new QTableView(&window);
    grid->setObjectName(QStringLiteral("grdLista"));
    showListGrid(*grid, rows);
    auto* frame = new ListGridFrame(*grid, rows, &window);
    window.show();
    ASSERT_TRUE(frame->title() && frame->paneCaptions() && frame->footers() &&
                frame->sidewaysBar());
    // The footer row is named after its grid, with the prefix footers: before the grid's object
    // name.
    EXPECT_EQ(frame->footers()->objectName(), "footers:grdLista");

    grid->setEnabled(false);
    for (QWidget* part : std::initializer_list<QWidget*>{frame->title(), frame->paneCaptions(),
                                                         frame->footers(), frame->sidewaysBar()}) {
        EXPECT_FALSE(part->isEnabled()) << part->objectName().toStdString();
    }
    grid->setEnabled(true);
    EXPECT_TRUE(frame->footers()->isEnabled());

    // Hiding the grid hides the whole frame, and showing the grid again brings the footers back
    // into view.
    grid->hide();
    EXPECT_TRUE(frame->isHidden());
    grid->show();
    EXPECT_FALSE(frame->isHidden());
    EXPECT_TRUE(frame->footers()->isVisible());

    // A footer that changes is drawn anew, and only a change is announced.
    int announced = 0;
    QObject::connect(&rows, &QueryTableModel::footersChanged, [&] { ++announced; });
    rows.setFooter(1, QStringLiteral("1500"));
    // Setting the same text a second time changes nothing, so only the first call announces.
    rows.setFooter(1, QStringLiteral("1500"));
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(frame->footers()->cells().at(1).text, "1500");
    // Column B carries a number format and its footer is right-aligned, while the plain column A
    // stays left.
    EXPECT_EQ(frame->footers()->cells().at(1).alignment, Qt::AlignRight); // an amount
    EXPECT_EQ(frame->footers()->cells().at(0).alignment, Qt::AlignLeft);
}

TEST(ListGridFrame, AListWithoutADesignDrawsOnlyItsGrid) {
    QueryTableModel rows;
    rows.setColumns({{"A", "Cuenta", {}, {}}});
    QWidget window;
    auto* grid = new QTableView(&window);
    showListGrid(*grid, rows);
    const ListGridFrame frame(*grid, rows, &window);
    EXPECT_EQ(frame.title(), nullptr);
    EXPECT_EQ(frame.paneCaptions(), nullptr);
    EXPECT_EQ(frame.footers(), nullptr);
    EXPECT_EQ(frame.sidewaysBar(), nullptr);
    // With no sideways bar from the frame, the grid keeps its own horizontal scroll bar, shown as
    // needed.
    EXPECT_EQ(grid->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
}

} // namespace
