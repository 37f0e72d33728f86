#pragma once

// Turns of the mouse wheel over a control of declaro's windows, as a person
// makes them: the control brought into sight, the pointer on it, a turn down
// and a turn back up, with the control not focused, focused, and its list
// open. For the window tests (QtWidgets and QtTest).
#include <QString>
#include <QStringList>
#include <QWidget>

namespace kvr::test {

// Whether a turn of the wheel reaches a control: one it would change (a
// list, a spin box, a slider, a tab bar) or one that scrolls by it (a grid,
// a text area).
bool takesTheWheel(const QWidget& widget);

// Turns the wheel over a control that takes it: with the focus where it is
// (when the control has it not), with the focus on the control as Tab puts it
// there, and, on a list, over its open list, which Escape closes then. The
// events each turn queues run. The faults seen, one line each, named after
// `name`: what the control shows and holds changed, the focus moved, a window
// opened, or the control stood under no pointer in sight.
QStringList faultsOfWheelTurns(QWidget& control, const QString& name);

} // namespace kvr::test
