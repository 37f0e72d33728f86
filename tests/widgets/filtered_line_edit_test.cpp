/*
 * Tests for kvr::FilteredLineEdit, each case run in a fresh dialog that holds the field, a plain
 * field after it and a counting default button. Keys are sent by QTest key clicks or as input
 * method commits, and they reach the field's text only through its key filter or key handler, its
 * paste blocking and its length limit. Enter moves the focus on only once the event loop runs, and
 * it never clicks the default button. Escape always closes the dialog. The clipboard is set to
 * "xyz" before each case and must still hold it afterwards.
 */
#include "filtered_line_edit.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QInputMethodEvent>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

using kvr::FilteredLineEdit;

namespace {

// A dialog with the field, a plain field after it and a default button that
// counts its clicks.
struct Form {
    QDialog dialog;
    FilteredLineEdit* field = new FilteredLineEdit(&dialog);
    // The field that Enter hands the focus to; cases with focusMoves expect it to end here.
    QLineEdit* next = new QLineEdit(&dialog);
    QPushButton* ok = new QPushButton(QStringLiteral("Aceptar"), &dialog);
    // Counts the default button's clicks; every case expects 0, and only Enter in the plain field
    // may raise it.
    int defaultClicks = 0;

    Form() {
        auto* layout = new QVBoxLayout(&dialog); // owned by the dialog
        layout->addWidget(field);
        layout->addWidget(next);
        layout->addWidget(ok);
        ok->setDefault(true);
        // The lambda captures this, so a Form is built in place for each case and never copied.
        QObject::connect(ok, &QPushButton::clicked, [this] { ++defaultClicks; });
        dialog.show();
        dialog.activateWindow();
    }
};

// Letters to capitals, digits dropped, any other code (Backspace too) kept.
int capitalsNoDigits(int code) {
    // For example 'b' (98) becomes 'B' (66): the letter's offset from 'a' is added to 'A'.
    if (code >= 'a' && code <= 'z') {
        return code - 'a' + 'A';
    }
    // Returning 0 is how a filter drops a key; any other return value is the code the field uses
    // instead.
    return (code >= '0' && code <= '9') ? 0 : code;
}

int refuseBackspace(int code) {
    // 8 is the code Backspace carries, as the key code table in this file expects, so this filter
    // leaves Backspace with nothing to do.
    return code == 8 ? 0 : code;
}

void ctrlV(FilteredLineEdit& f) {
    QTest::keyClick(&f, Qt::Key_V, Qt::ControlModifier);
}

void shiftInsert(FilteredLineEdit& f) {
    QTest::keyClick(&f, Qt::Key_Insert, Qt::ShiftModifier);
}

// Asks for the field's context menu from the keyboard and, when a menu opens,
// picks its Paste item if offered and closes it.
void menuPaste(FilteredLineEdit& f) {
    const QPoint at = f.rect().center();
    // A keyboard reason, so the menu is requested as the menu key would request it, at the field's
    // centre.
    QContextMenuEvent event(QContextMenuEvent::Keyboard, at, f.mapToGlobal(at));
    QApplication::sendEvent(&f, &event);
    // If no popup is active, the helper returns without pasting, and the case's text check then
    // shows whether anything was inserted.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) {
        return;
    }
    for (QAction* action : menu->actions()) {
        // The item is matched by its mnemonic text and must be enabled; with paste blocked,
        // nothing is triggered and the text stays "ab".
        if (action->text().startsWith(u"&Paste") && action->isEnabled()) {
            action->trigger();
        }
    }
    menu->close();
    // The offscreen platform leaves no window active once the menu's own window
    // hides; the form is activated again so the focus comes back to the field.
    QCoreApplication::processEvents();
    f.window()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f.window()));
}

// Letters the input method composed (a dead key and a letter), handed over at once.
std::function<void(FilteredLineEdit&)> composed(const char* letters) {
    // The pointer is kept as it is, so letters must outlive the returned function; string literals
    // do.
    return [letters](FilteredLineEdit& f) {
        QInputMethodEvent commit;
        // Decoded as UTF-8, so "á" and "ñ" arrive as single characters.
        commit.setCommitString(QString::fromUtf8(letters));
        // Only a commit is sent, with no key press, so the filter and the limit must act on input
        // method text too.
        QApplication::sendEvent(&f, &commit);
    };
}

