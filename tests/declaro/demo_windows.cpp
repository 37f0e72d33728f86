/*
 * Drives declaro's Qt windows in tests the way a person would, by clicks, keys and tab presses,
 * and runs checks on each window while it is shown. The central helper is visitModal: `open`
 * blocks inside the modal's own event loop, so a 10 ms timer polls for the new modal widget from
 * within that loop, visits it and rejects it so that `open` can return. Tab, key and page helpers
 * move the focus or the pages of the return form, either through its widgets or through its model
 * and binder. The DemoWindows fixture prepares one installation for each suite and loads the main
 * window for each test; its visit methods nest visitModal calls to reach dialogs over dialogs, and
 * every message they show gathers in app.messages until takeMessages clears it.
 */
#include "demo_windows.h"

#include "declaro_forms.h"
#include "demo_return.h"
#include "desktop_habits.h"
#include "focus_return.h"
#include "form_binder.h"
#include "form_dispatcher.h"
#include "frm_qzn.h"
#include "frm_qzn_layout.h"
#include "ini_file.h"
#include "installation.h"
#include "maximal_return.h"
#include "openers.h"
#include "query_rows.h"
#include "return_control_names.h"
#include "tab_sight.h"
#include "window_focus.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <map>
#include <memory>

namespace kvr::test {

const QString kDemoRazon = QStringLiteral("EMPRESA DEMOSTRACIÓN S.A.C.");
const QString kMaximalRuc = QStringLiteral("20000000001");
const QString kMaximalRazon = QStringLiteral("COMERCIAL ANDINA S.R.L.");

// Four passes, so events posted while one pass runs still get up to three more passes before the
// caller goes on.
void settle() {
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::processEvents();
    }
}

// The first row whose dialog matches wins, so when several keys open the same dialog only the
// first key is returned; an empty string means no row opens it.
QString dispatcherKeyOf(const QString& dialog) {
    for (const DispatchRow& row : dispatcherRows()) {
        if (row.dialog == dialog) {
            return row.key;
        }
    }
    return {};
}

// Runs `open`, which shows a window modally and returns once it has closed;
// runs `visit` on the window once it is shown, then closes it. False when no
// window was shown.
bool visitModal(const std::function<void()>& open, const std::function<void(QWidget&)>& visit) {
    // Captured before `open` runs, so a modal that is already up (the return form, when a dialog
    // is opened over it) is not taken for the new window.
    QWidget* before = QApplication::activeModalWidget();
    bool visited = false;
    // `open` does not return while its window is up, so this timer is what fires inside the
    // modal's event loop and reaches the window.
    QTimer probe;
    probe.setInterval(10);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        QWidget* shown = QApplication::activeModalWidget();
        // The `visited` guard keeps `visit` to one run even when a tick is already queued before
        // stop() takes effect.
        if (!shown || shown == before || visited) {
            return;
        }
        visited = true;
        probe.stop();
        settle();
        visit(*shown);
        // done(Rejected) ends the dialog's exec loop so `open` can return; a window that is not a
        // QDialog is closed instead.
        if (auto* dialog = qobject_cast<QDialog*>(shown)) {
            dialog->done(QDialog::Rejected);
        } else {
            shown->close();
        }
    });
    probe.start();
    open();
    probe.stop();
    // Lets the events queued by the close run before the caller checks anything.
    settle();
    // False when `open` returned without any new modal widget ever appearing.
    return visited;
}

