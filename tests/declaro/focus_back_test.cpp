// The focus comes back to the window the user was in: every window that
// closes back onto another (the windows of the main window's commands, the
// return form opened from a chooser and left by Salir and "No", every dialog
// the return form opens) makes that window the active one again, even when
// the user went to another program's window while it was open. The lists
// that open windows from their rows are held to it, with the focus on their
// row, by back_to_the_list_test.
#include "demo_return.h"
#include "demo_windows.h"
#include "grid_clicks.h"
#include "return_control_names.h"
#include "window_focus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

using namespace kvr;
using test::settle;

namespace focus_back {

// The windows made active, in turn, by their names ("?" for one without).
class ActivationLog final : public QObject {
public:
    ActivationLog() { QApplication::instance()->installEventFilter(this); }
    ~ActivationLog() override { QApplication::instance()->removeEventFilter(this); }
    ActivationLog(const ActivationLog&) = delete;
    ActivationLog& operator=(const ActivationLog&) = delete;

    const QStringList& windows() const { return windows_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            const QString name = watched->objectName();
            windows_ << (name.isEmpty() ? QStringLiteral("?") : name);
        }
        return false;
    }

private:
    QStringList windows_;
};

class FocusBack : public test::DemoWindows {};

// Each window of the main window's commands, another program's window used
// while it is open: the main window is active again once it closes.
TEST_F(FocusBack, TheMainWindowIsActiveAgainOnceTheWindowOfACommandCloses) {
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    QStringList lost;
    for (const char* action :
         {"mnuNueva", "mnuModificar", "mnuEliminar", "mnuImprimir", "mnuRegistrar", "mnuEliminar1",
          "mnuImprimir1", "mnuDocIdent", "mnupais", "mnuUIT", "mnuAcercade"}) {
        if (!test::openUseElsewhereAndClose(main, [&] { command(action); })) {
            lost << QString::fromLatin1(action);
        }
        takeMessages();
    }
    EXPECT_EQ(lost, QStringList());
}

// The demo's return opened from the chooser, a box changed, another program's
// window used, then Salir answered "No": the chooser is active again, its
// list focused on the return's row.
TEST_F(FocusBack, SalirAndNoOnTheReturnFormGiveTheFocusBackToTheChooser) {
    EXPECT_TRUE(test::visitModal(
        [&] { command("mnuModificar"); },
        [&](QWidget& chooser) {
            auto* grid = chooser.findChild<QTableView*>();
            ASSERT_NE(grid, nullptr);
            // The demo's row (the other taxpayer's return is listed too).
            int row = -1;
            for (int r = 0; r < grid->model()->rowCount() && row < 0; ++r) {
                for (int c = 0; c < grid->model()->columnCount(); ++c) {
                    if (grid->model()->index(r, c).data().toString().trimmed() == host::kDemoRuc) {
                        row = r;
                    }
                }
            }
            ASSERT_GE(row, 0);
            test::clickRow(*grid, row);
            auto* modificar = chooser.findChild<QAbstractButton*>(QStringLiteral("CmdOpciones_0"));
            ASSERT_NE(modificar, nullptr);
            const bool back = test::openUseElsewhereAndClose(
                chooser, [&] { QTest::mouseClick(modificar, Qt::LeftButton); },
                [&](QWidget& form) {
                    test::showControl(form, QStringLiteral("TxtValor_464"));
                    auto* box = form.findChild<QWidget*>(QStringLiteral("TxtValor_464"));
                    auto* salir = form.findChild<QAbstractButton*>(ctl::CmdCancelar);
                    ASSERT_TRUE(box && salir);
                    QTest::mouseClick(box, Qt::LeftButton);
                    QTest::keyClicks(box, QStringLiteral("35000"));
                    app.messages.script({Answer::No});
                    QTest::mouseClick(salir, Qt::LeftButton);
                });
            EXPECT_TRUE(back);
            EXPECT_EQ(QApplication::focusWidget(), grid) << test::focusedName().toStdString();
            EXPECT_EQ(test::highlightedRows(*grid), std::vector<int>{row});
            EXPECT_EQ(grid->currentIndex().row(), row);
        }));
    EXPECT_EQ(takeMessages(),
              QStringList{QStringLiteral(
                  "¿La declaración ha sido modificada, desea guardar los cambios?")});
}

// Every dialog the return form opens (by a box's key, or registered by name),
// another program's window used while it is open: the first window made
// active once it closes is the return form.
TEST_F(FocusBack, TheReturnFormIsActiveAgainOnceADialogItOpenedCloses) {
    ActivationLog log;
    // Each dialog, the window it closes back onto and where the log stood
    // once the user had come back to the dialog.
    struct Mark {
        QString dialog;
        QString below;
        qsizetype from;
    };
    std::vector<Mark> marks;
    QStringList faults;
    EXPECT_TRUE(visitEveryDialog(
        host::kDemoRuc, test::kDemoRazon,
        [&](QWidget& window, const QString&, const QString& name) {
            QWidget* below = window.parentWidget() ? window.parentWidget()->window() : nullptr;
            QWidget elsewhere;
            elsewhere.show();
            elsewhere.activateWindow();
            const bool went = QTest::qWaitForWindowActive(&elsewhere);
            window.activateWindow();
            if (!below || !went || !QTest::qWaitForWindowActive(&window)) {
                faults << name + QStringLiteral(": no window below, or not active again");
                return;
            }
            marks.push_back({name, below->objectName(), log.windows().size()});
        }));
    // The first window made active after each dialog, once it has closed.
    for (const Mark& mark : marks) {
        const QStringList after = log.windows().mid(mark.from);
        if (after.isEmpty() || after.front() != mark.below) {
            faults << mark.dialog + QStringLiteral(": made active next: ") + after.value(0);
        }
    }
    EXPECT_GT(marks.size(), 30U);
    EXPECT_EQ(faults.join(u'\n').toStdString(), "");
}

} // namespace focus_back
