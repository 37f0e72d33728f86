#pragma once

// declaro's windows over one demo installation, prepared as ./run prepares
// it (its complete return, its sent copy, its reference catalogues, and a
// second taxpayer's return filled to the caps of every list), opened as a
// user meets them: the main window's commands, the return form, and every
// dialog the dispatcher opens by key or the program registers by name.
#include "current_folder_kept.h"
#include "mdi_frm.h"
#include "prepared_installation.h"
#include "session.h"
#include "test_services.h"

#include <QList>
#include <QString>
#include <QTabBar>
#include <QTabWidget>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <utility>

namespace kvr::test {

extern const QString kDemoRazon;
// The other taxpayer of the demo installation, whose return the fixture fills
// to the caps of every list.
extern const QString kMaximalRuc;
extern const QString kMaximalRazon;

// Lets the events queued so far run.
void settle();

// The dispatcher's key that opens a dialog ("" for none).
QString dispatcherKeyOf(const QString& dialog);

// Runs `open`, which shows a window modally and returns once it has closed;
// runs `visit` on the window once it is shown, then closes it. False when no
// window was shown.
bool visitModal(const std::function<void()>& open, const std::function<void(QWidget&)>& visit);

// Runs `open`, which shows a window modally over `below` and returns once it
// has closed. While that window is open the user goes to another program's
// window (one titled "Valtremo", its "Enviar" button focused) and comes back
// to it; then `close` closes it (by default, as Escape does). Nothing in the
// test hands the activation back, as no desktop does once the user went
// elsewhere: false when no window was shown, or when `below` is not the
// active window again once the window has closed.
bool openUseElsewhereAndClose(QWidget& below, const std::function<void()>& open,
                              const std::function<void(QWidget& opened)>& close = {});

// Tab from the focus until the control named has it, as a person does; false
// when Tab never reaches it.
bool tabTo(const QString& name);

// A key pressed on the control that has the focus, and what it queues run.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The names of the controls Tab takes from the focus, in turn, until it
// comes round (60 at the most).
QStringList tabChain();

// Clicks the push button of a window that shows the text given.
void clickButton(QWidget& window, const QString& text);

// Brings a tab into its bar's sight with clicks on the bar's scroll arrows,
// as a person does, then clicks it. False when no click brings it in sight.
bool clickTab(QTabBar& bar, int index);

// The tabs of the return form that hold a control, each tab control with the
// page that holds it, the outermost first.
QList<std::pair<QTabWidget*, int>> tabsHolding(QWidget& form, QWidget& control);

// Brings a control of the return form into sight as a person does: a click
// on each tab that holds it, the outermost first.
void showControl(QWidget& form, const QString& name);

// Shows the pages of the return form that hold a control, each tab control
// turned to the page that holds it, as the form's rules show a page (the
// rules that run when the user leaves a page do not run).
void turnToControl(QWidget& form, QWidget& control);

// Clicks a page of the return form's complementary information, as a person
// does: the form's tab that holds it, then the page's own tab.
void clickComplementaryPage(QWidget& form, int page);

// Shows each page of the return form in turn (each tab, nested tabs one by
// one) as its rules show a page, and runs `visit` on it with the page's name
// ("SSTab1-1_SSTab3-0").
void visitEveryPage(QWidget& form, const std::function<void(const QString& page)>& visit);

// The installation, shared by every test of a suite, and the main window
// loaded on it.
class DemoWindows : public testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    // Runs a command of the main window's menus.
    void command(const char* action);

    // Runs each command of the main window's menus that opens a window of
    // its own, and `visit` on the window it shows, named after the command;
    // a check naming the command fails when it showed none.
    void
    visitCommandWindows(const std::function<void(QWidget& window, const QString& name)>& visit);

    // Opens the return filled to the caps of every list, presses Validar and
    // runs `visit` on the list of inconsistencies it shows; the return is
    // left unsaved. A check fails when either window was not shown.
    void visitInconsistencies(const std::function<void(QWidget& list)>& visit);

    // The texts of the messages shown since the last call.
    QStringList takeMessages();

    // The answers of the identification stored as the demo's boxes 800 to
    // 899, each as "box|answer".
    QStringList storedAnswers();

    // Opens the taxpayer's stored return in the return form and runs `visit`
    // on it while it is shown. False when the return form was not shown.
    bool visitReturn(const QString& ruc, const QString& razon,
                     const std::function<void(QWidget& form)>& visit);

    // Opens the demo's print-out as a person does (Imprimir, Preliminar, the
    // pages up to 2, Preliminar): `range` runs on the page range before the
    // pages are typed, `viewer` on the viewer; a check fails when either was
    // not shown.
    void visitPrintOut(const std::function<void(QWidget& range)>& range,
                       const std::function<void(QWidget& viewer)>& viewer);

    // Opens the dialog of a dispatcher's key in the mode given, with the
    // values the return form hands that key, and runs `visit` on its window.
    // False when no window was shown.
    bool visitKeyDialog(const QString& ruc, const QString& key, int mode,
                        const std::function<void(QWidget& window)>& visit);

    // The demo taxpayer's return shown in the return form, `visit` run on it;
    // a check fails when the form was not shown.
    void withReturnForm(const std::function<void(QWidget& form)>& visit);

    // The dialog of a dispatcher's key for the demo taxpayer, opened as the
    // return form opens it in the mode given, `visit` run on its window; a
    // check naming the key fails when no window was shown.
    void withDialog(const QString& key, int mode, const std::function<void(QWidget&)>& visit);

    // Opens a dialog registered by name, as the program opens it, with the
    // taxpayer's RUC, the members `given` and the values a dialog needs to
    // show what it is for, and runs `visit` on its window. False when no
    // window was shown.
    bool visitNamedDialog(const QString& dialog, const QString& ruc,
                          const std::map<QString, QVariant>& given,
                          const std::function<void(QWidget& window)>& visit);

    // Opens the taxpayer's stored return in the return form and, while it is
    // shown, every dialog the dispatcher opens by key (as the return form
    // opens it) and every other dialog registered by name (with that return
    // in its members); `visit` sees each dialog's window, its class name and
    // a name for it. False when the return form was not shown.
    bool visitEveryDialog(const QString& ruc, const QString& razon,
                          const std::function<void(QWidget& window, const QString& dialog,
                                                   const QString& name)>& visit);

    // Clicks every page of the return form, as a person does: each shown tab
    // of the form's tab control and, on a page that holds tab controls, each
    // of their shown tabs, taking the messages shown on the way. `clicked`
    // runs after each click with the tab control clicked, the page's name
    // ("page 3", "page 5 SSTab4 2") and whether the page holds no tab control
    // of its own.
    void clickEveryPage(
        QWidget& form,
        const std::function<void(QTabWidget& tabs, const QString& page, bool last)>& clicked);

    // Answers mining "Si" on the return form's identification pages, as a
    // person does: mining is asked under a stability agreement once
    // hydrocarbons are answered "No"; the agreement's questions are answered
    // too, the books in foreign currency as `books` says ("OptContMonExt_0"
    // No, "_1" Si).
    void answerMiningUnderAnAgreement(QWidget& form, const char* books);

    // The window's start enters the installation's folder; the test's
    // current folder is current again after it.
    const CurrentFolderKept folderKept;
    TestServices app;
    Session session;
    MDIFrm main{app.services, session};

private:
    static std::unique_ptr<PreparedInstallation> installation_;
};

} // namespace kvr::test
