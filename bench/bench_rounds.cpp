/*
 * Measures benchmark rounds in one of two ways: by wall-clock time from one process-wide timer,
 * or, in a run under callgrind, by instruction counts collected only while a Span is open.
 * alternate and medianOf drive the rounds; when counting, they zero the counters after a warm-up
 * round and dump one counted round of each function under the name "label|part". runUnderCallgrind
 * is the parent side: it launches the same program under valgrind with the counting variable set
 * and collection off at start, then reads the dump files back through countsIn and prints grouped
 * counts and ratios. Span turns collection on when built and off when stopped, so spans must not
 * nest.
 */
#include "bench_rounds.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
// Defined as 0 or 1, not left undefined, so that it works both in #if and as a plain runtime
// condition in runUnderCallgrind.
#define KVR_BENCH_HAS_CALLGRIND 1
#else
#define KVR_BENCH_HAS_CALLGRIND 0
#endif

namespace kvr::bench {

namespace {

// Set in the environment of the run under callgrind.
const char* const kCountingVariable = "KVR_BENCH_CALLGRIND";

// The timer is a function-local static, started on the first call; only differences of its
// readings are used, so where it starts does not matter.
qint64 nowNanoseconds() {
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.nsecsElapsed();
}

// Flips callgrind's collection state. With --collect-atstart=no, the flip in Span() turns
// collection on and the one in stop() turns it off again. It does nothing outside the counting
// run.
void toggleCollecting() {
#if KVR_BENCH_HAS_CALLGRIND
    if (countingInstructions()) {
        CALLGRIND_TOGGLE_COLLECT;
    }
#endif
}

// Drops what the warm-up spans collected, so the next dump holds only the counted round.
void zeroCounts() {
#if KVR_BENCH_HAS_CALLGRIND
    if (countingInstructions()) {
        CALLGRIND_ZERO_STATS;
    }
#endif
}

// Writes the instructions counted since the last dump into a file of its own,
// named by `label` and `part`.
void dumpCounts(const QString& label, const char* part) {
#if KVR_BENCH_HAS_CALLGRIND
    if (countingInstructions()) {
        // countsIn splits the name at its last '|', so a label may itself contain '|'; only the
        // part must not.
        const QByteArray name = (label + u'|' + QString::fromLatin1(part)).toUtf8();
        CALLGRIND_DUMP_STATS_AT(name.constData());
    }
#else
    Q_UNUSED(label);
    Q_UNUSED(part);
#endif
}

// The instructions of each dump in `folder`, by its label and part.
struct Counts {
    // -1 marks a part with no dump or no totals line; runUnderCallgrind prints a label whose
    // baseline is -1 with its measured count alone.
    qint64 measured = -1;
    qint64 baseline = -1;
};

// The number after the last '.' of a file name ties that file's trigger line (the dump's name) to
// its totals line (the count). Labels come out in order of their first dump, since std::map
// iterates dump numbers in ascending order. Example: out.1 named "x|measured" and out.2 named
// "x|baseline" give one entry x holding both counts.
std::vector<std::pair<QString, Counts>> countsIn(const QString& folder) {
    std::map<int, std::pair<QString, QString>> byDump; // dump number -> label, part
    std::map<int, qint64> instructions;
    const QDir dir(folder);
    for (const QString& entry : dir.entryList({QStringLiteral("callgrind.out.*")}, QDir::Files)) {
        const int number = entry.section(u'.', -1).toInt();
        QFile file(dir.filePath(entry));
        if (!file.open(QIODevice::ReadOnly)) {
            continue;
        }
        while (!file.atEnd()) {
            // Trimmed so the line ending does not become part of the name or the number.
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            const QString trigger = QStringLiteral("desc: Trigger: Client Request: ");
            if (line.startsWith(trigger)) {
                const QString name = line.mid(trigger.size());
                byDump[number] = {name.section(u'|', 0, -2), name.section(u'|', -1)};
            } else if (line.startsWith(QStringLiteral("totals:")) ||
                       line.startsWith(QStringLiteral("summary:"))) {
                // The first number after "totals:" or "summary:"; if a file has both lines, the
                // later one wins.
                instructions[number] = line.section(u' ', 1, 1).toLongLong();
            }
        }
    }
    std::vector<std::pair<QString, Counts>> counts;
    // Files without a trigger line never enter byDump and are skipped; a count with no name is
    // dropped.
    for (const auto& [number, name] : byDump) {
        // Named, not bound: a structured binding cannot be captured by a
        // lambda in every compiler the tree is built with.
        const QString& label = name.first;
        const QString& part = name.second;
        auto found = std::find_if(counts.begin(), counts.end(),
                                  [&label](const auto& c) { return c.first == label; });
        if (found == counts.end()) {
            counts.push_back({label, {}});
            // Re-taken from end() because push_back may reallocate and leave the old iterator
            // dangling.
            found = counts.end() - 1;
        }
        (part == u"baseline" ? found->second.baseline : found->second.measured) =
            instructions.count(number) ? instructions.at(number) : -1;
    }
    return counts;
}

// Inserts a comma every three digits from the right. Example: 1234567 has 7 digits, so commas go
// in at 4 and then at 1, giving "1,234,567".
QString grouped(qint64 n) {
    QString digits = QString::number(n);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3) {
        digits.insert(at, u',');
    }
    return digits;
}

// Pairs the two vectors by index and stops at the shorter one, so an unmatched trailing value is
// left out.
std::vector<double> ratiosOf(const std::vector<double>& top, const std::vector<double>& bottom) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < std::min(top.size(), bottom.size()); ++i) {
        ratios.push_back(top[i] / bottom[i]);
    }
    return ratios;
}

} // namespace

