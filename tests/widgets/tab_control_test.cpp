// A tab control of seven tabs, one of them hidden (none, the first, one in
// the middle, the last) at two widths: after each tab is clicked as a person
// does, and after a tab is hidden or shown again with the bar scrolled to
// either end, the bar shows no blank part, the tab chosen stands whole in
// sight and every tab shown is within the arrows' reach. Measured on what
// the window shows.
#include "tab_control.h"
#include "tab_sight.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

const QStringList kCaptions{"&Identificación",          "  Estados  &Financieros",
                            " Impuest&o a  la  Renta",  "Créd. contra Imp. &Renta",
                            "Determinac. de la De&uda", "Información C&omplement.",
                            "Imp. Transac. Financieras"};

struct Window {
    QWidget window;
    kvr::TabControl* tabs = new kvr::TabControl(&window);

    Window(int width, std::optional<int> hidden) {
        auto* layout = new QVBoxLayout(&window); // owned by the window
        layout->addWidget(tabs);
        for (const QString& caption : kCaptions) {
            tabs->addTab(new QLabel(caption), caption); // owned by the tab control
        }
        if (hidden) {
            tabs->setTabVisible(*hidden, false);
        }
        window.resize(width, 200);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // The faults of the bar as shown now, each led by `where`; the tab chosen
    // whole in sight is asked for right after a tab was chosen.
    QStringList faults(const QString& where, bool chosen) {
        QCoreApplication::processEvents();
        QStringList found;
        for (const QString& blank : kvr::test::blankPartsOf(*tabs)) {
            found << where + QStringLiteral(": blank part at ") + blank;
        }
        if (chosen && !kvr::test::tabWholeInSight(*tabs->tabBar(), tabs->currentIndex())) {
            found << where + QStringLiteral(": the tab chosen is not whole in sight");
        }
        for (const QString& lost : kvr::test::tabsOutOfReach(*tabs)) {
            found << where + QStringLiteral(": out of reach: ") + lost;
        }
        return found;
    }
};

TEST(TabControl, EveryTabShownIsWithinReachWithNoBlankPart) {
    QStringList faults;
    for (const int width : {300, 641}) {
        for (const std::optional<int> hidden : std::vector<std::optional<int>>{
                 std::nullopt, std::optional(0), std::optional(3), std::optional(6)}) {
            Window w(width, hidden);
            const QString at = QStringLiteral("%1 px, hidden %2 ")
                                   .arg(width)
                                   .arg(hidden ? QString::number(*hidden) : QStringLiteral("none"));
            for (int tab = 0; tab < w.tabs->count(); ++tab) {
                if (!w.tabs->isTabVisible(tab)) {
                    continue;
                }
                const QString where = at + QStringLiteral("click %1").arg(tab);
                if (!kvr::test::clickTabInSight(*w.tabs, tab) || w.tabs->currentIndex() != tab) {
                    faults << where + QStringLiteral(": not chosen by a click");
                }
                faults << w.faults(where, true);
            }
            // A tab hidden and shown again with the bar scrolled to either end.
            for (const Qt::ArrowType end : {Qt::LeftArrow, Qt::RightArrow}) {
                for (const int toggled : {0, 3, 6}) {
                    if (hidden == toggled) {
                        continue;
                    }
                    for (int clicks = 0; clicks < 20 && kvr::test::clickTabArrow(*w.tabs, end);
                         ++clicks) {
                    }
                    const QString where = at + QStringLiteral("tab %1 hidden at the %2 end")
                                                   .arg(toggled)
                                                   .arg(end == Qt::LeftArrow ? "left" : "right");
                    w.tabs->setTabVisible(toggled, false);
                    QStringList found = w.faults(where, false);
                    w.tabs->setTabVisible(toggled, true);
                    found << w.faults(where + QStringLiteral(", shown again"), false);
                    faults << found;
                }
            }
        }
    }
    EXPECT_EQ(faults.join(u'\n').toStdString(), "");
}

} // namespace
