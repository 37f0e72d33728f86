#pragma once

#include "control_registry.h"
#include "utilitarios.h"
#include "working_row.h"

#include <QString>
#include <functional>

// The fields the detail dialogs are made of: what a kind of field accepts
// while the user types, and what sets the dialog's changed flag.
namespace kvr::details {

enum class FieldKind {
    Amount,             // whole amounts: the helper object's numeric filter
    AmountWithDecimals, // one decimal point; 12 characters, 15 with a point
    Name,               // upper case, the helper object's name keys
    ReportNumber,       // upper case, "-" and the helper object's document keys
    RucDigits,          // digits and Backspace only
    NormNumber,         // no apostrophe; the name keys, then the text keys
    FreeText,           // the helper object's text keys
    DocumentNumber,     // digits, or digits and letters, by the chosen document type
    Date,               // masked "##/##/####", empty "__/__/____"
    Year,               // masked "####", empty "____"
    Combo,              // a drop-down list: the user picks, never types
};

// What sets the changed flag of the dialog (never while it fills its own fields).
enum class Changes {
    Never,
    OnKey,    // every key press, also one the field drops
    OnChange, // every change of the text (dates, and a few text fields)
    OnSelect, // every selection of a combo's item
};

class EntryDialog;

// How a field's text becomes the value of its column, and a stored value the
// field's text again.
enum class Written {
    AsTyped, // the text as it stands, shown as stored
    Trimmed, // without the blanks around it, shown as stored
    Amount,  // its numeric value as plain digits ("000150" -> "150"), shown as stored
    Code,    // a numeric code: its value, or Null when it is no number; shown as stored
    Date,    // a date column: Null for the blank mask or an impossible day;
             // shown "dd/mm/yyyy", the blank mask when the row holds none
    Year,    // a masked year: "" for the blank mask; the blank mask when the row holds none
    Number,  // a plain whole number (a document type "06" as 6; "" as 0); shown as stored
};

// What a found row shows in a key field: its stored value, or the member's
// text as the opener handed it over.
enum class KeyShown { Stored, HandedOver };

// The column of the dialog's working row that a field is kept in.
struct RowColumn {
    QString name; // "" when the field is not kept in the row
    Written written = Written::AsTyped;
    // A key column of the row (see keyed); false for a value column.
    bool key = false;
    // A key column: the member that hands over the value of the row to modify
    // ("" when the row to modify is not found by it).
    QString member = QString();
    KeyShown shown = KeyShown::Stored;
    // A key column that names the row: false for one written with a new row
    // where the other key columns name the row alone (it may help find the
    // row to modify; an update leaves it as it is).
    bool namesTheRow = true;
    // A key column that only some rows are found by: whether the row to
    // modify is (the members tell which kind of row it is); empty: always.
    std::function<bool(const EntryDialog&)> findsWhen = {};
    // A found row shows this field right after the field named, whose own
    // show would undo it (a document type chosen empties its number); ""
    // shows it in tab order.
    QString shownAfter = QString();
    // The text read from the dialog when it is not the field's own (a
    // combo's chosen code); empty for the field's text.
    std::function<QString(const EntryDialog&)> read = {};
    // The value written when it is not the text read as `written` tells (an
    // amount formatted, Null when empty); empty for that.
    std::function<QVariant(const EntryDialog&)> value = {};
    // Shows a text in the field when that is not a plain write (a combo
    // chooses the item of a code); empty for the field's text.
    std::function<void(EntryDialog&, const QString&)> show = {};
    // A block of fields kept in several value columns (a name block): the
    // columns it writes, and what shows them from a found row. Set on the
    // block's first field, in place of `name`.
    std::function<ColumnValues(const EntryDialog&)> blockValues = {};
    std::function<void(EntryDialog&, const ColumnValues&)> blockShow = {};

