#include "form_binder.h"

#include "closed_text_combo.h"
#include "filtered_line_edit.h"
#include "forma_de_pago_kvr.h"
#include "list_width.h"
#include "masked_line_edit.h"
#include "send_key.h"

#include "query_table_model.h"
#include "read_only_text.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTabWidget>
#include <utility>

namespace kvr {

namespace {

const QString kBoxPrefix = QStringLiteral("TxtValor_");
constexpr int kEnterKey = 13;
constexpr int kEscapeKey = 27;

// Names a window gives to controls and boxes of its form (the toolkit's own
// children start with "qt_" and are never meant).
bool looksLikeControl(const QString& name) {
    static const QRegularExpression prefixes(QStringLiteral(
        "^(TxtValor_|Opt|opt|Chk|chk|Cmb|cmb|cbo|SSTab|Frame|fra|Txt|txt|Mke|mke|lbl|Lbl|Label|"
        "cmd|Cmd|grd|FormaDePago|VScroll)"));
    return prefixes.match(name).hasMatch();
}

QColor colorOf(BoxColor color, const QWidget& widget) {
    switch (color) {
    case BoxColor::White:
        return Qt::white;
    case BoxColor::Grey:
        return widget.palette().color(QPalette::Active, QPalette::Button);
    case BoxColor::ScrollBar:
        return QColor(200, 200, 200);
    case BoxColor::Cyan:
        return QColor(0, 255, 255);
    }
    return Qt::white;
}

// The background of a field in every state of the window, the disabled one
// included (a disabled field would otherwise take the toolkit's own colour).
void setBackground(QWidget& widget, BoxColor color) {
    const QColor wanted = colorOf(color, widget);
    if (widget.palette().color(QPalette::Active, QPalette::Base) == wanted &&
        widget.palette().color(QPalette::Disabled, QPalette::Base) == wanted) {
        return;
    }
    QPalette palette = widget.palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, wanted);
    }
    widget.setPalette(palette);
}

void setShown(QWidget& widget, bool enabled, bool visible) {
    if (widget.isEnabled() != enabled) {
        widget.setEnabled(enabled);
    }
    if (widget.isHidden() == visible) {
        widget.setHidden(!visible);
    }
}

// The caption the rules set on a frame: a group box's title, or the label
// that stands as its caption.
void writeCaption(QWidget& widget, const QString& caption) {
    if (auto* box = qobject_cast<QGroupBox*>(&widget); box && box->title() != caption) {
        box->setTitle(caption);
    } else if (auto* label = qobject_cast<QLabel*>(&widget); label && label->text() != caption) {
        label->setText(caption);
    }
}

// The text colour of a field in every state of the window.
void setTextColor(QWidget& widget, TextColor color) {
    const QColor wanted = color == TextColor::Blue ? QColor(0, 0, 0xC0) : QColor(Qt::black);
    if (widget.palette().color(QPalette::Active, QPalette::Text) == wanted) {
        return;
    }
    QPalette palette = widget.palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Text, wanted);
    }
    widget.setPalette(palette);
}

// The text a field holds as the rules read it: a masked field's with its
// "_" prompts ("__/__/____" when empty).
QString stateText(const QLineEdit& edit) {
    const auto* masked = qobject_cast<const MaskedLineEdit*>(&edit);
    return masked ? masked->maskedText() : edit.text();
}

// A text box from a box or field state.
void writeEdit(QLineEdit& edit, const Box& state) {
    if (stateText(edit) != state.text) {
        if (auto* masked = qobject_cast<MaskedLineEdit*>(&edit)) {
            masked->setMaskedText(state.text);
        } else {
            edit.setText(state.text);
        }
    }
    edit.setReadOnly(state.locked);
    setShown(edit, state.enabled, state.visible);
    setBackground(edit, state.color);
    setTextColor(edit, state.textColor);
    if (auto* filtered = qobject_cast<FilteredLineEdit*>(&edit)) {
        filtered->setMaxLength(state.maxLength);
    }
}

} // namespace

