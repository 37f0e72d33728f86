#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

// What every benchmark measures alike. A figure and its baseline run by turns
// (measured, baseline, measured, baseline, ...), so that a busy machine weighs
// on both alike; the benchmark prints the median of each and the median of
// the ratios of the pairs. A span of a round is timed by a Span.
//
// Started with --callgrind, a benchmark runs itself once more under valgrind's
// callgrind and prints, for each alternation, the instructions of one round of
// the figure and one of its baseline (after a round of each that warms the
// caches). Instruction counts do not depend on the machine's load.
namespace kvr::bench {

// Times one span of a round, in milliseconds; under --callgrind, only the
// instructions inside spans are counted. Spans do not nest.
class Span {
public:
    Span();
    ~Span();
    Span(const Span&) = delete;
    Span& operator=(const Span&) = delete;
    // The milliseconds since the span began; ends it.
    double stop();

private:
    qint64 started_ = 0;
    bool running_ = true;
};

// The milliseconds `run` took, as one span.
double timed(const std::function<void()>& run);

double median(std::vector<double> values);

// The times of alternated rounds.
struct Alternation {
    std::vector<double> measured;
    std::vector<double> baseline;
    double medianMeasured() const { return median(measured); }
    double medianBaseline() const { return median(baseline); }
    // The median of measured / baseline over the pairs.
    double medianRatio() const;
    // The median of baseline / measured over the pairs (a throughput ratio).
    double medianInverseRatio() const;
    // "median of 7 pairs: 1.21 1.30 ..." for the line that shows the median
    // ratio: each pair's measured / baseline, or baseline / measured.
    QString pairsNote(bool inverse = false) const;
};

// Runs `measured` and `baseline` by turns, `rounds` times each; each returns
// its milliseconds, or a negative number when it failed (nullopt then).
// Under --callgrind, a round of each warms the caches and one round of each
// is counted under `label`.
std::optional<Alternation> alternate(const QString& label, int rounds,
                                     const std::function<double()>& measured,
                                     const std::function<double()>& baseline);

// The median time of `rounds` runs of `run` (which returns its milliseconds),
// for a figure without a baseline; counted under `label` as `alternate` does.
std::optional<double> medianOf(const QString& label, int rounds,
                               const std::function<double()>& run);

// To call first in main: with --callgrind among the arguments, runs the
// benchmark under callgrind (the other arguments passed on), prints the
// instruction counts and gives the exit code; nullopt otherwise.
std::optional<int> runUnderCallgrind(int argc, char** argv);

// Whether this run is the one under callgrind (a single counted round).
bool countingInstructions();

} // namespace kvr::bench
