#include "mdi_frm.h"

#include "busy_cursor.h"
#include "frm_acercade.h"
#include "frm_consultas.h"
#include "frm_cont_abrir.h"
#include "frm_cont_abrir_env.h"
#include "help_key.h"
#include "openers.h"
#include "status_bar_kvr.h"
#include "window_placement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStyle>
#include <QToolBar>

namespace kvr {

namespace {

constexpr int kFrameWidthTwips = 9720;
constexpr int kFrameHeightTwips = 7320;

} // namespace

MDIFrm::MDIFrm(AppServices& services, Session& session, QWidget* parent)
    : QMainWindow(parent), services_(services), session_(session), model_(session, panels_, *this) {
    setObjectName(QStringLiteral("MDIFrm"));
    setWindowTitle(MDIFrmModel::kCaption);
    // No minimise and maximise boxes; the frame can still be resized and closed.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    buildMenus();
    buildToolbar();
    // F1 shows the help's contents, as Ayuda does.
    onHelpKey(*this, [this] { model_.contenido(); });
    statusBar_ = new StatusBarKvr(this); // owned by the window
    setStatusBar(statusBar_);

    auto* background = new QLabel(this); // owned by the window
    background->setObjectName(QStringLiteral("Picture2"));
    background->setAlignment(Qt::AlignCenter);
    background->setText(QStringLiteral("Valtremo\nRenta Anual 2006 3ra Categoría"));
    background->setStyleSheet(QStringLiteral(
        "QLabel#Picture2 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #1f4e79, "
        "stop:1 #5b9bd5); color: white; font-size: 20pt; font-weight: bold; }"));
    background->setMouseTracking(true);
    background->installEventFilter(this);
    setCentralWidget(background);

    panels_.changed = [this] { showPanels(); };
    // The dialogs opened by name while no other dialog is shown stand over
    // this window.
    services_.mainWindow = this;
}

MDIFrm::~MDIFrm() {
    panels_.changed = nullptr;
    if (services_.mainWindow == this) {
        services_.mainWindow = nullptr;
    }
}

void MDIFrm::buildMenus() {
    struct Item {
        const char* name;
        const char* text;
        void (MDIFrmModel::*command)();
    };
    auto addMenu = [this](const char* name, const QString& title, const std::vector<Item>& items) {
        QMenu* menu = menuBar()->addMenu(title);
        menu->setObjectName(QString::fromLatin1(name));
        for (const Item& item : items) {
            if (!item.name) {
                menu->addSeparator();
                continue;
            }
            QAction* action = menu->addAction(QString::fromUtf8(item.text));
            action->setObjectName(QString::fromLatin1(item.name));
            const auto command = item.command;
            connect(action, &QAction::triggered, this, [this, command] { (model_.*command)(); });
        }
    };
    addMenu("mnuDeclara", QStringLiteral("&Declaraciones"),
            {{"mnuNueva", "&Nueva", &MDIFrmModel::nueva},
             {"mnuModificar", "&Modificar", &MDIFrmModel::modificar},
             {"mnuEliminar", "&Eliminar", &MDIFrmModel::eliminar},
             {nullptr, nullptr, nullptr},
             {"mnuImprimir", "&Imprimir", &MDIFrmModel::imprimir},
             {nullptr, nullptr, nullptr}});
    QAction* salir = menuBar()
                         ->findChild<QMenu*>(QStringLiteral("mnuDeclara"))
                         ->addAction(QStringLiteral("&Salir"));
    salir->setObjectName(QStringLiteral("mnuSalir"));
    connect(salir, &QAction::triggered, this, &QWidget::close);
    addMenu("mnuDeclarEnv", QStringLiteral("Declaraciones &Enviadas"),
            {{"mnuRegistrar", "&Registrar número de orden", &MDIFrmModel::registrarNumeroOrden},
             {"mnuEliminar1", "&Eliminar", &MDIFrmModel::eliminarEnviada},
             {nullptr, nullptr, nullptr},
             {"mnuImprimir1", "&Imprimir", &MDIFrmModel::imprimirEnviadas}});
    addMenu("mnuConsultas", QStringLiteral("&Consultas"),
            {{"mnuDocIdent", "&Bancos", &MDIFrmModel::bancos},
             {"mnupais", "&Paises", &MDIFrmModel::paises},
             {"mnuUIT", "&UIT", &MDIFrmModel::uit}});
    addMenu("mnuayuda", QStringLiteral("&Ayuda"),
            {{"mnuContenido", "&Contenido", &MDIFrmModel::contenido},
             {nullptr, nullptr, nullptr},
             {"mnuAcercade", "Acerca &de KVR", &MDIFrmModel::acercade}});
}

void MDIFrm::buildToolbar() {
    toolbar_ = addToolBar(QStringLiteral("tlbMenu"));
    toolbar_->setObjectName(QStringLiteral("tlbMenu"));
    toolbar_->setMovable(false);
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    struct Button {
        const char* caption;
        QStyle::StandardPixmap icon;
        std::function<void()> command;
    };
    const std::vector<Button> buttons{
        {"Nueva", QStyle::SP_FileIcon, [this] { model_.nueva(); }},
        {"Modificar", QStyle::SP_FileDialogDetailedView, [this] { model_.modificar(); }},
        {"Eliminar", QStyle::SP_TrashIcon, [this] { model_.eliminar(); }},
        {"Imprimir", QStyle::SP_FileDialogContentsView, [this] { model_.imprimir(); }},
        {"Salir", QStyle::SP_DialogCloseButton, [this] { close(); }},
        {"", QStyle::SP_CustomBase, nullptr},
        {"Num. Orden", QStyle::SP_FileDialogListView, [this] { model_.registrarNumeroOrden(); }},
        {"", QStyle::SP_CustomBase, nullptr},
        {"", QStyle::SP_CustomBase, nullptr},
        {"Ayuda", QStyle::SP_DialogHelpButton, [this] { model_.contenido(); }},
    };
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const Button& b = buttons[i];
        QAction* action = toolbar_->addAction(QString::fromUtf8(b.caption));
        action->setObjectName(QStringLiteral("tlbMenu_%1").arg(i + 1));
        if (b.icon != QStyle::SP_CustomBase) {
            action->setIcon(style()->standardIcon(b.icon));
        }
        if (b.command) {
            connect(action, &QAction::triggered, this, b.command);
        }
    }
    toolbar_->setMouseTracking(true);
    toolbar_->installEventFilter(this);
    for (QAction* action : toolbar_->actions()) {
        if (QWidget* button = toolbar_->widgetForAction(action)) {
            button->setMouseTracking(true);
            button->installEventFilter(this);
        }
    }
}

