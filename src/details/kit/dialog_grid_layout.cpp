#include "dialog_grid_layout.h"

#include "accent_room.h"
#include "group_heading.h"
#include "twips.h"
#include "window_placement.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <numeric>

namespace kvr::details {

namespace {

constexpr int kSpacing = 0;

// The scroll area of a panned grid: only the pan bar moves it. Tab moves the
// focus without scrolling to it (the pan bar follows the focus instead), and
// the wheel leaves it where it is.
class PanArea : public QScrollArea {
public:
    // No Tab stop of its own: it would show no focus between its cells.
    explicit PanArea(QWidget* parent) : QScrollArea(parent) { setFocusPolicy(Qt::NoFocus); }

protected:
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }
};

// A grid's widget takes the width of its columns, whatever it would like.
void fitColumn(QWidget* widget) {
    widget->setMinimumWidth(0);
    widget->setSizePolicy(QSizePolicy::Ignored, widget->sizePolicy().verticalPolicy());
}

void styleLabel(QWidget* widget, Qt::Alignment alignment, bool framed) {
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setWordWrap(true);
        label->setAlignment(alignment);
        if (framed) {
            label->setFrameShape(QFrame::StyledPanel);
            keepRoomForAccents(*label);
        }
    }
}

// The height a widget needs at the given width.
int neededHeight(const QWidget* widget, int width) {
    const int hinted = widget->sizeHint().height();
    return widget->hasHeightForWidth() ? std::max(widget->heightForWidth(width), 0) : hinted;
}

// An item of a grid: where it stands and the height it needs.
struct Placed {
    QWidget* widget;
    int row;
    int rows;
    int height;
};

std::vector<Placed> placedItems(const QGridLayout& grid, const std::vector<int>& widths) {
    std::vector<Placed> items;
    for (int i = 0; i < grid.count(); ++i) {
        QWidget* widget = grid.itemAt(i)->widget();
        if (!widget) {
            continue;
        }
        int row = 0;
        int column = 0;
        int rows = 1;
        int columns = 1;
        grid.getItemPosition(i, &row, &column, &rows, &columns);
        int width = kSpacing * (columns - 1);
        for (int c = column; c < column + columns; ++c) {
            width += widths.at(static_cast<std::size_t>(c));
        }
        items.push_back({widget, row, rows, neededHeight(widget, width)});
    }
    return items;
}

QWidget* captionWidget(const GridCaption& caption, const DialogGridView::MakeControl& make,
                       QWidget* parent) {
    QWidget* label = caption.label.isEmpty() ? nullptr : make(caption.label);
    return label ? label : new QLabel(caption.text, parent); // owned by the parent
}

} // namespace

