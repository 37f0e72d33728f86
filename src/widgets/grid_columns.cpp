#include "grid_columns.h"

#include "caption_header.h"
#include "window_placement.h"

#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolTip>
#include <algorithm>
#include <utility>
#include <vector>

namespace kvr {

namespace {

// A cell shows its text without the blanks that end it (a name cut from a
// catalogue at a fixed width), so that a column is as wide as what it
// shows; a text that the cell shows cut is its tool tip, whole.
class CellTextDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        if (event->type() == QEvent::ToolTip && index.isValid()) {
            QStyleOptionViewItem shown = option;
            initStyleOption(&shown, index);
            if (showsCut(shown, view)) {
                QToolTip::showText(event->globalPos(), shown.text, view->viewport(), option.rect);
                return true;
            }
        }
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        while (option->text.endsWith(u' ')) {
            option->text.chop(1);
        }
    }

private:
    static bool showsCut(const QStyleOptionViewItem& shown, const QWidget* view) {
        const QStyle* style = view->style();
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &shown, view);
        return shown.fontMetrics.horizontalAdvance(shown.text) > text.width() - 2 * margin;
    }
};

std::vector<int> shownColumns(const QTableView& grid) {
    std::vector<int> shown;
    const QHeaderView& header = *grid.horizontalHeader();
    for (int visual = 0; visual < header.count(); ++visual) {
        const int logical = header.logicalIndex(visual);
        if (!header.isSectionHidden(logical)) {
            shown.push_back(logical);
        }
    }
    return shown;
}

// The name the grid's fitter goes by among the grid's children.
constexpr auto kFitterName = "kvrColumnFitter";

// The widths a shown column may take: `natural` shows its cells, its heading
// as the header lays it out and its least width; `lower` the same with its
// heading in as many lines as the header holds; `whole` with its heading on
// its own lines (a caption the header breaks at kCaptionWrapCharacters shows
// on one line).
struct ColumnWidths {
    int column = 0;
    int natural = 0;
    int lower = 0;
    int whole = 0;
};

std::vector<ColumnWidths> widthsOf(const QTableView& grid,
                                   const std::function<int(int)>& leastWidth) {
    const QHeaderView& header = *grid.horizontalHeader();
    const auto* captions = qobject_cast<const CaptionHeader*>(&header);
    const int lines = captions ? captions->lineCount() : 1;
    std::vector<ColumnWidths> widths;
    for (const int column : shownColumns(grid)) {
        const int cells = static_cast<const QAbstractItemView&>(grid).sizeHintForColumn(column);
        const int least = leastWidth ? leastWidth(column) : 0;
        int heading = 0;
        int narrowest = 0;
        int whole = 0;
        if (!header.isHidden()) {
            heading = header.sectionSizeHint(column);
            narrowest = captions ? captions->narrowestSectionSize(column, lines) : heading;
            whole = captions ? captions->narrowestSectionSize(column, 1) : heading;
        }
        widths.push_back({column, std::max({cells, heading, least}),
                          std::max({cells, narrowest, least}), std::max({cells, whole, least})});
    }
    return widths;
}

void fit(QTableView& grid, const std::function<bool(int)>& isText,
         const std::function<int(int)>& leastWidth) {
    const std::vector<ColumnWidths> columns = widthsOf(grid, leastWidth);
    if (columns.empty()) {
        return;
    }
    // The name: the text column whose text is longest (its widest cell, or
    // its caption on one line).
    std::size_t name = columns.size() - 1;
    int longest = -1;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (isText && isText(columns[i].column) && columns[i].whole > longest) {
            longest = columns[i].whole;
            name = i;
        }
    }
    std::vector<int> widths;
    int others = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        widths.push_back(columns[i].natural);
        others += i == name ? 0 : columns[i].natural;
    }
    // The name wants its cells and its caption on one line; the other
    // headings take more lines for it, those that give most room first.
    const int room = grid.viewport()->width();
    int shortfall = std::max(columns[name].natural, columns[name].whole) - (room - others);
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i != name) {
            order.push_back(i);
        }
    }
    std::stable_sort(order.begin(), order.end(), [&columns](std::size_t a, std::size_t b) {
        return columns[a].natural - columns[a].lower > columns[b].natural - columns[b].lower;
    });
    for (const std::size_t i : order) {
        const int given = std::clamp(shortfall, 0, columns[i].natural - columns[i].lower);
        widths[i] -= given;
        others -= given;
        shortfall -= given;
    }
    // With less room than the name's cells need, every column keeps what its
    // cells need and the grid scrolls sideways: no text shows cut.
    if (room - others >= columns[name].natural) {
        widths[name] = room - others;
    } else {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            widths[i] = columns[i].natural;
        }
    }
    QHeaderView& header = *grid.horizontalHeader();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        header.resizeSection(columns[i].column, widths[i]);
    }
}

