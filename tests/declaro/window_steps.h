#pragma once

// Steps of a person working a window of declaro: clicks on its buttons by
// name or by caption, keys typed into its fields, items picked from its lists
// with the arrow keys, and the dialogs those open.
#include <QComboBox>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace kvr::test {

// The child of a window by its name; a check fails when it has none.
template <typename T> T* child(QWidget& window, const QString& name) {
    auto* found = window.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

// A click on a shown, enabled button (or check box, or option) of the window.
void click(QWidget& window, const QString& name);

// The push button of a window that shows one of the texts given.
void clickText(QWidget& window, const QStringList& texts);

// One step of an entry made in a window.
struct Step {
    enum Kind {
        Type,    // keys typed into a field clicked, over what it holds
        Date,    // digits typed into a masked date from its start
        Leading, // the list item whose first characters are the value
        Named,   // the list item that contains the value
        First,   // the first list item that is not blank
        Next,    // the list item after the one chosen, by the Down key
        Click,   // a click on an option or a button
    };
    Kind kind;
    const char* field;
    QString value = {};
};

// Picks a list's item with the arrow keys, the list having the focus.
void pick(QComboBox& list, const std::function<bool(const QString&)>& wanted);

void run(QWidget& window, const Step& step);
void run(QWidget& window, const std::vector<Step>& steps);

// Opens a dialog by a click on a control of `window` and runs `visit` on it.
void inDialog(QWidget& window, const QString& button, const std::function<void(QWidget&)>& visit);

// The row of a list grid that shows `marker` in one of its cells; -1 when none.
int rowShowing(QTableView& grid, const QString& marker);

// Answers every question of a new return's identification, page after page
// as the answers before open them, so that the return's other pages open.
void answerNewReturn(QWidget& form);

} // namespace kvr::test
