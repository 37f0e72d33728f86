// The trial-balance import (seven fields a line) on arbitrary files: one
// upgraded database for the process, each input imported inside an outer
// transaction that is rolled back, so every input starts from the same rows.
// A completed run accounts for every line of the file, transferred or refused.
//
// Long lines: the seeds hold lines whose separators stand just before, at and
// after column 255 and a line of about a thousand characters, and the target
// tells apart by a branch of its own an input whose lines all stay within 255
// characters, one with a longer line, and one with a separator past column
// 255. Each branch taken first is new coverage, so the fuzzer keeps the input
// that reaches it and goes on mutating from there.
#include "balance_import.h"
#include "input_file.h"
#include "text_file.h"
#include "upgraded_database.h"

#include <QDir>
#include <QTemporaryDir>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace {

constexpr qsizetype kColumn = 255;

enum class Reach { Short, Long, SeparatorPastColumn };

Reach reachOf(const QStringList& lines) {
    Reach reach = Reach::Short;
    for (const QString& line : lines) {
        if (line.lastIndexOf(u'|') >= kColumn) {
            return Reach::SeparatorPastColumn;
        }
        if (line.size() > kColumn) {
            reach = Reach::Long;
        }
    }
    return reach;
}

// How many inputs reached each length; the branches are what count.
std::array<std::atomic<long>, 3> gReached;

void noteReach(Reach reach) {
    switch (reach) {
    case Reach::Short:
        gReached[0].fetch_add(1);
        break;
    case Reach::Long:
        gReached[1].fetch_add(1);
        break;
    case Reach::SeparatorPastColumn:
        gReached[2].fetch_add(1);
        break;
    }
}

struct BalanceTarget {
    kvr::test::UpgradedDatabase database;
    kvr::ScriptedMessages messages;
    kvr::FixedClock clock{QDateTime(QDate(2007, 3, 15), QTime(10, 0))};
    QTemporaryDir importDir;
    QTemporaryDir reportDir;

    kvr::importing::BalanceContext context() {
        return {database.db(),
                messages,
                clock,
                reportDir.path(),
                QStringLiteral("20100066603"),
                QStringLiteral("FUZZ SAC")};
    }

    void run(const std::uint8_t* data, std::size_t size) {
        const QString path = importDir.filePath(kvr::importing::balanceImportFileName(context()));
        kvr::fuzz::writeInputFile(path, data, size);
        const QStringList lines = kvr::readTextLines(path).value_or(QStringList{});
        noteReach(reachOf(lines));
        {
            // Never committed: the trial balance goes back to the seeded chart.
            kvr::db::Transaction outer(database.db());
            const kvr::importing::BalanceRun run =
                kvr::importing::importTrialBalance(context(), importDir.path());
            if (run.outcome == kvr::importing::ImportOutcome::Completed &&
                run.transferred + run.rejected != lines.size()) {
                kvr::fuzz::fail("a completed run does not account for every line");
            }
        }
        messages.clear();
        QDir(reportDir.path()).removeRecursively();
        QDir().mkpath(reportDir.path());
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static BalanceTarget target;
    target.run(data, size);
    return 0;
}
