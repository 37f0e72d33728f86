/*
 * Builds a vertical stack around a list's grid: a title strip and a pane-captions strip above it
 * when the design has them, then the grid, then a footers strip and a sideways bar when it has a
 * footer row. With footers, the grid's own horizontal bar is hidden and mirrored both ways by the
 * frame's bar. An event filter on the grid keeps the frame's visibility and the strips' enabled
 * state in step with it.
 */
#include "list_grid_frame.h"

#include "column_strip.h"
#include "query_table_model.h"

#include <QEvent>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <initializer_list>

namespace kvr {

ListGridFrame::ListGridFrame(QTableView& grid, const QueryTableModel& rows, QWidget* parent)
    : QWidget(parent), grid_(grid) {
    // Zero margins and spacing make the strips touch the grid, so strip columns line up with grid
    // columns.
    auto* column = new QVBoxLayout(this); // owned by the frame
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const auto strip = [&](ColumnStrip::Content content, const QString& name) {
        auto* row = new ColumnStrip(grid, rows, content, this); // owned by the frame
        // A grid named "orders" gives a title strip named "title:orders".
        row->setObjectName(name + u':' + grid.objectName());
        return row;
    };
    const GridDesign& design = rows.design();
    if (!design.title.isEmpty()) {
        title_ = strip(ColumnStrip::Content::Title, QStringLiteral("title"));
        column->addWidget(title_);
    }
    if (!design.panes.empty()) {
        panes_ = strip(ColumnStrip::Content::PaneCaptions, QStringLiteral("panes"));
        column->addWidget(panes_);
    }
    column->addWidget(&grid, 1);
    if (design.footerRow) {
        footers_ = strip(ColumnStrip::Content::Footers, QStringLiteral("footers"));
        column->addWidget(footers_);
        // Runs after the footers are added, so the bar lands below them in the layout.
        takeOverSidewaysBar();
    }
    grid.installEventFilter(this);
}

void ListGridFrame::takeOverSidewaysBar() {
    // The grid keeps scrolling through its own bar, unseen; the one under the
    // footers shows it and moves it.
    QScrollBar* own = grid_.horizontalScrollBar();
    grid_.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sideways_ = new QScrollBar(Qt::Horizontal, this); // owned by the frame
    sideways_->setObjectName(QStringLiteral("sideways:") + grid_.objectName());
    layout()->addWidget(sideways_);
    const auto follow = [this, own] {
        sideways_->setRange(own->minimum(), own->maximum());
        sideways_->setPageStep(own->pageStep());
        sideways_->setSingleStep(own->singleStep());
        sideways_->setValue(own->value());
        // Range 0..0, when every column fits, hides the bar.
        sideways_->setHidden(own->maximum() <= own->minimum());
    };
    connect(own, &QScrollBar::rangeChanged, this, follow);
    connect(own, &QScrollBar::valueChanged, sideways_, &QScrollBar::setValue);
    // No loop: QAbstractSlider emits valueChanged only when the value actually changes.
    connect(sideways_, &QScrollBar::valueChanged, own, &QScrollBar::setValue);
    // Copies the current state at once, since the range may already be set.
    follow();
}

bool ListGridFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &grid_) {
        switch (event->type()) {
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            setHidden(grid_.isHidden());
            break;
        case QEvent::EnabledChange:
            for (QWidget* part :
                 std::initializer_list<QWidget*>{title_, panes_, footers_, sideways_}) {
                if (part) {
                    // isEnabledTo(this) ignores the frame's own ancestors, which the strips follow
                    // as its children anyway.
                    part->setEnabled(grid_.isEnabledTo(this));
                }
            }
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kvr
