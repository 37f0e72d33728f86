// What it costs to have a save in the database file itself, the moment the
// save is told as done: the maximal return saved with the rollback journal
// the programs use (SQLite writes the file at the commit and removes its
// journal), against a write-ahead log emptied into the file by a checkpoint
// after each save (PRAGMA wal_checkpoint(TRUNCATE)). Also the rollback
// journal truncated instead of removed, and the write-ahead log left as it
// is (the save then stays in the log: the cost the other two add to it).
// And the opening of the return under the rollback journal and under the
// log, as every read of the form's calculations starts its own transaction.
// Each pair runs by turns; prints the median times and ratios.
#include "bench_rounds.h"
#include "db_database.h"
#include "frm_qzn_save.h"
#include "maximal_return.h"
#include "stored_return_form.h"
#include "upgraded_database.h"

#include <cstdio>

using namespace kvr;

namespace {

const QString kRuc = QStringLiteral("20100070970");
constexpr int kRounds = 9;

void useJournal(db::Database& db, const char* mode) {
    db.scalar(QStringLiteral("PRAGMA journal_mode=") + QString::fromLatin1(mode));
}

} // namespace

int main(int argc, char** argv) {
    if (const auto counted = bench::runUnderCallgrind(argc, argv)) {
        return *counted;
    }
    test::UpgradedDatabase database;
    db::Database& db = database.db();
    test::fillMaximalReturn(db, kRuc);
    bench::StoredReturnForm form(db, database.folder(), kRuc,
                                 QStringLiteral("EMPRESA DEMOSTRACIÓN S.A.C."));
    if (!form.open()) {
        std::fprintf(stderr, "the return did not open\n");
        return 1;
    }

    // One save in `mode`, and after it the checkpoint when asked; the mode
    // is set before the span.
    const auto save = [&](const char* mode, bool checkpoint) {
        useJournal(db, mode);
        form.messages.clear();
        bench::Span span;
        if (!FrmQZNSave(form.model).CmdGrabar_Click()) {
            std::fprintf(stderr, "the return was not saved\n");
            return -1.0;
        }
        if (checkpoint) {
            db.scalar(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        }
        return span.stop();
    };
    const auto opening = [&](const char* mode) {
        useJournal(db, mode);
        bench::StoredReturnForm other(db, database.folder(), kRuc,
                                      QStringLiteral("EMPRESA DEMOSTRACIÓN S.A.C."));
        bench::Span span;
        if (!other.open()) {
            std::fprintf(stderr, "the return did not open\n");
            return -1.0;
        }
        return span.stop();
    };

    const auto deleted = bench::alternate(
        QStringLiteral("save: rollback journal / log and checkpoint"), kRounds,
        [&] { return save("DELETE", false); }, [&] { return save("WAL", true); });
    const auto truncated = bench::alternate(
        QStringLiteral("save: truncated journal / log and checkpoint"), kRounds,
        [&] { return save("TRUNCATE", false); }, [&] { return save("WAL", true); });
    const auto logOnly = bench::alternate(
        QStringLiteral("save: rollback journal / log alone"), kRounds,
        [&] { return save("DELETE", false); }, [&] { return save("WAL", false); });
    const auto opened = bench::alternate(
        QStringLiteral("opening: rollback journal / log"), kRounds,
        [&] { return opening("DELETE"); }, [&] { return opening("WAL"); });
    if (!deleted || !truncated || !logOnly || !opened) {
        return 1;
    }
    std::printf("save, rollback journal (removed):     %.1f ms, median\n",
                deleted->medianMeasured());
    std::printf("save, rollback journal (truncated):   %.1f ms, median\n",
                truncated->medianMeasured());
    std::printf("save, log and checkpoint (TRUNCATE):  %.1f ms, median\n",
                deleted->medianBaseline());
    std::printf("save, log alone (not in the file):    %.1f ms, median\n",
                logOnly->medianBaseline());
    std::printf("ratio removed journal / checkpoint:   %.2f (%s)\n", deleted->medianRatio(),
                qPrintable(deleted->pairsNote()));
    std::printf("ratio truncated journal / checkpoint: %.2f (%s)\n", truncated->medianRatio(),
                qPrintable(truncated->pairsNote()));
    std::printf("ratio removed journal / log alone:    %.2f (%s)\n", logOnly->medianRatio(),
                qPrintable(logOnly->pairsNote()));
    std::printf("opening, rollback journal:            %.1f ms, median\n",
                opened->medianMeasured());
    std::printf("opening, log:                         %.1f ms, median\n",
                opened->medianBaseline());
    std::printf("ratio opening rollback journal / log: %.2f (%s)\n", opened->medianRatio(),
                qPrintable(opened->pairsNote()));
    return 0;
}
