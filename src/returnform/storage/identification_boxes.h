#pragma once

#include <QString>
#include <vector>

namespace kvr {

// How a stored box of the identification data holds its value; the save
// writes it and the load reads it back by this kind, so the two agree.
enum class StoredKind {
    Ruc,          // the return's RUC; not read back (the key has it)
    TaxpayerName, // the first 15 characters of the name, trimmed; not read back
    Answer,       // an option pair: "1" its second element, "0" its first,
                  // "" unanswered; kept as the answer text, restored in order
    Checked,      // a check box: "1" checked, "0" not; restored with the answers
    Rectified,    // "0", or a digit each for the income tax and the ITF rectified
    Rectifies,    // "1" for a rectification, "0" otherwise; not read back
    Field,        // a text field, trimmed
    Name,         // a name field: its first 15 characters as typed
    Period,       // the return's period; not read back
    Code,         // a list: the code at the end of its selected item
    Location,     // the location code field, trimmed; read back for the
                  // location dialog too
    Date,         // the reorganisation date "dd/mm/yyyy" as "yyyymmdd"
    RefundChoice, // box 137 as shown; read back into the box and sCasilla137
    PaymentType,  // the payment control's type (under the working RUC)
    Cheque,       // the cheque number, for a payment by cheque; not read back (the header has it)
    Bank,         // the bank, for a payment by cheque; not read back
    Version,      // the fixed "1.0"; not read back
};

// When the save writes a stored box.
enum class StoredScope {
    Always,
    IncomeTax, // only while the return covers the income tax
};

// A stored box of the identification data: its number, the control that
// holds its value ("" for a kind that names none), its kind and scope;
// `shownWith` names a frame that must be shown for the box to be written.
struct StoredBox {
    int box;
    QString control;
    StoredKind kind;
    StoredScope scope;
    QString shownWith = QString();
};

// Every stored box of the identification data, the payment control and the
// fixed values, in the order the save writes them.
const std::vector<StoredBox>& identificationBoxes();

// The row of a box; nullptr for a box that is not one of them.
const StoredBox* identificationBox(int box);

// The answers (Answer and Checked rows) in the order the load restores them:
// each selection runs its handler before the next is taken.
const std::vector<const StoredBox*>& answersInRestoringOrder();

} // namespace kvr
