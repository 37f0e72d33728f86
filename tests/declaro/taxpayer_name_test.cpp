// The taxpayer's name box of the demo's return: its sent copy, which goes to
// the host, carries the name as every save of the return stores it.
#include "installed_return.h"

#include "demo_return.h"

#include <gtest/gtest.h>

using namespace kvr;

namespace {

QString storedName(db::Database& db, const QString& table) {
    return db
        .scalar(QStringLiteral("SELECT i_valor FROM %1 WHERE DOC_ID_D = ? AND CASILLA = '801'")
                    .arg(table),
                {host::kDemoRuc})
        .toString();
}

TEST(TaxpayerName, TheDemosReturnAndItsSentCopyCarryTheNameItself) {
    const test::InstalledDatabase database;
    const std::unique_ptr<db::Database> db = database.open();
    EXPECT_EQ(storedName(*db, QStringLiteral("DET")), "EMPRESA DEMOSTR");
    EXPECT_EQ(storedName(*db, QStringLiteral("HDET")), "EMPRESA DEMOSTR");
}

} // namespace
