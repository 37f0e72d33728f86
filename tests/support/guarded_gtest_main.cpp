// The main of the test programs that check the safety net of the windowed
// programs: one GuardedApplication for the whole run, as declaro makes it.
#include "guarded_application.h"
#include "qt_test_environment.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    const kvr::test::QtTestEnvironment environment;
    kvr::GuardedApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