DialogGridView::DialogGridView(const DialogGrid& grid, const MakeControl& make, QWidget* parent)
    : QWidget(parent), pan_(grid.pan), make_(make) {
    auto* captionsHost = new QWidget(this); // the view owns its widgets and layouts
    captions_ = new QGridLayout(captionsHost);
    cellsHost_ = new QWidget(this);
    cells_ = new QGridLayout(cellsHost_);
    for (QGridLayout* layout : {captions_, cells_}) {
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(kSpacing);
    }

    const double dpi = dotsPerInch(this);
    const int captionWidth = twips::toPixels(grid.captionTwips, dpi);
    for (int columnTwips : grid.columnTwips) {
        widths_.push_back(twips::toPixels(columnTwips, dpi));
    }
    captions_->setColumnMinimumWidth(0, captionWidth);

    const int lines = std::max(grid.headingLines(), grid.corner.empty() ? 0 : 1);
    QList<QLabel*> groupHeadings;
    for (const GridHeading& heading : grid.headings) {
        QWidget* widget =
            place(heading.label, cells_, heading.line, heading.column, heading.lines, heading.span);
        styleLabel(widget, Qt::AlignCenter, true);
        auto* label = qobject_cast<QLabel*>(widget);
        if (label && heading.span > 1) {
            groupHeadings << label;
        }
    }
    if (!grid.corner.empty()) {
        QWidget* corner = captionWidget(grid.corner, make_, captionsHost);
        captions_->addWidget(corner, 0, 0, lines, 1);
        fitColumn(corner);
        styleLabel(corner, Qt::AlignCenter, true);
    }
    for (std::size_t r = 0; r < grid.rows.size(); ++r) {
        placeRow(grid.rows[r], lines + static_cast<int>(r), captionsHost);
    }
    // Each column as wide as it was drawn, or as its widest cell needs.
    for (std::size_t c = 0; c < widths_.size(); ++c) {
        cells_->setColumnMinimumWidth(static_cast<int>(c), widths_[c]);
    }
    sizeRows(widths_, captionWidth);
    // Both columns of rows keep the heights given them, whatever the window.
    for (QWidget* host : {captionsHost, cellsHost_}) {
        host->adjustSize();
        host->setFixedHeight(host->height());
    }

    for (const QString& name : grid.focusOrder) {
        const auto it = byName_.find(name);
        if (it != byName_.end()) {
            focusChain_ << it->second;
        }
    }
    chainFocus(focusChain_);

    if (grid.pan.bar.isEmpty()) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(kSpacing);
        row->addWidget(captionsHost, 0, Qt::AlignTop);
        row->addWidget(cellsHost_, 0, Qt::AlignTop);
        row->addStretch();
        return;
    }
    auto* panned = new QGridLayout(this);
    panned->setContentsMargins(0, 0, 0, 0);
    panned->setSpacing(kSpacing);
    panned->addWidget(captionsHost, 0, 0, Qt::AlignTop);
    buildPan();
    for (QLabel* heading : std::as_const(groupHeadings)) {
        showHeadingTextInView(*heading, *area_);
    }
    panned->addWidget(area_, 0, 1, Qt::AlignTop);
    panned->addWidget(bar_, 1, 1);
    panned->setColumnStretch(1, 1);
}

void DialogGridView::placeRow(const GridRow& row, int at, QWidget* captionsHost) {
    if (!row.caption.empty()) {
        QWidget* caption = captionWidget(row.caption, make_, captionsHost);
        captions_->addWidget(caption, at, 0);
        fitColumn(caption);
        styleLabel(caption, Qt::AlignLeft | Qt::AlignVCenter, false);
    }
    for (int c = 0; c < row.cells.size(); ++c) {
        auto* label = qobject_cast<QLabel*>(place(row.cells[c], cells_, at, c));
        if (!label) {
            continue;
        }
        // A caption among the cells stands beside the cell it names, over
        // the empty cells on its left.
        int from = c;
        while (from > 0 && row.cells[from - 1].isEmpty()) {
            --from;
        }
        cells_->removeWidget(label);
        cells_->addWidget(label, at, from, 1, c - from + 1);
        styleLabel(label, Qt::AlignRight | Qt::AlignVCenter, false);
        // The empty cells give it room: one line, against the cell it names.
        label->setWordWrap(false);
    }
}

QWidget* DialogGridView::place(const QString& control, QGridLayout* grid, int row, int column,
                               int rows, int columns) {
    if (control.isEmpty()) {
        return nullptr;
    }
    QWidget* widget = make_(control);
    if (!widget) {
        return nullptr;
    }
    grid->addWidget(widget, row, column, rows, columns);
    // A cell that needs more room than its column was drawn with (a field
    // sized for its widest figure) widens its column.
    if (grid == cells_ && columns == 1 && column < static_cast<int>(widths_.size())) {
        int& width = widths_[static_cast<std::size_t>(column)];
        width = std::max(width, widget->minimumWidth());
    }
    fitColumn(widget);
    columnOf_[widget] = column;
    byName_[control] = widget;
    return widget;
}