// Fits the columns again when the rows are read anew (once their texts are
// all there) and whenever the grid's room changes.
class ColumnFitter : public QObject {
public:
    ColumnFitter(QTableView& grid, std::function<bool(int)> isText,
                 std::function<int(int)> leastWidth)
        : QObject(&grid), grid_(grid), viewport_(grid.viewport()), isText_(std::move(isText)),
          leastWidth_(std::move(leastWidth)) {
        setObjectName(QString::fromLatin1(kFitterName));
        grid.viewport()->installEventFilter(this);
        if (QAbstractItemModel* model = grid.model()) {
            connect(model, &QAbstractItemModel::modelReset, this, &ColumnFitter::fitLater);
            connect(model, &QAbstractItemModel::layoutChanged, this, &ColumnFitter::fitLater);
            connect(model, &QAbstractItemModel::rowsInserted, this, &ColumnFitter::fitLater);
            connect(model, &QAbstractItemModel::rowsRemoved, this, &ColumnFitter::fitLater);
            connect(model, &QAbstractItemModel::dataChanged, this, &ColumnFitter::fitLater);
        }
    }

    const std::function<int(int)>& leastWidth() const { return leastWidth_; }

    void fitNow() {
        pending_ = false;
        fit(grid_, isText_, leastWidth_);
    }

    void fitLater() {
        if (!pending_) {
            pending_ = true;
            QMetaObject::invokeMethod(this, &ColumnFitter::fitNow, Qt::QueuedConnection);
        }
    }

protected:
    // The viewport's events come also while the grid is being destroyed, when
    // the grid may no longer be asked anything: only the event's type and the
    // viewport kept from the start are looked at before a resize.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize && watched == viewport_) {
            fitNow();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QTableView& grid_;
    const QObject* viewport_;
    std::function<bool(int)> isText_;
    std::function<int(int)> leastWidth_;
    bool pending_ = false;
};

} // namespace

void fitColumnsToRoom(QTableView& grid, std::function<bool(int column)> isText,
                      std::function<int(int column)> leastWidth) {
    grid.setItemDelegate(new CellTextDelegate(&grid)); // owned by the grid
    grid.setWordWrap(false);
    grid.setTextElideMode(Qt::ElideRight);
    grid.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    grid.horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    auto* fitter =
        new ColumnFitter(grid, std::move(isText), std::move(leastWidth)); // owned by the grid
    fitter->fitNow();
}

void fitColumnsSoon(QTableView& grid) {
    auto* fitter = dynamic_cast<ColumnFitter*>(
        grid.findChild<QObject*>(QString::fromLatin1(kFitterName), Qt::FindDirectChildrenOnly));
    if (fitter) {
        fitter->fitLater();
    }
}

namespace {

// The width a grid needs to show its shown columns at `columnWidths` beside
// its row selectors (when shown) and a vertical scroll bar, within its frame.
int widthBeside(const QTableView& grid, int columnWidths) {
    int width = 2 * grid.frameWidth() +
                grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &grid) +
                columnWidths;
    if (!grid.verticalHeader()->isHidden()) {
        width += grid.verticalHeader()->sizeHint().width();
    }
    return width;
}

} // namespace

int widthForHeadings(const QTableView& grid) {
    const QHeaderView& header = *grid.horizontalHeader();
    int headings = 0;
    for (const int column : shownColumns(grid)) {
        headings += header.sectionSizeHint(column);
    }
    return widthBeside(grid, headings);
}

int widthForColumns(const QTableView& grid) {
    const auto* fitter = dynamic_cast<const ColumnFitter*>(
        grid.findChild<QObject*>(QString::fromLatin1(kFitterName), Qt::FindDirectChildrenOnly));
    int columns = 0;
    for (const ColumnWidths& c : widthsOf(grid, fitter ? fitter->leastWidth() : nullptr)) {
        columns += c.natural;
    }
    return widthBeside(grid, columns);
}

namespace {

// Marks a grid whose window widens again whenever its rows are read anew.
constexpr auto kWidensItsWindow = "kvrWidensItsWindow";

void widenNow(QWidget& window, const QTableView& grid) {
    const int lacking = widthForColumns(grid) - grid.width();
    if (lacking > 0) {
        resizeWithinScreen(window, QSize(window.width() + lacking, window.height()));
        keepOnScreen(window);
    }
}

} // namespace

void widenForColumns(QWidget& window, QTableView& grid) {
    widenNow(window, grid);
    if (grid.property(kWidensItsWindow).toBool() || !grid.model()) {
        return;
    }
    grid.setProperty(kWidensItsWindow, true);
    // Rows read anew (a row added or changed by the dialog the list opened)
    // may need wider columns: once they are fitted, the window widens again.
    QObject::connect(grid.model(), &QAbstractItemModel::modelReset, &window, [&window, &grid] {
        QMetaObject::invokeMethod(
            &window, [&window, &grid] { widenNow(window, grid); }, Qt::QueuedConnection);
    });
}

} // namespace kvr
