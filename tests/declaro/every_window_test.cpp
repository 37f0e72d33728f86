// Every window of declaro, opened as a user meets it over the demo
// installation (its complete return, its sent copy, its reference
// catalogues): the main window, the return form page by page, every dialog
// the dispatcher opens by key and every other dialog registered by name, the
// choosers, the viewers and the imports. Each must fit a 1024 x 768 screen
// with every button it shows lying whole inside it. A picture of each window
// is drawn into the folder KVR_WINDOW_SHOTS names, when it is set.
#include "caption_rows.h"
#include "declaro_forms.h"
#include "demo_return.h"
#include "demo_windows.h"
#include "form_binder.h"
#include "form_dispatcher.h"
#include "frm_qzn.h"
#include "frm_qzn_layout.h"
#include "grid_headings.h"
#include "ini_file.h"
#include "installation.h"
#include "maximal_return.h"
#include "mdi_frm.h"
#include "openers.h"
#include "return_control_names.h"
#include "test_services.h"
#include "window_shots.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMainWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace kvr;
using test::clickTab;
using test::kMaximalRazon;
using test::kMaximalRuc;
using test::settle;
using test::visitModal;

namespace {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

// What is wrong with a window as shown: larger than the screen, or a button
// it shows standing partly or wholly outside it.
QStringList faultsOf(QWidget& window) {
    QStringList faults;
    const QSize size = window.frameGeometry().size();
    if (size.width() > kScreenWidth || size.height() > kScreenHeight) {
        faults << QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    }
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->window() != &window || !button->isVisibleTo(&window)) {
            continue;
        }
        // A button within content that scrolls is reached by scrolling: the
        // scrolling area must lie inside the window.
        const QWidget* shown = button;
        for (QWidget* up = button->parentWidget(); up && up != &window; up = up->parentWidget()) {
            if (qobject_cast<QAbstractScrollArea*>(up)) {
                shown = up;
            }
        }
        const QRect at(shown->mapTo(&window, QPoint(0, 0)), shown->size());
        if (!window.rect().contains(at)) {
            faults << QStringLiteral("button \"%1\" at %2,%3 %4x%5")
                          .arg(button->text())
                          .arg(at.x())
                          .arg(at.y())
                          .arg(at.width())
                          .arg(at.height());
        }
    }
    return faults;
}

// Checks the window as it stands now: it fits, no caption stands without
// its field, and every grid it shows reads as its room allows.
void expectFits(QWidget& window, const QString& name) {
    settle();
    test::shootWindow(window, name);
    EXPECT_EQ(faultsOf(window), QStringList()) << name.toStdString();
    EXPECT_EQ(test::captionsWithoutField(window), QStringList()) << name.toStdString();
    for (QTableView* grid : window.findChildren<QTableView*>()) {
        if (grid->window() == &window && grid->isVisibleTo(&window)) {
            test::expectCellsReadInRoom(*grid, (name + u' ' + grid->objectName()).toStdString());
        }
    }
}

// Every page of the return form in turn (each tab, nested tabs one by one).
void expectEveryPageFits(QWidget& window, const QString& name) {
    test::visitEveryPage(window,
                         [&](const QString& page) { expectFits(window, name + u'_' + page); });
}

// The demo installation's windows, each checked as it is shown.
class EveryWindow : public test::DemoWindows {
protected:
    // Opens a command's window and checks it.
    void expectCommandFits(const char* action, const QString& name) {
        EXPECT_TRUE(visitModal([&] { command(action); },
                               [&](QWidget& window) { expectFits(window, name); }))
            << action;
    }
};

TEST_F(EveryWindow, TheMainWindowAndTheWindowsOfItsCommands) {
    expectFits(main, QStringLiteral("MDIFrm"));
    expectCommandFits("mnuModificar", QStringLiteral("FrmContAbrir-1"));
    expectCommandFits("mnuEliminar", QStringLiteral("FrmContAbrir-3"));
    expectCommandFits("mnuImprimir", QStringLiteral("FrmTipPrnR"));
    expectCommandFits("mnuRegistrar", QStringLiteral("FrmContAbrirEnv-1"));
    expectCommandFits("mnuEliminar1", QStringLiteral("FrmContAbrirEnv-3"));
    expectCommandFits("mnuImprimir1", QStringLiteral("FrmTipPrnR-enviadas"));
    expectCommandFits("mnuDocIdent", QStringLiteral("FrmConsultas-bancos"));
    expectCommandFits("mnupais", QStringLiteral("FrmConsultas-paises"));
    expectCommandFits("mnuUIT", QStringLiteral("FrmConsultas-uit"));
    expectCommandFits("mnuAcercade", QStringLiteral("frmAcercade"));
}