bool openUseElsewhereAndClose(QWidget& below, const std::function<void()>& open,
                              const std::function<void(QWidget&)>& close) {
    QWidget elsewhere;
    elsewhere.setWindowTitle(QStringLiteral("Valtremo"));
    auto* send = new QPushButton(QStringLiteral("Enviar"), &elsewhere); // owned by the window
    bool shown = false;
    bool wentAndCameBack = false;
    QTimer probe;
    probe.setInterval(10);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        auto* opened = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Only a QDialog counts, and `below` itself is ignored, so the window that shows up must
        // be new.
        if (!opened || opened == &below || shown) {
            return;
        }
        shown = true;
        probe.stop();
        settle();
        elsewhere.show();
        elsewhere.activateWindow();
        send->setFocus();
        // Waits until the desktop really activates the other window; if it never does, `went`
        // stays false and the whole call fails.
        const bool went = QTest::qWaitForWindowActive(&elsewhere);
        opened->activateWindow();
        // Both trips are needed: away to the other window and back to the dialog.
        wentAndCameBack = went && QTest::qWaitForWindowActive(opened);
        if (close) {
            close(*opened);
        } else {
            opened->done(QDialog::Rejected);
        }
    });
    probe.start();
    open();
    probe.stop();
    settle();
    // No code here activates `below` again, so this checks that the application itself hands
    // activation back once the dialog has closed.
    return shown && wentAndCameBack && waitFor([&] { return below.isActiveWindow(); });
}

namespace {

// What the return form hands a key of the dispatcher: the mode (1: a new
// row, or the form's own for the assistants), the two values and the list
// of further values.
struct KeyArguments {
    int mode = 1;
    QString valor1 = {};
    QString valor2 = {};
    // Eight empty further values by default; a key in the table below replaces the whole list, so
    // "DetAdicionesMH" gets three values, not eight.
    QVariantList values = {"", "", "", "", "", "", "", ""};
};

// Keys missing from the table get the defaults: mode 1, empty valor1 and valor2, and the eight
// empty values. An entry such as frmAnexo136 sets only valor2 and keeps the default values.
KeyArguments argumentsOf(const QString& key) {
    static const std::map<QString, KeyArguments> special{
        {"DetAdicionesMH", {1, {}, {}, {"1", "L-1", "H"}}},
        {"DetDeduccionesMH", {1, {}, {}, {"2", "C-7", "M"}}},
        {"frmImportarSocios", {1, {}, {}, {"1"}}},
        {"frmAnexo136", {1, {}, "136"}},
        {"frmDetalleCredReinversIng", {1, "136"}},
        {"frmDetInverAmazoniaIng", {1, {}, {}, {"150", ""}}},
        {"frmDetalleMineras", {1, {}, {}, {"1", "C-1", "1"}}},
        {"frmDetalleHidrocarburos", {1, {}, {}, {"1", "L-1", "1", "1"}}},
        {"frasiscasillasefimp", {1, {}, {}, {"301"}}},
        {"frasiscasillasefing", {1, {}, {}, {"301", "", ""}}},
        {"frasiscasillasef", {1, {}, {}, {"301", "Ingrese el Detalle de Clientes : "}}},
        {"frmAnexo130", {1, {}, "130"}},
        {"frmAnexo126", {1, {}, "126"}},
        {"frmAnexo131", {1, {}, "131"}},
        {"frmAnexo108", {1, {}, {}, {"150000", "0"}}},
    };
    const auto it = special.find(key);
    return it == special.end() ? KeyArguments{} : it->second;
}

// The member values a dialog opened by its class name gets: the demo's
// return, and the few values a dialog needs to show what it is for.
QVariant memberValue(const QString& dialog, const MemberDecl& member) {
    static const std::map<std::pair<QString, QString>, QVariant> special{
        {{"frmVPrevia", "sPeriodo"}, "2006"},         {{"frmVPrevia", "sFormulario"}, "0QZN"},
        {{"frmVPrevia", "sRaSoc"}, kDemoRazon},       {{"frmVPrevia", "sCodReporte"}, "RPJ023"},
        {{"frmTransferencia", "sRazon"}, kDemoRazon},
    };
    // Precedence: the (dialog, member) table first, then sRuc, then a value chosen by the member's
    // type.
    if (const auto it = special.find({dialog, member.name}); it != special.end()) {
        return it->second;
    }
    if (member.name == u"sRuc") {
        return host::kDemoRuc;
    }
    // Integer and Byte give 1, Boolean false, Double 0.0; Text falls out of the switch and gives
    // an empty string.
    switch (member.type) {
    case MemberType::Integer:
    case MemberType::Byte:
        return 1;
    case MemberType::Boolean:
        return false;
    case MemberType::Double:
        return 0.0;
    case MemberType::Text:
        break;
    }
    return QString();
}

} // namespace

