#include "row_limit.h"

#include "vb_number.h"

namespace kvr::details {

QString RowLimit::message(int count) const {
    return messagePrefix + vb::Str(count);
}

NewRowCheck rowLimitCheck(const RowLimit& limit) {
    // The message depends on the count: the check shows it itself and reports
    // a hit with an empty message, which the frame does not show again.
    return {[limit](const EntryDialog& dialog) {
                const int count = dialog.rows().count(limit.conditions);
                if (count < limit.limit) {
                    return false;
                }
                dialog.services().messages.critical(limit.message(count), dialog.caption());
                return true;
            },
            QString()};
}

const RowLimit& donationLimit() {
    static const RowLimit limit{
        50,
        QStringLiteral(" Solo deben registrarse las 50 principales donaciones. Estan registradas "),
        {}};
    return limit;
}

const RowLimit& partnerLimit() {
    static const RowLimit limit{
        100,
        QStringLiteral(" Solo deben registrarse los 100 principales socios. Estan registrados "),
        {}};
    return limit;
}

} // namespace kvr::details
