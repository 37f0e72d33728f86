#pragma once

#include "identification_boxes.h"

#include <QString>
#include <map>

namespace kvr {

class FrmQZNModel;
struct SaveKey;

// The box text under which the save writes a stored box of the
// identification data: its number with three digits ("028").
QString casillaOf(const StoredBox& row);

// The value the save writes for a stored box of the identification data.
QString identificationValue(const FrmQZNModel& form, const StoredBox& row, const SaveKey& key);

// Whether the save writes a stored box of the identification data: its
// scope, the frame it needs shown, and for the bank and the cheque number a
// payment by cheque.
bool writesIdentificationBox(const FrmQZNModel& form, const StoredBox& row);

// What a save stores from the form's own entries, besides its number boxes:
// every answer, check box, list, text field and the payment control of the
// identification data, each as the row of its stored box holds it, by that
// box (a box the save writes no row for is absent); for a sent copy, whose
// save registers only its order number, the two parts of that number. Two
// states of the form that give the same entries store the same rows from
// them.
std::map<QString, QString> entriesToStore(const FrmQZNModel& form);

} // namespace kvr
