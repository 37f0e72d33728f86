#include "date_text.h"
#include "dialog_owner.h"
#include "frm_acercade.h"
#include "ini_file.h"
#include "main_window_fixture.h"
#include "mdi_frm.h"
#include "qt_app.h"
#include "status_bar_kvr.h"
#include "temp_database.h"
#include "test_services.h"
#include "twips.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <functional>
#include <gtest/gtest.h>

using namespace kvr;

namespace {

using test::MainWindow;

// Records what the commands open.
class RecordingOpeners : public ShellOpeners {
public:
    QStringList opened;
    void pAbreDeclaracion(int accion, const QVariantList&) override {
        opened << QStringLiteral("declaracion %1").arg(accion);
    }
    void abreContAbrir(int iOpcion) override {
        opened << QStringLiteral("contabrir %1").arg(iOpcion);
    }
    void abreContAbrirEnv() override { opened << QStringLiteral("contabrirenv"); }
    void pAbreTipoImpresion(bool enviadas) override {
        opened << QStringLiteral("impresion %1").arg(enviadas);
    }
    void abreConsultas() override { opened << QStringLiteral("consultas"); }
    void abreAcercade() override { opened << QStringLiteral("acercade"); }
    void mostrarAyuda(const QString& file) override { opened << QStringLiteral("ayuda ") + file; }
};

TEST(MDIFrmModel, CommandsSetTheModesClearTheNameAndOpenTheirDialogs) {
    Session session;
    StatusPanels panels;
    RecordingOpeners openers;
    MDIFrmModel model(session, panels, openers);
    session.config.gsHelpFile = "/kvr/0QZN/declaro.html";

    struct Step {
        void (MDIFrmModel::*command)();
        int giModo;
        const char* opened;
        bool clearsName;
    };
    const std::vector<Step> steps{
        {&MDIFrmModel::modificar, 1, "contabrir 1", true},
        {&MDIFrmModel::eliminar, 1, "contabrir 3", true}, // giModo stays
        {&MDIFrmModel::nueva, 0, "declaracion 0", true},
        {&MDIFrmModel::eliminarEnviada, 3, "contabrirenv", true},
        {&MDIFrmModel::registrarNumeroOrden, 1, "contabrirenv", true},
        {&MDIFrmModel::paises, 2, "consultas", true},
        {&MDIFrmModel::uit, 3, "consultas", true},
        {&MDIFrmModel::bancos, 1, "consultas", true},
        {&MDIFrmModel::imprimir, 1, "impresion 0", true},
        {&MDIFrmModel::contenido, 1, "ayuda /kvr/0QZN/declaro.html", true},
        {&MDIFrmModel::acercade, 1, "acercade", false},
    };
    for (const Step& s : steps) {
        panels.setRazon("EMPRESA");
        (model.*s.command)();
        EXPECT_EQ(session.exchange.giModo, s.giModo) << s.opened;
        EXPECT_EQ(openers.opened.last(), s.opened);
        EXPECT_EQ(panels.PanelRazon.isEmpty(), s.clearsName) << s.opened;
    }
    model.imprimirEnviadas();
    EXPECT_TRUE(session.exchange.gbDeclEnviada);
    model.imprimir();
    EXPECT_FALSE(session.exchange.gbDeclEnviada);
}

TEST(MDIFrmModel, PointerMovesClearTheNameExceptOverTheFirstButtons) {
    Session session;
    StatusPanels panels;
    RecordingOpeners openers;
    MDIFrmModel model(session, panels, openers);
    for (int button = 0; button <= 10; ++button) {
        panels.setRazon("EMPRESA");
        model.pointerOverToolbar(button);
        const bool keeps =
            button == 1 || button == 2 || button == 3 || button == 4 || button == 6 || button == 8;
        EXPECT_EQ(panels.PanelRazon.isEmpty(), !keeps) << button;
    }
    panels.setRazon("EMPRESA");
    model.pointerOverBackground();
    EXPECT_TRUE(panels.PanelRazon.isEmpty());
}

TEST_F(MainWindow, LoadShowsTheCaptionThePeriodAndTheForm) {
    MDIFrm window(services, session);
    ASSERT_TRUE(window.load(ini, {50}));
    EXPECT_EQ(window.windowTitle(),
              "QZN Declaración Pago Anual Impuesto a la Renta 2006 3ra. Categoría e ITF - v 1.0");
    const StatusBarKvr* bar = window.statusBarKvr();
    EXPECT_EQ(bar->panelText("PanelRuc"), "");
    EXPECT_EQ(bar->panelText("PanelRazon"), "");
    EXPECT_EQ(bar->panelText("PanelPeriodo"), "2006");
    EXPECT_EQ(bar->panelText("PanelFormulario"), "0QZN");
    EXPECT_EQ(window.panels().ModoBarra, 1);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(window.pos(), QPoint(0, 0));
    EXPECT_EQ(session.config.gsHelpFile, fixture.folder() + "0QZN/declaro.html");
    ASSERT_NE(session.connection.gdbBase, nullptr);

    // The menus and the toolbar as the user sees them.
    QStringList menus;
    for (QAction* a : window.menuBar()->actions()) {
        menus << a->text();
    }
    EXPECT_EQ(menus,
              QStringList({"&Declaraciones", "Declaraciones &Enviadas", "&Consultas", "&Ayuda"}));
    QStringList buttons;
    for (QAction* a : window.toolbar()->actions()) {
        buttons << a->text();
    }
    EXPECT_EQ(buttons, QStringList({"Nueva", "Modificar", "Eliminar", "Imprimir", "Salir", "",
                                    "Num. Orden", "", "", "Ayuda"}));

    // The name panel follows pBarraEstado and the commands.
    window.panels().pBarraEstado("20100070970", "EMPRESA", "2006", "0QZN");
    EXPECT_EQ(bar->panelText("PanelRazon"), "EMPRESA");
    // The chooser opens modally: close it as soon as it shows.
    QTimer::singleShot(0, [] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            dialog->close();
        }
    });
    window.findChild<QAction*>("mnuModificar")->trigger();
    EXPECT_EQ(bar->panelText("PanelRazon"), "");
    EXPECT_EQ(bar->panelText("PanelRuc"), "20100070970");
    EXPECT_EQ(session.exchange.giModo, 1);
    window.toolbar()->actions()[5]->trigger(); // button 6 does nothing
    EXPECT_EQ(session.exchange.giModo, 1);

    window.close(); // releases the database and the helper object
    EXPECT_EQ(session.connection.gdbBase, nullptr);
}

