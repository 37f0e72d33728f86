// Enter on a button reached with Tab presses that button, in the windows as
// declaro opens them over the demo installation: the return form, an entry
// dialog and a list dialog it opens by key, and the inconsistency list its
// Validar shows. Enter in a field keeps moving to the next field.
#include "demo_return.h"
#include "demo_windows.h"
#include "return_control_names.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace kvr;

namespace {

// Enter on the focus.
void pressEnter() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    test::settle();
}

using EnterOnButtons = test::DemoWindows;
using test::tabTo;

// The buttons that leave a window close it on Enter; the one that saves an
// empty entry runs its checks (the first refusal is shown).
TEST_F(EnterOnButtons, EnterOnAFocusedButtonPressesIt) {
    struct Case {
        const char* key;    // the dispatcher's key; "" for the return form itself
        const char* button; // reached with Tab
        bool closes;        // else a message is shown and the window stays
    };
    const Case cases[] = {
        {"frmDetalleAlquileres", "cmdCancelar", true},
        {"frmDetalleAlquileres", "CmdGrabar", false},
        {"frmAnexo123", "cmdAccion_3", true},
        {"", "CmdCancelar", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.button);
        const QString key = QString::fromLatin1(c.key);
        const QString button = QString::fromLatin1(c.button);
        const auto press = [&](QWidget& window) {
            ASSERT_TRUE(tabTo(button)) << "Tab never reaches it";
            const std::size_t shown = app.messages.shown().size();
            pressEnter();
            EXPECT_EQ(!window.isVisible(), c.closes);
            EXPECT_EQ(app.messages.shown().size() > shown, !c.closes);
            if (window.isVisible()) {
                window.close();
            }
        };
        EXPECT_TRUE(visitReturn(host::kDemoRuc, test::kDemoRazon, [&](QWidget& form) {
            if (key.isEmpty()) {
                press(form);
                return;
            }
            EXPECT_TRUE(visitKeyDialog(host::kDemoRuc, key, 1, press));
        }));
    }
}

// The inconsistency list as Validar shows it over the return filled to the
// caps: Enter on "&Aceptar" reached with Tab accepts it.
TEST_F(EnterOnButtons, TheInconsistencyListAcceptsEnterOnAceptar) {
    bool accepted = false;
    EXPECT_TRUE(visitReturn(test::kMaximalRuc, test::kMaximalRazon, [&](QWidget& form) {
        auto* validar = form.findChild<QPushButton*>(ctl::CmdValidar);
        ASSERT_NE(validar, nullptr);
        EXPECT_TRUE(test::visitModal([&] { validar->click(); },
                                     [&](QWidget& list) {
                                         ASSERT_TRUE(tabTo(QStringLiteral("CmdGrabar")));
                                         pressEnter();
                                         accepted = !list.isVisible();
                                     }));
    }));
    EXPECT_TRUE(accepted);
    EXPECT_EQ(session.exchange.gsRespuesta, "A");
}

} // namespace