bool tabTo(const QString& name) {
    // The focus is checked before each press, so a control that already has the focus returns true
    // without a key; the loop gives up after 80 presses.
    for (int i = 0; i < 80; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus) {
            return false;
        }
        if (focus->objectName() == name) {
            return true;
        }
        QTest::keyClick(focus, Qt::Key_Tab);
        settle();
    }
    return false;
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* focus = QApplication::focusWidget();
    // The ASSERT returns only from press, not from the calling test; the failure is still
    // recorded.
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, modifiers);
    settle();
}

QStringList tabChain() {
    QStringList chain;
    const auto focused = [] {
        const QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QString();
    };
    // Stops at the first name that repeats or once 60 names are collected; two controls without an
    // object name both read "", so the second one ends the chain early.
    while (chain.size() < 60 && !chain.contains(focused())) {
        chain << focused();
        press(Qt::Key_Tab);
    }
    return chain;
}

void clickButton(QWidget& window, const QString& text) {
    // The text must match exactly, mnemonic included, for example "&Validar"; the first matching
    // button is clicked.
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->text() == text) {
            button->click();
            return;
        }
    }
    ADD_FAILURE() << "no button " << text.toStdString();
}

// Brings a tab into its bar's sight with clicks on the bar's scroll arrows,
// as a person does, then clicks it. False when no click brings it in sight.
bool clickTab(QTabBar& bar, int index) {
    // The bar's parent has to be its QTabWidget; a bar standing on its own gives false.
    auto* tabs = qobject_cast<QTabWidget*>(bar.parentWidget());
    if (!tabs || !clickTabInSight(*tabs, index)) {
        return false;
    }
    settle();
    return true;
}

QList<std::pair<QTabWidget*, int>> tabsHolding(QWidget& form, QWidget& control) {
    QList<std::pair<QTabWidget*, int>> path;
    // The walk goes from the control outward to the form, and prepend() turns the result around so
    // the outermost tab control comes first.
    for (QWidget* up = control.parentWidget(); up && up != &form; up = up->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(up)) {
            for (int i = 0; i < tabs->count(); ++i) {
                if (tabs->widget(i)->isAncestorOf(&control)) {
                    path.prepend({tabs, i});
                }
            }
        }
    }
    return path;
}

void showControl(QWidget& form, const QString& name) {
    auto* control = form.findChild<QWidget*>(name);
    ASSERT_NE(control, nullptr) << name.toStdString();
    for (const auto& [tabs, index] : tabsHolding(form, *control)) {
        // Each tab that holds the control must be enabled and reachable by a click; only after
        // that must the control be visible.
        ASSERT_TRUE(tabs->isTabEnabled(index)) << name.toStdString();
        ASSERT_TRUE(clickTab(*tabs->tabBar(), index)) << name.toStdString();
    }
    ASSERT_TRUE(control->isVisible()) << name.toStdString();
}

void turnToControl(QWidget& form, QWidget& control) {
    auto* window = qobject_cast<FrmQZN*>(&form);
    ASSERT_NE(window, nullptr);
    for (const auto& [tabs, index] : tabsHolding(form, control)) {
        // This sets the page in the model instead of clicking it, and refresh() pushes it to the
        // widgets; the rules that run when a page is left therefore never run.
        window->model().controls().tabs(tabs->objectName()).current = index;
    }
    window->binder().refresh();
    settle();
}

void clickComplementaryPage(QWidget& form, int page) {
    auto* tabs = form.findChild<QTabWidget*>(ctl::SSTab1);
    auto* pages = form.findChild<QTabWidget*>(ctl::SSTab4);
    ASSERT_TRUE(tabs && pages);
    int holder = 0;
    // Finds the SSTab1 page that holds SSTab4; when no page holds it, `holder` equals count() and
    // clickTab fails the assert.
    while (holder < tabs->count() && !tabs->widget(holder)->isAncestorOf(pages)) {
        ++holder;
    }
    ASSERT_TRUE(clickTab(*tabs->tabBar(), holder));
    ASSERT_TRUE(clickTab(*pages->tabBar(), page));
    settle();
}

