#include "fields_scroll_area.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTextEdit>
#include <map>

namespace kvr {

namespace {

// The room left round a control brought into sight, as the toolkit leaves.
constexpr int kMargin = 50;

// Scrolls the area so that the whole control stands in sight, with room
// round it where the page has it. (The toolkit's own call brings only a text
// field's cursor into sight, and leaves the field cut at the viewport's edge.)
void bringWholeIntoSight(QScrollArea& area, const QWidget& control) {
    const QRect at(control.mapTo(area.widget(), QPoint(0, 0)), control.size());
    area.ensureVisible(at.center().x(), at.center().y(), at.width() / 2 + kMargin,
                       at.height() / 2 + kMargin);
}

// Whether the whole control stands in the area's sight.
bool wholeInSight(const QScrollArea& area, const QWidget& control) {
    const QRect at(control.mapTo(area.viewport(), QPoint(0, 0)), control.size());
    return area.viewport()->rect().contains(at);
}

// The field a widget that takes typing belongs to: a text field, the list or
// spin box whose text it is, a text area (whose own area takes the keys); null
// for a widget that takes no typing, or none now (read-only).
QWidget* typedField(QWidget& widget) {
    if (auto* edit = qobject_cast<QLineEdit*>(&widget)) {
        QWidget* holder = widget.parentWidget();
        if (qobject_cast<QComboBox*>(holder) || qobject_cast<QAbstractSpinBox*>(holder)) {
            return typedField(*holder);
        }
        return edit->isReadOnly() ? nullptr : edit;
    }
    if (auto* list = qobject_cast<QComboBox*>(&widget)) {
        return list->isEditable() ? list : nullptr;
    }
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(&widget)) {
        return spin->isReadOnly() ? nullptr : spin;
    }
    if (auto* area = qobject_cast<QPlainTextEdit*>(&widget)) {
        return area->isReadOnly() ? nullptr : area;
    }
    if (auto* area = qobject_cast<QTextEdit*>(&widget)) {
        return area->isReadOnly() ? nullptr : area;
    }
    return nullptr;
}

// A key that types into a field: a character (Shift or AltGr may be held;
// Ctrl, Alt and Meta make it a command), Backspace, Delete or a paste.
bool types(const QKeyEvent& key) {
    if (key.matches(QKeySequence::Paste)) {
        return true;
    }
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return false;
    }
    if (key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete) {
        return true;
    }
    return !key.text().isEmpty() && key.text().at(0).isPrint();
}

// An event that types into the field it reaches: a key that types, or what
// an input method hands over (a letter composed from a dead key and a
// letter, a text still being composed, a text it replaces), which reaches
// the field without a key press.
bool typesIntoField(const QEvent& event) {
    switch (event.type()) {
    case QEvent::KeyPress:
        return types(static_cast<const QKeyEvent&>(event));
    case QEvent::InputMethod: {
        const auto& input = static_cast<const QInputMethodEvent&>(event);
        return !input.commitString().isEmpty() || !input.preeditString().isEmpty() ||
               input.replacementLength() > 0;
    }
    default:
        return false;
    }
}

// How the focus came to a control, as far as the page it stands on follows it.
enum class Arrival {
    Moved,    // by a key or by the program: the page shows the control
    Clicked,  // by a press of the pointer: the page stays under the pointer
    Returned, // the window active again, a list or menu closed over it
};

Arrival arrivalOf(Qt::FocusReason reason) {
    switch (reason) {
    case Qt::TabFocusReason:      // Tab, and Enter, which moves on by a Tab
    case Qt::BacktabFocusReason:  // Shift+Tab
    case Qt::ShortcutFocusReason: // an access key
    case Qt::OtherFocusReason:    // an arrow in an option group, a rule, a page shown
        return Arrival::Moved;
    case Qt::MouseFocusReason:
        return Arrival::Clicked;
    default:
        return Arrival::Returned;
    }
}

// Watches the focus coming to the controls of every page held in sight. A
// page follows the focus that a key or the program moves; it stays where it
// is for a click (so that the release meets what the press met) and for the
// focus coming back to the control it left, when its window is active again
// or a list closes over it. The program may have given the focus to another
// control meanwhile (a rule's, held until the window is active): that one
// comes into sight. A field typed into comes whole into sight, however the
// focus came to it and whichever way the character came (a key, or a letter
// the input method composed).
class FieldsInSight final : public QObject {
public:
    explicit FieldsInSight(QObject* application) : QObject(application) {
        application->installEventFilter(this);
    }

    void hold(QScrollArea& area) {
        if (pages_.emplace(&area, nullptr).second) {
            connect(&area, &QObject::destroyed, this,
                    [this, key = static_cast<const QObject*>(&area)] { pages_.erase(key); });
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType()) {
            return false;
        }
        if (typesIntoField(*event)) {
            if (QWidget* field = typedField(static_cast<QWidget&>(*watched))) {
                showTyped(*field);
            }
            return false;
        }
        if (event->type() != QEvent::FocusIn) {
            return false;
        }
        auto* control = static_cast<QWidget*>(watched);
        const Arrival arrival = arrivalOf(static_cast<const QFocusEvent*>(event)->reason());
        for (QWidget* above = control->parentWidget(); above; above = above->parentWidget()) {
            const auto page = pages_.find(above);
            if (page == pages_.end()) {
                continue;
            }
            auto* area = static_cast<QScrollArea*>(above);
            if (!area->widget() || !area->widget()->isAncestorOf(control)) {
                continue;
            }
            const bool follows = arrival == Arrival::Moved ||
                                 (arrival == Arrival::Returned && page->second != control);
            if (follows) {
                bringWholeIntoSight(*area, *control);
            }
            page->second = control;
        }
        return false;
    }

private:
    // Brings a field typed into whole into the sight of every page held that
    // holds it and does not show it whole.
    void showTyped(QWidget& field) {
        for (QWidget* above = field.parentWidget(); above; above = above->parentWidget()) {
            if (!pages_.count(above)) {
                continue;
            }
            auto& area = static_cast<QScrollArea&>(*above);
            if (area.widget() && area.widget()->isAncestorOf(&field) &&
                !wholeInSight(area, field)) {
                bringWholeIntoSight(area, field);
            }
        }
    }

    // Each page held, with the control of it that took the focus last.
    std::map<const QObject*, QPointer<QWidget>> pages_;
};

// The one watcher of the application, made with the first page held.
FieldsInSight& follower() {
    static QPointer<FieldsInSight> watcher;
    if (!watcher) {
        watcher = new FieldsInSight(QCoreApplication::instance()); // owned by the application
    }
    return *watcher;
}

} // namespace

void holdFieldsInSight(QScrollArea& area) {
    area.setFocusPolicy(Qt::NoFocus);
    follower().hold(area);
}

} // namespace kvr
