#pragma once

// A tab bar as a person sees and clicks it: which tab the window shows at a
// point of the bar, the arrows that scroll the bar, a tab brought into sight
// with those arrows and clicked through the window, and the blank parts of
// the bar. Everything is measured on what the window shows (the widget at a
// point, the tab under it), whatever scrolls the bar. For the window tests
// (QtWidgets and QtTest).
#include <QApplication>
#include <QString>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <utility>

namespace kvr::test {

// The window's point on the middle line of the bar at a point of the
// window's x axis.
inline QPoint barLinePoint(const QTabBar& bar, int x) {
    return {x, bar.mapTo(bar.window(), QPoint(0, bar.height() / 2)).y()};
}

// The tab a click at a point of the window lands on: -1 when the window shows
// no tab of the bar there (another widget covers it, or the point lies
// outside the tab control).
inline int tabShownAt(QTabBar& bar, QPoint inWindow) {
    if (bar.window()->childAt(inWindow) != &bar) {
        return -1;
    }
    return bar.tabAt(bar.mapFrom(bar.window(), inWindow));
}

// The stretch of the tab control's width, in the window's x axis.
inline std::pair<int, int> controlSpan(const QTabBar& bar) {
    const QWidget& control = *bar.parentWidget();
    const int left = control.mapTo(bar.window(), QPoint(0, 0)).x();
    return {left, left + control.width()};
}

// The first and last x of the window where the bar's middle line shows the
// tab; {-1, -1} when the window shows none of it.
inline std::pair<int, int> tabSpanInSight(QTabBar& bar, int index) {
    const auto [left, right] = controlSpan(bar);
    int first = -1;
    int last = -1;
    for (int x = left; x < right; ++x) {
        if (tabShownAt(bar, barLinePoint(bar, x)) == index) {
            first = first < 0 ? x : first;
            last = x;
        }
    }
    return {first, last};
}

// Whether the window shows the whole tab on the bar's middle line.
inline bool tabWholeInSight(QTabBar& bar, int index) {
    const auto [first, last] = tabSpanInSight(bar, index);
    return first >= 0 && last - first + 1 == bar.tabRect(index).width();
}

// The arrow shown on the bar's row that scrolls the tabs the way given (the
// tab control's own or the bar's); nullptr for none.
inline QToolButton* tabArrow(QTabWidget& tabs, Qt::ArrowType way) {
    const QTabBar& bar = *tabs.tabBar();
    const QRect row(0, bar.mapTo(&tabs, QPoint(0, 0)).y(), tabs.width(), bar.height());
    for (QToolButton* arrow : tabs.findChildren<QToolButton*>()) {
        const QRect at(arrow->mapTo(&tabs, QPoint(0, 0)), arrow->size());
        if (arrow->isVisible() && arrow->arrowType() == way && at.intersects(row)) {
            return arrow;
        }
    }
    return nullptr;
}

// A left click through the window at a point of it, as the mouse makes it:
// the widget the window shows there takes it.
inline void clickInWindow(QWidget& window, QPoint at) {
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
}

// Clicks an arrow of the bar through the window; false when it is not shown
// or not enabled.
inline bool clickTabArrow(QTabWidget& tabs, Qt::ArrowType way) {
    QToolButton* arrow = tabArrow(tabs, way);
    if (!arrow || !arrow->isEnabled()) {
        return false;
    }
    clickInWindow(*tabs.window(), arrow->mapTo(tabs.window(), arrow->rect().center()));
    return true;
}

// Clicks the arrows, as a person does, until the tab is whole in sight;
// false when no arrow brings it there.
inline bool bringTabIntoSight(QTabWidget& tabs, int index) {
    QTabBar& bar = *tabs.tabBar();
    for (int clicks = 0; clicks < 40; ++clicks) {
        if (tabWholeInSight(bar, index)) {
            return true;
        }
        // Which way the tab lies: left of the control's left end, or right.
        const int tabLeft = bar.mapTo(bar.window(), bar.tabRect(index).topLeft()).x();
        const Qt::ArrowType way = tabLeft < controlSpan(bar).first ? Qt::LeftArrow : Qt::RightArrow;
        if (!clickTabArrow(tabs, way)) {
            return false;
        }
    }
    return tabWholeInSight(bar, index);
}

// Brings the tab into sight with the arrows and clicks its middle through
// the window, as a person does; false when the arrows never bring it whole
// into sight.
inline bool clickTabInSight(QTabWidget& tabs, int index) {
    if (!bringTabIntoSight(tabs, index)) {
        return false;
    }
    QTabBar& bar = *tabs.tabBar();
    const auto [first, last] = tabSpanInSight(bar, index);
    clickInWindow(*bar.window(), barLinePoint(bar, (first + last) / 2));
    return true;
}

// The tabs shown that no arrow brings whole into sight from the bar's state,
// named by their captions: the arrows are clicked to the left end and then
// to the right end, and every tab shown on the way counts. The bar is left
// scrolled to its right end.
inline QStringList tabsOutOfReach(QTabWidget& tabs) {
    QTabBar& bar = *tabs.tabBar();
    QList<int> seen;
    const auto look = [&] {
        for (int t = 0; t < tabs.count(); ++t) {
            if (!seen.contains(t) && tabs.isTabVisible(t) && tabWholeInSight(bar, t)) {
                seen << t;
            }
        }
    };
    for (const Qt::ArrowType way : {Qt::LeftArrow, Qt::RightArrow}) {
        look();
        for (int clicks = 0; clicks < 40 && clickTabArrow(tabs, way); ++clicks) {
            look();
        }
    }
    QStringList lost;
    for (int t = 0; t < tabs.count(); ++t) {
        if (tabs.isTabVisible(t) && !seen.contains(t)) {
            lost << tabs.tabText(t).trimmed();
        }
    }
    return lost;
}

// The blank parts of the bar's row, each as "x a-b" in the window: the
// stretches of the row's middle line where the window shows no tab, from
// the tab control's left end to the arrows (or, without arrows, to the end
// of the last tab shown).
inline QStringList blankPartsOf(QTabWidget& tabs) {
    QTabBar& bar = *tabs.tabBar();
    int end = controlSpan(bar).second;
    if (QToolButton* arrow = tabArrow(tabs, Qt::LeftArrow)) {
        end = std::min(end, arrow->mapTo(bar.window(), QPoint(0, 0)).x());
    } else {
        for (int t = tabs.count() - 1; t >= 0; --t) {
            if (tabs.isTabVisible(t)) {
                const QPoint tabEnd = bar.tabRect(t).topRight() + QPoint(1, 0);
                end = std::min(end, bar.mapTo(bar.window(), tabEnd).x());
                break;
            }
        }
    }
    QStringList blanks;
    int from = -1;
    for (int x = controlSpan(bar).first; x <= end; ++x) {
        const bool blank = x < end && tabShownAt(bar, barLinePoint(bar, x)) < 0;
        if (blank && from < 0) {
            from = x;
        } else if (!blank && from >= 0) {
            blanks << QStringLiteral("x %1-%2").arg(from).arg(x - 1);
            from = -1;
        }
    }
    return blanks;
}

} // namespace kvr::test
