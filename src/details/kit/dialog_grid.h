#pragma once

#include <QString>
#include <QStringList>
#include <algorithm>
#include <vector>

// The grid of a dialog laid out as a table: headings over columns of cells,
// a caption at the left of each row. A heading names the columns it stands
// over, so the window puts it in the same grid columns as its cells; a group
// heading spans the columns of the headings under it.
namespace kvr::details {

// A caption: a plain text, or a Label control that shows it.
struct GridCaption {
    QString text = {};
    QString label = {};
    bool empty() const { return text.isEmpty() && label.isEmpty(); }
};

// A heading (a Label control) over the columns [column, column + span),
// on the heading lines [line, line + lines); line 0 is the top one.
struct GridHeading {
    QString label;
    int column = 0;
    int span = 1;
    int line = 0;
    int lines = 1;
};

// A row: its caption at the left and its controls by column ("" where the
// row has none; a Label control may stand among them).
struct GridRow {
    GridCaption caption;
    QStringList cells;
};

// A grid wider than its window, seen through a pan bar: at 0 the columns
// before `rightBlock` (the left block), at `maximum` the columns from it on.
struct GridPan {
    QString bar; // the pan bar's name; "" when the grid is not panned
    int maximum = 0;
    int rightBlock = 0;
};

struct DialogGrid {
    GridCaption corner; // over the row captions
    std::vector<GridHeading> headings;
    std::vector<GridRow> rows;
    // The controls of the grid that take the focus, in tab order.
    QStringList focusOrder;
    // Widths in twips: of the caption column and of each column.
    int captionTwips = 1800;
    std::vector<int> columnTwips;
    GridPan pan;

    bool empty() const { return rows.empty(); }
    int columnCount() const { return static_cast<int>(columnTwips.size()); }
    int headingLines() const {
        int lines = 0;
        for (const GridHeading& heading : headings) {
            lines = std::max(lines, heading.line + heading.lines);
        }
        return lines;
    }
};

} // namespace kvr::details
