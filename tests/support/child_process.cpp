#include "child_process.h"

#include "database_contents.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <csignal>
#include <exception>
#include <iterator>
#include <random>
#include <thread>
#include <unistd.h>
#include <vector>

namespace kvr::test {

namespace {

constexpr int kPatienceMs = 120000; // the longest a run or its work may take
constexpr int kPollMs = 1;          // how often a condition outside the output is looked at

// A program started from a test and what it wrote so far (its standard
// output and standard error together).
class Run {
public:
    Run(const QString& program, const QStringList& arguments,
        const QProcessEnvironment& environment, bool ownGroup) {
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::MergedChannels);
        if (ownGroup) {
            process_.setChildProcessModifier([] { ::setpgid(0, 0); });
        }
        process_.start(program, arguments);
        clock_.start();
        started_ = process_.waitForStarted();
    }

    bool running() const { return started_ && process_.state() != QProcess::NotRunning; }
    qint64 pid() const { return process_.processId(); }
    const QByteArray& output() const { return output_; }
    qint64 elapsed() const { return clock_.elapsed(); }

    bool began(const Work& work) const { return started_ && work.began(pid(), output_); }
    bool ended(const Work& work) const {
        return work.endedLine.isEmpty() ? !running() : output_.contains(work.endedLine);
    }

    // Takes in what the program writes until `condition` holds, the program
    // ends or the clock reaches `untilMs`; whether the condition held (it is
    // looked at once each time: a file the program holds open may be closed
    // again at once).
    bool listenUntil(const std::function<bool()>& condition, qint64 untilMs, int stepMs) {
        while (!condition()) {
            if (!running() || elapsed() >= untilMs) {
                return false;
            }
            process_.waitForReadyRead(
                static_cast<int>(std::clamp<qint64>(untilMs - elapsed(), 0, stepMs)));
            output_ += process_.readAll();
        }
        return true;
    }

    // Sends SIGKILL to the program (or its group) when it still runs, waits
    // for its end and takes in the rest of what it wrote; whether it was
    // still running, so that the kill ended it.
    bool kill(bool wholeGroup) {
        const bool wasRunning = running();
        if (wasRunning) {
            const auto id = static_cast<pid_t>(pid());
            ::kill(wholeGroup ? -id : id, SIGKILL);
        }
        finish();
        return wasRunning && process_.exitStatus() == QProcess::CrashExit;
    }

    // Waits for the program's end; its exit code, -1 when it did not end by itself.
    int finish() {
        if (started_ && process_.state() != QProcess::NotRunning) {
            process_.waitForFinished(kPatienceMs);
        }
        output_ += process_.readAll();
        return started_ && process_.state() == QProcess::NotRunning &&
                       process_.exitStatus() == QProcess::NormalExit
                   ? process_.exitCode()
                   : -1;
    }

private:
    QProcess process_;
    QElapsedTimer clock_;
    QByteArray output_;
    bool started_ = false;
};

// Waits for the work to begin; the clock's reading then, or -1 when the
// program ended (or the patience ran out) before.
qint64 waitForWork(Run& run, const Work& work) {
    return run.listenUntil([&] { return run.began(work); }, kPatienceMs, kPollMs) ? run.elapsed()
                                                                                  : -1;
}

// Whether the process `pid` holds the file open.
bool holdsOpen(qint64 pid, const QString& canonicalPath) {
    const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
    const QStringList entries =
        QDir(fds).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    return std::any_of(entries.begin(), entries.end(), [&](const QString& fd) {
        return QFileInfo(fds + u'/' + fd).symLinkTarget() == canonicalPath;
    });
}

} // namespace

QString programFolder() {
    return QStringLiteral(KVR_BIN_DIR);
}

Work wholeRun() {
    return {[](qint64, const QByteArray&) { return true; }, {}};
}

Work announcedWork(const QByteArray& beganLine, const QByteArray& endedLine) {
    return {[beganLine](qint64, const QByteArray& output) { return output.contains(beganLine); },
            endedLine};
}

Work workOnOpenFile(const QString& path) {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return {[canonical](qint64 pid, const QByteArray&) {
                return !canonical.isEmpty() && holdsOpen(pid, canonical);
            },
            {}};
}

Work workAfterPathExists(const QString& path) {
    return {[path](qint64, const QByteArray&) { return QFileInfo::exists(path); }, {}};
}

