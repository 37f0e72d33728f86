// Every tab of every tab control of the return form is within the mouse's
// reach, and its bar shows no blank part, at the size the form opens with and
// at two others, after every route that changes the tab shown: a click on a
// tab the arrows brought into sight, the tab's access key, Right and Left on
// the bar, Ctrl+Tab, the wheel over the bar, the form enlarged and shrunk
// back. Measured on what the window shows: the widget at each point of the
// bar's row and the tab under it.
#include "demo_return.h"
#include "demo_windows.h"
#include "return_control_names.h"
#include "tab_sight.h"
#include "wheel_turns.h"
#include "window_shots.h"

#include <QApplication>
#include <QDialog>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace kvr;
using test::press;
using test::settle;

namespace tab_reach {

// The size the form opens with, and two others.
const std::vector<QSize> kSizes{{641, 455}, {800, 600}, {1024, 768}};

// A size larger than any screen's room, for the form enlarged and shrunk back.
constexpr QSize kEnlarged(1600, 900);

// The tab controls of the form, each with the tabs that show it.
struct Bar {
    QLatin1StringView name;
    std::vector<std::pair<QLatin1StringView, int>> path;
};

const std::vector<Bar> kBars{
    {ctl::SSTab1, {}},
    {ctl::SSTab2, {{ctl::SSTab1, 0}}},
    {ctl::SSTab3, {{ctl::SSTab1, 1}}},
    {ctl::SSTab4, {{ctl::SSTab1, 5}}},
    {ctl::SSTab6, {{ctl::SSTab1, 5}, {ctl::SSTab4, 7}}},
    {ctl::SSTab7, {{ctl::SSTab1, 5}, {ctl::SSTab4, 8}}},
};

// The access key of a caption ('\0' for none).
QChar accessKeyOf(const QString& caption) {
    const qsizetype at = caption.indexOf(u'&');
    return at >= 0 && at + 1 < caption.size() ? caption.at(at + 1).toUpper() : QChar();
}

// Presses a key; a window it opens (a control of the page seen may take the
// letter first and open one) is closed at once. Whether a window opened.
bool pressClosingWhatOpens(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* before = QApplication::activeModalWidget();
    bool opened = false;
    QTimer probe;
    probe.setInterval(10);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        auto* shown = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (shown && shown != before) {
            opened = true;
            shown->done(QDialog::Rejected);
        }
    });
    probe.start();
    press(key, modifiers);
    probe.stop();
    settle();
    return opened;
}

class TabReach : public test::DemoWindows {
protected:
    // The faults of the bar as the window shows it now, each led by `where`:
    // its blank parts, the tab chosen when it is not whole in sight (after a
    // route that changed the tab), then the tabs no arrow brings into sight
    // (the arrows are clicked to both ends for it).
    QStringList faultsOf(QTabWidget& tabs, const QString& where, bool chosen) {
        settle();
        takeMessages();
        QStringList faults;
        if (!tabs.isVisible()) {
            return {where + QStringLiteral(": the tab control is not shown")};
        }
        for (const QString& blank : test::blankPartsOf(tabs)) {
            faults << where + QStringLiteral(": blank part at ") + blank;
        }
        if (chosen && !test::tabWholeInSight(*tabs.tabBar(), tabs.currentIndex())) {
            faults << where + QStringLiteral(": the tab chosen is not whole in sight");
        }
        for (const QString& lost : test::tabsOutOfReach(tabs)) {
            faults << where + QStringLiteral(": out of the mouse's reach: ") + lost;
        }
        return faults;
    }

    // Shows the bar's tab control at the form's size, its holding tabs
    // clicked as a person does.
    QTabWidget* showBar(QWidget& form, const Bar& bar, QSize size) {
        form.resize(size);
        settle();
        for (const auto& [holder, tab] : bar.path) {
            auto* tabs = form.findChild<QTabWidget*>(holder);
            if (!tabs || !test::clickTabInSight(*tabs, tab) || tabs->currentIndex() != tab) {
                return nullptr;
            }
            settle();
            takeMessages();
        }
        auto* tabs = form.findChild<QTabWidget*>(bar.name);
        return tabs && tabs->isVisible() ? tabs : nullptr;
    }
};