FormBinder::FormBinder(QWidget& root, BoxStore* boxes, ControlRegistry* controls)
    : QObject(&root), boxes_(boxes), controls_(controls) {
    std::map<QString, QWidget*> byName;
    QStringList named;
    for (QWidget* w : root.findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) {
            continue;
        }
        // The toolkit names parts of its own widgets too (a tab bar's scroll
        // buttons): only a name like a control's must be unique.
        if (!byName.emplace(name, w).second && looksLikeControl(name)) {
            unknown_ << name + QStringLiteral(" (twice)");
        }
        named << name;
    }
    QStringList bound;
    const auto take = [&](const QString& name) -> QWidget* {
        const auto it = byName.find(name);
        if (it == byName.end()) {
            unbound_ << name;
            return nullptr;
        }
        bound << name;
        return it->second;
    };
    if (boxes_) {
        for (const int n : boxes_->numbers()) {
            if (QWidget* w = take(kBoxPrefix + QString::number(n))) {
                bindBox(n, w);
            }
        }
        boxes_->setChangeNotifier([this] { scheduleRefresh(); });
    }
    if (controls_) {
        for (const ControlDef& def : controls_->definitions()) {
            if (def.kind == ControlKind::OptionPair) {
                const int count = std::as_const(*controls_).option(def.name).count();
                for (int i = 0; i < count; ++i) {
                    if (QWidget* w = take(def.name + u'_' + QString::number(i))) {
                        bindControl(def, w, i);
                    }
                }
            } else if (QWidget* w = take(def.name)) {
                bindControl(def, w, 0);
            }
        }
        controls_->setChangeNotifier([this] { scheduleRefresh(); });
        controls_->takeChanged(); // the whole window is written next
    }
    for (const QString& name : named) {
        if (looksLikeControl(name) && !bound.contains(name)) {
            unknown_ << name;
        }
    }
    refreshAll();
}

FormBinder::~FormBinder() {
    if (boxes_) {
        boxes_->setChangeNotifier({});
    }
    if (controls_) {
        controls_->setChangeNotifier({});
    }
}

QStringList FormBinder::unboundNames() const {
    return unbound_;
}

QStringList FormBinder::unknownWidgets() const {
    return unknown_;
}

bool FormBinder::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::WindowActivate && heldFocusWindow_ &&
        watched == heldFocusWindow_.data()) {
        giveHeldFocus();
        return QObject::eventFilter(watched, event);
    }
    if (const auto combo = combos_.find(watched); combo != combos_.end()) {
        const bool taken = event->type() == QEvent::KeyPress &&
                           filteredKey(combo->second, *static_cast<QKeyEvent*>(event));
        return taken || changesLockedCombo(combo->second, *event) ||
               QObject::eventFilter(watched, event);
    }
    if (const auto option = options_.find(watched); option != options_.end()) {
        return (event->type() == QEvent::KeyPress &&
                filteredKey(option->second, *static_cast<QKeyEvent*>(event))) ||
               QObject::eventFilter(watched, event);
    }
    const bool in = event->type() == QEvent::FocusIn;
    if (in || event->type() == QEvent::FocusOut) {
        const auto it = focusFields_.find(watched);
        if (it != focusFields_.end() && (in || !takeLeftEarly(watched))) {
            pendingFocus_.push_back(
                {it->second, in ? ControlEvent::GotFocus : ControlEvent::LostFocus});
            QMetaObject::invokeMethod(this, &FormBinder::runPendingFocus, Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}

bool FormBinder::filteredKey(const QString& name, const QKeyEvent& event) {
    const int code = keyCodeOf(event);
    if (code == 0 || code == kEscapeKey || !controls_->hasKeyFilter(name)) {
        // A key that carries no character, the control's own (an arrow, F4),
        // or Escape, which is its window's. A key with Alt or Meta never gets
        // here: no control acts on it (keepCommandKeysOutOfControls).
        return false;
    }
    int kept = 0;
    bool focusSent = false;
    fromUser([&] {
        kept = controls_->filterKey(name, code);
        focusSent = controls_->hasFocusRequest();
    });
    if (code == kEnterKey) {
        // Enter moves on, as from a text field, unless the rule sent the
        // focus elsewhere.
        if (!focusSent) {
            pEnviaTecla(QStringLiteral("TAB"));
        }
        return true;
    }
    return kept == 0; // a key kept is the control's to handle
}

bool FormBinder::changesLockedCombo(const QString& name, const QEvent& event) const {
    // Every event of a combo comes through here: the lock is looked up only
    // for the events that could change its choice.
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
        break;
    default:
        return false;
    }
    if (!std::as_const(*controls_).combo(name).locked) {
        return false;
    }
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return true;
    case QEvent::KeyPress: {
        // The keys that move the focus or reach the window (Tab, Enter, Escape,
        // the function keys) pass; the keys that choose another item or open
        // the list do not.
        const auto& key = static_cast<const QKeyEvent&>(event);
        switch (key.key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Space:
        case Qt::Key_F4:
            return true;
        default:
            return key.text().size() == 1 && key.text().at(0).isPrint();
        }
    }
    default:
        return false;
    }
}

