#pragma once

#include "entry_frame.h"

#include <QString>
#include <functional>
#include <vector>

// The pieces shared by the entry dialogs made of a catalogue combo and an
// amount, saved with "&Aceptar" (the tax paid abroad by country, the credits
// by legal norm): the combo listing a PARAM catalogue by its text with the
// code at the end of each item, the whole amount stored as a plain number,
// and their checks.
namespace kvr::details {

// A drop-down list of a PARAM catalogue; picking an item does not mark the
// dialog changed and pasting does not apply.
FieldDecl paramComboField(const QString& name, const QString& caption);
// A whole amount of at most `length` characters; every key marks the dialog changed.
FieldDecl wholeAmountField(const QString& name, const QString& caption, int length);

// Fills the combo from the catalogue `numero`: the first `length` characters
// of each entry's text, fitted to 170 characters, then its code, in text
// order, without `excludedCode`; nothing selected.
std::function<void(EntryDialog&)> paramComboFiller(QString combo, QString numero, int length,
                                                   QString excludedCode = QString());
// The code of the chosen item: its last 10 characters, trimmed ("" when none).
QString chosenCode(const EntryDialog& dialog, const QString& combo);

// The combo kept in a key column as the chosen item's code. The row to
// modify is named by `member`, whose code chooses the item again (the last
// `codeLength` characters compared).
FieldDecl chosenCodeKey(FieldDecl field, const QString& column, Written written,
                        const QString& member, int codeLength);

// "No item chosen": the message, the focus on the combo.
EntryCheck itemChosenCheck(const QString& combo, QString message);
// The amount is filled, then it is not 0; the focus on the amount.
std::vector<EntryCheck> amountChecks(const QString& amount, QString emptyMessage,
                                     QString zeroMessage);

// The buttons "&Aceptar" and "&Salir".
EntryButtons acceptButtons();

} // namespace kvr::details
