// The main of the widget test programs that show windows on a small screen:
// the offscreen platform with one screen of 800 x 600 pixels at 96 dots per
// inch, described in a configuration file that the platform reads as the
// application starts. The file lives in a temporary folder that is removed
// as soon as the application has read it.
#include "qt_test_environment.h"
#include "small_screen.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

int main(int argc, char** argv) {
    const kvr::test::QtTestEnvironment environment;
    auto folder = std::make_unique<QTemporaryDir>();
    const QString config = folder->filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!folder->isValid() || !file.open(QIODevice::WriteOnly) ||
        file.write(QStringLiteral(R"({"screens": [{"name": "small", "x": 0, "y": 0, )"
                                  R"("width": %1, "height": %2, "logicalDpi": 96, )"
                                  R"("logicalBaseDpi": 96, "dpr": 1}]})")
                       .arg(kvr::test::kSmallScreen.width())
                       .arg(kvr::test::kSmallScreen.height())
                       .toUtf8()) < 0) {
        return 2;
    }
    file.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    QApplication app(argc, argv);
    folder.reset(); // read: the folder goes at once, whatever the tests do
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
