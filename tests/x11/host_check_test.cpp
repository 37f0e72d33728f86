/*
 * Tests the window checks of cWindows against real X windows made by XTestWindow: CorreApp,
 * ClassName and CloseApp. Each case builds windows in a chosen state and compares the result with
 * the expected one. The tests need an X server with a window manager running, because XTestWindow
 * waits for the manager before each case goes on.
 */
#include "c_windows.h"
#include "x_windows.h"

#include <gtest/gtest.h>

using kvr::cWindows;
using kvr::test::XTestWindow;

namespace {

TEST(HostCheck, OnlyAVisibleTopLevelWindowWithTheExactTitleCounts) {
    const QString host = QStringLiteral("Valtremo");
    // Before any test window exists, no window titled "Valtremo" may be found, so later results
    // come only from the windows made here.
    EXPECT_FALSE(cWindows().CorreApp(host));
    struct Case {
        const char* title;
        XTestWindow::State state;
        bool found;
    };
    // Only an exact title on a shown or minimised top-level window counts. Case, a trailing space,
    // a longer title, a hidden window and a window inside another all fail.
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
        // The window lives only for this iteration, and its destructor removes it, so each case
        // sees at most one "Valtremo" window.
        const XTestWindow window(QString::fromUtf8(c.title), c.state);
        EXPECT_EQ(cWindows().CorreApp(host), c.found)
            << '"' << c.title << "\" state " << static_cast<int>(c.state);
    }
    // Titles with accents are compared as they stand.
    const XTestWindow accented(QStringLiteral("Declaración"), XTestWindow::State::Shown);
    // XTestWindow also stores the title as UTF-8 in _NET_WM_NAME, so the accented form is what is
    // compared.
    EXPECT_TRUE(cWindows().CorreApp(QStringLiteral("Declaración")));
}

TEST(WindowOperations, ClassNameReadsTheClassOfTheFirstTopLevelWindowWithTheTitle) {
    const XTestWindow shown(QStringLiteral("Valtremo"), XTestWindow::State::Shown,
                            QStringLiteral("Zidudaruvi"));
    const XTestWindow hidden(QStringLiteral("Oculta"), XTestWindow::State::Hidden,
                             QStringLiteral("Reserva"));
    const XTestWindow nested(QStringLiteral("Anidada"), XTestWindow::State::ChildOfAnother,
                             QStringLiteral("Interior"));
    struct Case {
        const char* title;
        const char* className;
    };
    // Only the hidden window lacks a mapping, and it still has its class hint, so ClassName is
    // expected to find it. The empty strings are the expected answer when nothing matches.
    const std::vector<Case> cases{
        {"Valtremo", "Zidudaruvi"},
        {"Oculta", "Reserva"}, // shown or not, as long as it is a top-level window
        {"Anidada", ""},       // inside another window
        {"valtremo", ""},      // the title as it stands
        {"Ninguna", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cWindows().ClassName(QString::fromUtf8(c.title)), QString::fromUtf8(c.className))
            << c.title;
    }
}

TEST(WindowOperations, CloseAppAsksOnlyTheWindowOfThatTitleAndClassToClose) {
    XTestWindow host(QStringLiteral("Valtremo"), XTestWindow::State::Shown,
                     QStringLiteral("Zidudaruvi"));
    // The twin shares the title but not the class, so each case shows whether CloseApp matches on
    // the class as well.
    XTestWindow twin(QStringLiteral("Valtremo"), XTestWindow::State::Shown,
                     QStringLiteral("Gemelo"));
    XTestWindow progman(QStringLiteral("Progman"), XTestWindow::State::Shown,
                        QStringLiteral("Progman"));
    struct Case {
        const char* title;
        const char* className;
        bool hostAsked;
        bool twinAsked;
    };
    const std::vector<Case> cases{
        {"Valtremo", "Zidudaruvi", true, false},   {"Valtremo", "Gemelo", false, true},
        {"Valtremo", "zidudaruvi", false, false},  {"Valtremo", "", false, false},
        {"Valtremo ", "Zidudaruvi", false, false}, {"Otra", "Zidudaruvi", false, false},
    };
    // askedToClose drains the requests that have arrived, so each check sees only what this
    // CloseApp call sent. A request from an earlier case cannot carry over.
    for (const Case& c : cases) {
        cWindows().CloseApp(QString::fromUtf8(c.title), QString::fromUtf8(c.className));
        EXPECT_EQ(host.askedToClose(), c.hostAsked) << c.title << " / " << c.className;
        EXPECT_EQ(twin.askedToClose(), c.twinAsked) << c.title << " / " << c.className;
    }
    // "Progman" is never closed, whatever the class.
    cWindows().CloseApp(QStringLiteral("Progman"), QStringLiteral("Progman"));
    // The "Progman" window has the class hint and WM_DELETE_WINDOW like the others, so a request
    // would show here if one were sent.
    EXPECT_FALSE(progman.askedToClose());
    // The host check still finds the window that was asked: its program decides.
    EXPECT_TRUE(cWindows().CorreApp(QStringLiteral("Valtremo")));
}

} // namespace
