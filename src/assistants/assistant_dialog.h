#pragma once

#include "amount_field.h"
#include "detail_dialog.h"
#include "working_row.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// The frame of the box assistants: a dialog behind one box of the return
// (or one figure of a mining or hydrocarbons annex) whose worksheet of
// amounts adds up to the box. It loads the stored worksheet (a sent copy's
// when the return shown is one, read-only then), keeps its totals as the
// amounts change, and on Accept writes the worksheet in one transaction
// (first the placeholder header of a return never saved), hands its total
// back and closes. Cancel closes without writing unless the dialog declares
// otherwise. A dialog is an AssistantDecl: its controls, its amount fields
// and the hooks where it differs.
namespace kvr::assistants {

class AssistantDialog;
using AssistantHook = std::function<void(AssistantDialog&)>;

struct AssistantDecl {
    QString dialog; // the class name it is registered under ("FrmAnexo130")
    // The members its opener sets, in order, and its result: those of the
    // dispatcher's key that opens it (details::dispatchedProtocol).
    FormProtocol protocol;
    QString caption;
    // The caption chosen by the members (the annex served); `caption` when unset.
    std::function<QString(const AssistantDialog&)> captionOf;
    int helpContext = 0;

    // Every control but the two buttons, in tab order; the amount fields among
    // them are declared again in `amounts` with their style.
    std::vector<ControlDef> controls;
    std::vector<AmountField> amounts;
    details::DialogLayout layout; // its buttons are added by the frame
    QString accept = QStringLiteral("CmdGrabar");
    QString acceptCaption = QStringLiteral("&Aceptar");
    QString cancel = QStringLiteral("CmdCancelar");
    QString cancelCaption = QStringLiteral("&Cancelar");
    // Buttons of the dialog hidden with Accept for a sent return (Import).
    QStringList hiddenInHistory;
    // A sent return shows the amount fields disabled, passed by Tab, rather
    // than locked.
    bool amountsDisabledInHistory = false;

    // Accept gives a return never saved (iAccion 0) its placeholder header.
    bool placeholder = true;

    // Fills the fields from the stored worksheet (historico() tells which).
    AssistantHook load;
    // Keeps the totals: runs after every change of an amount field.
    AssistantHook recalc;
    // Before Accept writes: false keeps the dialog open (the hook has told
    // the user why).
    std::function<bool(AssistantDialog&)> validate;
    // Writes the worksheet, inside Accept's transaction.
    AssistantHook write;
    // Sets the result member from what the dialog shows.
    AssistantHook result;
    // The Cancel button; without it Cancel closes without writing.
    AssistantHook cancelled;
    // Handlers of the dialog's own (buttons, keys of its own), installed once
    // after the frame's.
    AssistantHook moreHandlers;
};

class AssistantDialog : public details::DetailDialog {
public:
    AssistantDialog(const AssistantDecl& decl, details::DetailServices services);

    const AssistantDecl& decl() const { return decl_; }
    QString caption() const override {
        return decl_.captionOf ? decl_.captionOf(*this) : decl_.caption;
    }
    int helpContext() const override { return decl_.helpContext; }
    const details::DialogLayout& layout() const override { return layout_; }
    bool pasteGuarded(const QString& control) const override;
    QString leaveCommand() const override { return decl_.cancel; }

    // A sent copy is shown: its rows are read, nothing is written.
    bool historico() const { return memberFlag(QStringLiteral("bHistorico")); }
    // The return form's mode: 0 for a return never saved.
    int iAccion() const { return memberInteger(QStringLiteral("iAccion")); }
    QString correl() const { return memberText(QStringLiteral("sCorrel")); }
    // The sent copy's correlative in history mode, none otherwise.
    std::optional<QString> historyCorrel() const;
    // The return's key: the trimmed RUC, the period and the form.
    details::DeclarationKey key() const;

    QString text(const QString& field) const { return controls().field(field).text; }
    // Writes a field as the program does (its change handler runs).
    void setText(const QString& field, const QString& text);
    // The whole amount a field holds (0 for an empty one).
    double amount(const QString& field) const { return wholeAmount(text(field)); }
    // Writes a stored value into an amount field in its resting form.
    void showAmount(const QString& field, const QString& stored);

    // The Accept button: validate, write in one transaction, result, close.
    // False when the dialog stays open. A sent return writes nothing.
    bool accept();
    // Closes without writing.
    void close() { requestClose(); }
    // Sets a result member.
    void setResult(const QString& member, const QVariant& value) { publish(member, value); }
    // Runs a write as one command: rolled back and reported on a failure.
    bool runWrite(const std::function<void()>& write);

protected:
    void start() override;

private:
    const AssistantDecl& decl_;
    details::DialogLayout layout_;
};

// The design of the dialog's controls: its declared controls and its two buttons.
std::vector<ControlDef> assistantControls(const AssistantDecl& decl);

} // namespace kvr::assistants
