#include "frm_qzn_box_entry.h"

#include "box_catalog.h"
#include "cp1252.h"
#include "form_dispatcher.h"
#include "return_control_names.h"
#include "utilitarios.h"
#include "vb_format.h"
#include "vb_number.h"
#include "vb_text.h"

#include <QVariantList>
#include <cmath>

namespace kvr {

namespace {

constexpr int kEnter = kKeyEnter;
constexpr int kBackspace = kKeyBackspace;

// The format of a disabled box, without and with separators.
const QString kDisabledEdit = QStringLiteral("#############");
const QString kDisabledDisplay = QStringLiteral("###,###,###,##0;(###,###,###,##0)");
constexpr int kDisabledEditLength = 13;
constexpr int kDisabledDisplayLength = 18;
// The maximum length every box takes before its own.
constexpr int kEditLength = 12;
// Box 226 while no document type gives a length.
constexpr int kDocumentLengthUnknown = 8;

bool isDigit(int key) {
    return key >= '0' && key <= '9';
}
bool isCapital(int key) {
    return key >= 'A' && key <= 'Z';
}

// The amount of a text made positive, as a whole number without separators.
QString positiveAmount(const QString& text, const QString& picture) {
    return vb::CStr(std::fabs(vb::Val(vb::Format(text, picture))));
}

QString applyFormat(const FocusFormat& format, const QString& text, bool editing) {
    switch (format.rule) {
    case FocusRule::Unchanged:
        return text;
    case FocusRule::Picture:
        return vb::Format(text, format.picture);
    case FocusRule::PositiveWhenFilled:
        if (vb::Trim(text).isEmpty()) {
            return text;
        }
        [[fallthrough]];
    case FocusRule::Positive:
        // While editing: the amount read through the picture, made positive;
        // afterwards: the leading number of the typed text, made positive,
        // under the picture.
        return editing ? positiveAmount(text, format.picture)
                       : vb::Format(std::fabs(vb::Val(text)), format.picture);
    }
    return text;
}

} // namespace

FrmQZNBoxEntry::FrmQZNBoxEntry(FrmQZNModel& form, const FormRegistry& forms,
                               const cUtilitarios& util)
    : FrmQZNPart(form), forms_(forms), util_(util) {}

int FrmQZNBoxEntry::documentLength() const {
    const QString item = form().controls().combo(ctl::cboTipDocRepLegal).text();
    return static_cast<int>(vb::Val(vb::Mid(item, 68, 2)));
}

bool FrmQZNBoxEntry::documentDigitsOnly() const {
    const QString item = form().controls().combo(ctl::cboTipDocRepLegal).text();
    const QString type = vb::Mid(item, 71, 1);
    return type.size() == 1 && type.at(0) >= u'1' && type.at(0) <= u'9';
}

void FrmQZNBoxEntry::TxtValor_GotFocus(int box) {
    BoxStore& boxes = form().boxes();
    const Box state = std::as_const(boxes).shown(box);
    if (state.locked) {
        return;
    }
    if (!state.enabled) {
        boxes.box(box).maxLength = kDisabledEditLength;
        boxes.setText(box, vb::Format(state.text, kDisabledEdit));
        return;
    }
    const FocusFormat& edit = findBox(box)->edit;
    int length = kEditLength;
    if (edit.maxLength == kMaxLengthOfDocumentType) {
        length = documentLength();
        if (length == 0) {
            length = kDocumentLengthUnknown;
        }
    } else if (edit.maxLength != kMaxLengthKept) {
        length = edit.maxLength;
    }
    boxes.box(box).maxLength = length;
    boxes.setText(box, applyFormat(edit, state.text, true));
}

void FrmQZNBoxEntry::TxtValor_LostFocus(int box) {
    BoxStore& boxes = form().boxes();
    const Box state = std::as_const(boxes).shown(box);
    if (state.locked) {
        return;
    }
    if (!state.enabled) {
        boxes.box(box).maxLength = kDisabledDisplayLength;
        boxes.setText(box, vb::Format(state.text, kDisabledDisplay));
    } else {
        const FocusFormat& display = findBox(box)->display;
        if (display.maxLength == kMaxLengthOfDocumentType) {
            boxes.box(box).maxLength = documentLength();
        } else if (display.maxLength != kMaxLengthKept) {
            boxes.box(box).maxLength = display.maxLength;
        }
        boxes.setText(box, applyFormat(display, state.text, false));
    }
    boxes.setText(box, vb::Trim(boxes.text(box)));
}

int FrmQZNBoxEntry::keyFilter(int box, int key) const {
    const BoxDef* def = findBox(box);
    if (!def) {
        return 0;
    }
    if (key == kBackspace) {
        return key;
    }
    switch (def->keys) {
    case KeyRule::Digits:
        return isDigit(key) ? key : 0;
    case KeyRule::RefundChoice:
        return key == '1' || key == '2' ? key : 0;
    case KeyRule::Percentage:
        // The helper object's numeric filter with a decimal point; Enter has
        // already moved on once and goes no further.
        return key != kEnter && util_.FiltraTeclaNumerica(key, -1, 0, 0) != 0 ? key : 0;
    case KeyRule::Code: {
        const int k = cp1252::upperKey(key);
        return isCapital(k) || isDigit(k) || k == '-' || k == '.' || k == '/' || k == ' ' ? k : 0;
    }
    case KeyRule::DocumentNumber: {
        const int k = cp1252::upperKey(key);
        if (documentDigitsOnly()) {
            return isDigit(k) ? k : 0;
        }
        return isCapital(k) || isDigit(k) ? k : 0;
    }
    case KeyRule::Name: {
        const int k = cp1252::upperKey(key);
        return isCapital(k) || isDigit(k) || k == ' ' ? k : 0;
    }
    }
    return 0;
}

bool FrmQZNBoxEntry::openAssistant(int box) {
    const BoxAssistant& assistant = *findBox(box)->assistant;
    if (!forms_.has(dialogOfKey(assistant.key))) {
        return false;
    }
    const BoxStore& boxes = std::as_const(form().boxes());
    const auto value = [&](const AssistantArgument& argument) -> QString {
        switch (argument.source) {
        case AssistantArgument::Source::Empty:
            return {};
        case AssistantArgument::Source::Literal:
            return argument.literal;
        case AssistantArgument::Source::BoxText:
            return boxes.text(argument.box);
        case AssistantArgument::Source::BoxAmountPositive:
            return positiveAmount(boxes.text(argument.box), QStringLiteral("############"));
        }
        return {};
    };
    QVariantList values;
    for (const AssistantArgument& argument : assistant.values) {
        values << value(argument);
    }
    const FrmQZNModel& f = form();
    const QVariant total =
        fAbreFormulario(f.rowsRuc(), f.iAccion, assistant.key, value(assistant.valor1),
                        value(assistant.valor2), f.bHistorico, f.sCorrel, values, util_, forms_);
    form().boxes().setText(box, dispatchResultText(total));
    return true;
}

BoxKey FrmQZNBoxEntry::TxtValor_KeyPress(int box, int key) {
    const BoxDef* def = findBox(box);
    if (!def) {
        return {};
    }
    BoxStore& boxes = form().boxes();
    BoxKey out;
    // Enter moves on in every box but those that open a form, and 113.
    if (key == kEnter && def->enterMovesOn) {
        ++out.tabs;
    }
    // Enter, a digit or Backspace opens the box's form; once it has closed the
    // box has its total, takes the focus again and the focus moves on. Where
    // the program has no such form yet the box works as a typed box.
    bool opened = false;
    if (def->assistant && (key == kEnter || isDigit(key) || key == kBackspace)) {
        opened = openAssistant(box);
        if (opened) {
            out.refocus = true;
            ++out.tabs;
        } else if (key == kEnter) {
            ++out.tabs;
        }
    }
    // A second decimal point in the percentage box is refused and leaves the
    // return as it was.
    if (def->keys == KeyRule::Percentage && key == '.' && boxes.text(box).contains(u'.')) {
        return out;
    }
    // The key that opened a form is not typed after its total as well.
    const int kept = opened ? 0 : keyFilter(box, key);
    if (box == 137) {
        form().sCasilla137 =
            kept == '1' || kept == '2' ? QString(QChar(kept)) : QString::number(kept);
    }
    const QString text = boxes.text(box);
    if (text.startsWith(u' ')) {
        boxes.setText(box, vb::LTrim(text));
    }
    // A key marks the return changed, also a refused one and in a read-only
    // box; a sent copy, whose boxes only show it, stays as it was.
    form().markChanged();
    out.key = kept;
    return out;
}

void FrmQZNBoxEntry::keyApplied(int box) {
    if (box != 137) {
        return;
    }
    QString& remembered = form().sCasilla137;
    const QString shown = std::as_const(form().boxes()).text(137);
    if (shown == u"1" || shown == u"2") {
        remembered = shown;
    } else if (remembered == u"1" || remembered == u"2") {
        remembered = QStringLiteral("0"); // the key did not reach the box
    }
}

} // namespace kvr
