// The kills of the crash tests: counted from the moment a program's work
// begins, and told apart by whether they landed inside that work.
#include "child_process.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kvr::test {
namespace {

const QString kShell = QStringLiteral("/bin/sh");
constexpr int kNeverMs = 60000; // a moment no case waits for: its work ends or fails first

Killed killShell(const QString& script, const Work& work, int delayMs,
                 const QStringList& arguments = {}) {
    return runAndKill(kShell, QStringList{"-c", script} + arguments,
                      QProcessEnvironment::systemEnvironment(), work, delayMs, false);
}

TEST(KilledWork, AKillAfterTheAnnouncedBeginningAndBeforeTheEndLandsInside) {
    // The program waits for a line that never comes between the two.
    const Killed killed = killShell("echo work began; read line; echo work ended",
                                    announcedWork("began", "ended"), 0);
    EXPECT_TRUE(killed.began);
    EXPECT_TRUE(killed.inside);
    EXPECT_EQ(killed.workMs, -1);
}

TEST(KilledWork, AWorkThatEndedBeforeTheMomentGivesItsDurationAndIsNotInside) {
    // The program is killed still running, after it said its work ended.
    const Killed killed = killShell("echo work began; echo work ended; read line",
                                    announcedWork("began", "ended"), kNeverMs);
    EXPECT_TRUE(killed.began);
    EXPECT_FALSE(killed.inside);
    EXPECT_GE(killed.workMs, 0);
    EXPECT_LT(killed.workMs, kNeverMs);
}

TEST(KilledWork, AProgramThatEndsWithoutBeginningItsWorkIsNeitherBegunNorInside) {
    const Killed killed = killShell("echo something else", announcedWork("began", "ended"), 0);
    EXPECT_FALSE(killed.began);
    EXPECT_FALSE(killed.inside);
    EXPECT_EQ(killed.output, "something else\n");
}

TEST(KilledWork, AWholeRunEndsWithTheProgram) {
    const Killed ended = killShell("exit 0", wholeRun(), kNeverMs);
    EXPECT_TRUE(ended.began);
    EXPECT_FALSE(ended.inside);
    EXPECT_GE(ended.workMs, 0);
    const Killed killed = killShell("read line", wholeRun(), 0);
    EXPECT_TRUE(killed.inside);
}

TEST(KilledWork, WorkOnAFileBeginsWhenTheProgramHoldsItOpen) {
    QTemporaryDir dir;
    const QString file = dir.path() + "/data";
    QFile(file).open(QIODevice::WriteOnly);
    const Killed holding = killShell(R"(exec 3<"$0"; read line)", workOnOpenFile(file), 0, {file});
    EXPECT_TRUE(holding.began);
    EXPECT_TRUE(holding.inside);
    const Killed notOpening = killShell("exit 0", workOnOpenFile(file), 0);
    EXPECT_FALSE(notOpening.began);
    EXPECT_FALSE(notOpening.inside);
}

TEST(KilledWork, TheMomentsFollowTheDurationsTheTrialsMeet) {
    KillMoments moments(7, 20, 1000);
    for (int trial = 0; trial < 20; ++trial) {
        EXPECT_GE(moments.at(trial), 0);
        EXPECT_LT(moments.at(trial), 1000);
    }
    // A work that ended before its kill gives its own duration ...
    moments.learn({true, false, 320, {}});
    EXPECT_EQ(moments.duration(), 320);
    for (int trial = 0; trial < 20; ++trial) {
        EXPECT_LT(moments.at(trial), 320);
    }
    // ... one killed inside lengthens it by a sixteenth.
    moments.learn({true, true, -1, {}});
    EXPECT_EQ(moments.duration(), 340);
    // A run whose work never began tells nothing.
    moments.learn({false, false, -1, {}});
    EXPECT_EQ(moments.duration(), 340);
}

TEST(KilledWork, AtLeastHalfTheKillsMustLandInside) {
    EXPECT_EQ(tooFewInside(15, 30), "");
    EXPECT_EQ(tooFewInside(30, 30), "");
    EXPECT_EQ(tooFewInside(14, 30),
              "only 14 of 30 kills landed inside the work; at least half must");
}

} // namespace
} // namespace kvr::test
