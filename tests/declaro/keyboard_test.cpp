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

const QString kLeaveQuestion =
    QStringLiteral("¿El formulario ha sido modificado, desea guardar los cambios?");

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

// The controls Tab takes from the focus, in turn, until it comes round.
QStringList tabChain() {
    QStringList chain;
    while (chain.size() < 60 && !chain.contains(focusedName())) {
        chain << focusedName();
        press(Qt::Key_Tab);
    }
    return chain;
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

// The dispatcher's key that opens a dialog.
QString keyOf(const QString& dialog) {
    for (const DispatchRow& row : dispatcherRows()) {
        if (row.dialog == dialog) {
            return row.key;
        }
    }
    return {};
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

// --- Escape -----------------------------------------------------------------------------------

// Every entry dialog opened for a new row and left untouched: Escape from any
// control Tab reaches closes it at once, as its Salir does.
TEST_F(Keys, EscapeLeavesAnUntouchedEntryFromEveryControl) {
    withReturnForm([&](QWidget&) {
        for (const details::EntryDecl* decl : details::entryDecls()) {
            const QString key = keyOf(decl->dialog);
            ASSERT_FALSE(key.isEmpty()) << decl->dialog.toStdString();
            const int mode = decl->mode.newCode;
            QStringList chain;
            withDialog(key, mode, [&](QWidget&) { chain = tabChain(); });
            EXPECT_GE(chain.size(), 3) << key.toStdString();
            for (int i = 0; i < chain.size(); ++i) {
                const std::string where = key.toStdString() + " " + chain.at(i).toStdString();
                withDialog(key, mode, [&](QWidget& window) {
                    for (int tab = 0; tab < i; ++tab) {
                        press(Qt::Key_Tab);
                    }
                    ASSERT_EQ(focusedName(), chain.at(i)) << where;
                    press(Qt::Key_Escape);
                    EXPECT_FALSE(window.isVisible()) << where;
                });
                EXPECT_EQ(takeMessages(), QStringList()) << where;
            }
        }
    });
}

// Escape after typing in a field is the dialog's Salir: what marks the entry
// changed brings the leave question, whose Cancelar keeps the window and what
// was typed, and No then closes it; what marks nothing closes it at once.
TEST_F(Keys, EscapeAfterTypingLeavesAsSalirDoes) {
    struct Case {
        const char* key;
        const char* list; // a list chosen first ("" none), with the item's start
        const char* item;
        const char* field;
        const char* typed;
        const char* shown;
        bool asks;
    };
    const Case cases[] = {
        {"frmDetVehiculos", "", "", "txtPlaca", "abc-123", "ABC-123", true},
        {"frmDetalleSocios", "", "", "TxtAccion_10", "PEREZ", "PEREZ", true},
        {"frmRetDistribucionUtil", "cboDocumento", "06", "txtNumDoc", "20100047218", "20100047218",
         true},
        {"frmDetalleDonaciones", "", "", "txtNombres", "acme", "ACME", true},
        {"frmDetalleDonaciones", "", "", "txtNumRUC", "20100047218", "20100047218", false},
    };
    withReturnForm([&](QWidget&) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.key) + " " + c.field);
            withDialog(QString::fromLatin1(c.key), 1, [&](QWidget& window) {
                if (*c.list) {
                    ASSERT_TRUE(tabTo(QString::fromLatin1(c.list)));
                    ASSERT_TRUE(pickWithArrows([&](const QString& item) {
                        return item.startsWith(QString::fromLatin1(c.item));
                    }));
                }
                ASSERT_TRUE(tabTo(QString::fromLatin1(c.field)));
                type(QString::fromLatin1(c.typed));
                auto* field = window.findChild<QLineEdit*>(QString::fromLatin1(c.field));
                ASSERT_EQ(field->text(), c.shown);
                app.messages.script({Answer::Cancel});
                press(Qt::Key_Escape);
                EXPECT_EQ(takeMessages(), c.asks ? QStringList{kLeaveQuestion} : QStringList());
                EXPECT_EQ(window.isVisible(), c.asks);
                if (!c.asks) {
                    return;
                }
                EXPECT_EQ(field->text(), c.shown);
                app.messages.script({Answer::No});
                press(Qt::Key_Escape);
                EXPECT_EQ(takeMessages(), QStringList{kLeaveQuestion});
                EXPECT_FALSE(window.isVisible());
            });
        }
    });
}

} // namespace
