// Every list that opens a window from its rows (the choosers of working and
// sent returns, the print choosers, the box detail lists): once the window it
// opened has closed, however it was opened, and even when the user went to
// another program's window while it was open, the list's window is the active
// one again, the list has the focus on the row it highlighted, and Up, Down
// and Ctrl+Home act on it at once.
#include "demo_return.h"
#include "demo_windows.h"
#include "grid_clicks.h"
#include "list_cases.h"
#include "list_dialogs.h"
#include "return_sending.h"
#include "window_focus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTableView>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <vector>

using namespace kvr;
using test::press;
using test::settle;

namespace back_to_the_list {

// How the window is opened from the list's second row, once it is clicked.
struct Opening {
    const char* name;
    std::function<void(QWidget& window, QTableView& grid)> open;
};

Opening buttonClick(const char* button) {
    return {button, [button](QWidget& window, QTableView&) {
                auto* pressed = window.findChild<QAbstractButton*>(QString::fromLatin1(button));
                ASSERT_NE(pressed, nullptr) << button;
                QTest::mouseClick(pressed, Qt::LeftButton);
            }};
}

const Opening kEnter{"Enter on the list", [](QWidget&, QTableView&) { press(Qt::Key_Return); }};

const Opening kDoubleClick{"a double-click on the row", [](QWidget&, QTableView& grid) {
                               int column = 0;
                               while (grid.isColumnHidden(column)) {
                                   ++column;
                               }
                               const QRect cell = grid.visualRect(grid.model()->index(1, column));
                               QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {},
                                                  cell.center());
                           }};

// The list's window, shown: its second row clicked, the window opened from
// it as `opening` says, another program's window used, the window closed;
// what the focus and the keys then do to the list. The faults, one line each.
QStringList faultsBack(QWidget& window, const Opening& opening, const QString& where) {
    auto* grid = window.findChild<QTableView*>();
    if (!grid || grid->model()->rowCount() < 2) {
        return {where + QStringLiteral(": no list of two rows")};
    }
    test::clickRow(*grid, 1);
    if (!test::openUseElsewhereAndClose(window, [&] { opening.open(window, *grid); })) {
        return {where + QStringLiteral(": no window opened, or the list's not active again")};
    }
    settle();
    if (QApplication::focusWidget() != grid) {
        return {where + QStringLiteral(": the focus is on '") + test::focusedName() +
                QStringLiteral("'")};
    }
    QStringList faults;
    const auto expectRow = [&](const char* keys, int row) {
        if (grid->currentIndex().row() != row ||
            test::highlightedRows(*grid) != std::vector<int>{row}) {
            faults << where + u' ' + QString::fromLatin1(keys) +
                          QStringLiteral(": row %1").arg(grid->currentIndex().row());
        }
    };
    expectRow("back", 1);
    press(Qt::Key_Up);
    expectRow("Up", 0);
    press(Qt::Key_Down);
    expectRow("Down", 1);
    press(Qt::Key_Home, Qt::ControlModifier);
    expectRow("Ctrl+Home", 0);
    return faults;
}

// The lists whose rows a double-click does not open.
const QStringList kNoEntryOnADoubleClick{"frmLstDetalleCredReinvers", "frmAsistGastosSujRet"};

class BackToTheList : public test::DemoWindows {};

// The choosers of the main window's commands: the return form, the page
// range of a print-out and the report's viewer opened from them.
TEST_F(BackToTheList, TheChoosersListHasTheFocusOnItsRowOnceTheWindowItOpenedCloses) {
    // A second sent copy of the demo's return, so that the sent returns list two.
    host::sendReturn(session.db(), host::kDemoRuc, app.clock);
    struct Case {
        const char* action;
        Opening opening;
    };
    const std::vector<Case> cases{
        {"mnuModificar", buttonClick("CmdOpciones_0")},
        {"mnuModificar", kEnter},
        {"mnuModificar", kDoubleClick},
        {"mnuRegistrar", buttonClick("CmdOpciones_0")},
        {"mnuRegistrar", kEnter},
        {"mnuImprimir", buttonClick("CmdImprimir_0")},
        {"mnuImprimir", kEnter},
        {"mnuImprimir1", buttonClick("CmdImprimir_0")},
        {"mnuImprimir1", kDoubleClick},
    };
    QStringList faults;
    for (const Case& c : cases) {
        const QString where =
            QString::fromLatin1(c.action) + u' ' + QString::fromLatin1(c.opening.name);
        EXPECT_TRUE(test::visitModal(
            [&] { command(c.action); },
            [&](QWidget& window) { faults << faultsBack(window, c.opening, where); }))
            << c.action;
        takeMessages();
    }
    EXPECT_EQ(faults.join(u'\n').toStdString(), "");
}

// Every box detail list, two rows listed in the demo's return: the entry
// opened to modify a row, or for a new one, and left.
TEST_F(BackToTheList, ABoxDetailListHasTheFocusOnItsRowOnceItsEntryCloses) {
    QStringList faults;
    QStringList lists;
    withReturnForm([&](QWidget&) {
        for (const test::ListCase& c : test::listCases()) {
            test::storeRows(session.db(), c, host::kDemoRuc);
            const QString dialog = QString::fromLatin1(c.dialog);
            const std::map<QString, QVariant> members(c.members.begin(), c.members.end());
            std::vector<Opening> openings{buttonClick("cmdAccion_1"), buttonClick("cmdAccion_0")};
            if (!kNoEntryOnADoubleClick.contains(dialog)) {
                openings.push_back(kDoubleClick);
            }
            for (const Opening& opening : openings) {
                const QString where = dialog + u' ' + QString::fromLatin1(opening.name);
                EXPECT_TRUE(visitNamedDialog(dialog, host::kDemoRuc, members, [&](QWidget& window) {
                    faults << faultsBack(window, opening, where);
                })) << where.toStdString();
                takeMessages();
            }
            lists << dialog;
        }
        app.messages.script({Answer::No}); // left unsaved
    });
    takeMessages();
    EXPECT_EQ(faults.join(u'\n').toStdString(), "");
    // Every list declared.
    QStringList declared;
    for (const details::ListDecl* decl : details::listDecls()) {
        declared << decl->dialog;
    }
    lists.sort();
    declared.sort();
    EXPECT_EQ(lists, declared);
}

} // namespace back_to_the_list