void FormBinder::runPendingFocus() {
    // Each step is taken off before it runs: a step that waits for the user
    // (a message box) finds the later ones still to run, in order.
    while (!pendingFocus_.empty()) {
        const FocusStep step = pendingFocus_.front();
        pendingFocus_.pop_front();
        fromUser([&] { controls_->raise(step.name, step.event); });
    }
}

void FormBinder::finishLeaving() {
    runPendingFocus();
    QWidget* focused = QApplication::focusWidget();
    if (!focused || focused == leftEarly_) {
        return;
    }
    // The focus has not left the field (an accelerator clicks its button
    // without taking the focus): its leave step runs now, and not again when
    // the focus does leave it.
    if (const auto it = focusFields_.find(focused); it != focusFields_.end()) {
        leftEarly_ = focused;
        fromUser([&] { controls_->raise(it->second, ControlEvent::LostFocus); });
    } else if (ownLeaveStep_) {
        leftEarly_ = focused;
        if (!ownLeaveStep_(focused)) {
            leftEarly_.clear();
        }
    }
}

bool FormBinder::takeLeftEarly(const QObject* widget) {
    if (!widget || widget != leftEarly_) {
        return false;
    }
    leftEarly_.clear();
    return true;
}

void FormBinder::edited(const QObject* widget) {
    if (widget == leftEarly_) {
        leftEarly_.clear();
    }
}

void FormBinder::setOwnLeaveStep(std::function<bool(QWidget*)> step) {
    ownLeaveStep_ = std::move(step);
}

void FormBinder::command(const std::function<void()>& run) {
    fromCommand(run);
}

template <typename Edit> void FormBinder::fromUser(Edit edit) {
    if (writing_) {
        return; // a write of ours, not the user's
    }
    edit();
    refresh();
}

template <typename Edit> void FormBinder::fromCommand(Edit edit) {
    if (writing_) {
        return;
    }
    finishLeaving();
    fromUser(edit);
}

void FormBinder::bindBox(int box, QWidget* widget) {
    boxWidgets_[box] = widget;
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        connect(edit, &QLineEdit::textEdited, this, [this, box, edit](const QString& text) {
            edited(edit);
            fromUser([&] { boxes_->setText(box, text); });
        });
    }
}

