/*
 * Runs the lines of a statement held in a shared control registry. The constructor styles each
 * non-date line by its opening class and installs change, focus and key handlers that capture the
 * line number. A change looks up the line in the sheet's change table and runs its steps in order.
 * Each step's setText re-enters lineChanged for the line it writes, so one edit cascades down the
 * statement. The focus handlers switch a line between editable plain digits and its shown picture,
 * and keyPress filters keys by line class, opening the additions or deductions assistant through
 * the host.
 */
#include "statement_engine.h"

#include "cp1252.h"
#include "statement_pictures.h"
#include "utilitarios.h"
#include "vb_format.h"
#include "vb_number.h"
#include "vb_text.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kvr::details {

namespace {

// Compared with the key codes keyPress receives, the same codes its return value hands back.
constexpr int kBlank = 32;
constexpr int kMinus = 45;
// Typing limits: an amount while edited, an amount shown, one in parentheses
// and the rate.
constexpr int kEditedLength = 12;
// The limit after leaving a Plain line; Parenthesised and Signed lines take kParenthesisedLength,
// the default in lostFocus.
constexpr int kShownLength = 15;
constexpr int kParenthesisedLength = 17;
constexpr int kRateLength = 6;
// Used while a rate has no point, so its whole part stays short; once a point is typed or present
// the limit becomes kRateLength.
constexpr int kRateWholeLength = 3;

// Applied to raw keys and to upper-cased keys alike.
bool isDigitKey(int key) {
    return key >= '0' && key <= '9';
}

// Only maxLength is set for Open lines. Closed lines are disabled, Shown lines stay enabled but
// locked, Computed lines are both, and Assistant lines are locked and cyan, so their typed digits
// reach the assistant through keyPress.
void design(Box& box, const StatementLine& line) {
    box.maxLength = line.maxLength;
    switch (line.opens) {
    case Opens::Open:
        break;
    case Opens::Closed:
        box.enabled = false;
        box.color = BoxColor::Grey;
        break;
    case Opens::Shown:
        box.locked = true;
        box.color = BoxColor::Grey;
        break;
    case Opens::Computed:
        box.enabled = false;
        box.locked = true;
        box.color = BoxColor::Grey;
        break;
    case Opens::Assistant:
        box.locked = true;
        box.color = BoxColor::Cyan;
        break;
    }
}

} // namespace

QString lineControl(int line) {
    switch (line) {
    case 2:
        return QStringLiteral("mkeFecFirma");
    case 3:
        return QStringLiteral("mkeFecVigencia");
    default:
        return QStringLiteral("TxtValor") + QString::number(line);
    }
}

// Date lines get neither styling nor handlers here. The handlers capture `this`, which is why the
// engine cannot be copied and must outlive the registry's use of them.
StatementEngine::StatementEngine(const StatementSheet& sheet, ControlRegistry& controls,
                                 Messages& messages, const cUtilitarios& util, StatementHost host)
    : sheet_(sheet), controls_(controls), messages_(messages), util_(util), host_(std::move(host)) {
    for (const StatementLine& line : sheet_.lines) {
        if (line.keys == LineKeys::Date) {
            continue;
        }
        const QString name = lineControl(line.line);
        design(controls_.field(name), line);
        const int n = line.line;
        controls_.setHandler(name, ControlEvent::Change, [this, n] { lineChanged(n); });
        controls_.setHandler(name, ControlEvent::GotFocus, [this, n] { gotFocus(n); });
        controls_.setHandler(name, ControlEvent::LostFocus, [this, n] { lostFocus(n); });
        controls_.setKeyFilter(name, [this, n](int key) { return keyPress(n, key); });
    }
}

QString StatementEngine::text(int line) const {
    return box(line).text;
}

const Box& StatementEngine::box(int line) const {
    return std::as_const(controls_).field(lineControl(line));
}

Box& StatementEngine::editBox(int line) {
    return controls_.field(lineControl(line));
}

void StatementEngine::setText(int line, const QString& text) {
    controls_.setFieldText(lineControl(line), text);
}

// Returning 0 for kNoLine lets a sheet without some role, such as the loss of other contracts,
// drop that term out of every formula.
double StatementEngine::value(int line) const {
    return line == kNoLine ? 0.0 : pictures::numberOf(text(line), pictures::kWhole);
}

double StatementEngine::rateValue() const {
    return pictures::numberOf(text(sheet_.roles.rate), pictures::kRateRead);
}

QString StatementEngine::caption(int line) const {
    return QString::fromUtf8(sheet_.line(line).caption);
}

void StatementEngine::openLine(int line) {
    Box& b = editBox(line);
    b.enabled = true;
    b.color = BoxColor::White;
}

