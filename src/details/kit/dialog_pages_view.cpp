/*
 * Builds the widgets of a paged dialog: one widget per page, each holding its own form layout, all
 * stacked in the single cell of a grid layout. The page bar is added later, in the column beside
 * them. Pages are keyed by the bar value that shows them, so rows, showPage and turned all speak
 * in bar values. The view hides no page itself; it only reports bar moves through turned.
 */
#include "dialog_pages_view.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLayoutItem>
#include <QScrollBar>
#include <algorithm>

namespace kvr::details {

namespace {

// The caption widgets of a form's rows.
QList<QWidget*> captions(const QFormLayout& rows) {
    QList<QWidget*> found;
    for (int r = 0; r < rows.rowCount(); ++r) {
        if (QLayoutItem* item = rows.itemAt(r, QFormLayout::LabelRole); item && item->widget()) {
            found << item->widget();
        }
    }
    return found;
}

} // namespace

DialogPagesView::DialogPagesView(const DialogPages& pages, QWidget* parent)
    : QWidget(parent), pages_(pages) {
    auto* place = new QGridLayout(this); // the view owns its widgets and layouts
    place->setContentsMargins(0, 0, 0, 0);
    // With no pages, maximum() is minimum minus one, so no page widget is made.
    for (int value = pages.minimum; value <= pages.maximum(); ++value) {
        auto* page = new QWidget(this);
        page->setObjectName(pages.at(value)->frame);
        // The place keeps the size of the largest page, whichever is shown.
        QSizePolicy policy = page->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        page->setSizePolicy(policy);
        auto* rows = new QFormLayout(page);
        rows->setContentsMargins(0, 0, 0, 0);
        rows_[value] = rows;
        place->addWidget(page, 0, 0, Qt::AlignTop); // every page at the same place
    }
    place->setColumnStretch(0, 1);
}

void DialogPagesView::addBar() {
    bar_ = new QScrollBar(Qt::Vertical, this); // owned by the view
    bar_->setObjectName(pages_.bar);
    bar_->setRange(pages_.minimum, pages_.maximum());
    bar_->setSingleStep(1);
    bar_->setPageStep(1);
    bar_->setFocusPolicy(Qt::StrongFocus);
    // The cast holds because the constructor installed a grid layout. The bar takes column 1,
    // beside the stretched page column.
    static_cast<QGridLayout*>(layout())->addWidget(bar_, 0, 1);
    connect(bar_, &QScrollBar::valueChanged, this, &DialogPagesView::turned);
}

QFormLayout& DialogPagesView::rows(int value) {
    // map::at throws std::out_of_range for a value with no page.
    return *rows_.at(value);
}

void DialogPagesView::alignCaptions(QFormLayout& other) {
    QList<QWidget*> all = captions(other);
    for (const auto& [value, rows] : rows_) {
        all << captions(*rows);
    }
    // Takes the widest size hint. Captions of 80 and 120 pixels both get 120.
    int width = 0;
    for (const QWidget* caption : all) {
        width = std::max(width, caption->sizeHint().width());
    }
    for (QWidget* caption : all) {
        caption->setMinimumWidth(width);
    }
}

void DialogPagesView::showPage(int value) {
    // Before addBar there is no bar, so this does nothing and turned is not emitted.
    if (bar_) {
        bar_->setValue(value);
    }
}

} // namespace kvr::details