    bool isKey() const { return key; }
    bool isBlock() const { return static_cast<bool>(blockValues); }
};

struct FieldDecl {
    QString name;    // the control's name ("txtNumDoc")
    QString caption; // its label ("Número de RUC :")
    FieldKind kind = FieldKind::FreeText;
    int maxLength = 0;
    Changes changes = Changes::OnKey;
    // Shift+Insert, the context-menu key and the right button paste nothing.
    bool pasteGuarded = true;
    // An amount shown with this picture while the field has no focus
    // ("###,###,###,##0") and as plain digits while it has it; "" for none.
    QString focusPicture = QString();
    // The picture while the field has the focus ("############.00"); "" for
    // plain whole digits. A field with only this one keeps it when left.
    QString editPicture = QString();
    // An amount with decimals: the digits typed before a point (three more
    // once a point is there or is being typed).
    int wholeDigits = 12;
    // A date typed whole but impossible: the message shown at once ("" for
    // the usual "La Fecha no es Válida.").
    QString invalidDateMessage = QString();
    // Enter moves the focus to the next field; false where the entry gives
    // Enter no rule in the field and Enter does nothing there (the dates of
    // the record editors, the financial operation and the partner).
    bool enterMovesOn = true;
    // Where the field is kept in the dialog's working row.
    RowColumn column = {};
};

// The field with Enter doing nothing in it.
FieldDecl enterDoesNothing(FieldDecl field);
// The field kept in the value column named, written as told.
FieldDecl stored(FieldDecl field, const QString& column, Written written = Written::AsTyped);
// The field kept in a key column; `member` hands over the row to modify ("":
// the row to modify is not found by it).
FieldDecl keyed(FieldDecl field, const QString& column, Written written, const QString& member,
                KeyShown shown = KeyShown::Stored);
// The first field of a block kept in several value columns (see RowColumn).
FieldDecl storedBlock(FieldDecl field, std::function<ColumnValues(const EntryDialog&)> values,
                      std::function<void(EntryDialog&, const ColumnValues&)> show);

// The text of an amount field once it loses the focus (its picture) and once
// it takes it (plain digits, or the edit picture given); "" stays "".
QString amountShown(const QString& text, const QString& picture);
QString amountEdited(const QString& text, const QString& editPicture = QString());

// The empty text of a field: the blank mask of dates and years, "" otherwise.
QString emptyText(FieldKind kind);
// The masked field holds every digit (no "_" prompt left).
bool isComplete(const QString& maskedText);

// The key a field of that kind keeps of a typed key code (0 drops it). Enter
// is kept by every kind: the window moves the focus on it. DocumentNumber
// takes `numericDocument` (the chosen type holds digits only).
int filterKey(FieldKind kind, int key, const QString& text, const cUtilitarios& util,
              bool numericDocument = false);
// The typing limit that holds for a key about to be inserted (the amount
// with decimals widens by three once a point is there or is being typed).
int lengthFor(const FieldDecl& field, int key, const QString& text);

// A typed key marks the dialog changed: every key of a field that changes on
// keys, except a second decimal point, which the amount with decimals drops
// without counting it as a change.
bool keyMarksChange(const FieldDecl& field, int key, const QString& text);

// The control a field is in the dialog's registry.
ControlDef controlOf(const FieldDecl& field);
// A label of the dialog that only shows a text (a caption, a looked-up name).
ControlDef labelControl(const QString& name, const QString& text = QString());
// The caption of a group of fields (a frame of the design): its own row,
// over the rows of the fields it holds, drawn apart from the fields' own
// captions. Shown and enabled as a frame is.
ControlDef groupCaption(const QString& name, const QString& caption);
// A command button with its caption.
ControlDef buttonControl(const QString& name, const QString& caption);

// "yyyymmdd" of a date typed "dd/mm/yyyy", to order dates as text.
QString dateKey(const QString& ddmmyyyy);
// A complete masked date that is a real calendar date.
bool isRealDate(const QString& ddmmyyyy);

} // namespace kvr::details
