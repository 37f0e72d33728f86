#include "c_windows.h"
#include "x_windows.h"

#include <gtest/gtest.h>

using kvr::cWindows;
using kvr::test::XTestWindow;

namespace {

TEST(HostCheck, OnlyAVisibleTopLevelWindowWithTheExactTitleCounts) {
    const QString host = QStringLiteral("Valtremo");
    EXPECT_FALSE(cWindows().CorreApp(host));
    struct Case {
        const char* title;
        XTestWindow::State state;
        bool found;
    };
    const std::vector<Case> cases{
        {"Valtremo", XTestWindow::State::Shown, true},
        {"Valtremo", XTestWindow::State::Minimised, true},
        {"Valtremo", XTestWindow::State::Hidden, false},
        {"Valtremo", XTestWindow::State::ChildOfAnother, false},
        {"valtremo", XTestWindow::State::Shown, false},
        {"Valtremo ", XTestWindow::State::Shown, false},
        {"Declaración Valtremo", XTestWindow::State::Shown, false},
    };
    for (const Case& c : cases) {
        const XTestWindow window(QString::fromUtf8(c.title), c.state);
        EXPECT_EQ(cWindows().CorreApp(host), c.found)
            << '"' << c.title << "\" state " << static_cast<int>(c.state);
    }
    // Titles with accents are compared as they stand.
    const XTestWindow accented(QStringLiteral("Declaración"), XTestWindow::State::Shown);
    EXPECT_TRUE(cWindows().CorreApp(QStringLiteral("Declaración")));
}

} // namespace
