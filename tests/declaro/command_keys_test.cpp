// No key with Alt or Meta that no access key takes acts on any control of
// declaro's windows: every control that every window shows (the return form
// page by page, with its own answers and with the other taxpayer's, the sent
// copy opened to register its order number, every dialog it opens by key or
// by name page by page, the windows of the main window's commands), text
// field, list, check box, option, button, item view or tab bar, is given the
// focus in turn and takes Alt and Meta with letters, Alt with digits, the
// letters and digits that would choose another item of a list, and Alt with
// Space, Enter and the arrows: what it shows and holds stays as it was, it is
// not pressed, the focus stays in it and no window opens. The return form
// saved after its sweep stores every row as it was.
#include "command_keys.h"
#include "control_sweep.h"
#include "database_contents.h"
#include "demo_return.h"
#include "demo_windows.h"
#include "return_control_names.h"
#include "window_focus.h"

#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

using namespace kvr;
using test::settle;

namespace command_keys {

// Gives a control the focus as Tab gives it and presses the command keys
// there; none when its window's rules send the focus elsewhere.
std::optional<QStringList> pressCommandKeys(QWidget& control, const QString& name) {
    control.setFocus(Qt::TabFocusReason);
    settle();
    if (QApplication::focusWidget() != &control) {
        return std::nullopt;
    }
    return test::faultsOfCommandKeys(control, name);
}

// A sweep that presses the command keys on every control.
struct Sweep : test::ControlSweep {
    Sweep() { hand = pressCommandKeys; }
};

using CommandKeys = test::DemoWindows;

// The return form, with the demo's answers (then saved with Grabar: every row
// of the return is stored as it was), with mining answered Si and with the
// other taxpayer's return filled to the caps of every list.
TEST_F(CommandKeys, NoControlOfTheReturnFormActsOnThem) {
    Sweep sweep;
    const QStringList stored = test::storedRowsOf(session.db(), host::kDemoRuc);
    withReturnForm([&](QWidget& form) {
        sweep.returnForm(form, QStringLiteral("demo"));
        test::clickButton(form, QStringLiteral("&Grabar"));
        settle();
    });
    takeMessages();
    const QStringList saved = test::storedRowsOf(session.db(), host::kDemoRuc);
    EXPECT_TRUE(saved == stored) << test::firstDifferences(stored, saved).toStdString();
    withReturnForm([&](QWidget& form) {
        answerMiningUnderAnAgreement(form, "OptContMonExt_1");
        sweep.returnForm(form, QStringLiteral("demo, mining"));
        app.messages.script({Answer::No}); // left unsaved
    });
    takeMessages();
    EXPECT_TRUE(visitReturn(test::kMaximalRuc, test::kMaximalRazon, [&](QWidget& form) {
        sweep.returnForm(form, QStringLiteral("maximal"));
        app.messages.script({Answer::No});
    }));
    takeMessages();
    EXPECT_EQ(sweep.faults.join(u'\n').toStdString(), "");
    // Controls of every kind where the keys were seen acting: the boxes,
    // names and dates, the payment's type and the lists, the options and
    // check boxes of the identification, a list's grid and buttons, the tabs.
    sweep.expectReached({"TxtValor_300",
                         "TxtValor_302",
                         "TxtValor_228",
                         "TxtTelefono",
                         "TxtNombreA",
                         "TxtNombreN",
                         "txtApellidoRL",
                         "txtNombreRL",
                         "mkeFechaReorganiza",
                         "tipoPago",
                         "CmbZona",
                         "cboTipDocRepLegal",
                         "cboTipoReorganizacion",
                         "OptRectifica_0",
                         "OptConvEstab_0",
                         "chkItanPagos_0",
                         "grdBalanceAPP",
                         "cmdSocios_0",
                         "CmdGrabar",
                         "qt_tabwidget_tabbar"});
}

// The form's access keys act whatever kind of control has the focus: from a
// text field, a box, an option, a list, a grid and a tab bar, Alt with the
// letter of another page shows that page, and the control shows what it
// showed (a box left shows its amount with separators; the bar, the page).
TEST_F(CommandKeys, TheFormsAccessKeysActFromEveryKindOfControl) {
    struct Case {
        const char* control;
        Qt::Key key;       // the access key of the page
        int page;          // the form's page it shows
        const char* after; // what the control shows then; null: what it showed
    };
    // The grid's page comes last: the form's tab bar, back from it by an
    // access key, no longer scrolls to it (its arrows stay disabled). (Its
    // page's "&Importar" takes Alt+I there.)
    const std::vector<Case> cases{
        {"TxtTelefono", Qt::Key_U, 4, nullptr},     {"OptRectifica_0", Qt::Key_U, 4, nullptr},
        {"tipoPago", Qt::Key_I, 0, nullptr},        {"TxtValor_300", Qt::Key_I, 0, "10,000"},
        {"qt_tabwidget_tabbar", Qt::Key_U, 4, "4"}, {"grdDistribucion", Qt::Key_F, 1, nullptr},
    };
    withReturnForm([&](QWidget& form) {
        auto* pages = form.findChild<QTabWidget*>(ctl::SSTab1);
        ASSERT_NE(pages, nullptr);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.control);
            const QString name = QString::fromLatin1(c.control);
            QWidget* control =
                name == u"qt_tabwidget_tabbar" ? pages->tabBar() : form.findChild<QWidget*>(name);
            ASSERT_NE(control, nullptr);
            if (control != pages->tabBar()) {
                test::showControl(form, name);
            }
            takeMessages(); // the notices of the page shown
            control->setFocus(Qt::TabFocusReason);
            settle();
            ASSERT_EQ(QApplication::focusWidget(), control);
            ASSERT_NE(pages->currentIndex(), c.page);
            const QString before = test::controlState(*control);
            test::press(c.key, Qt::AltModifier);
            EXPECT_TRUE(test::waitFor([&] { return pages->currentIndex() == c.page; }));
            EXPECT_EQ(test::controlState(*control),
                      c.after ? QString::fromLatin1(c.after) : before);
            takeMessages();
        }
        app.messages.script({Answer::No}); // left unsaved
    });
    takeMessages();
}

