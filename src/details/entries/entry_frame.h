#pragma once

#include "detail_dialog.h"
#include "field_kit.h"
#include "taken_rows.h"
#include "working_row.h"

#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <vector>

// The entry frame: the one behaviour of every dialog that adds or modifies one
// working row (opening, the modes, the changed and filling flags, the ordered
// checks, the new-mode checks, the insert-or-update, the clear for the next
// row and the leave question). A dialog is an EntryDecl: its fields, checks,
// row and the few hooks where it differs.
namespace kvr::details {

class EntryDialog;

// A field check: when it fails its message is shown (critical icon, the
// dialog's caption as title) and the focus goes to the field named, when
// that field is enabled ("" leaves the focus where it is).
struct EntryCheck {
    std::function<bool(const EntryDialog&)> failsWhen;
    QString message;
    QString focus;
    // The message read when the check fails (a text kept in the database), in
    // place of `message`.
    std::function<QString(const EntryDialog&)> messageOf = {};
};

// A check that runs before a new row is written: a hit shows its message,
// moves the focus to the field named (when enabled; "" leaves it) and writes
// nothing (a check with an empty message shows its own).
struct NewRowCheck {
    std::function<bool(const EntryDialog&)> hits;
    QString message;
    QString focus = QString();
};

// Which codes of iAccion mean New and what loads the row to modify.
struct ModePolicy {
    int newCode = 1;    // any other value saves as Modify (but see modifyCode)
    QString loadMember; // a non-empty value of this member loads the row at start
    // When set, only this code is Modify, and it loads the row of the members
    // whatever they hold; every code other than newCode and modifyCode is a
    // single entry: one row saved by the key on screen (inserted, or updated
    // when that key exists) without the new-row checks, then the dialog closes.
    std::optional<int> modifyCode = std::nullopt;
    // A saved new row closes the dialog (one row per opening) instead of
    // clearing it for the next.
    bool closeAfterNew = false;
    // A row found for Modify leaves the dialog changed, as the user's own
    // choices would (its fill runs their handlers), so the leave button asks
    // before closing even when nothing was corrected.
    bool loadedRowChanges = false;
};

// A key column no field shows (the box of the list that opened the dialog,
// an option, the number of the row): its value for the row on screen, the
// member that hands over its value for the row to modify ("" when that is
// the same value) and how that text is written, and what shows a found
// row's stored value (empty: nothing). A column the row to modify is not
// found by (the other key columns name it alone) has `findsTheRow` false.
struct KeyColumn {
    QString column;
    std::function<QVariant(const EntryDialog&)> value;
    QString member = QString();
    std::function<void(EntryDialog&, const QString&)> show = {};
    Written written = Written::AsTyped;
    bool findsTheRow = true;
};

struct EntryButtons {
    QString save = QStringLiteral("cmdAccion_0");
    QString saveCaption = QStringLiteral("&Grabar");
    QString leave = QStringLiteral("cmdAccion_1");
    QString leaveCaption = QStringLiteral("&Salir");
};

struct EntryDecl {
    QString dialog;        // the class name it is registered under ("frmDetEmpresasReorg")
    FormProtocol protocol; // the members it takes, in the order its opener sets them
    // The caption (the design caption, or one chosen by the members).
    std::function<QString(const EntryDialog&)> caption;
    int helpContext = 0;
    // The help topic chosen by the members (the box served); helpContext when unset.
    std::function<int(const EntryDialog&)> helpContextOf;
    QString frameCaption;
    std::vector<FieldDecl> fields; // in tab order
    // Controls beside the fields that the dialog's hooks drive (the option
    // pair of a name block); the frame neither clears nor checks them. The
    // window shows an option pair's text as the caption of its row.
    std::vector<ControlDef> moreControls;
    // The labels among them that show a text the dialog fills (the
    // description of what is chosen in a list), drawn with a border.
    QStringList textDisplays;
    // The window's rows by control name, where the more controls sit among
    // the fields; empty: the fields, then the more controls. A control
    // without a caption right after a list (the description or name of
    // what is chosen in it) stands beside the list, on its row.
    QStringList rowOrder;
    // Changes the rows laid out from rowOrder where two groups stand side by
    // side (captions over the cells of one row); unset: the rows as laid out.
    std::function<void(DialogLayout&)> arrangeRows;
    // The order Tab and Enter take, where it is not the rows' then the
    // buttons' (see DialogLayout::focusOrder).
    QStringList focusOrder;
    EntryButtons buttons;
    ModePolicy mode;
    // The question of the leave button when something changed.
    QString leaveQuestion =
        QStringLiteral("¿El formulario ha sido modificado, desea guardar los cambios?");

    // The working table and whether it has `semana`.
    QString table;
    bool semana = false;
    // The row's key columns no field shows, before those of the fields.
    std::vector<KeyColumn> moreKeyColumns;
    // The row is mapped from the fields' columns (see row_mapping.h); the
    // fields of its key are locked in Modify (disabled, on the button face),
    // found or not. A dialog whose values are not kept field by field sets
    // these instead: the value columns written from the fields, and what
    // puts a found row into the fields (the filling flag is set).
    std::function<ColumnValues(const EntryDialog&)> values;
    std::function<void(EntryDialog&, const ColumnValues& row)> fill;
    QString firstFocus;

    std::vector<EntryCheck> checks;
    std::vector<NewRowCheck> newRowChecks;

