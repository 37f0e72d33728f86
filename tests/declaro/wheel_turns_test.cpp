// A turn of the mouse wheel changes nothing in declaro's windows: over every
// control that takes it (lists closed and editable, the payment's, the
// places' and the document types' lists, tab bars, grids), in every window
// (the return form page by page at its opening size, a new return's, every
// dialog it opens, the windows of the main window's commands, the host's
// windows), whether the control holds the focus or not and whether its list
// is open or closed, the control shows and holds what it did, the focus stays
// where it was and no window opens. The page under the pointer scrolls
// instead, and the return saved with Grabar after the turns stores every row
// as it was.
#include "command_keys.h"
#include "control_sweep.h"
#include "database_contents.h"
#include "demo_return.h"
#include "demo_windows.h"
#include "openers.h"
#include "return_control_names.h"
#include "wheel_faults.h"
#include "wheel_turns.h"
#include "window_focus.h"

#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

using namespace kvr;
using test::settle;

namespace wheel_turns {

// The size the return form opens at.
constexpr QSize kOpeningSize(641, 455);

// Turns the wheel over a control that takes it; none for another control.
std::optional<QStringList> turnTheWheel(QWidget& control, const QString& name) {
    if (!test::takesTheWheel(control)) {
        return std::nullopt;
    }
    return test::faultsOfWheelTurns(control, name);
}

// A sweep that turns the wheel over every control that takes it.
struct Sweep : test::ControlSweep {
    Sweep() { hand = turnTheWheel; }
};

class WheelTurns : public test::DemoWindows {
protected:
    // The form at the size it opens at.
    static void openingSize(QWidget& form) {
        form.resize(kOpeningSize);
        settle();
    }
};

// The page that holds a control; null for none.
QScrollArea* pageOf(QWidget& control) {
    for (QWidget* up = control.parentWidget(); up; up = up->parentWidget()) {
        if (auto* page = qobject_cast<QScrollArea*>(up)) {
            return page;
        }
    }
    return nullptr;
}

// The demo's return at the form's opening size, each list of the issue's
// routes (the payment, the representative's document type, the zone): its
// page shown, scrolled from its top with the wheel, the pointer held where
// the list comes, until the list stands under the pointer; then two turns on
// down and one back up. The list
// shows what it showed, the page scrolled, and Grabar stores every row of
// the return as it was (the payment in cash, box 599 "E", the header
// consistent; the representative's document and its number).
TEST_F(WheelTurns, ScrollingThePageOverAListStoresTheReturnAsItWas) {
    const QStringList stored = test::storedRowsOf(session.db(), host::kDemoRuc);
    for (const char* name : {"tipoPago", "cboTipDocRepLegal", "CmbZona"}) {
        SCOPED_TRACE(name);
        withReturnForm([&](QWidget& form) {
            openingSize(form);
            auto* list = form.findChild<QComboBox*>(QString::fromLatin1(name));
            ASSERT_NE(list, nullptr);
            test::turnToControl(form, *list);
            takeMessages();
            ASSERT_TRUE(list->isVisible());
            QScrollArea* page = pageOf(*list);
            ASSERT_NE(page, nullptr);
            QWidget* view = page->viewport();
            page->verticalScrollBar()->setValue(0);
            settle();
            const QString before = test::controlState(*list);
            // The pointer held between the page's top and the list, where the
            // list will come as the page scrolls down.
            const QPoint listAt = list->mapTo(view, list->rect().center());
            QPoint pointer(listAt.x(), std::min(view->height() / 2, listAt.y() / 2));
            for (int turns = 0; turns < 60 && !test::showsAt(*list, list->mapFrom(view, pointer));
                 ++turns) {
                test::turnWheel(*view, pointer, -1);
            }
            if (!test::showsAt(*list, list->mapFrom(view, pointer))) {
                // The page ends before the list reaches the pointer: the
                // pointer goes to it.
                pointer = list->mapTo(view, list->rect().center());
            }
            ASSERT_TRUE(test::showsAt(*list, list->mapFrom(view, pointer)));
            const int scrolled = page->verticalScrollBar()->value();
            for (const int notches : {-1, -1, 1}) {
                test::turnWheel(*view, pointer, notches);
                EXPECT_EQ(test::controlState(*list), before);
            }
            EXPECT_TRUE(page->verticalScrollBar()->value() != scrolled ||
                        page->verticalScrollBar()->maximum() == 0);
            test::clickButton(form, QStringLiteral("&Grabar"));
            settle();
        });
        takeMessages();
        const QStringList saved = test::storedRowsOf(session.db(), host::kDemoRuc);
        EXPECT_TRUE(saved == stored) << test::firstDifferences(stored, saved).toStdString();
    }
}

// The return form, page by page at its opening size: the demo's return
// (then saved with Grabar: every row is stored as it was), the return filled
// to the caps of every list, and a new return's list of taxpayers (Grabar
// stores no return).
TEST_F(WheelTurns, NoControlOfTheReturnFormChangesByTheWheel) {
    Sweep sweep;
    const QStringList stored = test::storedRowsOf(session.db(), host::kDemoRuc);
    const QStringList maximal = test::storedRowsOf(session.db(), test::kMaximalRuc);
    withReturnForm([&](QWidget& form) {
        openingSize(form);
        sweep.returnForm(form, QStringLiteral("demo"));
        takeMessages();
        test::clickButton(form, QStringLiteral("&Grabar"));
        settle();
    });
    takeMessages();
    const QStringList saved = test::storedRowsOf(session.db(), host::kDemoRuc);
    EXPECT_TRUE(saved == stored) << test::firstDifferences(stored, saved).toStdString();
    EXPECT_TRUE(visitReturn(test::kMaximalRuc, test::kMaximalRazon, [&](QWidget& form) {
        openingSize(form);
        sweep.returnForm(form, QStringLiteral("maximal"));
        takeMessages();
        app.messages.script({Answer::No}); // left unsaved
    }));
    takeMessages();
    EXPECT_TRUE(test::visitModal([&] { pAbreDeclaracion(app.services, 0, {}); },
                                 [&](QWidget& form) {
                                     openingSize(form);
                                     sweep.controlsOf(form, QStringLiteral("new"));
                                     takeMessages();
                                     test::clickButton(form, QStringLiteral("&Grabar"));
                                     settle();
                                     takeMessages();
                                     app.messages.script({Answer::No}); // left unsaved
                                 }));
    takeMessages();
    EXPECT_EQ(test::storedRowsOf(session.db(), host::kDemoRuc), stored);
    EXPECT_EQ(test::storedRowsOf(session.db(), test::kMaximalRuc), maximal);
    EXPECT_EQ(sweep.faults.join(u'\n').toStdString(), "");
    // The lists of every kind, the tab bars and the grids.
    sweep.expectReached({"tipoPago", "cboTipDocRepLegal", "CmbZona", "CmbRuc",
                         "cboTipoReorganizacion", "qt_tabwidget_tabbar", "grdBalanceAPP",
                         "grdDistribucion"});
}

// Every dialog the return form opens, each of its pages: the places of the
// location dialog, the trial balance's account, the document types.
TEST_F(WheelTurns, NoControlOfAnyDialogChangesByTheWheel) {
    Sweep sweep;
    const QStringList stored = test::storedRowsOf(session.db(), host::kDemoRuc);
    EXPECT_TRUE(visitEveryDialog(host::kDemoRuc, test::kDemoRazon,
                                 [&](QWidget& window, const QString&, const QString& name) {
                                     sweep.pagesOf(window, name);
                                 }));
    takeMessages();
    EXPECT_EQ(sweep.faults.join(u'\n').toStdString(), "");
    EXPECT_EQ(test::storedRowsOf(session.db(), host::kDemoRuc), stored);
    sweep.expectReached(
        {"cboCuentas", "cboTipoDoc", "cboDepartamento", "cboProvincia", "cboDistrito"});
}

// The windows of the main window's commands (their grids), the
// inconsistencies Validar lists, and the host's windows.
TEST_F(WheelTurns, NoControlOfTheOtherWindowsChangesByTheWheel) {
    Sweep sweep;
    visitCommandWindows(
        [&](QWidget& window, const QString& name) { sweep.controlsOf(window, name); });
    visitInconsistencies(
        [&](QWidget& list) { sweep.controlsOf(list, QStringLiteral("FrmConsist")); });
    test::visitHostWindows(session.db().path(), app.messages, app.clock,
                           [&](QWidget& window) { sweep.controlsOf(window, window.objectName()); });
    EXPECT_EQ(takeMessages(), QStringList());
    EXPECT_EQ(sweep.faults.join(u'\n').toStdString(), "");
    sweep.expectReached({"grdContrib", "grdDeclaraciones"});
}

} // namespace wheel_turns