void visitEveryPage(QWidget& form, const std::function<void(const QString& page)>& visit) {
    auto* window = qobject_cast<FrmQZN*>(&form);
    ASSERT_NE(window, nullptr);
    for (const layout::FormPage& page : layout::everyPage()) {
        QStringList tabs;
        for (const auto& [control, tab] : page.path) {
            // Each step of the page's path turns one tab control in the model, building names such
            // as "SSTab1-1_SSTab3-0" joined by underscores.
            window->model().controls().tabs(control).current = tab;
            tabs << control + u'-' + QString::number(tab);
        }
        window->binder().refresh();
        visit(tabs.join(u'_'));
    }
}

// One installation shared by every test of the suite, created in SetUpTestSuite and released in
// TearDownTestSuite.
std::unique_ptr<PreparedInstallation> DemoWindows::installation_;

void DemoWindows::SetUpTestSuite() {
    // The habits declaro's application object takes.
    takeDesktopHabits();
    returnFocusOnClose();
    installation_ = std::make_unique<PreparedInstallation>();
    // An installation that reports an error stops the suite's setup before the maximal return is
    // filled.
    ASSERT_EQ(installation_->error(), QString());
    // The other taxpayer's return as large as the form lets it grow.
    fillMaximalReturn(*db::Database::open(installation_->databasePath()), kMaximalRuc);
}

void DemoWindows::TearDownTestSuite() {
    installation_.reset();
}

void DemoWindows::SetUp() {
    // The forms are registered with the services before the main window loads its ini file.
    registerDeclaroForms(app.services, session, main.panels());
    ASSERT_TRUE(main.load(ini::novraIniPath()));
    settle();
}

void DemoWindows::command(const char* action) {
    // The command is found by its QAction's object name; a missing action fails the test before
    // anything is triggered.
    auto* item = main.findChild<QAction*>(QString::fromLatin1(action));
    ASSERT_NE(item, nullptr) << action;
    item->trigger();
}

void DemoWindows::visitCommandWindows(
    const std::function<void(QWidget& window, const QString& name)>& visit) {
    // Each of these ten commands is expected to show a modal window; a command that shows none
    // fails a check that names it.
    for (const char* action :
         {"mnuModificar", "mnuEliminar", "mnuImprimir", "mnuRegistrar", "mnuEliminar1",
          "mnuImprimir1", "mnuDocIdent", "mnupais", "mnuUIT", "mnuAcercade"}) {
        EXPECT_TRUE(
            visitModal([&] { command(action); },
                       [&](QWidget& window) { visit(window, QString::fromLatin1(action)); }))
            << action;
    }
}

void DemoWindows::visitInconsistencies(const std::function<void(QWidget& list)>& visit) {
    EXPECT_TRUE(visitReturn(kMaximalRuc, kMaximalRazon, [&](QWidget& form) {
        EXPECT_TRUE(visitModal([&] { clickButton(form, QStringLiteral("&Validar")); }, visit));
        // Queued while the form is still open: rejecting the form raises the save question, and
        // this No leaves the return unsaved.
        app.messages.script({Answer::No}); // left unsaved
    }));
    // Drops the messages from the run above so that the next takeMessages does not report them.
    takeMessages();
}

QStringList DemoWindows::takeMessages() {
    QStringList texts;
    for (const MessageBox& box : app.messages.shown()) {
        texts << box.text;
    }
    // Clearing after reading is what makes each call return only the messages shown since the
    // previous call.
    app.messages.clear();
    return texts;
}

QStringList DemoWindows::storedAnswers() {
    // Casilla is compared as text between '800' and '899', and only the demo RUC's rows are
    // returned.
    return queryRows(session.db(),
                     QStringLiteral("SELECT Casilla, i_valor FROM DET WHERE DOC_ID_D = ? AND "
                                    "Casilla BETWEEN '800' AND '899' ORDER BY Casilla"),
                     {host::kDemoRuc});
}

