// Every item view of declaro's windows and of the host's send window is one
// Tab stop: Tab and Shift+Tab leave it, and neither they nor a typed letter,
// digit or space move its current row, which the arrows and a click move.
// Checked over every view every window shows (the choosers, the print
// chooser, the reference viewers, the return form's lists page by page and
// every dialog's list, over the return filled to the caps of every list).
#include "demo_return.h"
#include "demo_windows.h"
#include "query_rows.h"
#include "return_control_names.h"
#include "return_sending.h"
#include "send_dialog.h"
#include "window_focus.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

using namespace kvr;
using test::focusedName;
using test::press;
using test::settle;

namespace item_views {

// The row a view highlights and holds as current, as "current/highlighted".
QString rowsOf(const QAbstractItemView& view) {
    QStringList highlighted;
    for (const QModelIndex& index : view.selectionModel()->selectedRows()) {
        highlighted << QString::number(index.row());
    }
    return QString::number(view.currentIndex().row()) + u'/' + highlighted.join(u',');
}

// A click on the first shown cell of a row.
void clickRow(QAbstractItemView& view, int row) {
    int column = 0;
    while (column < view.model()->columnCount() - 1 &&
           view.visualRect(view.model()->index(row, column)).width() == 0) {
        ++column;
    }
    const QModelIndex cell = view.model()->index(row, column);
    view.scrollTo(cell);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(cell).center());
    settle();
}

// What the keys did to one view: the faults found, one line each. The view's
// second row (its first when it has one, its room when it has none) is
// clicked; then
// Tab and Shift+Tab must leave the view and come back to it without moving
// that row, and typed keys must not move it either.
QStringList faultsOfView(QAbstractItemView& view, const QString& where) {
    QStringList faults;
    const QString name = where + u' ' + view.objectName();
    const int rows = view.model()->rowCount();
    if (rows > 0) {
        clickRow(view, rows > 1 ? 1 : 0);
    } else {
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(4, 4));
        settle();
    }
    if (QApplication::focusWidget() != &view) {
        return {name + QStringLiteral(": a click gives it no focus")};
    }
    const QString chosen = rowsOf(view);
    const QPointer<QAbstractItemView> shown(&view);
    const auto check = [&](const QString& keys, bool leaves) {
        if (!shown) {
            faults << name + u' ' + keys + QStringLiteral(": the view was closed");
            return false;
        }
        if (leaves && QApplication::focusWidget() == &view) {
            faults << name + u' ' + keys + QStringLiteral(": the focus stays in it");
        }
        if (rowsOf(view) != chosen) {
            faults << name + u' ' + keys + QStringLiteral(": the row moved from ") + chosen +
                          QStringLiteral(" to ") + rowsOf(view);
        }
        return true;
    };
    press(Qt::Key_Tab);
    if (!check(QStringLiteral("Tab"), true)) {
        return faults;
    }
    press(Qt::Key_Tab, Qt::ShiftModifier);
    if (!check(QStringLiteral("Tab, Shift+Tab"), false) || QApplication::focusWidget() != &view) {
        return faults << name + QStringLiteral(": Shift+Tab does not come back to it");
    }
    press(Qt::Key_Tab, Qt::ShiftModifier);
    if (!check(QStringLiteral("Shift+Tab"), true)) {
        return faults;
    }
    press(Qt::Key_Tab);
    if (!check(QStringLiteral("Shift+Tab, Tab"), false) || QApplication::focusWidget() != &view) {
        return faults << name + QStringLiteral(": Tab does not come back to it");
    }
    for (const Qt::Key key : {Qt::Key_A, Qt::Key_2, Qt::Key_Space}) {
        press(key);
        if (!check(QKeySequence(key).toString(), false)) {
            return faults;
        }
    }
    // The arrows do move it.
    if (rows > 1) {
        press(Qt::Key_Up);
        if (view.currentIndex().row() != 0) {
            faults << name + QStringLiteral(": Up does not move the row");
        }
    }
    return faults;
}

// Every view a window shows.
QStringList faultsOfViews(QWidget& window, const QString& where, int& checked) {
    QStringList faults;
    for (QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
        if (view->window() == &window && !qobject_cast<QHeaderView*>(view) && view->isVisible() &&
            view->isEnabled() && view->model()) {
            faults << faultsOfView(*view, where);
            ++checked;
        }
    }
    return faults;
}

class ItemViews : public test::DemoWindows {};

TEST_F(ItemViews, EveryViewOfTheMainWindowsCommandsIsOneTabStopThatKeepsItsRow) {
    QStringList faults;
    int checked = 0;
    for (const char* action :
         {"mnuModificar", "mnuEliminar", "mnuImprimir", "mnuRegistrar", "mnuEliminar1",
          "mnuImprimir1", "mnuDocIdent", "mnupais", "mnuUIT"}) {
        const int before = checked;
        EXPECT_TRUE(test::visitModal([&] { command(action); },
                                     [&](QWidget& window) {
                                         faults << faultsOfViews(
                                             window, QString::fromLatin1(action), checked);
                                     }))
            << action;
        EXPECT_EQ(checked, before + 1) << action;
    }
    takeMessages();
    EXPECT_EQ(faults.join(u'\n').toStdString(), "");
}