// The text is emptied first, and setText fires the line's change handling, so results depending on
// it are recalculated before the box is disabled.
void StatementEngine::closeLine(int line) {
    setText(line, QString());
    Box& b = editBox(line);
    b.enabled = false;
    b.color = BoxColor::Grey;
}

// Only records the flags; closeInactiveLines applies them after the row is shown, and the
// other-contracts rule reopens its line only while otherContracts_ holds.
void StatementEngine::setActivation(bool rei, bool otherContracts) {
    rei_ = rei;
    otherContracts_ = otherContracts;
}

void StatementEngine::closeInactiveLines() {
    if (!rei_) {
        closeLine(sheet_.roles.reiPositive);
        closeLine(sheet_.roles.reiNegative);
    }
    // The REI lines are part of every sheet here; the other-contracts line may be absent, so it is
    // checked for kNoLine.
    if (!otherContracts_ && sheet_.roles.otherContracts != kNoLine) {
        closeLine(sheet_.roles.otherContracts);
    }
}

// Only the first change row listing the line runs. The exclusive check is skipped while the dialog
// fills, and any line other than reiPositive is paired with reiPositive. host_.changed runs even
// when no row matches.
void StatementEngine::lineChanged(int line) {
    const auto row = std::ranges::find_if(
        sheet_.changes, [line](const ChangeRow& r) { return std::ranges::count(r.lines, line); });
    if (row != sheet_.changes.end()) {
        for (const Step step : row->steps) {
            if (step != Step::pVerificaExcluyentes) {
                run(step);
            } else if (!host_.filling()) {
                const LineRoles& r = sheet_.roles;
                pVerificaExcluyentes(line, line == r.reiPositive ? r.reiNegative : r.reiPositive);
            }
        }
    }
    host_.changed();
}

// Two lines that exclude each other both hold an amount: the user keeps one.
void StatementEngine::pVerificaExcluyentes(int Index, int iOtra) {
    // An empty line reads as 0, so the question is asked only when both lines hold a non-zero
    // amount.
    if (std::fabs(value(Index)) == 0 || std::fabs(value(iOtra)) == 0) {
        return;
    }
    const QString sCasilla = caption(Index);
    const QString question = QStringLiteral("Las casillas ") + sCasilla + QStringLiteral(" y ") +
                             caption(iOtra) + QStringLiteral(" son excluyentes.") + QChar(10) +
                             QStringLiteral("¿Desea registrar información en la casilla ") +
                             sCasilla + QStringLiteral("?.");
    const Answer answer =
        messages_.show({question, sheet_.caption, Buttons::YesNo, Icon::Question, 0});
    // Emptying the other line fires its change handling. That can reach this check again, but one
    // value is then zero, so it returns at once.
    if (answer == Answer::Yes) {
        setText(iOtra, QString());
        controls_.requestFocus(lineControl(Index));
    } else {
        setText(Index, QString());
        controls_.requestFocus(lineControl(iOtra));
    }
}

// Entering a line: its amount as plain digits, to be edited.
void StatementEngine::gotFocus(int line) {
    // Text lines only get their limit back. Rates are reformatted for editing. Amount lines become
    // plain digits: a line shown as "(1,250)" is edited as -1250 on a Signed line and as 1250
    // otherwise.
    const StatementLine& def = sheet_.line(line);
    const QString shown = text(line);
    if (def.shown == Shown::Text) {
        editBox(line).maxLength = def.maxLength;
        return;
    }
    if (def.shown == Shown::Rate) {
        if (!shown.isEmpty()) {
            setText(line, vb::Format(shown, pictures::kRateEdited));
        }
        editBox(line).maxLength = kRateLength;
        return;
    }
    if (!shown.isEmpty()) {
        const double v = value(line);
        setText(line,
                vb::Format(def.keys == LineKeys::Signed ? v : std::fabs(v), pictures::kWhole));
    }
    editBox(line).maxLength = kEditedLength;
}

// Leaving a line: its amount shown by its class.
void StatementEngine::lostFocus(int line) {
    const StatementLine& def = sheet_.line(line);
    const QString typed = text(line);
    // An empty line keeps both its text and the limit it had while edited.
    if (typed.isEmpty()) {
        return;
    }
    const double v = value(line);
    int length = kParenthesisedLength;
    QString shown;
    switch (def.shown) {
    // Text lines return before setText, so their typing is never reformatted.
    case Shown::Text:
        editBox(line).maxLength = def.maxLength;
        return;
    case Shown::Parenthesised:
        shown = vb::Format(std::fabs(v), pictures::kParenthesised);
        break;
    case Shown::Signed:
        shown = v < 0 ? vb::Format(std::fabs(v), pictures::kParenthesised)
                      : vb::Format(v, pictures::kAmount);
        break;
    case Shown::Rate:
        length = kRateLength;
        shown = vb::Format(rateValue(), pictures::kRateShown);
        break;
    case Shown::Plain:
        length = kShownLength;
        shown = vb::Format(v, pictures::kAmount);
        break;
    }
    setText(line, shown);
    editBox(line).maxLength = length;
}

