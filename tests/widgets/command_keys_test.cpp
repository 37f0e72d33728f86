// A key pressed with Alt or Meta that no access key takes types nothing into
// any kind of text field, with or without a key handler, and leaves the focus
// where it was; an access key of the window still acts from every field.
#include "desktop_habits.h"
#include "filtered_line_edit.h"
#include "masked_line_edit.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace kvr;

namespace command_keys {

// A window with one field of a kind and a button "&Aceptar" that counts its
// clicks; the field holds the focus.
struct FieldWindow {
    QDialog dialog;
    QPushButton* aceptar = new QPushButton(QStringLiteral("&Aceptar"), &dialog);
    QWidget* field = nullptr;
    std::function<QString()> text;
    int clicks = 0;

    FieldWindow() {
        new QVBoxLayout(&dialog); // owned by the dialog
        QObject::connect(aceptar, &QPushButton::clicked, [this] { ++clicks; });
    }
    void add(QWidget* widget) {
        dialog.layout()->addWidget(widget);
        dialog.layout()->addWidget(aceptar);
    }
    // Shows the window with the focus on the field (or on the control the
    // field gives it to, a grid cell's editor).
    void show(const std::function<void()>& focus) {
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        focus();
        QCoreApplication::processEvents();
        field = QApplication::focusWidget();
        ASSERT_NE(field, nullptr);
    }
    // Adds a field that holds the focus itself, its text read by `read`, and
    // shows the window with the focus on it.
    void showFocused(QWidget* widget, const std::function<QString()>& read) {
        add(widget);
        text = read;
        show([widget] { widget->setFocus(Qt::MouseFocusReason); });
    }
};

struct Kind {
    const char* name;
    std::function<void(FieldWindow&)> build; // the field, its text "12..." and the focus on it
};

void lineEdit(FieldWindow& w, QLineEdit* edit, const QString& text) {
    edit->setText(text);
    w.showFocused(edit, [edit] { return edit->displayText(); });
}

const std::vector<Kind>& kinds() {
    static const std::vector<Kind> all{
        {"a field that keeps digits only",
         [](FieldWindow& w) {
             auto* f = new FilteredLineEdit(&w.dialog);
             f->keyFilter = [](int k) { return (k >= '0' && k <= '9') || k == 8 ? k : 0; };
             lineEdit(w, f, QStringLiteral("12"));
         }},
        {"a name field that capitalises its letters",
         [](FieldWindow& w) {
             auto* f = new FilteredLineEdit(&w.dialog);
             f->keyFilter = [](int k) { return k >= 'a' && k <= 'z' ? k - 'a' + 'A' : k; };
             lineEdit(w, f, QStringLiteral("AB"));
         }},
        {"a field with a key handler that keeps every key",
         [](FieldWindow& w) {
             auto* f = new FilteredLineEdit(&w.dialog);
             f->keyPress = [](int k) { return k; };
             lineEdit(w, f, QStringLiteral("12"));
         }},
        {"a field without a filter",
         [](FieldWindow& w) {
             lineEdit(w, new FilteredLineEdit(&w.dialog), QStringLiteral("12"));
         }},
        {"a masked date",
         [](FieldWindow& w) {
             auto* f = new MaskedLineEdit(QStringLiteral("__/__/____"), &w.dialog);
             f->setMaskedText(QStringLiteral("12/__/____"));
             w.showFocused(f, [f] { return f->maskedText(); });
         }},
        {"a plain line edit",
         [](FieldWindow& w) { lineEdit(w, new QLineEdit(&w.dialog), QStringLiteral("12")); }},
        {"a grid cell's editor",
         [](FieldWindow& w) {
             auto* grid = new QTableWidget(1, 1, &w.dialog);
             grid->setItem(0, 0, new QTableWidgetItem(QStringLiteral("12")));
             w.add(grid);
             w.text = [grid] {
                 auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                 return editor ? editor->text() : grid->item(0, 0)->text();
             };
             w.show([grid] { grid->editItem(grid->item(0, 0)); });
         }},
        {"an editable list",
         [](FieldWindow& w) {
             auto* combo = new QComboBox(&w.dialog);
             combo->setEditable(true);
             combo->addItem(QStringLiteral("12"));
             w.showFocused(combo, [combo] { return combo->currentText(); });
         }},
        {"a spin box",
         [](FieldWindow& w) {
             auto* spin = new QSpinBox(&w.dialog);
             spin->setRange(0, 99999);
             spin->setValue(12);
             w.showFocused(spin, [spin] { return spin->text(); });
         }},
        {"a text area",
         [](FieldWindow& w) {
             auto* area = new QPlainTextEdit(&w.dialog);
             area->setPlainText(QStringLiteral("12"));
             w.showFocused(area, [area] { return area->toPlainText(); });
         }},
    };
    return all;
}

class CommandKeys : public testing::Test {
protected:
    // The rule declaro's application object sets.
    static void SetUpTestSuite() { keepCommandKeysOutOfFields(); }
};

TEST_F(CommandKeys, NoFieldTypesAKeyWithAltOrMeta) {
    struct Key {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const std::vector<Key> keys{
        {"Alt+Q", Qt::Key_Q, Qt::AltModifier},
        {"Alt+Z", Qt::Key_Z, Qt::AltModifier},
        {"Alt+5", Qt::Key_5, Qt::AltModifier},
        {"Alt+Shift+Q", Qt::Key_Q, Qt::AltModifier | Qt::ShiftModifier},
        {"Meta+Q", Qt::Key_Q, Qt::MetaModifier},
        {"Meta+7", Qt::Key_7, Qt::MetaModifier},
        {"Alt+Backspace", Qt::Key_Backspace, Qt::AltModifier},
        {"Alt+Enter", Qt::Key_Return, Qt::AltModifier},
    };
    for (const Kind& kind : kinds()) {
        for (const Key& key : keys) {
            SCOPED_TRACE(std::string(kind.name) + ", " + key.name);
            FieldWindow w;
            kind.build(w);
            ASSERT_NE(w.field, nullptr);
            const QString before = w.text();
            QTest::keyClick(w.field, key.key, key.modifiers);
            QCoreApplication::processEvents();
            EXPECT_EQ(w.text(), before);
            EXPECT_EQ(QApplication::focusWidget(), w.field);
            EXPECT_EQ(w.clicks, 0);
        }
    }
}

// The window's access key acts from every field, and types nothing there;
// the field's own keys still type.
TEST_F(CommandKeys, TheWindowsAccessKeyStillActsFromEveryField) {
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        FieldWindow w;
        kind.build(w);
        ASSERT_NE(w.field, nullptr);
        const QString before = w.text();
        QTest::keyClick(w.field, Qt::Key_A, Qt::AltModifier);
        // The button shows itself pressed before it clicks.
        EXPECT_TRUE(QTest::qWaitFor([&w] { return w.clicks == 1; }));
        EXPECT_EQ(w.text(), before);
        QTest::keyClick(w.field, Qt::Key_3);
        QCoreApplication::processEvents();
        EXPECT_NE(w.text(), before);
    }
}

} // namespace command_keys