bool DemoWindows::visitReturn(const QString& ruc, const QString& razon,
                              const std::function<void(QWidget&)>& visit) {
    return visitModal([&] { pAbreDeclaracion(app.services, 1, {ruc, razon, false}); }, visit);
}

void DemoWindows::withReturnForm(const std::function<void(QWidget& form)>& visit) {
    EXPECT_TRUE(visitReturn(host::kDemoRuc, kDemoRazon, visit));
}

void DemoWindows::withDialog(const QString& key, int mode,
                             const std::function<void(QWidget&)>& visit) {
    EXPECT_TRUE(visitKeyDialog(host::kDemoRuc, key, mode, visit)) << key.toStdString();
}

void DemoWindows::visitPrintOut(const std::function<void(QWidget&)>& range,
                                const std::function<void(QWidget&)>& viewer) {
    EXPECT_TRUE(visitModal(
        [&] { command("mnuImprimir"); },
        [&](QWidget& chooser) {
            // Each inner visitModal runs inside the outer visit, so the chooser and then the range
            // window stay open under the next one.
            EXPECT_TRUE(visitModal(
                [&] { clickButton(chooser, QStringLiteral("&Preliminar")); },
                [&](QWidget& pages) {
                    range(pages);
                    // "2" is typed into txtPagHasta after `range` has run, so it is added to
                    // whatever the field already held.
                    QTest::keyClicks(pages.findChild<QLineEdit*>(QStringLiteral("txtPagHasta")),
                                     QStringLiteral("2"));
                    EXPECT_TRUE(visitModal(
                        [&] { clickButton(pages, QStringLiteral("&Preliminar")); }, viewer));
                }));
        }));
}

bool DemoWindows::visitKeyDialog(const QString& ruc, const QString& key, int mode,
                                 const std::function<void(QWidget&)>& visit) {
    const KeyArguments a = argumentsOf(key);
    return visitModal(
        [&] {
            // The mode is the caller's; argumentsOf supplies only the values, and its mode is
            // ignored here.
            fAbreFormulario(ruc, mode, key, a.valor1, a.valor2, false, QString(), a.values,
                            app.services.util, app.services.forms);
        },
        visit);
}

bool DemoWindows::visitNamedDialog(const QString& dialog, const QString& ruc,
                                   const std::map<QString, QVariant>& given,
                                   const std::function<void(QWidget& window)>& visit) {
    std::unique_ptr<DetailForm> form = app.services.forms.create(dialog);
    for (const MemberDecl& member : form->protocol().members) {
        const auto it = given.find(member.name);
        // Precedence: a member in `given`, then sRuc set to the caller's RUC, then memberValue.
        form->setMember(member.name, it != given.end()        ? it->second
                                     : member.name == u"sRuc" ? QVariant(ruc)
                                                              : memberValue(dialog, member));
    }
    return visitModal([&] { form->showModal(); }, visit);
}

bool DemoWindows::visitEveryDialog(
    const QString& ruc, const QString& razon,
    const std::function<void(QWidget&, const QString&, const QString&)>& visit) {
    // Opened by other tests of the windows, by their own commands.
    QStringList visited{"FrmQZN", "FrmTipPrnR", "frmPreview"};
    const auto visitDialogs = [&](QWidget&) {
        // Every dispatcher row is opened, even when several rows share a dialog; the key in each
        // name tells those visits apart.
        for (const DispatchRow& row : dispatcherRows()) {
            const QString name = row.dialog + u'-' + row.key + u'-' + ruc;
            EXPECT_TRUE(visitKeyDialog(ruc, row.key, argumentsOf(row.key).mode,
                                       [&](QWidget& window) { visit(window, row.dialog, name); }))
                << name.toStdString() << " was not shown";
            visited << row.dialog;
        }
        for (const QString& dialog : app.services.forms.dialogs()) {
            if (visited.contains(dialog)) {
                continue;
            }
            const QString name = dialog + u'-' + ruc;
            EXPECT_TRUE(visitNamedDialog(dialog, ruc, {},
                                         [&](QWidget& window) { visit(window, dialog, name); }))
                << name.toStdString() << " was not shown";
            visited << dialog;
        }
    };
    // All dialogs open while the return form is up, so visitModal's `before` is the form and each
    // dialog is seen over it.
    const bool shown = visitReturn(ruc, razon, visitDialogs);
    // Every registered dialog must have been reached by a key, by name or by the seeded list.
    for (const QString& dialog : app.services.forms.dialogs()) {
        EXPECT_TRUE(visited.contains(dialog)) << dialog.toStdString();
    }
    return shown;
}