int StatementEngine::keyPress(int line, int key) {
    const StatementLine& def = sheet_.line(line);
    // Enter is swallowed only on assistant lines and returns before host_.changed, so it never
    // marks the dialog changed. Every other key marks it, even one that is dropped.
    if (key == kKeyEnter) {
        if (def.keys == LineKeys::Assistant) {
            openAssistant(line);
            return 0;
        }
        return key; // the window moves on to the next line
    }
    int kept = 0;
    switch (def.keys) {
    case LineKeys::Number:
    case LineKeys::Description: {
        // Letters come back upper-cased, so Number and Description lines hold capitals; only
        // Description lines keep blanks.
        const int upper = cp1252::upperKey(key);
        const bool letter = upper >= 'A' && upper <= 'Z';
        const bool blank = def.keys == LineKeys::Description && upper == kBlank;
        kept = letter || blank || isDigitKey(upper) || upper == kKeyBackspace ? upper : 0;
        break;
    }
    case LineKeys::Signed:
        // Only an empty line takes the typed minus itself. A line holding "500" becomes "-500" and
        // the key is dropped, and a second minus is always dropped.
        if (key == kMinus) {
            const QString typed = text(line);
            if (typed.contains(u'-')) {
                return 0;
            }
            if (!vb::Trim(typed).isEmpty()) {
                // The sign goes in front of the amount, wherever it was typed.
                setText(line, QStringLiteral("-") + typed);
                return 0;
            }
            kept = key;
        } else {
            kept = util_.FiltraTeclaNumerica(key, 0, 0, 0) != 0 ? key : 0;
        }
        break;
    case LineKeys::Rate: {
        // The filter's return value is kept as it stands, which may differ from the key typed.
        kept = util_.FiltraTeclaNumerica(key, -1, 0, 0);
        const bool point = text(line).contains(u'.');
        if (kept == kKeyPoint && point) {
            return 0;
        }
        editBox(line).maxLength = kept == kKeyPoint || point ? kRateLength : kRateWholeLength;
        break;
    }
    case LineKeys::Assistant:
        // kept stays 0, so the digit never enters the box; it only opens the assistant.
        if (isDigitKey(key)) {
            openAssistant(line);
        }
        break;
    case LineKeys::Digits:
    case LineKeys::Date:
        kept = isDigitKey(key) || key == kKeyBackspace ? key : 0;
        break;
    }
    host_.changed();
    return kept;
}

// The additions or deductions of the statement's number, kept by their own
// dialog: its total comes back into the line. A number that belongs to
// another statement of the return opens nothing, so that its rows are never
// edited from here.
void StatementEngine::openAssistant(int line) {
    // Any line other than the additions role is treated as the deductions line.
    const bool additions = line == sheet_.roles.additions;
    const QString number = text(0);
    if (vb::Trim(number).isEmpty()) {
        messages_.critical(additions ? sheet_.texts.additionsNeedNumber
                                     : sheet_.texts.deductionsNeedNumber,
                           sheet_.caption);
        return;
    }
    if (host_.numberOfAnotherStatement(number)) {
        messages_.critical(sheet_.texts.numberRegistered, sheet_.caption);
        return;
    }
    // From now on the number of this statement cannot change.
    Box& key = editBox(0);
    // The number is locked before the assistant opens, so it stays locked even when no dialog
    // opens. The dialog's clear for the next statement unlocks it.
    key.enabled = false;
    key.color = BoxColor::Grey;
    const auto total = host_.openAssistant(
        additions ? QStringLiteral("DetAdicionesMH") : QStringLiteral("DetDeduccionesMH"), number);
    if (!total) {
        return; // no dialog opened: the line keeps its amount
    }
    // setText runs the line's change handling first, then lostFocus gives the total its shown
    // picture.
    setText(line, *total);
    // As the focus moving on does: the line shows its amount, the next line
    // takes the focus.
    lostFocus(line);
    if (const int next = firstFocusableAfter(line); next != kNoLine) {
        controls_.requestFocus(lineControl(next));
    }
}

// Scans the sheet's lines in their listed order and returns the first higher-numbered line that is
// both enabled and visible.
int StatementEngine::firstFocusableAfter(int line) const {
    for (const StatementLine& def : sheet_.lines) {
        if (def.line > line && box(def.line).enabled && box(def.line).visible) {
            return def.line;
        }
    }
    return kNoLine;
}

} // namespace kvr::details