// Each route to each tab shown of each tab control, at each size; after each
// step the bar shows no blank part, the tab chosen whole and every tab within
// the arrows' reach.
TEST_F(TabReach, EveryTabIsWithinTheMousesReachAfterEveryRoute) {
    struct Route {
        const char* name;
        // Takes the tab control to the tab given, as a person does.
        std::function<void(QWidget& form, QTabWidget& tabs, int tab, QStringList& faults)> go;
    };
    const std::vector<Route> routes{
        {"click",
         [](QWidget&, QTabWidget& tabs, int tab, QStringList& faults) {
             if (!test::clickTabInSight(tabs, tab)) {
                 faults << QStringLiteral("no arrow brings the tab into sight");
             }
         }},
        {"access key",
         [](QWidget&, QTabWidget& tabs, int tab, QStringList&) {
             const QChar key = accessKeyOf(tabs.tabText(tab));
             // A key several tabs share goes from one to the next; one a
             // control of the page seen takes goes no further.
             for (int presses = 0; !key.isNull() && presses < 3 && tabs.currentIndex() != tab;
                  ++presses) {
                 if (pressClosingWhatOpens(Qt::Key(key.unicode()), Qt::AltModifier)) {
                     break;
                 }
             }
         }},
        {"Right on the bar",
         [](QWidget&, QTabWidget& tabs, int, QStringList&) {
             tabs.tabBar()->setFocus(Qt::TabFocusReason);
             press(Qt::Key_Right);
         }},
        {"Left on the bar",
         [](QWidget&, QTabWidget& tabs, int, QStringList&) {
             tabs.tabBar()->setFocus(Qt::TabFocusReason);
             press(Qt::Key_Left);
         }},
        {"Ctrl+Tab",
         [](QWidget&, QTabWidget& tabs, int, QStringList&) {
             if (!tabs.isAncestorOf(QApplication::focusWidget())) {
                 tabs.tabBar()->setFocus(Qt::TabFocusReason);
             }
             press(Qt::Key_Tab, Qt::ControlModifier);
         }},
        {"wheel down over the bar",
         [](QWidget& form, QTabWidget& tabs, int, QStringList&) {
             QTabBar& bar = *tabs.tabBar();
             const auto [first, last] = test::tabSpanInSight(bar, bar.currentIndex());
             test::turnWheel(form, test::barLinePoint(bar, (first + last) / 2), -1);
         }},
        {"wheel up over the bar",
         [](QWidget& form, QTabWidget& tabs, int, QStringList&) {
             QTabBar& bar = *tabs.tabBar();
             const auto [first, last] = test::tabSpanInSight(bar, bar.currentIndex());
             test::turnWheel(form, test::barLinePoint(bar, (first + last) / 2), 1);
         }},
        {"click on the enlarged form, shrunk back",
         [](QWidget& form, QTabWidget& tabs, int tab, QStringList& faults) {
             const QSize size = form.size();
             form.resize(kEnlarged);
             settle();
             if (!test::clickTabInSight(tabs, tab)) {
                 faults << QStringLiteral("no arrow brings the tab into sight, enlarged");
             }
             settle();
             form.resize(size);
         }},
    };
    QStringList faults;
    withReturnForm([&](QWidget& form) {
        for (const QSize size : kSizes) {
            for (const Bar& bar : kBars) {
                for (const Route& route : routes) {
                    QTabWidget* tabs = showBar(form, bar, size);
                    const QString at =
                        QStringLiteral("%1x%2 ").arg(size.width()).arg(size.height()) +
                        QString(bar.name) + u' ' + QString::fromLatin1(route.name);
                    if (!tabs) {
                        faults << at + QStringLiteral(": the tab control is not shown");
                        continue;
                    }
                    for (int tab = 0; tab < tabs->count(); ++tab) {
                        if (!tabs->isTabVisible(tab) || !tabs->isTabEnabled(tab)) {
                            continue;
                        }
                        const QString where = at + u' ' + tabs->tabText(tab).trimmed();
                        QStringList stepFaults;
                        const int before = tabs->currentIndex();
                        route.go(form, *tabs, tab, stepFaults);
                        for (const QString& fault : stepFaults) {
                            faults << where + QStringLiteral(": ") + fault;
                        }
                        faults << faultsOf(*tabs, where, tabs->currentIndex() != before);
                    }
                }
            }
        }
    });
    EXPECT_EQ(faults.join(u'\n').toStdString(), "");
}

// At the size the form opens with: the right arrow clicked until it stops,
// the last tab clicked, the left arrow clicked until the first tab shows;
// the main tabs chosen by their access keys one after the other; and the
// form enlarged, a tab chosen, the form shrunk back. The bar as a person sees
// it after each, drawn when KVR_WINDOW_SHOTS names a folder.
TEST_F(TabReach, TheMainBarAfterTheArrowsTheAccessKeysAndAResize) {
    QStringList faults;
    withReturnForm([&](QWidget& form) {
        form.resize(kSizes.front());
        settle();
        auto* main = form.findChild<QTabWidget*>(ctl::SSTab1);
        ASSERT_NE(main, nullptr);
        const auto look = [&](const QString& name) {
            test::shootWindow(form, QStringLiteral("tab-reach-") + name);
            faults << faultsOf(*main, name, true);
        };

        while (test::clickTabArrow(*main, Qt::RightArrow)) {
        }
        ASSERT_TRUE(test::clickTabInSight(*main, 5));
        ASSERT_EQ(main->currentIndex(), 5);
        while (test::clickTabArrow(*main, Qt::LeftArrow)) {
        }
        test::shootWindow(form, QStringLiteral("tab-reach-arrows-left-end"));
        EXPECT_TRUE(test::tabWholeInSight(*main->tabBar(), 0));
        EXPECT_EQ(test::blankPartsOf(*main), QStringList());
        faults << faultsOf(*main, QStringLiteral("arrows-then-click"), false);

        for (const Qt::Key key : {Qt::Key_I, Qt::Key_O, Qt::Key_O, Qt::Key_I, Qt::Key_F, Qt::Key_O,
                                  Qt::Key_U, Qt::Key_R, Qt::Key_I}) {
            pressClosingWhatOpens(key, Qt::AltModifier);
            look(QStringLiteral("alt-") + QChar(int(key)).toLower());
        }

        main->setCurrentIndex(0);
        settle();
        takeMessages();
        form.resize(kEnlarged);
        settle();
        pressClosingWhatOpens(Qt::Key_F, Qt::AltModifier);
        form.resize(kSizes.front());
        look(QStringLiteral("enlarged-alt-f-shrunk"));
    });
    EXPECT_EQ(faults.join(u'\n').toStdString(), "");
}

} // namespace tab_reach
