/*
 * Builds the pieces that catalogue-plus-amount entry dialogs put into their declarations: field
 * declarations, a deferred combo filler, a key column, checks and the button captions. The filler
 * is a closure that owns copies of its arguments, so it can run later against whichever dialog it
 * is handed. The key column reads and reselects the combo through the code that the filler places
 * at the end of each item.
 */
#include "param_amount_entry.h"

#include "list_fillers.h"
#include "vb_number.h"
#include "vb_text.h"

namespace kvr::details {

FieldDecl paramComboField(const QString& name, const QString& caption) {
    return {name, caption, FieldKind::Combo, 0, Changes::Never, false};
}

FieldDecl wholeAmountField(const QString& name, const QString& caption, int length) {
    return {name, caption, FieldKind::Amount, length, Changes::OnKey, true};
}

std::function<void(EntryDialog&)> paramComboFiller(QString combo, QString numero, int length,
                                                   QString excludedCode) {
    // The strings are moved into the closure, so the returned filler owns them and no longer
    // depends on the caller's arguments.
    return [combo = std::move(combo), numero = std::move(numero), length,
            excludedCode = std::move(excludedCode)](EntryDialog& dialog) {
        const DetailServices& services = dialog.services();
        pLlenaComboParam(services.db, services.util, dialog.controls().combo(combo), numero, length,
                         1, false, ParamOrder::ByText, excludedCode);
    };
}

QString chosenCode(const EntryDialog& dialog, const QString& combo) {
    return vb::Trim(vb::Right(dialog.combo(combo).text(), 10));
}

FieldDecl chosenCodeKey(FieldDecl field, const QString& column, Written written,
                        const QString& member, int codeLength) {
    field = keyed(std::move(field), column, written, member, KeyShown::HandedOver);
    // Overriding read and show after keyed makes the column hold only the trailing code, not the
    // combo's whole display text.
    field.column.read = [combo = field.name](const EntryDialog& e) { return chosenCode(e, combo); };
    field.column.show = [combo = field.name, codeLength](EntryDialog& e, const QString& code) {
        pSeleccionaCodigoFinal(e.controls().combo(combo), code, codeLength);
    };
    return field;
}

EntryCheck itemChosenCheck(const QString& combo, QString message) {
    // A list index of -1 means nothing is selected, and that is the failing condition.
    return {[combo](const EntryDialog& dialog) { return dialog.combo(combo).listIndex() == -1; },
            std::move(message), combo};
}

std::vector<EntryCheck> amountChecks(const QString& amount, QString emptyMessage,
                                     QString zeroMessage) {
    // The empty check is listed first because vb::Val of an empty text is 0, so an empty amount
    // would also fail the zero check.
    return {{[amount](const EntryDialog& dialog) { return dialog.trimmed(amount).isEmpty(); },
             std::move(emptyMessage), amount},
            {[amount](const EntryDialog& dialog) { return vb::Val(dialog.trimmed(amount)) == 0; },
             std::move(zeroMessage), amount}};
}

EntryButtons acceptButtons() {
    EntryButtons buttons;
    // Only the save caption is set; every other button setting keeps its EntryButtons default.
    buttons.saveCaption = QStringLiteral("&Aceptar");
    return buttons;
}

} // namespace kvr::details
