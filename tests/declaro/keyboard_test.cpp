// The keys of the entry dialogs and the return form, pressed as a person
// presses them in the windows declaro opens over the demo installation:
// Enter on the non-domiciled beneficiary's country moves on; Escape leaves
// an entry from any field as its Salir does; an option group is one Tab
// stop; a letter the name fields' filter keeps only as ASCII keeps its base
// letter; Enter does nothing in the record editors' dates and lists; box
// 301's entry opened to modify starts on a field the user can change.
#include "demo_return.h"
#include "demo_windows.h"
#include "entry_dialogs.h"
#include "form_dispatcher.h"
#include "grid_clicks.h"
#include "query_rows.h"
#include "window_focus.h"

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace kvr;
using test::focusedName;
using test::settle;
using test::tabTo;

namespace {

// A key pressed on the control that has the focus, and what it queues run.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, modifiers);
    settle();
}

// Text typed on the control that has the focus, a key a character; a letter
// outside ASCII is the key of its own the keyboard has for it, or, composed,
// a dead key and a letter the input method hands over whole.
void type(const QString& text, bool composed = false) {
    for (const QChar c : text) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        if (c.unicode() < 128) {
            QTest::keyClick(focus, c.toLatin1());
        } else if (composed) {
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QApplication::sendEvent(focus, &commit);
        } else {
            // The key of a Latin-1 letter is its capital's code.
            const auto key = static_cast<Qt::Key>(c.toUpper().unicode());
            QTest::sendKeyEvent(QTest::Click, focus, key, QString(c), Qt::NoModifier);
        }
    }
    settle();
}

// Picks the item of a list that has the focus with the arrow keys: the
// first whose text passes `wanted` (or the one whose choice sent the focus on).
bool pickWithArrows(const std::function<bool(const QString&)>& wanted) {
    auto* list = qobject_cast<QComboBox*>(QApplication::focusWidget());
    if (!list) {
        return false;
    }
    for (int i = 0;
         i <= list->count() && !wanted(list->currentText()) && QApplication::focusWidget() == list;
         ++i) {
        press(Qt::Key_Down);
    }
    return wanted(list->currentText());
}

class Keys : public test::DemoWindows {
protected:
    void withReturnForm(const std::function<void(QWidget& form)>& visit) {
        EXPECT_TRUE(visitReturn(host::kDemoRuc, test::kDemoRazon, visit));
    }

    // The dialog of a dispatcher's key, opened as the return form opens it.
    void withDialog(const QString& key, int mode, const std::function<void(QWidget&)>& visit) {
        EXPECT_TRUE(visitKeyDialog(host::kDemoRuc, key, mode, visit)) << key.toStdString();
    }

    QString storedRows(const char* sql) { return test::queryRows(session.db(), sql).join(u'\n'); }
};

// --- Enter on País --------------------------------------------------------------------------

// The beneficiary typed with the keyboard alone: Enter on the country chosen
// moves on to the address, whose digits then reach the address and leave
// the country as chosen.
TEST_F(Keys, EnterOnTheCountryMovesOnAndTheAddressKeepsItsDigits) {
    withReturnForm([&](QWidget&) {
        withDialog(QStringLiteral("frmNoDomic"), 0, [&](QWidget& window) {
            ASSERT_EQ(focusedName(), "txtTipoDoc");
            for (const char* typed : {"PASAPORTE", "A123", "JOHN SMITH"}) {
                type(QString::fromLatin1(typed));
                press(Qt::Key_Return);
            }
            ASSERT_EQ(focusedName(), "cboPais");
            ASSERT_TRUE(
                pickWithArrows([](const QString& item) { return item.contains("ARGENTINA"); }));
            press(Qt::Key_Return);
            EXPECT_EQ(focusedName(), "txtDireccion");
            type(QStringLiteral("Calle 9105"));
            EXPECT_TRUE(
                window.findChild<QComboBox*>("cboPais")->currentText().contains("ARGENTINA"));
            EXPECT_EQ(window.findChild<QLabel*>("lblPais")->text(), "ARGENTINA");
            EXPECT_EQ(window.findChild<QLineEdit*>("txtDireccion")->text(), "Calle 9105");
        });
    });
    EXPECT_EQ(takeMessages(), QStringList());
}

} // namespace