TEST(FilteredLineEdit, RealKeysGoThroughTheFilterPasteAndLimitRules) {
    struct Case {
        const char* name;
        std::function<void(FilteredLineEdit&)> setup;
        std::function<void(FilteredLineEdit&)> keys;
        QString text;    // the field's text afterwards
        bool focusMoves; // the focus ends on the next field once the event loop runs
    };
    // Each helper returns a setup or a keys function for a case, capturing its arguments by value.
    const auto text = [](const char* t) { return [t](FilteredLineEdit& f) { f.setText(t); }; };
    const auto filtered = [](const char* t, int (*filter)(int)) {
        return [t, filter](FilteredLineEdit& f) {
            f.setText(t);
            f.keyFilter = filter;
        };
    };
    const auto pasteBlocked = [](FilteredLineEdit& f) {
        f.setText("ab");
        f.setPasteBlocked(true);
    };
    const auto limited = [](const char* t) {
        return [t](FilteredLineEdit& f) {
            // The limit is set before the text, so the last limited case can check that a longer
            // program-set text survives.
            f.setMaxLength(3);
            f.setText(t);
        };
    };
    const auto typed = [](const char* keys) {
        return [keys](FilteredLineEdit& f) { QTest::keyClicks(&f, keys); };
    };
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        return [k, m](FilteredLineEdit& f) { QTest::keyClick(&f, k, m); };
    };

    const std::vector<Case> cases{
        {"the filter maps and drops keys", filtered("", capitalsNoDigits), typed("a1b-2"), "AB-",
         false},
        {"no filter keeps every key", text(""), typed("a1"), "a1", false},
        {"Backspace refused by the filter", filtered("abc", refuseBackspace),
         key(Qt::Key_Backspace), "abc", false},
        {"Backspace accepted by the filter", filtered("abc", capitalsNoDigits),
         key(Qt::Key_Backspace), "ab", false},
        {"Return moves on", text("ab"), key(Qt::Key_Return), "ab", true},
        {"keypad Enter moves on", text("ab"), key(Qt::Key_Enter, Qt::KeypadModifier), "ab", true},
        {"read-only field",
         [](FilteredLineEdit& f) {
             f.setText("12");
             f.setReadOnly(true);
         },
         typed("3"), "12", false},
        {"Ctrl+V blocked", pasteBlocked, ctrlV, "ab", false},
        {"Shift+Insert blocked", pasteBlocked, shiftInsert, "ab", false},
        {"context menu paste blocked", pasteBlocked, menuPaste, "ab", false},
        {"Ctrl+V", text("ab"), ctrlV, "abxyz", false},
        {"Shift+Insert", text("ab"), shiftInsert, "abxyz", false},
        {"context menu paste", text("ab"), menuPaste, "abxyz", false},
        {"typing stops at the limit", limited(""), typed("abcde"), "abc", false},
        {"typing over a selection at the limit", limited("abc"),
         [](FilteredLineEdit& f) {
             // Shift+Left selects the final "c", so at the limit of 3 the typed "z" replaces it
             // instead of being refused.
             QTest::keyClick(&f, Qt::Key_Left, Qt::ShiftModifier);
             QTest::keyClicks(&f, "z");
         },
         "abz", false},
        {"a longer text set by the program is kept whole", limited("abcdef"), typed("g"), "abcdef",
         false},
        {"composed letters go through the filter", filtered("", capitalsNoDigits), composed("a1b"),
         "AB", false},
        {"composed letters stop at the limit", limited(""), composed("abcde"), "abc", false},
        {"composed letters leave a read-only field",
         [](FilteredLineEdit& f) {
             f.setText("12");
             f.setReadOnly(true);
         },
         composed("á"), "12", false},
    };
    QClipboard* clipboard = QGuiApplication::clipboard();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each case, so a paste inserts exactly "xyz" and the final check shows that
        // nothing wrote to the clipboard.
        clipboard->setText("xyz");
        Form form;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form.dialog));
        // The focus is set before the setup, and the assertion below confirms that read-only or
        // blocked setups leave it on the field.
        form.field->setFocus();
        c.setup(*form.field);
        ASSERT_EQ(QApplication::focusWidget(), form.field);

        c.keys(*form.field);
        EXPECT_EQ(QApplication::focusWidget(), form.field); // a move waits for the event loop
        QCoreApplication::processEvents();
        EXPECT_EQ(form.field->text(), c.text);
        // Focus moves are checked only after processEvents, because Enter queues the move.
        EXPECT_EQ(QApplication::focusWidget(), c.focusMoves ? form.next : form.field);
        EXPECT_EQ(form.defaultClicks, 0); // Enter never reaches the default button
        EXPECT_EQ(clipboard->text(), "xyz");
    }

    // Enter in a plain field of the same form does click the default button.
    Form form;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form.dialog));
    // The same Return key in the plain QLineEdit reaches the dialog's default button, which
    // contrasts with the zero count expected above.
    QTest::keyClick(form.next, Qt::Key_Return);
    EXPECT_EQ(form.defaultClicks, 1);
}