Finished runToEnd(const QString& program, const QStringList& arguments,
                  const QProcessEnvironment& environment, const Work& work) {
    Run run(program, arguments, environment, false);
    Finished result;
    const qint64 began = waitForWork(run, work);
    if (began >= 0 && run.listenUntil([&] { return run.ended(work); }, kPatienceMs, kPatienceMs)) {
        result.milliseconds = run.elapsed() - began;
    }
    result.exitCode = run.finish();
    result.output = QString::fromLocal8Bit(run.output());
    return result;
}

Killed runAndKill(const QString& program, const QStringList& arguments,
                  const QProcessEnvironment& environment, const Work& work, int delayMs,
                  bool wholeGroup) {
    Run run(program, arguments, environment, true);
    Killed result;
    const qint64 began = waitForWork(run, work);
    result.began = began >= 0;
    if (result.began &&
        run.listenUntil([&] { return run.ended(work); }, began + delayMs, kPatienceMs)) {
        result.workMs = run.elapsed() - began; // the work ended before the moment came
    }
    const bool killed = run.kill(wholeGroup);
    // A line that says the work ended may have been written just before the kill.
    result.inside = result.began && killed &&
                    (work.endedLine.isEmpty() || !run.output().contains(work.endedLine));
    result.output = QString::fromLocal8Bit(run.output());
    return result;
}

QStringList runTrials(int count, int workers,
                      const std::function<QString(int number, int worker)>& trial) {
    std::vector<QString> failures(static_cast<std::size_t>(count));
    std::vector<std::thread> threads;
    for (int worker = 0; worker < workers; ++worker) {
        threads.emplace_back([&, worker] {
            for (int number = worker; number < count; number += workers) {
                QString& failure = failures[static_cast<std::size_t>(number)];
                try {
                    failure = trial(number, worker);
                } catch (const std::exception& e) {
                    failure = QString::fromUtf8(e.what());
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    QStringList out;
    for (int number = 0; number < count; ++number) {
        if (!failures[static_cast<std::size_t>(number)].isEmpty()) {
            out << QStringLiteral("trial %1: %2")
                       .arg(number)
                       .arg(failures[static_cast<std::size_t>(number)]);
        }
    }
    return out;
}

std::uint32_t testSeed() {
    const QByteArray fixed = qgetenv("KVR_TEST_SEED");
    if (!fixed.isEmpty()) {
        return static_cast<std::uint32_t>(fixed.toULong());
    }
    return std::random_device{}();
}

CleanRuns measureCleanRuns(const std::function<std::pair<Finished, QStringList>()>& clean) {
    CleanRuns result;
    for (int run = 0; run < 2; ++run) {
        const auto [finished, contents] = clean();
        if (finished.exitCode != 0) {
            result.failure = QStringLiteral("a clean run failed: ") + finished.output;
            return result;
        }
        if (finished.milliseconds < 0) {
            result.failure =
                QStringLiteral("the work of a clean run was not seen to begin and end: ") +
                finished.output;
            return result;
        }
        if (run == 1 && contents != result.contents) {
            result.failure = QStringLiteral("two clean runs differ: ") +
                             firstDifferences(result.contents, contents);
            return result;
        }
        result.milliseconds =
            run == 0 ? finished.milliseconds : std::min(result.milliseconds, finished.milliseconds);
        result.contents = contents;
    }
    return result;
}

KillMoments::KillMoments(std::uint32_t seed, int count, qint64 cleanMilliseconds)
    : duration_(std::max<qint64>(1, cleanMilliseconds)) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> share(0.0, 1.0);
    std::generate_n(std::back_inserter(shares_), count, [&] { return share(random); });
}

int KillMoments::at(int trial) const {
    return static_cast<int>(shares_.at(static_cast<std::size_t>(trial)) *
                            static_cast<double>(duration_.load()));
}

void KillMoments::learn(const Killed& killed) {
    if (killed.workMs >= 0) {
        duration_ = std::max<qint64>(1, killed.workMs);
    } else if (killed.inside) {
        // The work lasted past the moment, by how much is not known: the
        // duration grows a little, so that the moments keep reaching the
        // work's end when the machine slows down.
        duration_ += std::max<qint64>(1, duration_ / 16);
    }
}

QString tooFewInside(int inside, int count) {
    if (2 * inside >= count) {
        return {};
    }
    return QStringLiteral("only %1 of %2 kills landed inside the work; at least half must")
        .arg(inside)
        .arg(count);
}

} // namespace kvr::test
