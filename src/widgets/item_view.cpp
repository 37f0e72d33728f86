#include "item_view.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QTableView>

namespace kvr {

namespace {

bool movesTheCurrentRow(int key) {
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

// The keys of one view:
// - a typed character moves nothing: the view would search its rows for the
//   text typed, and a space would take the row's highlight away (with Ctrl)
//   or search too; the key goes on to the window; a letter the input method
//   hands over (composed from a dead key) is dropped;
// - the arrows, Home, End, PageUp and PageDown move the current row from
//   wherever the current cell stands: a cell of a hidden column (where the
//   rules, choosing a row, may put it) is first taken to the row's first
//   shown column, from which the view moves (from a hidden one it moves
//   nowhere).
class ViewKeys final : public QObject {
public:
    explicit ViewKeys(QAbstractItemView& view) : QObject(&view), view_(view) {
        view.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::InputMethod) {
            // A letter composed from a dead key (or any letter an input
            // method commits) comes without a key press: the view would
            // search its rows for it too.
            return true;
        }
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (movesTheCurrentRow(key.key())) {
            standOnAShownColumn();
            return false;
        }
        const bool command =
            key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        const QString text = key.text();
        const bool typed = !command && text.size() == 1 && text.at(0).isPrint();
        if (!typed && key.key() != Qt::Key_Space) {
            return false;
        }
        event->ignore(); // on to the window, as a key the view does not take
        return true;
    }

private:
    void standOnAShownColumn() {
        auto* table = qobject_cast<QTableView*>(&view_);
        const QModelIndex current = view_.currentIndex();
        if (!table || !current.isValid() || !table->isColumnHidden(current.column())) {
            return;
        }
        for (int column = 0; column < current.model()->columnCount(current.parent()); ++column) {
            if (!table->isColumnHidden(column)) {
                view_.selectionModel()->setCurrentIndex(current.siblingAtColumn(column),
                                                        QItemSelectionModel::NoUpdate);
                return;
            }
        }
    }

    QAbstractItemView& view_;
};

} // namespace

void setUpItemView(QAbstractItemView& view) {
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    view.setFocusPolicy(Qt::StrongFocus);
    // Tab and Shift+Tab move the focus, never the current cell.
    view.setTabKeyNavigation(false);
    new ViewKeys(view); // owned by the view
}

void focusCurrentRow(QAbstractItemView& view) {
    if (!view.isEnabled() || !view.isVisibleTo(view.window())) {
        return;
    }
    // The cursor stands on the row highlighted, where the keys move from.
    if (QItemSelectionModel* selection = view.selectionModel()) {
        const QModelIndexList highlighted = selection->selectedRows();
        if (!highlighted.isEmpty() && view.currentIndex().row() != highlighted.first().row()) {
            selection->setCurrentIndex(highlighted.first(), QItemSelectionModel::NoUpdate);
        }
    }
    view.setFocus(Qt::OtherFocusReason);
}

} // namespace kvr
