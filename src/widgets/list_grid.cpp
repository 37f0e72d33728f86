#include "list_grid.h"

#include "caption_header.h"
#include "query_table_model.h"

#include <QEvent>
#include <QHeaderView>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <algorithm>

namespace kvr {

namespace {

// A cell shows its text without the blanks that end it (a name cut from a
// catalogue at a fixed width), so that a column is as wide as what it shows.
class ShownTextDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        while (option->text.endsWith(u' ')) {
            option->text.chop(1);
        }
    }
};

// The grid shows the columns the list shows.
void showColumns(QTableView& grid, const QueryTableModel& rows) {
    for (int c = 0; c < rows.columnCount(); ++c) {
        grid.setColumnHidden(c, !rows.column(c).visible);
    }
}

// Widens the columns whose footers are wider than they are.
void fitFooters(QTableView& grid) {
    const auto* rows = qobject_cast<const QueryTableModel*>(grid.model());
    if (!rows || !rows->design().footerRow) {
        return;
    }
    QHeaderView& header = *grid.horizontalHeader();
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    for (int c = 0; c < rows->columnCount(); ++c) {
        const int wanted = header.fontMetrics().horizontalAdvance(rows->footer(c)) + 4 * margin;
        if (header.sectionSize(c) < wanted) {
            header.resizeSection(c, wanted);
        }
    }
}

// The columns as wide as their headings, cells and footers; the last one
// shown also takes the room the others leave in the grid.
void fitColumns(QTableView& grid) {
    grid.resizeColumnsToContents();
    fitFooters(grid);
    QHeaderView& header = *grid.horizontalHeader();
    int last = -1;
    for (int visual = header.count() - 1; visual >= 0 && last < 0; --visual) {
        if (!header.isSectionHidden(header.logicalIndex(visual))) {
            last = header.logicalIndex(visual);
        }
    }
    if (last < 0) {
        return;
    }
    const int natural = header.sectionSize(last);
    const int others = header.length() - natural;
    header.resizeSection(last, std::max(natural, grid.viewport()->width() - others));
}

// Fits the columns again whenever the grid's room changes, and once after
// any number of changes of its rows or footers that came together.
class ColumnFitter : public QObject {
public:
    explicit ColumnFitter(QTableView& grid) : QObject(&grid), grid_(grid) {
        grid.viewport()->installEventFilter(this);
    }

    void fitLater() {
        if (!pending_) {
            pending_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    pending_ = false;
                    fitColumns(grid_);
                },
                Qt::QueuedConnection);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            fitColumns(grid_);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QTableView& grid_;
    bool pending_ = false;
};

} // namespace

void showListGrid(QTableView& grid, QueryTableModel& rows) {
    grid.setHorizontalHeader(new CaptionHeader(&grid)); // owned by the grid
    grid.setModel(&rows);
    grid.setItemDelegate(new ShownTextDelegate(&grid)); // owned by the grid
    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    grid.setSelectionMode(QAbstractItemView::SingleSelection);
    grid.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    grid.horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    auto* fitter = new ColumnFitter(grid); // owned by the grid
    // Reading the rows anew resets the header: the list's columns are shown
    // again at once, and sized once the reading is over, when the texts of
    // their value lists (added after the rows are read) are there too.
    QObject::connect(&rows, &QAbstractItemModel::modelReset, fitter, [&grid, &rows, fitter] {
        showColumns(grid, rows);
        fitter->fitLater();
    });
    // New totals may be wider than their columns.
    QObject::connect(&rows, &QueryTableModel::footersChanged, fitter, &ColumnFitter::fitLater);
    showColumns(grid, rows);
    fitColumns(grid);
}

} // namespace kvr
