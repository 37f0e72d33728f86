/*
 * Gives each control a window shows to the sweep's hand. When the hand returns a result, the
 * control's object name goes into reached and its lines into faults. pagesOf and returnForm repeat
 * this for each page of paged frames or of the return form. visitHostWindows shows the host's two
 * windows one after the other for a visit.
 */
#include "control_sweep.h"

#include "command_keys.h"
#include "demo_return.h"
#include "demo_windows.h"
#include "send_dialog.h"
#include "valtremo_window.h"

#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace kvr::test {

void ControlSweep::controlsOf(QWidget& window, const QString& where) {
    // The list is taken once before any hand acts, so each entry is held by a QPointer and checked
    // again.
    for (const QPointer<QWidget> control : shownControls(window)) {
        if (!control || !control->isVisible() || !control->isEnabled()) {
            continue; // an answer given on the last control closed it
        }
        // A nullopt means the hand did not reach the control, so its name is not added to reached.
        if (std::optional<QStringList> seen =
                hand(*control, where + u' ' + control->objectName())) {
            reached.insert(control->objectName());
            faults << *seen;
        }
    }
}

void ControlSweep::pagesOf(QWidget& window, const QString& where) {
    controlsOf(window, where);
    for (QScrollBar* bar : window.findChildren<QScrollBar*>()) {
        // Only scroll bars whose parent inherits DialogPagesView turn pages; the scroll bars of
        // lists and views are skipped.
        const bool pageBar =
            bar->parentWidget() && bar->parentWidget()->inherits("kvr::details::DialogPagesView");
        if (!pageBar || !bar->isVisible()) {
            continue;
        }
        // With a bar from 0 to 2, the window is swept three more times, as "page 0", "page 1" and
        // "page 2"; the page shown first is swept twice.
        for (int page = bar->minimum(); page <= bar->maximum(); ++page) {
            bar->setValue(page);
            // Lets the page change take effect before its controls are listed.
            settle();
            controlsOf(window, where + QStringLiteral(" page %1").arg(page));
        }
    }
}

void ControlSweep::returnForm(QWidget& form, const QString& where) {
    visitEveryPage(form, [&](const QString& page) {
        settle();
        controlsOf(form, where + u' ' + page);
    });
}

std::string ControlSweep::reachedNames() const {
    return QStringList(reached.begin(), reached.end()).join(u' ').toStdString();
}

void ControlSweep::expectReached(const std::vector<const char*>& names) const {
    for (const char* name : names) {
        // A set holds each name once, so the count is 0 or 1.
        EXPECT_TRUE(reached.count(QString::fromLatin1(name)))
            << name << " was not reached among " << reachedNames();
    }
}

void visitHostWindows(const QString& database, Messages& messages, const Clock& clock,
                      const std::function<void(QWidget& window)>& visit) {
    host::ValtremoWindow window(
        {QStringLiteral("/nonexistent/declaro"), QStringLiteral("/nonexistent/mendero")}, database,
        messages, clock);
    host::SendDialog list({{host::kDemoRuc, kDemoRazon}, {kMaximalRuc, kMaximalRazon}});
    for (QWidget* shown : {static_cast<QWidget*>(&window), static_cast<QWidget*>(&list)}) {
        shown->show();
        shown->activateWindow();
        // A failed ASSERT returns from this function, and any window not yet visited is skipped.
        ASSERT_TRUE(QTest::qWaitForWindowActive(shown));
        visit(*shown);
        // Hidden before the next window is shown, so only one of them is active at a time.
        shown->hide();
    }
}

} // namespace kvr::test
