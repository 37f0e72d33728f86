/*
 * Holds a detail dialog's page and close state apart from any window. showModal runs start() and
 * then hands the dialog to its presenter, unless start() already asked to close. Turning a page
 * shows only that page's frame. Focus sent to a control on a hidden page turns to that page first.
 */
#include "detail_dialog.h"

namespace kvr::details {

DetailDialog::DetailDialog(const FormProtocol& protocol, DetailServices services,
                           const std::vector<ControlDef>& controls)
    : DetailForm(protocol), services_(std::move(services)), controls_(controls) {
    // The focus sent to a control of a hidden page turns to that page.
    controls_.setFocusFollower([this](const QString& control) {
        const int value = layout().pages.pageOf(control);
        // pageOf gives 0 for a control on no page, so focusing such a control never turns the
        // page.
        if (value != 0 && value != page()) {
            showPage(value);
        }
    });
}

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

int DetailDialog::page() const {
    // page_ stays 0 until a page is shown, so the bar's minimum reads as the current page.
    return page_ != 0 ? page_ : layout().pages.minimum;
}

void DetailDialog::setPage(int value) {
    const DialogPage* shown = layout().pages.at(value);
    if (!shown || value == page()) {
        return;
    }
    showPage(value);
    if (!shown->controls.isEmpty()) {
        controls_.requestFocus(shown->controls.front());
    }
}

void DetailDialog::showPage(int value) {
    const DialogPages& pages = layout().pages;
    page_ = value;
    // With pages 1 to 3 and value 2, only page 2's frame stays visible.
    for (int v = pages.minimum; v <= pages.maximum(); ++v) {
        controls_.frame(pages.at(v)->frame).visible = v == value;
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
    // Kinds other than lists and text fields always count as enabled.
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
