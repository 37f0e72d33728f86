/*
 * Builds an assistant from its declaration. The constructor adds the two buttons to the design and
 * layout, wires every amount field to the recalc hook, binds Accept and Cancel, and then runs the
 * declaration's own handlers last. start loads and recalculates; for a sent copy it also locks or
 * disables the amounts and hides Accept and the listed buttons. accept refuses in history mode or
 * after a failed validation. Otherwise it writes through runWrite, and sets the result and closes
 * only after a successful write.
 */
#include "assistant_dialog.h"

#include "box_cells.h"
#include "busy.h"
#include "command.h"
#include "field_kit.h"
#include "vb_format.h"
#include "vb_text.h"

namespace kvr::assistants {

std::vector<ControlDef> assistantControls(const AssistantDecl& decl) {
    std::vector<ControlDef> controls = decl.controls;
    // Accept is placed before Cancel, and both come after every declared control.
    controls.push_back(details::buttonControl(decl.accept, decl.acceptCaption));
    controls.push_back(details::buttonControl(decl.cancel, decl.cancelCaption));
    return controls;
}

AssistantDialog::AssistantDialog(const AssistantDecl& decl, details::DetailServices services)
    : DetailDialog(decl.protocol, std::move(services), assistantControls(decl)), decl_(decl),
      layout_(decl.layout) {
    layout_.buttons << decl.accept << decl.cancel;
    for (const AmountField& field : decl_.amounts) {
        // Uses services_ rather than the parameter, which was moved into the base class.
        installAmountField(controls(), field, services_.util, [this] {
            if (decl_.recalc) {
                decl_.recalc(*this);
            }
        });
    }
    controls().setHandler(decl_.accept, ControlEvent::Click, [this] { accept(); });
    controls().setHandler(decl_.cancel, ControlEvent::Click, [this] {
        if (decl_.cancelled) {
            decl_.cancelled(*this);
        } else {
            requestClose();
        }
    });
    // Runs only after the frame's handlers are all in place.
    if (decl_.moreHandlers) {
        decl_.moreHandlers(*this);
    }
}

// Only text fields are guarded; an unknown control name gives false.
bool AssistantDialog::pasteGuarded(const QString& control) const {
    const ControlDef* def = controls().definition(control);
    return def && def->kind == ControlKind::TextField;
}

std::optional<QString> AssistantDialog::historyCorrel() const {
    return historico() ? std::optional<QString>(correl()) : std::nullopt;
}

details::DeclarationKey AssistantDialog::key() const {
    // Only the RUC is trimmed; the period and the form come from the services.
    return {vb::Trim(memberText(QStringLiteral("sRuc"))), services_.periodo, services_.formulario};
}

void AssistantDialog::setText(const QString& field, const QString& text) {
    controls().setFieldText(field, text);
}

void AssistantDialog::showAmount(const QString& field, const QString& stored) {
    for (const AmountField& amount : decl_.amounts) {
        if (amount.name == field) {
            // A field declared among the amounts shows the stored value in its resting picture;
            // any other field takes it unchanged.
            setText(field, vb::Format(stored, amount.style.restPicture));
            return;
        }
    }
    setText(field, stored);
}

void AssistantDialog::start() {
    // One busy scope covers both the load and the recalculation.
    BusyScope busy(services_.busy);
    if (decl_.load) {
        decl_.load(*this);
    }
    // Runs after load so the totals follow the loaded amounts.
    if (decl_.recalc) {
        decl_.recalc(*this);
    }
    if (historico()) {
        // A sent copy is shown read-only: its fields locked (or disabled),
        // nothing to accept.
        for (const AmountField& field : decl_.amounts) {
            Box& box = controls().field(field.name);
            // Disabled fields are passed by Tab; locked ones still take the focus.
            if (decl_.amountsDisabledInHistory) {
                box.enabled = false;
            } else {
                box.locked = true;
            }
            box.color = BoxColor::Grey;
        }
        controls().frame(decl_.accept).visible = false;
        for (const QString& name : decl_.hiddenInHistory) {
            controls().frame(name).visible = false;
        }
    }
}

bool AssistantDialog::runWrite(const std::function<void()>& write) {
    return runCommand(services_.db, services_.messages, caption(), write);
}

bool AssistantDialog::accept() {
    if (historico()) {
        return false; // a sent copy is never written
    }
    if (decl_.validate && !decl_.validate(*this)) {
        return false;
    }
    {
        BusyScope busy(services_.busy);
        const bool written = runWrite([this] {
            // The placeholder header goes in inside the same command as the worksheet, so a failed
            // write rolls both back.
            if (decl_.placeholder && iAccion() == 0) {
                details::ensurePlaceholderHeader(services_.db, key());
            }
            if (decl_.write) {
                decl_.write(*this);
            }
        });
        // On a failed write the dialog stays open and no result is set.
        if (!written) {
            return false;
        }
    }
    if (decl_.result) {
        decl_.result(*this);
    }
    // The close comes only after the result hook has published its member.
    requestClose();
    return true;
}

} // namespace kvr::assistants