TEST_F(EveryWindow, EveryPageOfTheReturnForm) {
    struct Opening {
        const char* name;
        int accion;
        QVariantList values;
    };
    const std::vector<Opening> openings{
        {"FrmQZN-nueva", 0, {}},
        {"FrmQZN-demo", 1, {host::kDemoRuc, test::kDemoRazon, false}},
        {"FrmQZN-maxima", 1, {kMaximalRuc, kMaximalRazon, false}},
        {"FrmQZN-enviada",
         1,
         {host::kDemoRuc, test::kDemoRazon, true, QStringLiteral("001"),
          session.db().scalar(QStringLiteral("SELECT control FROM HCAB WHERE correl = '001'"))}},
    };
    for (const Opening& o : openings) {
        const QString name = QString::fromLatin1(o.name);
        EXPECT_TRUE(visitModal([&] { pAbreDeclaracion(app.services, o.accion, o.values); },
                               [&](QWidget& window) { expectEveryPageFits(window, name); }))
            << o.name;
    }
}

// The tab control whose page holds the widget; nullptr for none.
const QTabWidget* holderOf(const QWidget& widget) {
    for (const QWidget* up = widget.parentWidget(); up; up = up->parentWidget()) {
        if (const auto* holder = qobject_cast<const QTabWidget*>(up)) {
            return holder;
        }
    }
    return nullptr;
}

// Clicks through every tab shown of the tab control and, on each page, of
// the tab controls it holds.
void expectEveryTabClicked(QTabWidget& tabs, const QString& name) {
    QTabBar& bar = *tabs.tabBar();
    for (int t = 0; t < tabs.count(); ++t) {
        if (!tabs.isTabVisible(t) || !tabs.isTabEnabled(t)) {
            continue;
        }
        const std::string tab = (name + u' ' + tabs.tabText(t)).toStdString();
        EXPECT_TRUE(clickTab(bar, t)) << tab << ": out of reach";
        EXPECT_EQ(tabs.currentIndex(), t) << tab;
        for (QTabWidget* inner : tabs.widget(t)->findChildren<QTabWidget*>()) {
            if (inner->isVisible() && holderOf(*inner) == &tabs) {
                expectEveryTabClicked(*inner, name);
            }
        }
    }
}

// Every tab of the return form, and of the tab controls on its pages, is
// reached with the mouse at the size the form opens with, the scroll arrows
// of a bar bringing into sight the tabs it cannot show at once, also when
// the form hides one of them before it is shown (the ITF tab of a return of
// income tax alone). The demo's complete return and its sent copy: the
// identification of a return must be complete before another tab opens.
TEST_F(EveryWindow, EveryTabOfTheReturnFormIsReachedWithTheMouse) {
    const QVariant control =
        session.db().scalar(QStringLiteral("SELECT control FROM HCAB WHERE correl = '001'"));
    struct Opening {
        const char* name;
        QVariantList values;
    };
    for (const Opening& o :
         {Opening{"FrmQZN-demo", {host::kDemoRuc, test::kDemoRazon, false}},
          Opening{"FrmQZN-enviada",
                  {host::kDemoRuc, test::kDemoRazon, true, QStringLiteral("001"), control}}}) {
        EXPECT_TRUE(visitModal([&] { pAbreDeclaracion(app.services, 1, o.values); },
                               [&](QWidget& window) {
                                   auto* main = window.findChild<QTabWidget*>(ctl::SSTab1);
                                   ASSERT_NE(main, nullptr);
                                   expectEveryTabClicked(*main, QString::fromLatin1(o.name));
                               }))
            << o.name;
    }
}

// Every dialog the dispatcher opens by key, opened as the return form opens
// it while a return is shown (the demo's, then the one filled to the caps),
// and every other dialog registered by name, opened with that return in its
// members and the exchange of the return form filled.
TEST_F(EveryWindow, EveryDialogRegisteredWithTheDispatcher) {
    session.exchange.gsModoUbigeo = QStringLiteral("2");
    session.exchange.gsUbigeo = QStringLiteral("160101");
    session.exchange.gsCodCuenta = QStringLiteral("104");
    for (const auto& taxpayer :
         {std::pair{host::kDemoRuc, test::kDemoRazon}, std::pair{kMaximalRuc, kMaximalRazon}}) {
        EXPECT_TRUE(visitEveryDialog(taxpayer.first, taxpayer.second,
                                     [](QWidget& window, const QString&, const QString& name) {
                                         expectFits(window, name);
                                     }));
    }
}

// The print chooser's preview: the page range of the demo's print-out, then
// the print-out in the spool viewer.
TEST_F(EveryWindow, TheSpoolViewerOfThePrintOut) {
    bool viewed = false;
    visitPrintOut([&](QWidget& range) { expectFits(range, QStringLiteral("frmImpxPag")); },
                  [&](QWidget& viewer) {
                      expectFits(viewer, QStringLiteral("frmPreview"));
                      viewed = true;
                  });
    EXPECT_TRUE(viewed);
}

// The inconsistency list of the return filled to the caps, validated as it opens.
TEST_F(EveryWindow, TheInconsistencyList) {
    bool listed = false;
    EXPECT_TRUE(visitModal(
        [&] {
            pAbreDeclaracion(app.services, 1, {kMaximalRuc, kMaximalRazon, false});
        },
        [&](QWidget& form) {
            auto* validar = form.findChild<QPushButton*>(ctl::CmdValidar);
            ASSERT_NE(validar, nullptr);
            listed =
                visitModal([&] { validar->click(); },
                           [&](QWidget& list) { expectFits(list, QStringLiteral("FrmConsist")); });
        }));
    EXPECT_TRUE(listed);
}

} // namespace