// Every row of both grids as high as the highest widget in it needs, a widget
// over several rows adding what it still lacks to the last of them; no
// widget may grow beyond its rows (a caption whose text changes included),
// so the captions stand level with their cells.
void DialogGridView::sizeRows(const std::vector<int>& columnWidths, int captionWidth) {
    std::vector<Placed> items = placedItems(*cells_, columnWidths);
    const std::vector<Placed> captions = placedItems(*captions_, {captionWidth});
    items.insert(items.end(), captions.begin(), captions.end());
    std::vector<int> heights(
        static_cast<std::size_t>(std::max(cells_->rowCount(), captions_->rowCount())), 0);
    for (const Placed& item : items) {
        if (item.rows == 1) {
            int& height = heights[static_cast<std::size_t>(item.row)];
            height = std::max(height, item.height);
        }
    }
    for (const Placed& item : items) {
        if (item.rows > 1) {
            int covered = kSpacing * (item.rows - 1);
            for (int r = item.row; r < item.row + item.rows; ++r) {
                covered += heights[static_cast<std::size_t>(r)];
            }
            heights[static_cast<std::size_t>(item.row + item.rows - 1)] +=
                std::max(0, item.height - covered);
        }
    }
    for (std::size_t r = 0; r < heights.size(); ++r) {
        cells_->setRowMinimumHeight(static_cast<int>(r), heights[r]);
        captions_->setRowMinimumHeight(static_cast<int>(r), heights[r]);
    }
    for (const Placed& item : items) {
        int height = kSpacing * (item.rows - 1);
        for (int r = item.row; r < item.row + item.rows; ++r) {
            height += heights[static_cast<std::size_t>(r)];
        }
        if (item.widget->sizePolicy().verticalPolicy() & QSizePolicy::GrowFlag) {
            item.widget->setMaximumHeight(height);
        }
    }
}

void DialogGridView::buildPan() {
    area_ = new PanArea(this); // owned by the view
    area_->setFrameShape(QFrame::NoFrame);
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area_->setWidgetResizable(false);
    area_->setWidget(cellsHost_);
    area_->setFixedHeight(cellsHost_->height());
    // Wide enough for either block whole.
    const auto split = widths_.begin() + std::min<std::ptrdiff_t>(pan_.rightBlock, widths_.size());
    const int left = std::accumulate(widths_.begin(), split, 0);
    const int right = std::accumulate(split, widths_.end(), 0);
    area_->setMinimumWidth(std::max(left, right));

    bar_ = new QScrollBar(Qt::Horizontal, this); // owned by the view
    bar_->setObjectName(pan_.bar);
    bar_->setRange(0, pan_.maximum);
    bar_->setSingleStep(pan_.maximum);
    bar_->setPageStep(pan_.maximum);
    bar_->setFocusPolicy(Qt::NoFocus);
    connect(bar_, &QScrollBar::valueChanged, this, [this](int value) {
        scrollToPan(value);
        emit panned(value);
    });
    connect(area_->horizontalScrollBar(), &QScrollBar::rangeChanged, this,
            [this] { scrollToPan(bar_->value()); });
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { focusMoved(now); });
}

void DialogGridView::showPan(int value) {
    if (bar_) {
        bar_->setValue(value);
    }
}

void DialogGridView::scrollToPan(int value) {
    QScrollBar* scroll = area_->horizontalScrollBar();
    scroll->setValue(static_cast<int>(
        std::lround(static_cast<double>(value) * scroll->maximum() / pan_.maximum)));
}

void DialogGridView::focusMoved(QWidget* now) {
    const auto it = columnOf_.find(now);
    if (it == columnOf_.end()) {
        return;
    }
    bar_->setValue(it->second < pan_.rightBlock ? 0 : pan_.maximum);
}

void chainFocus(const QList<QWidget*>& widgets) {
    for (int i = 1; i < widgets.size(); ++i) {
        QWidget::setTabOrder(widgets[i - 1], widgets[i]);
    }
}

void fitGridWindow(QWidget& window, int widthTwips, int heightTwips) {
    if (widthTwips > 0) {
        resizeInTwips(&window, widthTwips, heightTwips);
        // Wider where its cells need more room than it was drawn with.
        window.resize(window.size().expandedTo(window.minimumSizeHint()));
    } else {
        window.adjustSize();
    }
    window.setMinimumSize(window.width(),
                          std::max(window.height(), window.heightForWidth(window.width())));
    window.resize(window.minimumSize());
}

} // namespace kvr::details