TEST_F(ItemViews, EveryListOfTheReturnFormIsOneTabStopThatKeepsItsRow) {
    QStringList faults;
    int checked = 0;
    EXPECT_TRUE(visitReturn(test::kMaximalRuc, test::kMaximalRazon, [&](QWidget& form) {
        // Each page shown as the form shows it: the form refuses to leave
        // the identification of a return that fails its check.
        test::visitEveryPage(form, [&](const QString& page) {
            settle();
            faults << faultsOfViews(form, page, checked);
            takeMessages();
        });
        app.messages.script({Answer::No}); // left unsaved
    }));
    takeMessages();
    EXPECT_EQ(faults.join(u'\n').toStdString(), "");
    EXPECT_GE(checked, 13) << checked;
}

TEST_F(ItemViews, EveryListOfEveryDialogIsOneTabStopThatKeepsItsRow) {
    QStringList faults;
    int checked = 0;
    for (const auto& [ruc, razon] : {std::pair{host::kDemoRuc, test::kDemoRazon},
                                     std::pair{test::kMaximalRuc, test::kMaximalRazon}}) {
        EXPECT_TRUE(
            visitEveryDialog(ruc, razon, [&](QWidget& window, const QString&, const QString& name) {
                faults << faultsOfViews(window, name, checked);
                takeMessages();
            }));
        takeMessages();
    }
    EXPECT_EQ(faults.join(u'\n').toStdString(), "");
    EXPECT_GE(checked, 14) << checked;
}

TEST_F(ItemViews, TheHostsSendListIsOneTabStopThatKeepsItsRow) {
    host::SendDialog dialog(
        {{host::kDemoRuc, test::kDemoRazon}, {test::kMaximalRuc, test::kMaximalRazon}});
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    int checked = 0;
    EXPECT_EQ(faultsOfViews(dialog, QStringLiteral("FrmEnviar"), checked).join(u'\n').toStdString(),
              "");
    EXPECT_EQ(checked, 1);
    // The Up pressed last chose the first row.
    EXPECT_EQ(dialog.chosenRuc(), host::kDemoRuc);
}

// The print chooser: Tab from the list reaches "Con Anexos".
TEST_F(ItemViews, TabFromThePrintChoosersListReachesConAnexos) {
    EXPECT_TRUE(test::visitModal([&] { command("mnuImprimir"); },
                                 [&](QWidget& chooser) {
                                     auto* grid = chooser.findChild<QTableView*>("grdContrib");
                                     ASSERT_NE(grid, nullptr);
                                     clickRow(*grid, 0);
                                     press(Qt::Key_Tab);
                                     EXPECT_EQ(focusedName(), "ChkAnexo");
                                 }));
}

// Two sent copies of the demo's return: the one highlighted in "Eliminar
// Declaraciones Enviadas", left with Shift+Tab and deleted with Alt+E and
// "Si", is the one deleted; the other stays.
TEST_F(ItemViews, TheSentCopyHighlightedIsTheOneDeleted) {
    const host::SentCopy second = host::sendReturn(session.db(), host::kDemoRuc, app.clock);
    ASSERT_EQ(second.correl, "002");
    const auto correls = [&] {
        return test::queryRows(session.db(),
                               QStringLiteral("SELECT CORREL FROM HCAB WHERE DOC_ID_D = ? "
                                              "ORDER BY CORREL"),
                               {host::kDemoRuc});
    };
    ASSERT_EQ(correls(), QStringList({"001", "002"}));
    EXPECT_TRUE(test::visitModal(
        [&] { command("mnuEliminar1"); },
        [&](QWidget& chooser) {
            auto* grid = chooser.findChild<QTableView*>("grdContrib");
            ASSERT_NE(grid, nullptr);
            ASSERT_EQ(grid->model()->rowCount(), 2);
            const int correlColumn = 7;
            int row = 0;
            while (row < 2 && grid->model()->index(row, correlColumn).data().toString() != "002") {
                ++row;
            }
            ASSERT_LT(row, 2);
            clickRow(*grid, row);
            press(Qt::Key_Tab, Qt::ShiftModifier);
            app.messages.script({Answer::Yes});
            press(Qt::Key_E, Qt::AltModifier);
            // The button shows itself pressed before it clicks.
            EXPECT_TRUE(QTest::qWaitFor([&] { return correls().size() == 1; }));
        }));
    takeMessages();
    EXPECT_EQ(correls(), QStringList({"001"}));
}

} // namespace item_views
