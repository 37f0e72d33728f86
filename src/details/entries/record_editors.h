#pragma once

#include "document_type_field.h"
#include "entry_frame.h"
#include "param_combos.h"

#include <QString>
#include <functional>
#include <vector>

// What the record editors of the industry records share (shrinkage,
// stock write-offs, royalties, rentals): their fields, the document types
// they offer, the checks of the key they lock in Modify, of their dates and
// of their amounts.
namespace kvr::details {

// The digits an amount field of these editors holds.
inline constexpr int kAmountDigits = 12;

// A record editor opened by the return form's list under its class name:
// its members, caption, help topic and frame, with the buttons CmdGrabar
// "&Grabar" and CmdCancelar "&Salir".
EntryDecl recordEditor(const QString& dialog, const QString& caption, int helpContext,
                       const QString& frameCaption);

// A choice listed from a catalogue with the description first, in code
// order, chosen again by its one-character code.
ParamComboDecl codeChoice(const QString& combo, const QString& numero, int length);

// A masked date that marks the dialog changed on every change; a day typed
// whole but impossible is told with `invalidMessage` ("" the usual text).
// Enter does nothing in it.
FieldDecl dateField(const QString& name, const QString& caption,
                    const QString& invalidMessage = QString());
// A whole amount of kAmountDigits characters that marks the dialog changed on every key.
FieldDecl amountField(const QString& name, const QString& caption);
// The document-type list, and the number typed for the chosen type (it
// marks no change).
FieldDecl typeField(const QString& name);
FieldDecl numberField(const QString& name);
// The long name of the chosen document type, shown only.
FieldDecl descriptionField(const QString& name, const QString& caption = QString());

// The document types of these records (flagged at position 89), no blank item.
DocumentTypeDecl recordDocumentType(const QString& combo, const QString& number,
                                    const QString& description);
// Fills the type list, installs its reactions and closes its description field.
void prepareDocumentType(EntryDialog& e, const DocumentTypeDecl& decl);

// A field opened for typing (white) or closed (grey), its text emptied when asked.
void openField(EntryDialog& e, const QString& field);
void closeField(EntryDialog& e, const QString& field, bool empty);

// A stored date shown in a masked field; the blank mask when the row has none.
void fillDate(EntryDialog& e, const QString& field, const ColumnValues& row, const QString& column);

using Applies = std::function<bool(const EntryDialog&)>;
// The checks, each run only when `applies` holds.
std::vector<EntryCheck> when(const Applies& applies, std::vector<EntryCheck> checks);
// Checks of the row's key fields: they run for a new row only. In Modify the
// key is locked, shows the loaded row and is not written again, so a row
// whose stored code no list offers can still be changed.
std::vector<EntryCheck> keyChecks(std::vector<EntryCheck> checks);

// The check of the number's rule chain (empty, wrong for its type, not a
// RUC, the declarant's own RUC) for the type chosen in the declared list;
// it fails on `rule`.
EntryCheck numberCheck(const DocumentTypeDecl& document, NumberRule rule, const QString& message);

// The text holds nothing but hyphens (filled to 20 with "-" it is 20 of them).
bool onlyHyphens(const EntryDialog& e, const QString& field);

// A bound of a range of dates, from the dialog: a fixed day, or a day and
// month of the period's year plus `yearsAfter`.
using DayOf = std::function<QString(const EntryDialog&)>;
DayOf fixedDay(const QString& ddmmyyyy);
DayOf dayOfPeriod(const QString& ddmm, int yearsAfter = 0);

// The checks of a typed date, in order: not typed whole (`incomplete`); not
// a real day, or outside first..last (`invalid`).
std::vector<EntryCheck> dateChecks(const QString& field, const QString& incomplete,
                                   const QString& invalid, DayOf first, DayOf last);

struct AmountMessages {
    QString empty;   // nothing typed
    QString invalid; // not a whole number of at most kAmountDigits digits
    QString zero;    // zero
};
// The checks of a whole amount, in order: nothing typed; a text that is not
// a whole number the field holds (one kept from a stored row, which storing
// its numeric value would cut); zero.
std::vector<EntryCheck> amountChecks(const QString& field, const AmountMessages& messages);

// Appends checks in order.
void append(std::vector<EntryCheck>& checks, std::vector<EntryCheck> more);

} // namespace kvr::details