TEST(FilteredLineEdit, KeyCodesAreThoseOfTheFormsKeyHandlers) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        int code;
    };
    // The expected codes show that a Control letter gives its place in the alphabet (A 1, Z 26)
    // even with no text, while Alt, Tab, Delete, arrows, Shift+Insert and F1 give 0.
    const std::vector<Case> cases{
        {Qt::Key_Return, Qt::NoModifier, "\r", 13},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", 13},
        {Qt::Key_Backspace, Qt::NoModifier, "\b", 8},
        {Qt::Key_Escape, Qt::NoModifier, "\x1b", 27},
        {Qt::Key_V, Qt::ControlModifier, "\x16", 22},
        {Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier, "", 1},
        {Qt::Key_Z, Qt::ControlModifier, "", 26},
        {Qt::Key_A, Qt::NoModifier, "a", 'a'},
        {Qt::Key_5, Qt::KeypadModifier, "5", '5'},
        {Qt::Key_Ntilde, Qt::NoModifier, "ñ", 241},
        {Qt::Key_Slash, Qt::NoModifier, "/", '/'},
        {Qt::Key_A, Qt::AltModifier, "a", 0},
        {Qt::Key_Tab, Qt::NoModifier, "\t", 0},
        {Qt::Key_Delete, Qt::NoModifier, "", 0},
        {Qt::Key_Left, Qt::NoModifier, "", 0},
        {Qt::Key_Insert, Qt::ShiftModifier, "", 0},
        {Qt::Key_F1, Qt::NoModifier, "", 0},
    };
    for (const Case& c : cases) {
        // The event carries explicit text, so keyCodeOf is checked against both the key and the
        // text it would see from a real keyboard.
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.text);
        EXPECT_EQ(kvr::keyCodeOf(event), c.code) << c.text.toStdString() << " " << c.key;
    }
}