// The collection flip comes before the clock is read, and in stop() after it, so neither flip is
// timed.
Span::Span() {
    toggleCollecting();
    started_ = nowNanoseconds();
}

// Ends an unstopped span, so collection is switched off again even when the code that opened it
// returns early.
Span::~Span() {
    if (running_) {
        stop();
    }
}

// Elapsed time is read on every call, but collection flips only on the first. Example: 2,500,000
// ns gives 2.5 ms.
double Span::stop() {
    const qint64 elapsed = nowNanoseconds() - started_;
    if (running_) {
        running_ = false;
        toggleCollecting();
    }
    return static_cast<double>(elapsed) / 1e6;
}

double timed(const std::function<void()>& run) {
    Span span;
    run();
    return span.stop();
}

// Takes the vector by value, so sorting leaves the caller's order intact. An empty vector gives 0.
// Example: {3, 1, 2} gives 2; {4, 1, 3, 2} gives (2 + 3) / 2 = 2.5.
double median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The median of the per-pair ratios, not the ratio of the medians. Example: measured {10, 12} and
// baseline {5, 4} give ratios {2, 3} and a median of 2.5, where 11 / 4.5 would be 2.44.
double Alternation::medianRatio() const {
    return median(ratiosOf(measured, baseline));
}

double Alternation::medianInverseRatio() const {
    return median(ratiosOf(baseline, measured));
}

// The ratios are listed in the order the rounds ran, not sorted. The count is taken from measured.
QString Alternation::pairsNote(bool inverse) const {
    QStringList ratios;
    for (const double r : inverse ? ratiosOf(baseline, measured) : ratiosOf(measured, baseline)) {
        ratios << QString::number(r, 'f', 2);
    }
    return QStringLiteral("median of %1 pairs: %2").arg(measured.size()).arg(ratios.join(u' '));
}

// Read once and cached. Only the parent in runUnderCallgrind sets the variable, and only in its
// child's environment.
bool countingInstructions() {
    static const bool counting = qEnvironmentVariableIsSet(kCountingVariable);
    return counting;
}

std::optional<Alternation> alternate(const QString& label, int rounds,
                                     const std::function<double()>& measured,
                                     const std::function<double()>& baseline) {
    Alternation times;
    // A round of each first, not counted, as with the instruction counts:
    // the first round prepares statements and fills caches the others find
    // ready, and would stand out of the pairs.
    if (measured() < 0 || baseline() < 0) {
        // A failure in the warm-up stops the run before any counted or timed round.
        return std::nullopt;
    }
    // When counting, exactly one round of each is run whatever `rounds` says. Each dump comes
    // right after its own round, so the two parts land in separate files.
    if (countingInstructions()) {
        zeroCounts();
        times.measured.push_back(measured());
        dumpCounts(label, "measured");
        times.baseline.push_back(baseline());
        dumpCounts(label, "baseline");
    } else {
        // Strict turns (measured, then baseline) within each round, so drift in the machine's load
        // falls on both alike. A `rounds` of zero or less leaves both vectors empty; that passes
        // the check below and every median is then 0.
        for (int round = 0; round < rounds; ++round) {
            times.measured.push_back(measured());
            times.baseline.push_back(baseline());
        }
    }
    // Failures are checked only after all rounds, so one failed round does not stop the ones after
    // it.
    const auto failed = [](double t) { return t < 0; };
    if (std::any_of(times.measured.begin(), times.measured.end(), failed) ||
        std::any_of(times.baseline.begin(), times.baseline.end(), failed)) {
        return std::nullopt;
    }
    return times;
}

