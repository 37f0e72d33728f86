#pragma once

#include "entry_frame.h"

#include <QString>

// A cap on the rows of a detail family (50 donations, the partners): the list
// refuses New at the cap and the entry dialog refuses every new row at the cap,
// however many rows it has added in this opening.
namespace kvr::details {

struct RowLimit {
    int limit = 0;
    // The message: this text followed by the row count as Str writes it
    // (a leading blank for a positive number).
    QString messagePrefix;
    // The rows counted: the return's rows of the table that match these.
    ColumnValues conditions;

    QString message(int count) const;
};

// The new-row check of an entry dialog that enforces the cap on its table.
NewRowCheck rowLimitCheck(const RowLimit& limit);

// The cap of 50 donations, shared by the donation list (New) and the donation
// entry dialog (every new row).
const RowLimit& donationLimit();

// The cap of 100 principal partners, shared by the return form's partner list
// (New) and the partner entry dialog (every new row).
const RowLimit& partnerLimit();

} // namespace kvr::details