    // Handlers of the dialog's own beyond those of the field kit (a key that
    // opens another dialog, a value computed from others); installed once
    // when the dialog is made, after the field kit's, which they may replace.
    std::function<void(EntryDialog&)> moreHandlers;
    // Optional hooks: fill the lists at start; more to clear for the next row.
    std::function<void(EntryDialog&)> fillLists;
    std::function<void(EntryDialog&)> clearMore;
    // After the start (the row loaded, the flags clear): a first focus, a fill
    // from what the opener handed over.
    std::function<void(EntryDialog&)> afterStart;
    // The write of a dialog whose row is not a plain working row (a final
    // table with its row code): runs inside the save's transaction; false
    // when the row to modify is gone. Without it the frame inserts (New) or
    // updates the loaded row (Modify).
    std::function<bool(EntryDialog&)> writeRow;
    // After every successful write: refresh the opener's list.
    std::function<void(EntryDialog&)> afterSave;
    // "No" to the leave question: undo what this opening wrote beside the row,
    // after the rows kept until saved are put back (one transaction before the
    // dialog closes; a failure keeps it open).
    std::function<void(EntryDialog&)> undoOnLeave;
};

// The frame's behaviour over one declaration.
class EntryDialog : public DetailDialog {
public:
    EntryDialog(const EntryDecl& decl, DetailServices services);

    const EntryDecl& decl() const { return decl_; }
    QString caption() const override;
    int helpContext() const override;
    const DialogLayout& layout() const override { return layout_; }
    bool pasteGuarded(const QString& control) const override;
    bool enterMovesOn(const QString& control) const override;
    LabelDisplay labelDisplay(const QString& label) const override;
    QString leaveCommand() const override { return decl_.buttons.leave; }

    bool isNew() const;
    // Modify: the row loaded at start is updated by its loaded key.
    bool isModify() const;
    // Neither New nor Modify: one row saved by the key on screen, then closed.
    bool isSingleEntry() const { return !isNew() && !isModify(); }
    bool changed() const { return bCambio_; }
    bool filling() const { return bLlenando_; }

    // The save button: checks, new-mode checks, write; New clears and stays,
    // Modify closes.
    void save();
    // The leave button: closes at once when nothing changed, else asks.
    void leave();

    // Reading the fields.
    QString fieldText(const QString& name) const { return controls().field(name).text; }
    QString trimmed(const QString& name) const;
    const ComboState& combo(const QString& name) const { return controls().combo(name); }
    // Writing a field as the dialog does (its handlers run; the filling flag
    // keeps them from marking the dialog changed when set).
    void setFieldText(const QString& name, const QString& text);
    // Marks the dialog changed unless it is filling its own fields.
    void markChanged();
    // The rows of the dialog's working table for this return.
    WorkingRows rows() const;

    // Runs a write as one command: rolled back and reported on a failure.
    bool runWrite(const std::function<void()>& write);

    // Before a dialog opened from this one writes rows at once (an
    // assistant's detail, a list's rows): the rows of `rows` under
    // `conditions` are taken as they stand, the first time only, and put back
    // when this dialog is left without saving ("No"), so that nothing the
    // user refused is kept. A save makes them this dialog's own: none is put
    // back after it.
    void keepUntilSaved(const WorkingRows& rows, const ColumnValues& conditions);

    // Shows the dialog; once it has closed, every result that names one of
    // its fields gives that field's text.
    void showModal() override;

    // What the dialog's hooks keep for the length of one opening.
    QVariantMap& openingState() { return openingState_; }
    const QVariantMap& openingState() const { return openingState_; }

protected:
    void start() override;

private:
    // The declared field of a control; nullptr for another control.
    const FieldDecl* declaredField(const QString& control) const;
    // First failing field check: message and focus; false then.
    bool checksPass();
    // New mode: the first new-row check that hits shows its message; false then.
    bool newRowChecksPass();
    // Writes the row (writeOwnRow); once it is written, the rows kept until
    // saved are this dialog's own.
    bool writeRow();
    // Writes the row: New and a single entry insert (or update the same key);
    // Modify updates the loaded row by its loaded key and reports a row that is gone.
    bool writeOwnRow();
    // Leaving without saving: the rows kept until saved put back and the
    // dialog's own undo, as one command. False when it failed (told).
    bool undoUnsaved();
    void clearForNext();
    void installFieldHandlers();
    void installFocusPicture(const FieldDecl& field);

    const EntryDecl& decl_;
    DialogLayout layout_;
    bool bCambio_ = false;
    bool bLlenando_ = false;
    std::optional<ColumnValues> loadedKey_;
    QVariantMap openingState_;
    // The rows kept until saved, as they stood before anything wrote them.
    std::vector<db::TakenRows> keptUntilSaved_;
};

// The new-row check "the key on screen is already in the working table".
NewRowCheck duplicateCheck(QString message = QStringLiteral("Ya se registró el dato."),
                           QString focus = QString());

// The design of an entry dialog's controls: its fields, its two buttons.
std::vector<ControlDef> entryControls(const EntryDecl& decl);

// The row of the layout whose control is the one named (for arrangeRows);
// rows.end() when there is none.
std::vector<DialogRow>::iterator rowOf(DialogLayout& layout, const QString& control);
// Sets a control at the right of a field, on the field's row (the "%" after
// a rate).
void standBeside(DialogLayout& layout, const QString& field, const QString& control);

} // namespace kvr::details

namespace kvr::details {

// A column of a found row as text ("" for Null), and a date column as
// "dd/mm/yyyy" ("" for Null); both raise 3265 for a column the row lacks.
QString columnText(const ColumnValues& row, const QString& column);
QString columnDate(const ColumnValues& row, const QString& column);
// A day typed "dd/mm/yyyy" as the value of a date column; Null for the
// blank mask or an impossible day.
QVariant dateValue(const QString& typed);
// The numeric value of an amount typed, as plain digits ("000150" -> "150").
QString plainAmount(const QString& typed);

} // namespace kvr::details
