#pragma once

#include "box_store.h"
#include "control_registry.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <map>

class QAbstractItemView;
class QItemSelectionModel;
class QWidget;

namespace kvr {

class QueryTableModel;

// Binds the widgets of a window to its form's state by object name: the
// number boxes "TxtValor_<n>" to the box store; the option buttons
// "<pair>_<i>", check boxes, combos, tab controls, frames, buttons, grids,
// text fields and labels to the control registry. User edits (textEdited,
// clicks, a chosen item or tab) go to the state, which runs the form's
// handlers; what the state then records as changed comes back to the
// widgets with their signals blocked, and only where it differs. A grid
// highlights its list's current row, or none when the list has none.
// Buttons, grids (double-click, the highlighted row moving), tab controls
// (a tab chosen runs Click, then GotFocus) and the key filters of text
// fields raise the registry's handlers; the control the rules ask to focus
// takes the focus after each refresh. A window builds its widgets, names
// them, and makes one binder; it writes no state itself.
class FormBinder : public QObject {
    Q_OBJECT
public:
    // Walks the window's widgets once. Either store may be missing.
    FormBinder(QWidget& root, BoxStore* boxes, ControlRegistry* controls);
    ~FormBinder() override;

    // Writes every bound widget from the state.
    void refreshAll();
    // Writes the widgets whose state changed since the last refresh. Runs by
    // itself after every user edit and, queued, after any other change.
    void refresh();

    // What the state declares with no widget in the window, and the widgets
    // named like a control or a box that the state does not declare.
    QStringList unboundNames() const;
    QStringList unknownWidgets() const;

signals:
    // The widgets have been written from the state (after every refresh).
    void refreshed();

protected:
    // A text field taking or losing the focus raises GotFocus or LostFocus.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bindBox(int box, QWidget* widget);
    void bindControl(const ControlDef& def, QWidget* widget, int element);
    void bindGrid(const QString& name, QAbstractItemView& view);
    // Highlights the list's current row in its grid (none when it has none).
    void showCurrentRow(QItemSelectionModel& selection, const QueryTableModel& list);
    // Gives the focus to the control the rules asked for, once written.
    void focusRequested();
    void writeBox(int box);
    void writeControl(const QString& name);
    void scheduleRefresh();
    // Runs a user's edit on the state, then writes back what it changed.
    template <typename Edit> void fromUser(Edit edit);

    BoxStore* boxes_;
    ControlRegistry* controls_;
    std::map<int, QPointer<QWidget>> boxWidgets_;
    // A control's widgets: one, or one per element of an option pair.
    std::map<QString, std::vector<QPointer<QWidget>>> controlWidgets_;
    // The text fields whose focus events are forwarded, by widget.
    std::map<const QObject*, QString> focusFields_;
    QStringList unbound_;
    QStringList unknown_;
    bool refreshQueued_ = false;
    bool writing_ = false;
};

} // namespace kvr
