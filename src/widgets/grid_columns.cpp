#include "grid_columns.h"

#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolTip>
#include <algorithm>
#include <utility>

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

void fit(QTableView& grid, const std::function<bool(int)>& isText,
         const std::function<int(int)>& leastWidth) {
    const std::vector<int> shown = shownColumns(grid);
    if (shown.empty()) {
        return;
    }
    QHeaderView& header = *grid.horizontalHeader();
    int name = shown.back();
    int widestText = -1;
    int total = 0;
    for (const int column : shown) {
        grid.resizeColumnToContents(column);
        if (leastWidth) {
            header.resizeSection(column, std::max(header.sectionSize(column), leastWidth(column)));
        }
        const int width = header.sectionSize(column);
        total += width;
        if (isText && isText(column) && width > widestText) {
            widestText = width;
            name = column;
        }
    }
    const int natural = header.sectionSize(name);
    const int room = grid.viewport()->width() - (total - natural);
    const int heading = grid.horizontalHeader()->isHidden() ? 0 : header.sectionSizeHint(name);
    const int least = std::max(heading, leastWidth ? leastWidth(name) : 0);
    if (room >= least) {
        header.resizeSection(name, room);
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

int widthForHeadings(const QTableView& grid) {
    const QHeaderView& header = *grid.horizontalHeader();
    int width = 2 * grid.frameWidth() +
                grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &grid);
    if (!grid.verticalHeader()->isHidden()) {
        width += grid.verticalHeader()->sizeHint().width();
    }
    for (const int column : shownColumns(grid)) {
        width += header.sectionSizeHint(column);
    }
    return width;
}

} // namespace kvr
