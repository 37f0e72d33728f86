/*
 * Draws a strip of header-styled cells beside a table view, lined up with the view's horizontal
 * header. The constructor ties the header's resizes, count and geometry changes, the sideways
 * scroll bar, and the model's footer and reset signals to a repaint. It also filters the header's
 * moves and resizes for the same purpose. Cells are computed afresh on each paint from the
 * header's section positions, offset by where the header sits relative to the strip in window
 * coordinates. Painting draws one empty section across the strip, then each cell clipped to its
 * visible part.
 */
#include "column_strip.h"

#include "query_table_model.h"

#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QTableView>
#include <algorithm>

namespace kvr {

namespace {

// A raised middle header section; the given horizontal alignment is always combined with vertical
// centring.
QStyleOptionHeader sectionOption(const QWidget& strip, const QRect& rect, const QString& text,
                                 Qt::Alignment alignment) {
    QStyleOptionHeader option;
    option.initFrom(&strip);
    option.rect = rect;
    option.text = text;
    option.textAlignment = alignment | Qt::AlignVCenter;
    option.orientation = Qt::Horizontal;
    option.position = QStyleOptionHeader::Middle;
    option.state |= QStyle::State_Horizontal | QStyle::State_Raised;
    return option;
}

} // namespace

ColumnStrip::ColumnStrip(QTableView& grid, const QueryTableModel& rows, Content content,
                         QWidget* parent)
    : QWidget(parent), grid_(grid), rows_(rows), content_(content) {
    // Fixed height: the strip is one header section tall whatever room its layout offers.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    const auto redraw = [this] { update(); };
    const QHeaderView* header = grid.horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, redraw);
    connect(header, &QHeaderView::sectionCountChanged, this, redraw);
    connect(header, &QHeaderView::geometriesChanged, this, redraw);
    connect(grid.horizontalScrollBar(), &QScrollBar::valueChanged, this, redraw);
    connect(&rows, &QueryTableModel::footersChanged, this, redraw);
    connect(&rows, &QAbstractItemModel::modelReset, this, redraw);
    // The header moves and grows with the row selector and the scroll bar.
    grid.horizontalHeader()->installEventFilter(this);
}

int ColumnStrip::columnsLeft() const {
    const QWidget* top = window();
    // Both positions go through the shared top-level window, so the offset holds even when the
    // strip and the header have different parents; a header at window x 40 and a strip at x 10
    // give 30.
    return grid_.horizontalHeader()->mapTo(top, QPoint(0, 0)).x() - mapTo(top, QPoint(0, 0)).x();
}

QRect ColumnStrip::columnsArea() const {
    return {columnsLeft(), 0, grid_.horizontalHeader()->width(), height()};
}

std::vector<ColumnStrip::Cell> ColumnStrip::columnCells() const {
    const QHeaderView& header = *grid_.horizontalHeader();
    const int left = columnsLeft();
    std::vector<Cell> cells;
    // Walks visual positions so that moved columns come out in the order they are shown.
    for (int visual = 0; visual < header.count(); ++visual) {
        const int column = header.logicalIndex(visual);
        // Hidden columns and header sections past the model's column count get no cell.
        if (header.isSectionHidden(column) || column >= rows_.columnCount()) {
            continue;
        }
        const bool right = rows_.column(column).rightAligned();
        // sectionViewportPosition already accounts for the scroll offset, so a scrolled-out column
        // gets a rect left of, or past, the columns area.
        cells.push_back({QRect(left + header.sectionViewportPosition(column), 0,
                               header.sectionSize(column), height()),
                         rows_.footer(column), right ? Qt::AlignRight : Qt::AlignLeft});
    }
    return cells;
}

std::vector<ColumnStrip::Cell> ColumnStrip::paneCells() const {
    const QHeaderView& header = *grid_.horizontalHeader();
    const std::vector<GridPane>& panes = rows_.design().panes;
    const int left = columnsLeft();
    std::vector<Cell> cells;
    for (std::size_t p = 0; p < panes.size(); ++p) {
        const int first = panes[p].firstColumn;
        // A pane runs from its first column up to the next pane's first, and the last pane up to
        // the header's count; these are logical column numbers.
        const int end = p + 1 < panes.size() ? panes[p + 1].firstColumn : header.count();
        bool shown = false;
        int from = 0;
        int to = 0;
        for (int column = first; column < end; ++column) {
            if (header.isSectionHidden(column)) {
                continue;
            }
            const int at = header.sectionViewportPosition(column);
            // The pane's span is the union of its shown sections: sections at 0 (80 wide) and at
            // 80 (50 wide) give from 0 and to 130.
            from = shown ? std::min(from, at) : at;
            to = shown ? std::max(to, at + header.sectionSize(column))
                       : at + header.sectionSize(column);
            shown = true;
        }
        // A pane whose columns are all hidden gets no cell.
        if (shown) {
            cells.push_back(
                {QRect(left + from, 0, to - from, height()), panes[p].caption, Qt::AlignLeft});
        }
    }
    return cells;
}

std::vector<ColumnStrip::Cell> ColumnStrip::cells() const {
    switch (content_) {
    case Content::Title:
        // The title spans the whole strip, not just the columns area.
        return {{rect(), rows_.design().title, Qt::AlignHCenter}};
    case Content::PaneCaptions:
        return paneCells();
    case Content::Footers:
        return columnCells();
    }
    // Reached only for a value outside the enum's three cases.
    return {};
}

QSize ColumnStrip::sizeHint() const {
    const QStyleOptionHeader option =
        sectionOption(*this, QRect(), QStringLiteral("Xg"), Qt::AlignLeft);
    const QSize text(fontMetrics().horizontalAdvance(option.text), fontMetrics().height());
    return {0, style()->sizeFromContents(QStyle::CT_HeaderSection, &option, text, this).height()};
}

QSize ColumnStrip::minimumSizeHint() const {
    // The same as the hint, so the strip is never squeezed below a section's height.
    return sizeHint();
}

void ColumnStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const auto draw = [&](const QRect& rect, const QString& text, Qt::Alignment alignment) {
        const QStyleOptionHeader option = sectionOption(*this, rect, text, alignment);
        style()->drawControl(QStyle::CE_Header, &option, &painter, this);
    };
    // Beside the columns: an empty section.
    draw(rect(), QString(), Qt::AlignLeft);
    // The title is clipped to the whole strip; the other contents only to the part in line with
    // the grid's viewport.
    const QRect columns = content_ == Content::Title ? rect() : columnsArea();
    for (const Cell& cell : cells()) {
        // Each text within its own cell, and only where the grid shows its
        // columns. A pane's caption, over many columns, stays readable at the
        // left of the part of its pane in sight.
        const QRect seen = cell.rect & columns;
        // An empty intersection clips the cell out entirely.
        painter.setClipRect(seen);
        draw(content_ == Content::PaneCaptions ? seen : cell.rect, cell.text, cell.alignment);
    }
}

bool ColumnStrip::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
        // Repaints, then passes the event on and returns the base result, so the header still
        // receives its events.
        update();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kvr