void FormBinder::bindControl(const ControlDef& def, QWidget* widget, int element) {
    controlWidgets_[def.name].push_back(widget);
    const QString name = def.name;
    switch (def.kind) {
    case ControlKind::OptionPair:
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            // A question may have no answer: the buttons do not exclude each
            // other by themselves, the state does.
            button->setAutoExclusive(false);
            button->setCheckable(true);
            connect(button, &QAbstractButton::clicked, this, [this, name, element] {
                fromCommand([&] { controls_->option(name).select(element); });
            });
            options_[button] = name;
            button->installEventFilter(this);
        }
        break;
    case ControlKind::CheckBox:
        if (auto* check = qobject_cast<QCheckBox*>(widget)) {
            connect(check, &QCheckBox::clicked, this, [this, name](bool checked) {
                fromCommand([&] { controls_->check(name).set(checked ? 1 : 0); });
            });
        }
        break;
    case ControlKind::ComboBox:
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            connect(combo, &QComboBox::activated, this, [this, name](int index) {
                fromUser([&] { controls_->combo(name).setListIndex(index); });
            });
            combos_[combo] = name;
            combo->installEventFilter(this);
        }
        break;
    case ControlKind::Tabs:
        if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
            // A tab the user chooses runs the click handler, then the tab
            // control takes the focus.
            connect(tabs, &QTabWidget::currentChanged, this, [this, name](int index) {
                fromCommand([&] {
                    controls_->tabs(name).select(index);
                    controls_->raise(name, ControlEvent::GotFocus);
                });
            });
        }
        break;
    case ControlKind::TextField:
    case ControlKind::MaskedEdit:
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            focusFields_[edit] = name;
            edit->installEventFilter(this);
            connect(edit, &QLineEdit::textEdited, this, [this, name, edit] {
                edited(edit);
                fromUser([&] { controls_->setFieldText(name, stateText(*edit)); });
            });
        }
        if (auto* filtered = qobject_cast<FilteredLineEdit*>(widget);
            filtered && !filtered->keyPress) {
            // Enter moves on from every field, whatever its filter keeps,
            // unless the field's own rule has sent the focus elsewhere (a
            // worksheet's Enter that turns to the next row).
            filtered->keyPress = [this, name, filtered](int key) {
                int kept = 0;
                bool focusSent = false;
                fromUser([&] {
                    kept = controls_->filterKey(name, key);
                    focusSent = controls_->hasFocusRequest();
                });
                if (key == kEnterKey && !focusSent) {
                    // From the field, also when the key opened a window that
                    // has closed again before its window is active anew.
                    pEnviaTecla(QStringLiteral("TAB"), filtered);
                }
                return kept;
            };
        }
        break;
    case ControlKind::Payment:
        if (auto* payment = qobject_cast<FormaDePagoKVR*>(widget)) {
            connect(payment, &FormaDePagoKVR::edited, this, [this, name, payment] {
                fromUser([&] {
                    PaymentState& state = controls_->payment(name);
                    state.TipoPago = payment->tipoPago();
                    state.CodBanco = payment->codBanco();
                    state.NumCheque = payment->numCheque();
                });
            });
        }
        break;
    case ControlKind::Button:
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            connect(button, &QAbstractButton::clicked, this, [this, name] {
                fromCommand([&] { controls_->raise(name, ControlEvent::Click); });
            });
        }
        break;
    case ControlKind::Grid:
        if (auto* view = qobject_cast<QAbstractItemView*>(widget)) {
            bindGrid(name, *view);
        }
        break;
    case ControlKind::Label:
    case ControlKind::Frame:
    case ControlKind::ProgressBar:
        break; // shown by the state
    }
}

void FormBinder::bindGrid(const QString& name, QAbstractItemView& view) {
    auto* list = qobject_cast<QueryTableModel*>(view.model());
    if (!list) {
        return;
    }
    connect(&view, &QAbstractItemView::doubleClicked, this, [this, name] {
        fromCommand([&] { controls_->raise(name, ControlEvent::DoubleClick); });
    });
    // The row the user highlights (a click, a key) is the list's current row,
    // and none highlighted (a control-click taking the row away) is none
    // current; then the grid's row-change handler runs. The focus alone,
    // which moves the grid's cursor without highlighting, chooses nothing.
    QItemSelectionModel* selection = view.selectionModel();
    connect(selection, &QItemSelectionModel::selectionChanged, this, [this, name, list, selection] {
        const QModelIndexList chosen = selection->selectedIndexes();
        const int row = chosen.isEmpty() ? -1 : chosen.front().row();
        if (writing_ || list->currentRow() == row) {
            return;
        }
        fromUser([&] {
            list->setCurrentRow(row);
            controls_->raise(name, ControlEvent::RowChange);
        });
    });
    // The rules move it or read the rows again: the grid highlights the
    // list's current row, or none, quietly.
    QPointer<QAbstractItemView> shown(&view);
    const auto showCurrent = [this, shown, list] {
        if (shown && shown->selectionModel()) {
            showCurrentRow(*shown->selectionModel(), *list);
        }
    };
    connect(list, &QueryTableModel::currentRowChanged, this, showCurrent);
    connect(list, &QAbstractItemModel::modelReset, this, showCurrent);
    showCurrent();
}

