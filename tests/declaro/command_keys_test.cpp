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
#include "database_contents.h"
#include "demo_return.h"
#include "demo_windows.h"
#include "return_control_names.h"
#include "send_dialog.h"
#include "valtremo_window.h"
#include "window_focus.h"

#include <QApplication>
#include <QPointer>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <set>

using namespace kvr;
using test::settle;

namespace command_keys {

// What the sweep found: the faults, one line each, and the controls it reached.
struct Sweep {
    QStringList faults;
    std::set<QString> reached;

    // Gives each control the window shows the focus in turn and presses the
    // command keys there.
    void controlsOf(QWidget& window, const QString& where) {
        for (const QPointer<QWidget> control : test::shownControls(window)) {
            if (!control || !control->isVisible() || !control->isEnabled()) {
                continue; // an answer given by the last control closed it
            }
            control->setFocus(Qt::TabFocusReason);
            settle();
            if (QApplication::focusWidget() != control) {
                continue; // its window's rules sent the focus elsewhere
            }
            reached.insert(control->objectName());
            faults << test::faultsOfCommandKeys(*control, where + u' ' + control->objectName());
        }
    }

    // The same, on each page of the window: the pages of its paged frames
    // (turned by their bars), or the window as it stands.
    void pagesOf(QWidget& window, const QString& where) {
        controlsOf(window, where);
        for (QScrollBar* bar : window.findChildren<QScrollBar*>()) {
            const bool pageBar = bar->parentWidget() &&
                                 bar->parentWidget()->inherits("kvr::details::DialogPagesView");
            if (!pageBar || !bar->isVisible()) {
                continue;
            }
            for (int page = bar->minimum(); page <= bar->maximum(); ++page) {
                bar->setValue(page);
                settle();
                controlsOf(window, where + QStringLiteral(" page %1").arg(page));
            }
        }
    }

    // Every page of the return form, as its rules show each.
    void returnForm(QWidget& form, const QString& where) {
        test::visitEveryPage(form, [&](const QString& page) {
            settle();
            controlsOf(form, where + u' ' + page);
        });
    }
};

class CommandKeys : public test::DemoWindows {
protected:
    // The sweep's faults and the names it reached, for a failure's message.
    static std::string reachedNames(const Sweep& sweep) {
        return QStringList(sweep.reached.begin(), sweep.reached.end()).join(u' ').toStdString();
    }
    static void expectReached(const Sweep& sweep, const std::vector<const char*>& names) {
        for (const char* name : names) {
            EXPECT_TRUE(sweep.reached.count(QString::fromLatin1(name)))
                << name << " was not reached among " << reachedNames(sweep);
        }
    }
};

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
    expectReached(sweep, {"TxtValor_300",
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
    // access key, no longer scrolls to it (its arrows stay disabled).
    const std::vector<Case> cases{
        {"TxtTelefono", Qt::Key_U, 4, nullptr},     {"OptRectifica_0", Qt::Key_U, 4, nullptr},
        {"tipoPago", Qt::Key_I, 0, nullptr},        {"TxtValor_300", Qt::Key_I, 0, "10,000"},
        {"qt_tabwidget_tabbar", Qt::Key_U, 4, "4"}, {"grdDistribucion", Qt::Key_I, 0, nullptr},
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
    })) << reachedNames(sweep);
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
    expectReached(sweep,
                  {"cboCuentas", "cboTipoDoc", "cboDepartamento", "cboProvincia", "cboDistrito"});
}

// The windows of the main window's commands, the page range and the viewer
// of the demo's print-out, and the inconsistencies Validar lists.
TEST_F(CommandKeys, NoControlOfTheMainWindowsCommandsActsOnThem) {
    Sweep sweep;
    for (const char* action :
         {"mnuModificar", "mnuEliminar", "mnuImprimir", "mnuRegistrar", "mnuEliminar1",
          "mnuImprimir1", "mnuDocIdent", "mnupais", "mnuUIT", "mnuAcercade"}) {
        EXPECT_TRUE(test::visitModal(
            [&] { command(action); },
            [&](QWidget& window) { sweep.controlsOf(window, QString::fromLatin1(action)); }))
            << action;
    }
    visitPrintOut([&](QWidget& range) { sweep.controlsOf(range, QStringLiteral("frmImpxPag")); },
                  [&](QWidget& viewer) { sweep.controlsOf(viewer, QStringLiteral("frmPreview")); });
    EXPECT_TRUE(visitReturn(test::kMaximalRuc, test::kMaximalRazon, [&](QWidget& form) {
        EXPECT_TRUE(test::visitModal(
            [&] { test::clickButton(form, QStringLiteral("&Validar")); },
            [&](QWidget& list) { sweep.controlsOf(list, QStringLiteral("FrmConsist")); }));
        app.messages.script({Answer::No}); // left unsaved
    }));
    takeMessages();
    EXPECT_EQ(sweep.faults.join(u'\n').toStdString(), "");
    expectReached(sweep, {"grdContrib", "ChkAnexo", "txtPagHasta"});
}

// The host stand-in's windows: its main window and the list of returns its
// Enviar shows.
TEST_F(CommandKeys, NoControlOfTheHostsWindowsActsOnThem) {
    Sweep sweep;
    host::ValtremoWindow window(
        {QStringLiteral("/nonexistent/declaro"), QStringLiteral("/nonexistent/mendero")},
        session.db().path(), app.messages, app.clock);
    host::SendDialog list(
        {{host::kDemoRuc, test::kDemoRazon}, {test::kMaximalRuc, test::kMaximalRazon}});
    for (QWidget* shown : {static_cast<QWidget*>(&window), static_cast<QWidget*>(&list)}) {
        shown->show();
        shown->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(shown));
        sweep.controlsOf(*shown, shown->objectName());
        shown->hide();
    }
    EXPECT_EQ(takeMessages(), QStringList());
    EXPECT_EQ(sweep.faults.join(u'\n').toStdString(), "");
    expectReached(sweep, {"cmdDeclaro", "cmdEnviar", "grdDeclaraciones", "cmdCancelar"});
}

} // namespace command_keys
