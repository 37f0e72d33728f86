/*
 * A QLayout that owns its items and lays them in right-aligned lines that wrap at the room's
 * width. It reports its height for a width through the same arrange pass that setGeometry uses to
 * place the items. Blocks added with addBlock carry caption widgets that arrange shows or hides
 * according to where each block lands.
 */
#include "wrapping_row.h"

#include <QWidget>
#include <algorithm>
#include <vector>

namespace kvr {

WrappingRowLayout::WrappingRowLayout(QWidget* parent) : QLayout(parent) {}

WrappingRowLayout::~WrappingRowLayout() {
    // The layout owns each item added; takeAt hands an item back to the caller.
    qDeleteAll(items_);
}

void WrappingRowLayout::addItem(QLayoutItem* item) {
    items_.append(item);
}

int WrappingRowLayout::count() const {
    return static_cast<int>(items_.size());
}

QLayoutItem* WrappingRowLayout::itemAt(int index) const {
    return items_.value(index);
}

QLayoutItem* WrappingRowLayout::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

Qt::Orientations WrappingRowLayout::expandingDirections() const {
    return {};
}

bool WrappingRowLayout::hasHeightForWidth() const {
    return true;
}

int WrappingRowLayout::heightForWidth(int width) const {
    // Measures only: with place false the items stay where they are, and the zero height is unused
    // since arrange reads only the room's top and width.
    return arrange(QRect(0, 0, width, 0), false);
}

QSize WrappingRowLayout::minimumSize() const {
    // As narrow as its widest item at its least, each on a line of its own.
    QSize size;
    for (const QLayoutItem* item : items_) {
        size = size.expandedTo(item->minimumSize());
    }
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize WrappingRowLayout::sizeHint() const {
    // Every item on one line.
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : items_) {
        if (item->isEmpty()) {
            continue;
        }
        width += (width > 0 ? spacing() : 0) + item->sizeHint().width();
        height = std::max(height, item->sizeHint().height());
    }
    const QMargins margins = contentsMargins();
    return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

void WrappingRowLayout::addBlock(QWidget* block, const QList<QWidget*>& leading) {
    for (QWidget* widget : leading) {
        widget->setHidden(true); // until the block starts a line
    }
    leading_.insert(block, leading);
    addWidget(block);
}

void WrappingRowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int WrappingRowLayout::arrange(const QRect& rect, bool place) const {
    const QRect room = rect.marginsRemoved(contentsMargins());
    // A negative spacing() counts as no gap.
    const int gap = std::max(spacing(), 0);
    // Each item's size within the room: as wide as it asks, no wider than
    // the room, as high as that width needs.
    struct Placed {
        QLayoutItem* item;
        QSize size;
    };
    std::vector<std::vector<Placed>> lines(1);
    int lineWidth = 0;
    for (QLayoutItem* item : items_) {
        if (item->isEmpty()) {
            continue;
        }
        // The minimum width wins over the room, so an item wider than the room keeps its least
        // width and, being right-aligned, stands partly left of the room.
        const int width =
            std::max(std::min(item->sizeHint().width(), room.width()), item->minimumSize().width());
        const int height =
            item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
        // A line always takes its first item however wide; e.g. with room 300, gap 6 and widths
        // 120, 120, 120, the line holds 246 after two items, 372 would overflow, so the third
        // starts line two.
        if (!lines.back().empty() && lineWidth + gap + width > room.width()) {
            lines.emplace_back();
            lineWidth = 0;
        }
        lineWidth += (lines.back().empty() ? 0 : gap) + width;
        lines.back().push_back({item, QSize(width, height)});
    }
    int used = 0; // the height of the lines placed and the gaps between them
    for (const std::vector<Placed>& line : lines) {
        if (line.empty()) {
            continue;
        }
        // Starts at -gap so that the first item's gap cancels: two items of 120 with gap 6 make
        // 246, leaving x at 54 in a room 300 wide starting at 0.
        int width = -gap;
        int height = 0;
        for (const Placed& p : line) {
            width += gap + p.size.width();
            height = std::max(height, p.size.height());
        }
        // A gap comes only between lines; a first line of height 0 also leaves no gap before the
        // second.
        used += used > 0 ? gap : 0;
        // The line at the right of the room.
        int x = room.right() + 1 - width;
        for (const Placed& p : line) {
            if (place) {
                p.item->setGeometry(QRect(QPoint(x, room.top() + used), p.size));
                // A block's captions show only when it begins a line other than the first, as the
                // third item in the example above does.
                const bool startsLine = &line != &lines.front() && &p == &line.front();
                for (QWidget* leading : leading_.value(p.item->widget())) {
                    // Only a caption whose state must change is touched, so a pass that keeps the
                    // same lines shows or hides nothing.
                    if (leading->isHidden() == startsLine) {
                        leading->setHidden(!startsLine);
                    }
                }
            }
            x += p.size.width() + gap;
        }
        used += height;
    }
    const QMargins margins = contentsMargins();
    return margins.top() + used + margins.bottom();
}

} // namespace kvr