void FormBinder::showCurrentRow(QItemSelectionModel& selection, const QueryTableModel& list) {
    const bool wasWriting = std::exchange(writing_, true);
    const QModelIndex index = list.index(list.currentRow(), 0);
    if (index.isValid()) {
        selection.setCurrentIndex(index,
                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else {
        selection.clearSelection();
        selection.clearCurrentIndex();
    }
    writing_ = wasWriting;
}

void FormBinder::focusRequested() {
    const QString name = controls_->takeFocusRequest();
    if (name.isEmpty()) {
        return;
    }
    QWidget* target = nullptr;
    if (name.startsWith(kBoxPrefix)) {
        const auto it = boxWidgets_.find(name.mid(kBoxPrefix.size()).toInt());
        target = it == boxWidgets_.end() ? nullptr : it->second.data();
    } else if (const auto it = controlWidgets_.find(name); it != controlWidgets_.end()) {
        target = it->second.empty() ? nullptr : it->second.front().data();
    } else if (const int cut = name.lastIndexOf(u'_'); cut > 0) {
        // An element of an option pair.
        const auto pair = controlWidgets_.find(name.left(cut));
        const auto element = static_cast<std::size_t>(name.mid(cut + 1).toInt());
        if (pair != controlWidgets_.end() && element < pair->second.size()) {
            target = pair->second[element].data();
        }
    }
    // A window not shown yet gives the focus to the control when it shows.
    const bool shown = target && (target->isVisible() || (!target->window()->isVisible() &&
                                                          target->isVisibleTo(target->window())));
    if (shown && target->isEnabled()) {
        target->setFocus(Qt::OtherFocusReason);
        holdFocusUntilActive(*target);
    }
}

void FormBinder::holdFocusUntilActive(QWidget& target) {
    if (heldFocusWindow_) {
        heldFocusWindow_->removeEventFilter(this);
    }
    heldFocus_.clear();
    heldFocusWindow_.clear();
    QWidget* window = target.window();
    if (window->isActiveWindow()) {
        return;
    }
    // The window takes back the control that had its focus when it is
    // active again, but what runs before (a tab control's key that finds no
    // control of the application focused gives its bar the focus) may have
    // changed that control.
    heldFocus_ = &target;
    heldFocusWindow_ = window;
    window->installEventFilter(this);
}

void FormBinder::giveHeldFocus() {
    heldFocusWindow_->removeEventFilter(this);
    heldFocusWindow_.clear();
    const QPointer<QWidget> target = std::exchange(heldFocus_, nullptr);
    // The window is active already: the control takes the keyboard now, and
    // the window's own focus restoring, which comes next, finds it there.
    if (target && target->isVisible() && target->isEnabled()) {
        target->setFocus(Qt::ActiveWindowFocusReason);
    }
}

void FormBinder::scheduleRefresh() {
    if (refreshQueued_ || writing_) {
        return;
    }
    refreshQueued_ = true;
    QMetaObject::invokeMethod(this, &FormBinder::refresh, Qt::QueuedConnection);
}

void FormBinder::refresh() {
    refreshQueued_ = false;
    if (writing_) {
        return;
    }
    writing_ = true;
    if (boxes_) {
        for (const int n : boxes_->takeChanged()) {
            writeBox(n);
        }
    }
    if (controls_) {
        for (const QString& name : controls_->takeChanged()) {
            writeControl(name);
        }
    }
    writing_ = false;
    if (controls_) {
        focusRequested();
    }
    emit refreshed();
}

void FormBinder::refreshAll() {
    writing_ = true;
    for (const auto& [n, widget] : boxWidgets_) {
        writeBox(n);
    }
    for (const auto& [name, widgets] : controlWidgets_) {
        writeControl(name);
    }
    if (boxes_) {
        boxes_->takeChanged();
    }
    if (controls_) {
        controls_->takeChanged();
    }
    writing_ = false;
}

void FormBinder::writeBox(int box) {
    const auto it = boxWidgets_.find(box);
    if (it == boxWidgets_.end() || !it->second) {
        return;
    }
    const QSignalBlocker blocker(it->second);
    if (auto* edit = qobject_cast<QLineEdit*>(it->second.data())) {
        writeEdit(*edit, boxes_->shown(box));
    }
}

void FormBinder::writeControl(const QString& name) {
    const auto it = controlWidgets_.find(name);
    const ControlDef* def = controls_->definition(name);
    if (it == controlWidgets_.end() || !def) {
        return;
    }
    const ControlRegistry& state = *controls_;
    for (std::size_t i = 0; i < it->second.size(); ++i) {
        QWidget* widget = it->second[i];
        if (!widget) {
            continue;
        }
        const QSignalBlocker blocker(widget);
        switch (def->kind) {
        case ControlKind::OptionPair: {
            const OptionPair& pair = state.option(name);
            const int element = static_cast<int>(i);
            if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
                button->setChecked(pair.isSelected(element));
            }
            setShown(*widget, pair.enabled.at(i), !widget->isHidden());
            break;
        }
        case ControlKind::CheckBox: {
            const CheckState& check = state.check(name);
            if (auto* box = qobject_cast<QCheckBox*>(widget)) {
                // 0 unchecked, 1 checked, 2 grey.
                box->setCheckState(check.value() == 1   ? Qt::Checked
                                   : check.value() == 2 ? Qt::PartiallyChecked
                                                        : Qt::Unchecked);
            }
            setShown(*widget, check.enabled, check.visible);
            break;
        }
        case ControlKind::ComboBox: {
            const ComboState& combo = state.combo(name);
            if (auto* box = qobject_cast<QComboBox*>(widget)) {
                QStringList shown;
                for (int k = 0; k < box->count(); ++k) {
                    shown << box->itemText(k);
                }
                const QStringList items = combo.shownItems();
                if (shown != items) {
                    box->clear();
                    box->addItems(items);
                }
                box->setCurrentIndex(combo.listIndex());
                if (auto* closed = qobject_cast<ClosedTextComboBox*>(box)) {
                    closed->setClosedLength(combo.closedLength);
                }
                // The open list as wide as the rules ask, measured on the window.
                pAnchoLista(box->window(), box, combo.dropWidth);
            }
            setShown(*widget, combo.enabled, combo.visible);
            break;
        }
        case ControlKind::Tabs: {
            const TabState& tabs = state.tabs(name);
            if (auto* tabWidget = qobject_cast<QTabWidget*>(widget)) {
                for (int t = 0; t < tabWidget->count(); ++t) {
                    // A hidden tab takes no key either: Ctrl+Tab and the
                    // arrows pass it by, and its access key is no longer
                    // one, so a key it shares lands on the tab shown.
                    tabWidget->setTabEnabled(t, tabs.isEnabled(t) && tabs.isVisible(t));
                    tabWidget->setTabVisible(t, tabs.isVisible(t));
                }
                if (tabWidget->currentIndex() != tabs.current) {
                    tabWidget->setCurrentIndex(tabs.current);
                }
            }
            break;
        }
        case ControlKind::TextField:
        case ControlKind::MaskedEdit:
        case ControlKind::Label: {
            const Box& field = state.field(name);
            if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
                writeEdit(*edit, field);
                if (def->kind == ControlKind::TextField) {
                    showTextFromStart(*edit);
                }
            } else if (auto* label = qobject_cast<QLabel*>(widget)) {
                if (label->text() != field.text) {
                    label->setText(field.text);
                }
                setShown(*label, field.enabled, field.visible);
            }
            break;
        }
        case ControlKind::Payment: {
            const PaymentState& payment = state.payment(name);
            if (auto* control = qobject_cast<FormaDePagoKVR*>(widget)) {
                control->setPayment(payment);
            }
            setShown(*widget, payment.enabled, payment.visible);
            break;
        }
        case ControlKind::Frame:
        case ControlKind::Button:
        case ControlKind::Grid: {
            const FrameState& frame = state.frame(name);
            if (frame.caption) {
                writeCaption(*widget, *frame.caption);
            }
            setShown(*widget, frame.enabled, frame.visible);
            break;
        }
        case ControlKind::ProgressBar: {
            const ProgressState& progress = state.progress(name);
            if (auto* bar = qobject_cast<QProgressBar*>(widget)) {
                bar->setRange(progress.minimum, progress.maximum);
                bar->setValue(progress.value);
            }
            setShown(*widget, progress.enabled, progress.visible);
            break;
        }
        }
    }
}

} // namespace kvr
