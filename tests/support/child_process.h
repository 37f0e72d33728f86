#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// Running the system's programs from a test, to the end or stopped with
// SIGKILL at a chosen moment of their work, as a program killed by the user or
// the machine.
namespace kvr::test {

// The folder of the built programs.
QString programFolder();

// The part of a program's run that a test kills it in: from the first moment
// `began` holds (polled with the program's process id and all it wrote so far)
// to the moment it writes `endedLine`, or to its end when that is empty.
struct Work {
    std::function<bool(qint64 pid, const QByteArray& output)> began;
    QByteArray endedLine;
};

// The whole run, from the start to the end.
Work wholeRun();
// From the moment the program writes `beganLine` to the one it writes `endedLine`.
Work announcedWork(const QByteArray& beganLine, const QByteArray& endedLine);
// From the moment the program holds the file at `path` open to its end.
Work workOnOpenFile(const QString& path);
// From the moment something is at `path` to the program's end.
Work workAfterPathExists(const QString& path);

struct Finished {
    int exitCode = -1;        // -1 when the program did not end by itself
    qint64 milliseconds = -1; // how long its work took; -1 when the work never ended
    QString output;           // standard output and standard error
};

Finished runToEnd(const QString& program, const QStringList& arguments,
                  const QProcessEnvironment& environment, const Work& work = wholeRun());

// What a run killed at a moment of its work met.
struct Killed {
    bool began = false;  // the work had begun (false: the program ended or failed before)
    bool inside = false; // the program was killed after its work began and before it ended
    qint64 workMs = -1;  // how long the work took when it ended before the moment came
    QString output;
};

// Starts the program, waits for its work to begin and sends SIGKILL
// `delayMs` after that, to the program alone or to its whole process group
// (as Ctrl-C reaches a program and what it started).
Killed runAndKill(const QString& program, const QStringList& arguments,
                  const QProcessEnvironment& environment, const Work& work, int delayMs,
                  bool wholeGroup);

// Runs trials 0 .. count-1, `workers` at a time on threads of their own;
// `trial(number, worker)` gives "" when the trial passed, else what failed (an
// exception it raises counts as its failure).
// Returns the failures, one line each, prefixed with their trial number.
// Trials that share a worker number never run at the same time.
QStringList runTrials(int count, int workers,
                      const std::function<QString(int number, int worker)>& trial);

// The seed for a test that picks random moments: KVR_TEST_SEED when set (to
// replay a failure), else a fresh one. The test prints it.
std::uint32_t testSeed();

// What an uninterrupted run leaves, measured on two clean runs: the contents
// both give (they must agree) and the shorter work's duration; `failure` says
// what went wrong otherwise. `clean` prepares a clean start, runs to the end
// and gives the run and the contents it left.
struct CleanRuns {
    QStringList contents;
    qint64 milliseconds = 0;
    QString failure;
};
CleanRuns measureCleanRuns(const std::function<std::pair<Finished, QStringList>()>& clean);

// The kill moments of `count` trials, each a share of the work's duration
// drawn from the seed. The duration is a clean run's at first; a trial whose
// work ended before its kill came gives its own, and one killed inside the
// work lengthens it a little, so the moments follow the machine's load as it
// changes and keep reaching the work's end.
class KillMoments {
public:
    KillMoments(std::uint32_t seed, int count, qint64 cleanMilliseconds);
    int at(int trial) const;
    void learn(const Killed& killed);
    qint64 duration() const { return duration_; }

private:
    std::vector<double> shares_;
    std::atomic<qint64> duration_;
};

// "" when at least half of the `count` kills landed inside the work, else
// what the test falls short of: a test whose kills miss the work proves nothing.
QString tooFewInside(int inside, int count);

} // namespace kvr::test
