#include "identification_check.h"

#include "messages.h"
#include "return_control_names.h"
#include "vb_text.h"

namespace kvr {

namespace {

// The taxpayer number of the return: the one chosen in the combo for a new
// return, the stored return's otherwise.
QString returnRuc(const FrmQZNModel& form) {
    const ControlRegistry& controls = form.controls();
    const QString text = form.iAccion == 0 ? controls.combo(ctl::CmbRuc).text()
                                           : controls.field(ctl::txtNumRUC).text;
    return vb::Trim(vb::Left(text, 11));
}

// Whether a control can take the focus now: a box ("TxtValor_<n>") or a
// named control of any kind, enabled.
bool canTakeFocus(const FrmQZNModel& form, const QString& name) {
    static const QString boxPrefix = QStringLiteral("TxtValor_");
    if (name.startsWith(boxPrefix)) {
        return form.boxes().box(name.mid(boxPrefix.size()).toInt()).enabled;
    }
    const ControlRegistry& controls = form.controls();
    const ControlDef* def = controls.definition(name);
    if (!def) {
        return false;
    }
    switch (def->kind) {
    case ControlKind::CheckBox:
        return controls.check(name).enabled;
    case ControlKind::ComboBox:
        return controls.combo(name).enabled;
    case ControlKind::TextField:
    case ControlKind::MaskedEdit:
        return controls.field(name).enabled;
    case ControlKind::Frame:
    case ControlKind::Button:
    case ControlKind::Grid:
    case ControlKind::Payment:
    case ControlKind::ProgressBar:
        return controls.frame(name).enabled;
    case ControlKind::OptionPair:
    case ControlKind::Tabs:
    case ControlKind::Label:
        return true;
    }
    return true;
}

// Sends the user to where a failed rule points and tells why.
void showFailure(FrmQZNModel& form, const validation::Rule& rule,
                 validation::RuleContext& context) {
    ControlRegistry& controls = form.controls();
    if (rule.target.mainTab >= 0) {
        controls.tabs(ctl::SSTab1).current = rule.target.mainTab;
    }
    if (rule.target.identificationTab >= 0) {
        controls.tabs(ctl::SSTab2).current = rule.target.identificationTab;
    }
    // Every refusal of this check shows the critical icon.
    form.services().messages->inform(rule.message(context), form.caption, Icon::Critical);
    if (!rule.target.focus.isEmpty() && canTakeFocus(form, rule.target.focus)) {
        controls.requestFocus(rule.target.focus);
    }
    form.busyPointer = false;
}

} // namespace

const validation::Rule* firstFailingRule(const validation::RuleGroup& group,
                                         validation::RuleContext& context) {
    for (const validation::Rule& rule : group.rules) {
        if ((!rule.appliesWhen || rule.appliesWhen(context)) && rule.failsWhen(context)) {
            return &rule;
        }
    }
    return nullptr;
}

bool checkIdentificationTab(FrmQZNModel& form) {
    validation::RuleContext context{form, returnRuc(form), form.services().db};
    const validation::Rule* failed =
        firstFailingRule(validation::identificationTabRules(), context);
    if (!failed) {
        return true;
    }
    showFailure(form, *failed, context);
    return false;
}

} // namespace kvr