// On each page whose list imports ("&Importar", the letter of the
// "&Identificación" tab; the trial balance once the question that opens it
// is answered Si), Alt+I presses "&Importar": its import window opens and the
// page stays; on a page without it, Alt+I shows "&Identificación".
TEST_F(CommandKeys, AnAccessKeyActsFirstOnTheControlOfThePageSeen) {
    struct Case {
        const char* answer;  // the answer clicked first that opens the list; null: none
        const char* control; // a control of the page shown
        const char* pressed; // the button Alt+I presses; null: the tab is shown
    };
    const std::vector<Case> cases{
        {nullptr, "grdDistribucion", "cmdDistribucion_3"},
        {nullptr, "grdPricipalesSocios", "cmdSocios_3"},
        {"OptActEco_1", "grdBalanceAPP", "CmdImportar"},
        {nullptr, "TxtValor_300", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        withReturnForm([&](QWidget& form) {
            auto* pages = form.findChild<QTabWidget*>(ctl::SSTab1);
            auto* control = form.findChild<QWidget*>(QString::fromLatin1(c.control));
            ASSERT_TRUE(pages && control);
            if (c.answer) {
                auto* answer = form.findChild<QWidget*>(QString::fromLatin1(c.answer));
                ASSERT_NE(answer, nullptr);
                test::turnToControl(form, *answer);
                QTest::mouseClick(answer, Qt::LeftButton);
                settle();
                takeMessages();
            }
            test::turnToControl(form, *control);
            takeMessages();
            ASSERT_TRUE(control->isVisible());
            control->setFocus(Qt::MouseFocusReason);
            settle();
            const int page = pages->currentIndex();
            if (c.pressed) {
                auto* button = form.findChild<QWidget*>(QString::fromLatin1(c.pressed));
                ASSERT_TRUE(button && button->isVisible() && button->isEnabled());
            }
            bool opened = false;
            const bool shown = test::visitModal(
                [&] {
                    test::press(Qt::Key_I, Qt::AltModifier);
                    if (c.pressed) {
                        // The button shows itself pressed before it clicks.
                        EXPECT_TRUE(test::waitFor([&] { return opened; }));
                    }
                },
                [&](QWidget&) {
                    opened = true;
                    EXPECT_EQ(pages->currentIndex(), page);
                });
            takeMessages();
            EXPECT_EQ(shown, c.pressed != nullptr);
            EXPECT_EQ(pages->currentIndex(), c.pressed ? page : 0);
            app.messages.script({Answer::No}); // left unsaved
        });
        takeMessages();
    }
}

// The sent copy opened from "Registrar número de orden": its order number.
TEST_F(CommandKeys, NoControlOfTheSentCopyActsOnThem) {
    Sweep sweep;
    EXPECT_TRUE(test::visitModal(
        [&] { command("mnuRegistrar"); },
        [&](QWidget& chooser) {
            EXPECT_TRUE(test::visitModal(
                [&] { test::clickButton(chooser, "&Registrar"); },
                [&](QWidget& form) { sweep.returnForm(form, QStringLiteral("sent")); }));
        }));
    takeMessages();
    EXPECT_EQ(sweep.faults.join(u'\n').toStdString(), "");
    EXPECT_TRUE(std::any_of(sweep.reached.begin(), sweep.reached.end(), [](const QString& name) {
        return ctl::TxtNumOrdenE.holds(name);
    })) << sweep.reachedNames();
}

// Every dialog the return form opens, each of its pages.
TEST_F(CommandKeys, NoControlOfAnyDialogActsOnThem) {
    Sweep sweep;
    EXPECT_TRUE(visitEveryDialog(host::kDemoRuc, test::kDemoRazon,
                                 [&](QWidget& window, const QString&, const QString& name) {
                                     sweep.pagesOf(window, name);
                                 }));
    takeMessages();
    EXPECT_EQ(sweep.faults.join(u'\n').toStdString(), "");
    EXPECT_GT(sweep.reached.size(), 100U);
    // The lists where the keys were seen choosing: the trial balance's
    // account, a document type, the places of the location dialog.
    sweep.expectReached(
        {"cboCuentas", "cboTipoDoc", "cboDepartamento", "cboProvincia", "cboDistrito"});
}

// The windows of the main window's commands, the page range and the viewer
// of the demo's print-out, and the inconsistencies Validar lists.
TEST_F(CommandKeys, NoControlOfTheMainWindowsCommandsActsOnThem) {
    Sweep sweep;
    visitCommandWindows(
        [&](QWidget& window, const QString& name) { sweep.controlsOf(window, name); });
    visitPrintOut([&](QWidget& range) { sweep.controlsOf(range, QStringLiteral("frmImpxPag")); },
                  [&](QWidget& viewer) { sweep.controlsOf(viewer, QStringLiteral("frmPreview")); });
    visitInconsistencies(
        [&](QWidget& list) { sweep.controlsOf(list, QStringLiteral("FrmConsist")); });
    EXPECT_EQ(sweep.faults.join(u'\n').toStdString(), "");
    sweep.expectReached({"grdContrib", "ChkAnexo", "txtPagHasta"});
}

// The host stand-in's windows: its main window and the list of returns its
// Enviar shows.
TEST_F(CommandKeys, NoControlOfTheHostsWindowsActsOnThem) {
    Sweep sweep;
    test::visitHostWindows(session.db().path(), app.messages, app.clock,
                           [&](QWidget& window) { sweep.controlsOf(window, window.objectName()); });
    EXPECT_EQ(takeMessages(), QStringList());
    EXPECT_EQ(sweep.faults.join(u'\n').toStdString(), "");
    sweep.expectReached({"cmdDeclaro", "cmdEnviar", "grdDeclaraciones", "cmdCancelar"});
}

} // namespace command_keys
