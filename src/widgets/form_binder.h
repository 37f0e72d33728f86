#pragma once

#include "box_store.h"
#include "control_registry.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <deque>
#include <functional>
#include <map>

class QAbstractItemView;
class QKeyEvent;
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
// widgets with their signals blocked, and only where it differs. A text field
// the user cannot type in shows the start of its text, whole as its tooltip
// (see showTextFromStart). A grid highlights its list's current row, or none
// when the list has none.
// Buttons, grids (double-click, the highlighted row moving), tab controls
// (a tab chosen runs Click, then GotFocus) and the key filters of text
// fields and combos raise the registry's handlers; the control the rules ask to focus
// takes the focus after each refresh, and again once its window is active
// anew when it was asked for while the window was not (a message box stood
// over it), so that nothing run in between (a tab control that gives its bar
// the focus when no control of the application has it) keeps it. A command (a button, an option, a
// check box, a tab, a grid's double-click, or one the window runs through command()) first finishes
// the leave step of the field the user was in, once, so that a value confirmed at once is stored as
// leaving its field makes it. A window builds its widgets, names them, and makes one binder; it
// writes no state itself.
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

    // Runs a command of the window (its close box) as a button's click runs:
    // the leave step of the field being left first, then the command, then
    // the widgets written from what it changed.
    void command(const std::function<void()>& run);
    // The leave step of the fields whose focus the window handles itself
    // (the return form's boxes): true when `focused` is one of them and its
    // step ran.
    void setOwnLeaveStep(std::function<bool(QWidget* focused)> step);
    // True once, for the next focus-out of `widget`, when its leave step ran
    // ahead of a command while it kept the focus: that focus-out runs nothing.
    bool takeLeftEarly(const QObject* widget);

    // What the state declares with no widget in the window, and the widgets
    // named like a control or a box that the state does not declare.
    QStringList unboundNames() const;
    QStringList unknownWidgets() const;

signals:
    // The widgets have been written from the state (after every refresh).
    void refreshed();

protected:
    // A text field taking or losing the focus raises GotFocus or LostFocus;
    // a key in a combo with a key filter goes through it (Enter moves on); a
    // locked combo keeps its item.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bindBox(int box, QWidget* widget);
    void bindControl(const ControlDef& def, QWidget* widget, int element);
    void bindGrid(const QString& name, QAbstractItemView& view);
    // Highlights the list's current row in its grid (none when it has none).
    void showCurrentRow(QItemSelectionModel& selection, const QueryTableModel& list);
    // Gives the focus to the control the rules asked for, once written.
    void focusRequested();
    // Holds the control given the focus while its window is not active until
    // the window is active again (and lets go of any held before).
    void holdFocusUntilActive(QWidget& target);
    // The held control takes the focus as its window becomes active.
    void giveHeldFocus();
    void writeBox(int box);
    void writeControl(const QString& name);
    void scheduleRefresh();
    // Runs a user's edit on the state, then writes back what it changed.
    template <typename Edit> void fromUser(Edit edit);
    // A user's command: the leave step of the field being left, then the edit.
    template <typename Edit> void fromCommand(Edit edit);
    // Runs the focus events seen and not yet run, in order.
    void runPendingFocus();
    // Runs the leave steps a command must not overtake: those of the focus
    // moves already made, and that of the field still holding the focus.
    void finishLeaving();
    // The user typed in a widget: its leave step has to run again.
    void edited(const QObject* widget);
    // A key pressed in a combo or on an option button: true when the
    // control's key filter took it (Enter, which then moves on).
    bool filteredKey(const QString& name, const QKeyEvent& event);
    // A click or key that would open a locked combo or choose another of its
    // items. (No combo takes a wheel turn: keepTheWheelOnThePage.)
    bool changesLockedCombo(const QString& name, const QEvent& event) const;

    BoxStore* boxes_;
    ControlRegistry* controls_;
    std::map<int, QPointer<QWidget>> boxWidgets_;
    // A control's widgets: one, or one per element of an option pair.
    std::map<QString, std::vector<QPointer<QWidget>>> controlWidgets_;
    // The text fields whose focus events are forwarded, by widget.
    std::map<const QObject*, QString> focusFields_;
    // The combos, by widget: the keys of one with a key filter go through it.
    std::map<const QObject*, QString> combos_;
    // The option buttons, by widget, likewise.
    std::map<const QObject*, QString> options_;
    // The focus events of text fields, queued so that a focus that moves while
    // the binder writes the widgets runs its handler once the write is done.
    struct FocusStep {
        QString name;
        ControlEvent event;
    };
    std::deque<FocusStep> pendingFocus_;
    QPointer<QWidget> leftEarly_;
    // The control holding the focus until its window is active, and that window.
    QPointer<QWidget> heldFocus_;
    QPointer<QWidget> heldFocusWindow_;
    std::function<bool(QWidget*)> ownLeaveStep_;
    QStringList unbound_;
    QStringList unknown_;
    bool refreshQueued_ = false;
    bool writing_ = false;
};

} // namespace kvr
