/*
 * Implements the common behaviour of every entry dialog described by an EntryDecl. It lays out the
 * rows, installs the field handlers, loads the row to modify at start, and saves through ordered
 * checks followed by an insert or update. The constructor builds the controls and layout, then
 * installs the handlers. start() blanks the fields, fills the lists, loads and locks the key
 * fields when the mode says so, and then clears the flags. save() and the Yes answer of leave()
 * share one sequence: checksPass, newRowChecksPass, writeRow, then afterSave. bLlenando_ keeps
 * programmatic writes from setting bCambio_, which decides whether leave asks its question, and
 * keptUntilSaved_ holds snapshots that the No answer restores. The free column helpers at the end
 * read and convert values of found rows.
 */
#include "entry_frame.h"

#include "command.h"
#include "db_types.h"
#include "error.h"
#include "row_mapping.h"
#include "vb_number.h"
#include "vb_text.h"

#include <algorithm>
#include <utility>

namespace kvr::details {

namespace {

// Reported when a Modify or custom write commits but finds no row; writeOwnRow then returns false,
// so save runs no afterSave and neither clears nor closes.
constexpr auto kRowGone =
    "El registro que se estaba modificando ya no existe; no se grabaron los cambios.";

// The control beside the fields named `control`; nullptr when none.
const ControlDef* moreControlOf(const EntryDecl& decl, const QString& control) {
    // Exact, case-sensitive name match; the first declared control of that name wins.
    for (const ControlDef& def : decl.moreControls) {
        if (def.name == control) {
            return &def;
        }
    }
    return nullptr;
}

// A field's caption is looked up first; for more controls only an option pair yields text, so
// every other more control gets an empty caption and may then sit beside a preceding list in
// layoutOf.
QString captionOf(const EntryDecl& decl, const QString& control) {
    for (const FieldDecl& field : decl.fields) {
        if (field.name == control) {
            return field.caption;
        }
    }
    // An option pair may carry its question as its text.
    const ControlDef* def = moreControlOf(decl, control);
    return def && def->kind == ControlKind::OptionPair ? def->text : QString();
}

// The kind of control a field or a more control is.
ControlKind entryControlKind(const EntryDecl& decl, const QString& control) {
    // A name that is neither a field nor a more control counts as a Label, so an unknown name in
    // rowOrder is laid out like a plain label.
    for (const FieldDecl& field : decl.fields) {
        if (field.name == control) {
            return controlOf(field).kind;
        }
    }
    const ControlDef* def = moreControlOf(decl, control);
    return def ? def->kind : ControlKind::Label;
}

// A group's caption, or a label that carries its own text, heads the fields
// after it.
bool isHeading(const EntryDecl& decl, const QString& control) {
    // A Frame is always a heading; a label is one only when it carries its own text, so an empty
    // display label can still stand beside a list.
    const ControlDef* def = moreControlOf(decl, control);
    return def && (def->kind == ControlKind::Frame ||
                   (def->kind == ControlKind::Label && !def->text.isEmpty()));
}

DialogLayout layoutOf(const EntryDecl& decl) {
    DialogLayout layout;
    layout.frameCaption = decl.frameCaption;
    QStringList order = decl.rowOrder;
    if (order.isEmpty()) {
        for (const FieldDecl& field : decl.fields) {
            order << field.name;
        }
        for (const ControlDef& control : decl.moreControls) {
            order << control.name;
        }
    }
    for (const QString& control : order) {
        const QString caption = captionOf(decl, control);
        // A control without a caption right after a list shows what is
        // chosen in it (its description, its name): it stands beside it.
        // A heading starts a row of its own.
        if (caption.isEmpty() && entryControlKind(decl, control) != ControlKind::OptionPair &&
            !isHeading(decl, control) && !layout.rows.empty() &&
            layout.rows.back().beside.isEmpty() &&
            entryControlKind(decl, layout.rows.back().control) == ControlKind::ComboBox) {
            layout.rows.back().beside << control;
            continue;
        }
        layout.rows.push_back({caption, control});
    }
    // Runs after the automatic layout, so the hook can move or merge the rows already built
    // (through rowOf and standBeside).
    if (decl.arrangeRows) {
        decl.arrangeRows(layout);
    }
    layout.buttons = {decl.buttons.save, decl.buttons.leave};
    layout.focusOrder = decl.focusOrder;
    return layout;
}

// The values of the key columns of a found row, as stored.
ColumnValues keyOf(const ColumnValues& row, const QStringList& keyColumns) {
    // The outer loop follows keyColumns, so the key comes out in declared order whatever the row's
    // column order is. A key column the row lacks is skipped without error.
    ColumnValues key;
    for (const QString& column : keyColumns) {
        for (const ColumnValue& c : row) {
            if (c.column.compare(column, Qt::CaseInsensitive) == 0) {
                key.push_back(c);
            }
        }
    }
    return key;
}

} // namespace

// The order is the fields, then the more controls, then the save button, then the leave button.
std::vector<ControlDef> entryControls(const EntryDecl& decl) {
    std::vector<ControlDef> controls;
    for (const FieldDecl& field : decl.fields) {
        controls.push_back(controlOf(field));
    }
    controls.insert(controls.end(), decl.moreControls.begin(), decl.moreControls.end());
    controls.push_back(buttonControl(decl.buttons.save, decl.buttons.saveCaption));
    controls.push_back(buttonControl(decl.buttons.leave, decl.buttons.leaveCaption));
    return controls;
}

// Exact name match on the row's main control only; a control standing beside another is not found.
std::vector<DialogRow>::iterator rowOf(DialogLayout& layout, const QString& control) {
    return std::find_if(layout.rows.begin(), layout.rows.end(),
                        [&control](const DialogRow& row) { return row.control == control; });
}

void standBeside(DialogLayout& layout, const QString& field, const QString& control) {
    // Does nothing when the field has no row of its own.
    if (const auto row = rowOf(layout, field); row != layout.rows.end()) {
        row->beside << control;
    }
}

NewRowCheck duplicateCheck(QString message, QString focus) {
    // The lambda captures nothing, so one check can serve any dialog: it hits when the working
    // table already holds the key shown on screen.
    return {[](const EntryDialog& dialog) { return dialog.rows().exists(screenKeyOf(dialog)); },
            std::move(message), std::move(focus)};
}

// decl is held by reference, so the declaration must outlive the dialog. moreHandlers are
// installed last so they can replace the field kit's handlers and the button handlers.
EntryDialog::EntryDialog(const EntryDecl& decl, DetailServices services)
    : DetailDialog(decl.protocol, std::move(services), entryControls(decl)), decl_(decl),
      layout_(layoutOf(decl)) {
    installFieldHandlers();
    controls().setHandler(decl_.buttons.save, ControlEvent::Click, [this] { save(); });
    controls().setHandler(decl_.buttons.leave, ControlEvent::Click, [this] { leave(); });
    if (decl_.moreHandlers) {
        decl_.moreHandlers(*this);
    }
}

QString EntryDialog::caption() const {
    return decl_.caption ? decl_.caption(*this) : QString();
}

int EntryDialog::helpContext() const {
    return decl_.helpContextOf ? decl_.helpContextOf(*this) : decl_.helpContext;
}

void EntryDialog::showModal() {
    DetailDialog::showModal();
    // Only results whose control is a text field are published, with the text the field held when
    // the modal loop returned; other results are left to the dialog itself.
    for (const MemberDecl& result : decl_.protocol.results) {
        const ControlDef* control = controls().definition(result.name);
        if (control && control->kind == ControlKind::TextField) {
            publish(result.name, fieldText(result.name));
        }
    }
}

const FieldDecl* EntryDialog::declaredField(const QString& control) const {
    for (const FieldDecl& field : decl_.fields) {
        if (field.name == control) {
            return &field;
        }
    }
    return nullptr;
}

bool EntryDialog::pasteGuarded(const QString& control) const {
    const FieldDecl* declared = declaredField(control);
    return declared && declared->pasteGuarded;
}

bool EntryDialog::enterMovesOn(const QString& control) const {
    const FieldDecl* declared = declaredField(control);
    // Any control that is not a declared field moves on with Enter.
    return !declared || declared->enterMovesOn;
}

DetailDialog::LabelDisplay EntryDialog::labelDisplay(const QString& label) const {
    return decl_.textDisplays.contains(label) ? LabelDisplay::Text : LabelDisplay::Caption;
}

bool EntryDialog::isNew() const {
    return memberInteger(QStringLiteral("iAccion")) == decl_.mode.newCode;
}

bool EntryDialog::isModify() const {
    // Without modifyCode every non-New code is Modify, so isSingleEntry can only be true when
    // modifyCode is set.
    if (decl_.mode.modifyCode) {
        return memberInteger(QStringLiteral("iAccion")) == *decl_.mode.modifyCode;
    }
    return !isNew();
}

QString EntryDialog::trimmed(const QString& name) const {
    return vb::Trim(fieldText(name));
}

WorkingRows EntryDialog::rows() const {
    // Builds a new WorkingRows on each call, keyed by the sRuc member and the services' period and
    // form.
    return WorkingRows(
        services_.db, decl_.table,
        {memberText(QStringLiteral("sRuc")), services_.periodo, services_.formulario},
        decl_.semana);
}

void EntryDialog::markChanged() {
    if (!bLlenando_) {
        bCambio_ = true;
    }
}

void EntryDialog::setFieldText(const QString& name, const QString& text) {
    controls().setFieldText(name, text);
}

void EntryDialog::installFieldHandlers() {
    for (const FieldDecl& field : decl_.fields) {
        const QString name = field.name;
        // Combos get no key filter, focus picture or date check; they only mark the dialog changed
        // on click, and only when declared OnSelect.
        if (field.kind == FieldKind::Combo) {
            if (field.changes == Changes::OnSelect) {
                controls().combo(name).onClick = [this] { markChanged(); };
            }
            continue;
        }
        // The lambda copies field, so it does not depend on the loop variable. For amounts with
        // decimals, maxLength is recomputed after every key from the kept key and the current
        // text.
        controls().setKeyFilter(name, [this, field](int key) {
            Box& box = controls().field(field.name);
            const int kept = filterKey(field.kind, key, box.text, services_.util);
            if (field.kind == FieldKind::AmountWithDecimals) {
                box.maxLength = lengthFor(field, kept, box.text);
            }
            if (keyMarksChange(field, key, box.text)) {
                markChanged();
            }
            return kept;
        });
        if (!field.focusPicture.isEmpty() || !field.editPicture.isEmpty()) {
            installFocusPicture(field);
        }
        const bool isDate = field.kind == FieldKind::Date;
        // Every date field gets a Change handler, even one not declared OnChange; in that case it
        // only validates and never marks the dialog changed.
        if (field.changes == Changes::OnChange || isDate) {
            controls().setHandler(name, ControlEvent::Change, [this, field, isDate] {
                if (field.changes == Changes::OnChange) {
                    markChanged();
                }
                if (!isDate || bLlenando_) {
                    return;
                }
                // A date typed whole but impossible is told at once.
                const QString typed = fieldText(field.name);
                // A partly typed date passes; only a complete but impossible date (checked through
                // isComplete and isRealDate) raises the message and takes the focus back.
                if (isComplete(typed) && !isRealDate(typed)) {
                    services_.messages.critical(field.invalidDateMessage.isEmpty()
                                                    ? QStringLiteral("La Fecha no es Válida.")
                                                    : field.invalidDateMessage,
                                                caption());
                    controls().requestFocus(field.name);
                }
            });
        }
    }
}

void EntryDialog::installFocusPicture(const FieldDecl& field) {
    // Showing the amount another way is no change of the user's.
    const auto reformat = [this, field](const auto& format) {
        // The previous filling state is restored rather than reset to false, so a reformat during
        // start or clearForNext leaves the flag set for the rest of the fill.
        const bool wasFilling = std::exchange(bLlenando_, true);
        controls().setFieldText(field.name, format(fieldText(field.name)));
        bLlenando_ = wasFilling;
    };
    // The edit picture is applied on focus whenever either picture is declared; the display
    // picture on losing focus is installed only when focusPicture is set.
    controls().setHandler(field.name, ControlEvent::GotFocus, [reformat, field] {
        reformat([&field](const QString& t) { return amountEdited(t, field.editPicture); });
    });
    if (field.focusPicture.isEmpty()) {
        return;
    }
    controls().setHandler(field.name, ControlEvent::LostFocus, [reformat, field] {
        reformat([&field](const QString& t) { return amountShown(t, field.focusPicture); });
    });
}

void EntryDialog::start() {
    BusyScope busy(services_.busy);
    // Set so that blanking the fields and filling the lists do not mark the dialog changed.
    bLlenando_ = true;
    for (const FieldDecl& field : decl_.fields) {
        if (field.kind != FieldKind::Combo) {
            controls().setFieldText(field.name, emptyText(field.kind));
        }
    }
    if (decl_.fillLists) {
        decl_.fillLists(*this);
    }
    const QString loadMember = decl_.mode.loadMember;
    // Example: with no modifyCode and loadMember naming a member that holds "", nothing loads and
    // the fields stay blank as for New.
    const bool loads = decl_.mode.modifyCode
                           ? isModify()
                           : !loadMember.isEmpty() && !memberText(loadMember).isEmpty();
    bool loaded = false;
    if (loads) {
        if (const auto row = rows().find(loadKeyOf(*this))) {
            // The key is kept as stored in the found row, so a Modify update targets that row even
            // if displayed values differ. When no row is found, loadedKey_ stays empty and the
            // save later reports kRowGone.
            loadedKey_ = keyOf(*row, keyColumnsOf(decl_));
            fillFrom(*this, *row);
            loaded = true;
        }
        // Found or not, the key of the row cannot change in Modify.
        for (const QString& name : keyFieldsOf(decl_)) {
            // Combos are only disabled; text boxes are also greyed.
            if (controls().definition(name)->kind == ControlKind::ComboBox) {
                controls().combo(name).enabled = false;
            } else {
                Box& box = controls().field(name);
                box.enabled = false;
                box.color = BoxColor::Grey;
            }
        }
    }
    bLlenando_ = false;
    // Cleared after the fill unless the mode treats a loaded row as already changed.
    bCambio_ = loaded && decl_.mode.loadedRowChanges;
    if (decl_.afterStart) {
        decl_.afterStart(*this);
    }
}

bool EntryDialog::checksPass() {
    // Checks run in declaration order and stop at the first failure, so only one message is shown
    // per save.
    for (const EntryCheck& check : decl_.checks) {
        if (check.failsWhen(*this)) {
            services_.messages.critical(check.messageOf ? check.messageOf(*this) : check.message,
                                        caption());
            focusIfEnabled(check.focus);
            return false;
        }
    }
    return true;
}

bool EntryDialog::newRowChecksPass() {
    // Modify and single entry skip the new-row checks entirely.
    if (!isNew()) {
        return true;
    }
    for (const NewRowCheck& check : decl_.newRowChecks) {
        if (check.hits(*this)) {
            if (!check.message.isEmpty()) {
                services_.messages.critical(check.message, caption());
            }
            focusIfEnabled(check.focus);
            return false;
        }
    }
    return true;
}

bool EntryDialog::runWrite(const std::function<void()>& write) {
    return runCommand(services_.db, services_.messages, caption(), write);
}

void EntryDialog::keepUntilSaved(const WorkingRows& rows, const ColumnValues& conditions) {
    db::Params params;
    QString where = rows.where(conditions, params);
    // A repeated call for the same table, where clause and parameters keeps the first snapshot, so
    // the rows are restored to their state before the opening's first write.
    for (const db::TakenRows& kept : keptUntilSaved_) {
        if (kept.sameRows(rows.table(), where, params)) {
            return;
        }
    }
    keptUntilSaved_.push_back(
        db::TakenRows::take(services_.db, rows.table(), std::move(where), std::move(params)));
}

bool EntryDialog::writeRow() {
    const bool written = writeOwnRow();
    if (written) {
        // Dropped only after a successful write, so a later No answer no longer puts back rows
        // this save made the dialog's own.
        keptUntilSaved_.clear();
    }
    return written;
}

bool EntryDialog::writeOwnRow() {
    if (decl_.writeRow) {
        bool found = false;
        // found is set inside the transaction; a committed write whose hook returns false is
        // reported as a vanished row.
        const bool written = runWrite([this, &found] { found = decl_.writeRow(*this); });
        if (written && !found) {
            services_.messages.critical(QString::fromUtf8(kRowGone), caption());
        }
        return written && found;
    }
    if (!isModify()) {
        // New and single entry both write by the key on screen.
        return runWrite([this] { rows().write(screenKeyOf(*this), valuesOf(*this)); });
    }
    bool found = false;
    const bool written = runWrite(
        [this, &found] { found = loadedKey_ && rows().update(*loadedKey_, valuesOf(*this)); });
    if (written && !found) {
        services_.messages.critical(QString::fromUtf8(kRowGone), caption());
    }
    return written && found;
}

void EntryDialog::clearForNext() {
    bLlenando_ = true;
    for (const FieldDecl& field : decl_.fields) {
        if (field.kind == FieldKind::Combo) {
            // Index -1 leaves the combo with no item chosen.
            controls().combo(field.name).setListIndex(-1);
        } else {
            controls().setFieldText(field.name, emptyText(field.kind));
        }
    }
    if (decl_.clearMore) {
        decl_.clearMore(*this);
    }
    bLlenando_ = false;
    bCambio_ = false;
}

void EntryDialog::save() {
    // The field checks run before the busy scope, so their messages show without the busy state.
    if (!checksPass()) {
        return;
    }
    BusyScope busy(services_.busy);
    if (!newRowChecksPass() || !writeRow()) {
        return;
    }
    if (decl_.afterSave) {
        decl_.afterSave(*this);
    }
    // Only New without closeAfterNew stays open for another row; Modify, single entry and
    // closeAfterNew close.
    if (isNew() && !decl_.mode.closeAfterNew) {
        clearForNext();
        focusIfEnabled(decl_.firstFocus);
    } else {
        requestClose();
    }
}

bool EntryDialog::undoUnsaved() {
    // With nothing kept and no undo hook, this succeeds without running a command.
    if (keptUntilSaved_.empty() && !decl_.undoOnLeave) {
        return true;
    }
    // The restores and the dialog's own undo run as one command, so a failure rolls back both and
    // keeps the dialog open.
    return runWrite([this] {
        for (const db::TakenRows& kept : keptUntilSaved_) {
            kept.putBack(services_.db);
        }
        if (decl_.undoOnLeave) {
            decl_.undoOnLeave(*this);
        }
    });
}

void EntryDialog::leave() {
    // Unchanged: closes at once without asking or undoing anything.
    if (!bCambio_) {
        requestClose();
        return;
    }
    const Answer answer = services_.messages.show(
        {decl_.leaveQuestion, caption(), Buttons::YesNoCancel, Icon::Question, 0});
    if (answer == Answer::Cancel) {
        return;
    }
    if (answer == Answer::No) {
        if (undoUnsaved()) {
            requestClose();
        }
        return;
    }
    // Yes follows save's sequence, but closes even in New; any failed check or write keeps the
    // dialog open.
    if (!checksPass()) {
        return;
    }
    BusyScope busy(services_.busy);
    if (newRowChecksPass() && writeRow()) {
        if (decl_.afterSave) {
            decl_.afterSave(*this);
        }
        requestClose();
    }
}

} // namespace kvr::details

namespace kvr::details {

QString columnText(const ColumnValues& row, const QString& column) {
    for (const ColumnValue& c : row) {
        if (c.column.compare(column, Qt::CaseInsensitive) == 0) {
            // The column name is matched case-insensitively, and a Null value gives an empty
            // string.
            return c.value.isNull() ? QString() : c.value.toString();
        }
    }
    // The missing column's name is appended to the standard description in parentheses.
    throw Error(err::ItemNotFound,
                standardDescription(err::ItemNotFound) + QStringLiteral(" (") + column + u')');
}

QString columnDate(const ColumnValues& row, const QString& column) {
    // An empty or unparsable text gives "".
    const auto date = db::parseDate(columnText(row, column));
    return date ? db::dayMonthYear(*date) : QString();
}

QVariant dateValue(const QString& typed) {
    // An impossible day is never parsed, so it becomes a Null value just as the blank mask does.
    const auto date = isRealDate(typed) ? db::parseDate(typed) : std::nullopt;
    return date ? QVariant(*date) : QVariant();
}

QString plainAmount(const QString& typed) {
    // Trims the text, reads its numeric value with Val, and converts that number back to text with
    // CStr.
    return vb::CStr(vb::Val(vb::Trim(typed)));
}

} // namespace kvr::details
