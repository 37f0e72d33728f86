// The payment-history data files loaded into TMPACTA, as both payments
// imports load them: one upgraded database for the process, each input
// loaded inside an outer transaction that is rolled back, so every input
// starts from the same rows.
#include "input_file.h"
#include "payments_load.h"
#include "upgraded_database.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static kvr::test::UpgradedDatabase database;
    static kvr::ScriptedMessages messages;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const kvr::importing::PaymentsTable& table : kvr::importing::paymentsTables()) {
        kvr::db::Transaction outer(database.db());
        if (kvr::importing::loadPaymentsData(database.db(), messages, table, QStringLiteral("2006"),
                                             bytes)) {
            // A load that succeeded told the user so, last.
            if (messages.shown().empty() ||
                messages.shown().back().icon != kvr::Icon::Information) {
                kvr::fuzz::fail("a load that wrote its rows did not say so");
            }
        }
        messages.clear();
    }
    return 0;
}
