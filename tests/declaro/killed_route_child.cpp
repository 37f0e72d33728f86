// A program for the kill tests of the return form's routes. On the demo
// installation that KVR_WINDIR leads to, it loads declaro's main window,
// opens the return of the route that KVR_KILLED_ROUTE names and makes the
// route as a person does, up to its acceptance; then it writes "route
// accepted" on its standard output and waits to be killed, the return still
// open. A failure on the way ends it before that line.
#include "desktop_habits.h"
#include "killed_routes.h"

#include <QDeadlineTimer>
#include <QThread>
#include <cstdio>
#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Long past any test's patience: a run its test forgot ends by itself.
constexpr int kLongestWaitMs = 600000;

TEST(KilledRouteChild, MakesTheRouteThenWaitsToBeKilled) {
    const KilledRoute* route = killedRoute(qEnvironmentVariable("KVR_KILLED_ROUTE"));
    ASSERT_NE(route, nullptr);
    takeDesktopHabits();
    withDeclaro([&](TestServices& app, Session& session) {
        session.exchange.giModo = route->newReturn ? 0 : 1;
        EXPECT_TRUE(visitRouteReturn(app, *route, [&](QWidget& form) {
            makeRoute(*route, form, app, session);
            if (testing::Test::HasFailure()) {
                return;
            }
            std::printf("route accepted\n");
            std::fflush(stdout);
            const QDeadlineTimer patience(kLongestWaitMs);
            while (!patience.hasExpired()) {
                QThread::msleep(50);
            }
            ADD_FAILURE() << "the route's program was not killed";
        }));
    });
}

} // namespace
} // namespace kvr::test
