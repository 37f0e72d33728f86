// The trial-balance import (seven fields a line) on arbitrary files: one
// upgraded database for the process, each input imported inside an outer
// transaction that is rolled back, so every input starts from the same rows.
#include "balance_import.h"
#include "upgraded_database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace {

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
        QFile file(importDir.filePath(kvr::importing::balanceImportFileName(context())));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            throw std::runtime_error("the import file cannot be written");
        }
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
        file.close();
        {
            // Never committed: the trial balance goes back to the seeded chart.
            kvr::db::Transaction outer(database.db());
            kvr::importing::importTrialBalance(context(), importDir.path());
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
