#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Writes an executable shell script that appends "<its name> <arguments>" to
// the log and exits with the given code.
void writeStub(const QString& path, const QString& log, int exitCode) {
    QFile stub(path);
    ASSERT_TRUE(stub.open(QIODevice::WriteOnly));
    stub.write("#!/bin/sh\necho \"$(basename \"$0\") $*\" >> '" + QFile::encodeName(log) +
               "'\nexit " + QByteArray::number(exitCode) + "\n");
    stub.close();
    stub.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// ./run with a display: it configures the build, builds only the target of the
// programs it starts (no test, no benchmark) and then starts the host
// stand-in. The script runs from a copy of the tree whose installer, build
// tools and programs are stubs that note each call.
TEST(RunWithDisplay, BuildsOnlyTheProgramsThenStartsTheHost) {
    QTemporaryDir tree;
    ASSERT_TRUE(tree.isValid());
    const QString calls = tree.filePath("calls.log");
    ASSERT_TRUE(QDir(tree.path()).mkpath("stubs"));
    ASSERT_TRUE(QDir(tree.path()).mkpath("scripts"));
    ASSERT_TRUE(QDir(tree.path()).mkpath("build/bin"));
    ASSERT_TRUE(QFile::copy(KVR_RUN_SCRIPT, tree.filePath("run")));
    ASSERT_TRUE(QFile::setPermissions(tree.filePath("run"),
                                      QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    writeStub(tree.filePath("scripts/install-deps"), calls, 0);
    writeStub(tree.filePath("build/bin/zidudaruvi"), calls, 0);
    for (const char* program : {"cmake", "ninja", "xdpyinfo"}) {
        writeStub(tree.filePath(QStringLiteral("stubs/") + program), calls, 0);
    }
    const QString demo = tree.filePath("demo");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PATH", tree.filePath("stubs") + ':' + env.value("PATH"));
    env.insert("DISPLAY", ":0");
    env.insert("KVR_DEMO_DIR", demo);
    env.insert("KVR_WINDIR", tree.filePath("windir"));
    QProcess run;
    run.setProcessEnvironment(env);
    run.start(tree.filePath("run"), {});
    ASSERT_TRUE(run.waitForFinished(30000));
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    QFile called(calls);
    ASSERT_TRUE(called.open(QIODevice::ReadOnly));
    const QStringList expected{
        "xdpyinfo ",
        "install-deps ",
        "cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug",
        "cmake --build build --target programs",
        "zidudaruvi " + demo,
    };
    EXPECT_EQ(QString::fromUtf8(called.readAll()).split('\n', Qt::SkipEmptyParts), expected);
}

// ./run on a machine without a usable X display: it must stop with its
// message before it installs or builds anything. The programs that installing
// and building would call are replaced by stubs that note each call.
struct NoDisplay {
    const char* name;
    std::optional<QString> display; // nullopt: DISPLAY not set at all
    const char* message;            // the first line ./run writes
    bool needsXdpyinfo;
};

class RunWithoutDisplay : public testing::TestWithParam<NoDisplay> {};

TEST_P(RunWithoutDisplay, StopsBeforeInstallingOrBuilding) {
    const NoDisplay& c = GetParam();
    if (c.needsXdpyinfo && QStandardPaths::findExecutable("xdpyinfo").isEmpty()) {
        GTEST_SKIP() << "xdpyinfo is not installed";
    }
    QTemporaryDir stubs;
    ASSERT_TRUE(stubs.isValid());
    const QString calls = stubs.filePath("calls.log");
    for (const char* program : {"cmake", "ninja", "dpkg-query", "apt-get", "sudo"}) {
        writeStub(stubs.filePath(program), calls, 1);
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PATH", stubs.path() + ':' + env.value("PATH"));
    env.remove("DISPLAY");
    if (c.display) {
        env.insert("DISPLAY", *c.display);
    }
    QProcess run;
    run.setProcessEnvironment(env);
    run.start(KVR_RUN_SCRIPT, {});
    ASSERT_TRUE(run.waitForFinished(30000));
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 1);
    const QString err = QString::fromUtf8(run.readAllStandardError());
    EXPECT_TRUE(err.startsWith(QString::fromUtf8(c.message))) << err.toStdString();
    EXPECT_TRUE(err.contains("xvfb-run -a ./run")) << err.toStdString();
    EXPECT_TRUE(err.contains("README.md")) << err.toStdString();
    QFile called(calls);
    EXPECT_FALSE(called.exists())
        << (called.open(QIODevice::ReadOnly) ? called.readAll() : "").toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunWithoutDisplay,
    testing::Values(NoDisplay{"Unset", std::nullopt,
                              "No hay una pantalla X disponible (DISPLAY está vacío).\n", false},
                    NoDisplay{"Empty", QString(),
                              "No hay una pantalla X disponible (DISPLAY está vacío).\n", false},
                    NoDisplay{"Unreachable", QStringLiteral(":987"),
                              "No se puede abrir la pantalla X \":987\".\n", true}),
    [](const testing::TestParamInfo<NoDisplay>& info) { return std::string(info.param.name); });

} // namespace
