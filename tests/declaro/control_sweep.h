#pragma once

// A sweep over every control windows show, each given in turn to what a
// person does with it (keys, the wheel): the faults seen and the controls
// reached. For the window tests (QtWidgets and QtTest).
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kvr {
class Clock;
class Messages;
} // namespace kvr

namespace kvr::test {

struct ControlSweep {
    // What is done to one control: the faults seen, one line each, named
    // after `name`; none when it is no control of the kind, or the hand
    // cannot reach it.
    using Hand = std::function<std::optional<QStringList>(QWidget& control, const QString& name)>;

    Hand hand;
    QStringList faults;
    std::set<QString> reached;

    // Every control the window shows, each given to the hand.
    void controlsOf(QWidget& window, const QString& where);
    // The same, on the window as it stands, then on each page of its paged
    // frames (turned by their bars).
    void pagesOf(QWidget& window, const QString& where);
    // The same, on every page of the return form, as its rules show each.
    void returnForm(QWidget& form, const QString& where);

    // The names of the controls reached, for a failure's message.
    std::string reachedNames() const;
    // A failing check for each name given that the sweep did not reach.
    void expectReached(const std::vector<const char*>& names) const;
};

// Shows the host's windows in turn over the database given (its main window
// "Valtremo" and the list of returns its Enviar shows), active, and runs
// `visit` on each.
void visitHostWindows(const QString& database, Messages& messages, const Clock& clock,
                      const std::function<void(QWidget& window)>& visit);

} // namespace kvr::test