void DemoWindows::clickEveryPage(
    QWidget& form,
    const std::function<void(QTabWidget& tabs, const QString& page, bool last)>& clicked) {
    auto* main = form.findChild<QTabWidget*>(ctl::SSTab1);
    ASSERT_NE(main, nullptr);
    for (int page = 0; page < main->count(); ++page) {
        // Hidden or disabled pages are skipped instead of clicked.
        if (!main->isTabVisible(page) || !main->isTabEnabled(page)) {
            continue;
        }
        ASSERT_TRUE(clickTab(*main->tabBar(), page));
        takeMessages();
        const QString where = QStringLiteral("page %1").arg(page);
        QList<QTabWidget*> inner;
        // Collected only after the page is clicked, because which inner tab controls are visible
        // depends on the page shown.
        for (QTabWidget* tabs : main->widget(page)->findChildren<QTabWidget*>()) {
            if (tabs->isVisible()) {
                inner << tabs;
            }
        }
        // `last` is true for a main page only when it holds no visible tab control of its own;
        // inner tabs always pass true.
        clicked(*main, where, inner.isEmpty());
        for (QTabWidget* tabs : inner) {
            for (int t = 0; t < tabs->count(); ++t) {
                // Visibility is checked again for every tab, since clicking one inner tab can hide
                // another tab control or one of its tabs.
                if (!tabs->isVisible() || !tabs->isTabVisible(t) || !tabs->isTabEnabled(t)) {
                    continue;
                }
                ASSERT_TRUE(clickTab(*tabs->tabBar(), t));
                takeMessages();
                clicked(*tabs, where + u' ' + tabs->objectName() + QStringLiteral(" %1").arg(t),
                        true);
            }
        }
    }
}

void DemoWindows::answerMiningUnderAnAgreement(QWidget& form, const char* books) {
    auto* identification = form.findChild<QTabWidget*>(ctl::SSTab2);
    ASSERT_NE(identification, nullptr);
    const auto answer = [&](int page, const char* option) {
        ASSERT_TRUE(clickTab(*identification->tabBar(), page));
        auto* button = form.findChild<QRadioButton*>(QString::fromLatin1(option));
        ASSERT_NE(button, nullptr) << option;
        ASSERT_TRUE(button->isVisible() && button->isEnabled()) << option;
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
        takeMessages();
        EXPECT_TRUE(button->isChecked()) << option;
    };
    // Tab leaves the field after typing, so the rules that run on leaving it run before the
    // messages are taken.
    const auto type = [&](const char* box, const char* text) {
        auto* field = form.findChild<QLineEdit*>(QString::fromLatin1(box));
        ASSERT_NE(field, nullptr) << box;
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClicks(field, QString::fromLatin1(text));
        press(Qt::Key_Tab);
        takeMessages();
    };
    // Page 1's questions are answered before box 224 is typed; on page 2 hydrocarbons are answered
    // No before mining can be answered Si.
    answer(1, "OptConvEstab_1");
    answer(1, books);
    answer(1, "OptDecPagMonExt_1");
    type("TxtValor_224", "12345678");
    answer(2, "OptHidrocarburos_0");
    answer(2, "OptMineria_1");
    type("TxtValor_228", "1000");
}

} // namespace kvr::test