bool MDIFrm::load(const QString& iniPath, const db::OpenOptions& options) {
    resizeInTwips(this, kFrameWidthTwips, kFrameHeightTwips);
    move(0, 0);
    // Visible while the rest loads, and drawn with the hourglass over it before
    // the load: opening a database that another program holds waits up to the
    // busy timeout without running the event loop.
    const BusyCursor hourglass;
    showPainted(this);
    if (!model_.load(services_.messages, iniPath, options)) {
        return false;
    }
    if (services_.putBackReturnsLeftOpen) {
        services_.putBackReturnsLeftOpen(session_);
    }
    return true;
}

void MDIFrm::showPanels() {
    statusBar_->setPanels(panels_.PanelRuc, panels_.PanelRazon, panels_.PanelPeriodo,
                          panels_.PanelFormulario);
}

bool MDIFrm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        if (watched == centralWidget()) {
            model_.pointerOverBackground();
        } else if (auto* widget = qobject_cast<QWidget*>(watched);
                   widget && (widget == toolbar_ || widget->parentWidget() == toolbar_)) {
            const QPoint inToolbar =
                widget->mapTo(toolbar_, static_cast<QMouseEvent*>(event)->pos());
            const QList<QAction*> actions = toolbar_->actions();
            int button = 0;
            for (int i = 0; i < actions.size(); ++i) {
                const QWidget* w = toolbar_->widgetForAction(actions[i]);
                // Horizontal position only, both edges included.
                if (w && inToolbar.x() >= w->x() && inToolbar.x() <= w->x() + w->width()) {
                    button = i + 1;
                    break;
                }
            }
            model_.pointerOverToolbar(button);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MDIFrm::closeEvent(QCloseEvent* event) {
    if (!released_) {
        released_ = true;
        model_.release();
    }
    event->accept();
    QApplication::quit();
}

void MDIFrm::pAbreDeclaracion(int accion, const QVariantList& values) {
    kvr::pAbreDeclaracion(services_, accion, values);
}

void MDIFrm::abreContAbrir(int iOpcion) {
    FrmContAbrir chooser(services_, session_, panels_, iOpcion, this);
    chooser.exec();
}

void MDIFrm::abreContAbrirEnv() {
    FrmContAbrirEnv chooser(services_, session_, panels_, this);
    chooser.exec();
}

void MDIFrm::pAbreTipoImpresion(bool enviadas) {
    kvr::pAbreTipoImpresion(services_, enviadas);
}

void MDIFrm::abreConsultas() {
    FrmConsultas viewer(*session_.connection.gdbBase, session_.exchange.giModo, this);
    // F1 opens the help at the viewer's topic.
    onHelpKey(viewer, [this, &viewer] {
        showHelp(services_, session_, FrmConsultas::kHelpContextId, viewer.windowTitle());
    });
    viewer.exec();
}

void MDIFrm::abreAcercade() {
    frmAcercade about(this);
    about.exec();
}

void MDIFrm::mostrarAyuda(const QString& helpFile) {
    showHelp(services_.messages, services_.openUrl, helpFile, 0, windowTitle());
}

} // namespace kvr