TEST_F(MainWindow, AFailedOpenEndsTheLoadAfterItsMessage) {
    ini::writeProfileString(ini, "Options", "DBName", "falta.db");
    MDIFrm window(services, session);
    EXPECT_FALSE(window.load(ini, {50}));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, "Error de Conección");
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return false;
    }
};

// Notes the state of the main window at the moment its message box is shown.
class WatchingMessages final : public Messages {
public:
    std::function<void()> atShow;
    std::vector<MessageBox> shown;
    Answer show(const MessageBox& box) override {
        shown.push_back(box);
        atShow();
        return Answer::Ok;
    }
};

TEST_F(MainWindow, ALockedDatabaseIsToldOverAWindowAlreadyPainted) {
    WatchingMessages watching;
    AppServices watched(watching, testServices.clock, testServices.busy);
    MDIFrm window(watched, session);
    PaintCounter background;
    window.centralWidget()->installEventFilter(&background);
    bool visible = false;
    int paints = 0;
    bool busy = false;
    watching.atShow = [&] {
        visible = window.isVisible();
        paints = background.paints;
        const QCursor* cursor = QGuiApplication::overrideCursor();
        busy = cursor && cursor->shape() == Qt::WaitCursor;
    };
    fixture.db().executeScript("BEGIN EXCLUSIVE");
    EXPECT_FALSE(window.load(ini, {50}));
    fixture.db().executeScript("ROLLBACK");
    ASSERT_EQ(watching.shown.size(), 1u);
    EXPECT_EQ(watching.shown[0].text, " 3051- Base esta bloqueda");
    EXPECT_TRUE(visible);
    EXPECT_GT(paints, 0) << "the window was drawn before the wait on the database";
    EXPECT_TRUE(busy) << "the hourglass is over the window while it waits";
}

TEST_F(MainWindow, AMissingIniFileEndsTheLoadSayingWhereItWasLookedFor) {
    const QString missing = fixture.folder() + "win/NOVRA.INI";
    MDIFrm window(services, session);
    EXPECT_FALSE(window.load(missing, {50}));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0],
              (MessageBox{"No se encuentra el archivo de configuración NOVRA.INI.\nSe buscó en: " +
                              missing,
                          "Error al ejecutar el módulo", Buttons::Ok, Icon::Critical, 0}));
    EXPECT_FALSE(QFileInfo::exists(missing)); // SystemDB is not written into a new file
}

TEST_F(MainWindow, TheAboutBoxShowsTheVersion) {
    MDIFrm window(services, session);
    frmAcercade about(&window);
    EXPECT_EQ(about.windowTitle(), "Acerca de Valtremo ");
    EXPECT_EQ(about.version(), "Versión 1.0");
    EXPECT_EQ(about.findChild<QLineEdit*>("txtVersion")->text(), "Versión 1.0");
}

TEST(WindowHelpers, DatesAndCentring) {
    EXPECT_EQ(fFechaDMA("20061231"), "31/12/2006");
    EXPECT_EQ(fFechaDMA("20060102"), "02/01/2006"); // never exchanged by the locale
    EXPECT_EQ(fFechaDMA(""), "");
    EXPECT_EQ(fFechaDMA("20061332"), "");
    const auto centred = twips::centredOver(9720, 7320, 7635, 4591);
    EXPECT_EQ(centred.left, 1042);
    EXPECT_DOUBLE_EQ(centred.top, 1364.5);
    EXPECT_EQ(twips::centredOver(5000, 5000, 6001, 1000).left, -501); // cut down, not toward zero
    EXPECT_EQ(twips::toPixels(9720, 96), 648);
}

TEST_F(MainWindow, ADialogOpenedByNameBelongsToTheDialogOnTopElseToTheMainWindow) {
    EXPECT_EQ(dialogOwner(services), nullptr); // no main window yet
    {
        MDIFrm window(services, session);
        EXPECT_EQ(services.mainWindow, &window);
        EXPECT_EQ(dialogOwner(services), &window);
        EXPECT_EQ(mainWindowOf(services), &window);

        QDialog chooser(&window);
        QWidget* ownerWhileShown = nullptr;
        QTimer::singleShot(0, &chooser, [&] {
            ownerWhileShown = dialogOwner(services);
            chooser.accept();
        });
        chooser.exec();
        EXPECT_EQ(ownerWhileShown, &chooser);
        EXPECT_EQ(dialogOwner(services), &window);
    }
    EXPECT_EQ(services.mainWindow, nullptr);
}

} // namespace
