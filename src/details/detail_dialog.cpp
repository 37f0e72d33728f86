#include "detail_dialog.h"

namespace kvr::details {

DetailDialog::DetailDialog(const FormProtocol& protocol, DetailServices services,
                           const std::vector<ControlDef>& controls)
    : DetailForm(protocol), services_(std::move(services)), controls_(controls) {}

void DetailDialog::showModal() {
    start();
    if (presenter_ && !closeRequested_) {
        presenter_(*this);
    }
}

void DetailDialog::closeByWindow() {
    const QString leave = leaveCommand();
    if (controls_.hasHandler(leave, ControlEvent::Click)) {
        controls_.raise(leave, ControlEvent::Click);
    } else {
        requestClose();
    }
}

void DetailDialog::focusIfEnabled(const QString& control) {
    if (control.isEmpty()) {
        return;
    }
    const ControlDef* def = controls_.definition(control);
    if (!def) {
        return;
    }
    bool enabled = true;
    switch (def->kind) {
    case ControlKind::ComboBox:
        enabled = std::as_const(controls_).combo(control).enabled;
        break;
    case ControlKind::TextField:
    case ControlKind::MaskedEdit:
        enabled = std::as_const(controls_).field(control).enabled;
        break;
    default:
        break;
    }
    if (enabled) {
        controls_.requestFocus(control);
    }
}

} // namespace kvr::details
