// The main of widget test programs: one QApplication for the whole run,
// destroyed before Qt's own globals. Tests run headless unless told otherwise.
#include "qt_test_environment.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    const kvr::test::QtTestEnvironment environment;
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