// Every key with a code goes to the key handler, which decides; the kept key
// reaches the text, Enter and Escape never do.
TEST(FilteredLineEdit, AKeyHandlerDecidesEveryKeyWithACode) {
    struct Case {
        const char* name;
        bool readOnly;
        std::function<void(FilteredLineEdit&)> keys;
        std::vector<int> seen; // the codes the handler received
        QString text;
    };
    const auto typed = [](const char* keys) {
        return [keys](FilteredLineEdit& f) { QTest::keyClicks(&f, keys); };
    };
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        return [k, m](FilteredLineEdit& f) { QTest::keyClick(&f, k, m); };
    };
    const std::vector<Case> cases{
        {"letters capitalised, digits dropped", false, typed("a1"), {'a', '1'}, "12A"},
        {"Backspace", false, key(Qt::Key_Backspace), {8}, "1"},
        {"Enter does nothing by itself", false, key(Qt::Key_Return), {13}, "12"},
        {"Escape neither: it goes on to the window", false, key(Qt::Key_Escape), {27}, "12"},
        {"Ctrl+V is told, and pastes nothing", false, ctrlV, {22}, "12"},
        {"Shift+Insert carries no code and pastes nothing", false, shiftInsert, {}, "12"},
        {"Delete carries no code and deletes",
         false,
         [](FilteredLineEdit& f) {
             QTest::keyClick(&f, Qt::Key_Home);
             QTest::keyClick(&f, Qt::Key_Delete);
         },
         {},
         "2"},
        {"a read-only field tells its keys and keeps its text", true, typed("a"), {'a'}, "12"},
        {"typing stops at the limit", false, typed("cde"), {'c', 'd', 'e'}, "12C"},
        {"composed letters are told as their keys", false, composed("1ñ"), {'1', 241}, "12ñ"},
        {"Ctrl+A selects the whole text untold, and typing replaces it",
         false,
         [](FilteredLineEdit& f) {
             QTest::keyClick(&f, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClicks(&f, "b");
         },
         {'b'},
         "B"},
    };
    QClipboard* clipboard = QGuiApplication::clipboard();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clipboard->setText("xyz");
        Form form;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form.dialog));
        FilteredLineEdit& f = *form.field;
        f.setFocus();
        // Every case starts from "12" with a limit of 3 and paste blocked, so Ctrl+V and
        // Shift+Insert must leave "12".
        f.setText("12");
        f.setReadOnly(c.readOnly);
        f.setMaxLength(3);
        f.setPasteBlocked(true);
        std::vector<int> seen;
        QStringList textsAfter;
        // The handler's return value replaces the code and 0 drops it; every code is recorded
        // first, so dropped keys still appear in seen.
        f.keyPress = [&](int code) {
            seen.push_back(code);
            if (code >= 'a' && code <= 'z') {
                return code - 'a' + 'A';
            }
            return (code >= '0' && code <= '9') ? 0 : code;
        };
        // Runs after each told key has reached the text, or has been dropped; the size check below
        // requires exactly one call per code seen.
        f.afterKeyPress = [&](int) { textsAfter << f.text(); };
        c.keys(f);
        QCoreApplication::processEvents();
        EXPECT_EQ(seen, c.seen);
        EXPECT_EQ(f.text(), c.text);
        EXPECT_EQ(textsAfter.size(), static_cast<qsizetype>(c.seen.size()));
        if (!textsAfter.isEmpty()) {
            // The last snapshot must match the final text, which shows that afterKeyPress runs
            // after the edit and not before it.
            EXPECT_EQ(textsAfter.last(), c.text); // after the key reached the text
        }
        EXPECT_EQ(form.defaultClicks, 0);
        // Escape alone closes the dialog, as it does from any other control.
        const bool escape = c.seen == std::vector<int>{27};
        EXPECT_EQ(form.dialog.isVisible(), !escape);
        if (!escape) {
            // The focus is checked only while the dialog is still shown.
            EXPECT_EQ(QApplication::focusWidget(), form.field);
        }
        EXPECT_EQ(clipboard->text(), "xyz");
    }
}

// Escape in a field of every kind is its window's: the dialog closes as it
// does from any other control, whatever the field's key function makes of it.
TEST(FilteredLineEdit, EscapeGoesOnToTheWindowFromEveryKindOfField) {
    struct Case {
        const char* name;
        std::function<void(FilteredLineEdit&)> setUp;
    };
    const std::vector<Case> cases{
        {"a plain field", [](FilteredLineEdit&) {}},
        {"a field with a key filter", [](FilteredLineEdit& f) { f.keyFilter = capitalsNoDigits; }},
        {"a field whose key function keeps every key",
         [](FilteredLineEdit& f) { f.keyPress = [](int code) { return code; }; }},
        {"a field whose key function drops every key but Enter",
         [](FilteredLineEdit& f) { f.keyPress = [](int code) { return code == 13 ? 13 : 0; }; }},
        {"a field that hands Escape on untold",
         [](FilteredLineEdit& f) {
             // The handler drops every key, yet with escapeToWindow set, Escape must still reach
             // the dialog.
             f.keyPress = [](int) { return 0; };
             f.setEscapeToWindow(true);
         }},
        {"a read-only field with a key function",
         [](FilteredLineEdit& f) {
             f.keyPress = [](int) { return 0; };
             // Read-only and dropping every key: Escape must still close the dialog and leave the
             // text alone.
             f.setReadOnly(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form form;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form.dialog));
        c.setUp(*form.field);
        form.field->setText("12");
        form.field->setFocus();
        QTest::keyClick(form.field, Qt::Key_Escape);
        EXPECT_FALSE(form.dialog.isVisible());
        // Rejected is the result that Escape gives a QDialog; it shows the dialog closed through
        // its own Escape handling, not through the default button.
        EXPECT_EQ(form.dialog.result(), QDialog::Rejected);
        // Escape must not change the text, whichever key function or filter the case installed.
        EXPECT_EQ(form.field->text(), "12");
        EXPECT_EQ(form.defaultClicks, 0);
    }
}

} // namespace