std::optional<double> medianOf(const QString& label, int rounds,
                               const std::function<double()>& run) {
    std::vector<double> times;
    if (countingInstructions()) {
        // Here only the counting run gets a warm-up round; the timed rounds start cold, unlike in
        // alternate.
        if (run() < 0) {
            return std::nullopt;
        }
        zeroCounts();
        times.push_back(run());
        dumpCounts(label, "measured");
    } else {
        for (int round = 0; round < rounds; ++round) {
            times.push_back(run());
        }
    }
    if (std::any_of(times.begin(), times.end(), [](double t) { return t < 0; })) {
        return std::nullopt;
    }
    return median(times);
}

std::optional<int> runUnderCallgrind(int argc, char** argv) {
    QStringList arguments;
    bool asked = false;
    // --callgrind is left out of the arguments passed on, so the child does not launch valgrind
    // again. The child learns it is being counted from the environment variable instead.
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument == u"--callgrind") {
            asked = true;
        } else {
            arguments << argument;
        }
    }
    if (!asked) {
        return std::nullopt;
    }
    // Returns 2, apart from valgrind's own failure (1) and the benchmark's exit code.
    if (!KVR_BENCH_HAS_CALLGRIND) {
        std::fprintf(stderr, "built without valgrind/callgrind.h: no instruction counts\n");
        return 2;
    }
    // The folder and its dump files are removed when it goes out of scope, which is after the
    // counts are read.
    const QTemporaryDir folder;
    const QString out = folder.filePath(QStringLiteral("callgrind.out"));
    QProcess valgrind;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kCountingVariable), QStringLiteral("1"));
    valgrind.setProcessEnvironment(env);
    // stderr goes straight through. stdout is captured; it is shown only when the child fails, and
    // otherwise the count table replaces it.
    valgrind.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    valgrind.start(QStringLiteral("valgrind"),
                   QStringList{QStringLiteral("--tool=callgrind"), QStringLiteral("-q"),
                               QStringLiteral("--collect-atstart=no"),
                               QStringLiteral("--callgrind-out-file=") + out,
                               QString::fromLocal8Bit(argv[0])} +
                       arguments);
    // -1 means no timeout. A crash, or valgrind failing to start, is reported as exit 1.
    if (!valgrind.waitForFinished(-1) || valgrind.exitStatus() != QProcess::NormalExit) {
        std::fprintf(stderr, "valgrind could not run the benchmark (is it installed?)\n");
        return 1;
    }
    const QByteArray output = valgrind.readAllStandardOutput();
    // A non-zero exit from the benchmark itself passes through with its output, and no counts are
    // printed.
    if (valgrind.exitCode() != 0) {
        std::fwrite(output.constData(), 1, static_cast<std::size_t>(output.size()), stdout);
        return valgrind.exitCode();
    }
    std::printf("instructions of one round under callgrind (after a round that warms the "
                "caches):\n");
    for (const auto& [label, counts] : countsIn(folder.path())) {
        // Labels from medianOf have only a measured part.
        if (counts.baseline < 0) {
            std::printf("  %s: %s\n", qPrintable(label), qPrintable(grouped(counts.measured)));
        } else {
            // max with 1 keeps a zero baseline from dividing by zero. Example: 1,500,000 against
            // 1,000,000 prints ratio 1.50.
            std::printf("  %s: %s against %s, ratio %.2f\n", qPrintable(label),
                        qPrintable(grouped(counts.measured)), qPrintable(grouped(counts.baseline)),
                        static_cast<double>(counts.measured) /
                            static_cast<double>(std::max<qint64>(counts.baseline, 1)));
        }
    }
    return 0;
}

} // namespace kvr::bench
