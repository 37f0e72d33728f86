// The last safety net of declaro: a failure that escapes any event handler is
// shown as "Error Número : n" with its description, and the program goes on.
// These tests run inside the GuardedApplication that declaro's start makes.
#include "current_folder_kept.h"
#include "declaro_forms.h"
#include "error.h"
#include "guarded_application.h"
#include "ini_file.h"
#include "mdi_frm.h"
#include "temp_database.h"
#include "test_services.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <functional>
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>

using namespace kvr;

namespace {

const QString kTitle = QStringLiteral("Declaración Pago Anual Impuesto a la Renta");

GuardedApplication& guardedApp() {
    return *static_cast<GuardedApplication*>(QCoreApplication::instance());
}

MessageBox errorBox(const QString& text) {
    return MessageBox{text, kTitle, Buttons::Ok, Icon::Critical, 0};
}

// A press and a release of the left button at a point of the widget, posted
// to the event loop as the window system would deliver them.
void postClick(QWidget* widget, QPoint at = {}) {
    if (at.isNull()) {
        at = widget->rect().center();
    }
    const QPointF local(at);
    const QPointF global(widget->mapToGlobal(at));
    QCoreApplication::postEvent(widget,
                                new QMouseEvent(QEvent::MouseButtonPress, local, global,
                                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(widget,
                                new QMouseEvent(QEvent::MouseButtonRelease, local, global,
                                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

// Runs the event loop until what was posted before has been handled; true
// when the loop got that far (it went on after the failures).
bool runPostedEvents() {
    QEventLoop loop;
    bool reached = false;
    QTimer::singleShot(0, &loop, [&] {
        reached = true;
        loop.quit();
    });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    return reached;
}

class FailingKeys : public QLineEdit {
protected:
    void keyPressEvent(QKeyEvent*) override { throw Error(err::DuplicateKey); }
};

class FailingMouse : public QWidget {
protected:
    void mousePressEvent(QMouseEvent*) override {
        throw std::runtime_error("No hay espacio en el disco");
    }
};

class EscapedErrors : public testing::Test {
protected:
    test::TestServices testServices;
    ScriptedMessages& messages = testServices.messages;
    GuardedApplication::ShowingErrors showing{guardedApp(), messages, kTitle};
};

TEST_F(EscapedErrors, AFailingHandlerIsShownAndTheLoopGoesOn) {
    struct Case {
        const char* name;
        // Builds the widget in the window and posts what makes its handler fail.
        std::function<void(QWidget& window)> post;
        QString text;
    };
    const std::vector<Case> cases{
        {"a button whose click fails",
         [](QWidget& window) {
             auto* button = new QPushButton(QStringLiteral("&Aceptar"), &window);
             button->resize(100, 30);
             QObject::connect(button, &QPushButton::clicked, [] {
                 throw Error(err::TableMissing,
                             QStringLiteral("No se encuentra la tabla o consulta de entrada "
                                            "'PARAM'."));
             });
             postClick(button);
         },
         "Error Número : 3078\nNo se encuentra la tabla o consulta de entrada 'PARAM'."},
        {"a key handler",
         [](QWidget& window) {
             auto* field = new FailingKeys;
             field->setParent(&window);
             QCoreApplication::postEvent(
                 field, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
         },
         "Error Número : 3022\nLos cambios solicitados en la tabla no se realizaron "
         "correctamente porque crearían valores duplicados en el índice, clave principal o "
         "relación."},
        {"a mouse handler with a standard exception",
         [](QWidget& window) {
             auto* area = new FailingMouse;
             area->setParent(&window);
             area->resize(50, 50);
             postClick(area);
         },
         "Error Número : 51\nNo hay espacio en el disco"},
        {"a timer out of memory",
         [](QWidget& window) { QTimer::singleShot(0, &window, [] { throw std::bad_alloc(); }); },
         "Error Número : 7\nMemoria insuficiente"},
        {"a queued call throwing something that is no exception",
         [](QWidget& window) {
             QMetaObject::invokeMethod(
                 &window, [] { throw 42; }, Qt::QueuedConnection);
         },
         "Error Número : 51\nError interno"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        QWidget window;
        window.resize(300, 200);
        window.show();
        c.post(window);
        EXPECT_TRUE(runPostedEvents());
        EXPECT_EQ(messages.shown(), std::vector<MessageBox>{errorBox(c.text)});
        EXPECT_TRUE(window.isVisible()) << "the window in use stays open";
    }
}

TEST_F(EscapedErrors, ADialogWhoseButtonFailsStaysOpenAndWorksAgain) {
    QDialog dialog;
    auto* accept = new QPushButton(QStringLiteral("&Aceptar"), &dialog);
    accept->resize(100, 30);
    int clicks = 0;
    QObject::connect(accept, &QPushButton::clicked, [&] {
        if (++clicks == 1) {
            throw Error(err::ZeroLength);
        }
        dialog.accept();
    });
    bool openAfterTheFailure = false;
    QTimer::singleShot(0, &dialog, [&] {
        postClick(accept);
        QTimer::singleShot(0, &dialog, [&] {
            openAfterTheFailure = dialog.isVisible();
            postClick(accept); // the second click closes it
        });
    });
    QTimer::singleShot(5000, &dialog, &QDialog::reject);
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(openAfterTheFailure);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(messages.shown(),
              std::vector<MessageBox>{errorBox(
                  "Error Número : 3315\nEl campo no puede ser una cadena de longitud cero.")});
}

// A messages service whose box runs the event loop while it is shown, as a
// modal box does; while the first box is shown, another handler fails.
class ModalMessages final : public Messages {
public:
    std::vector<MessageBox> shown;
    Answer show(const MessageBox& box) override {
        shown.push_back(box);
        if (shown.size() == 1) {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [] { throw Error(err::DuplicateKey); },
                Qt::QueuedConnection);
            QCoreApplication::processEvents();
        }
        return Answer::Ok;
    }
};

TEST(EscapedErrorsWhileShowing, AFailureDuringTheBoxGoesToStandardErrorNotToASecondBox) {
    ModalMessages modal;
    const GuardedApplication::ShowingErrors showing(guardedApp(), modal, kTitle);
    QWidget window;
    QMetaObject::invokeMethod(
        &window, [] { throw Error(err::TableMissing); }, Qt::QueuedConnection);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(runPostedEvents());
    const std::string standardError = testing::internal::GetCapturedStderr();
    ASSERT_EQ(modal.shown.size(), 1u);
    EXPECT_TRUE(modal.shown[0].text.startsWith("Error Número : 3078\n"));
    EXPECT_NE(standardError.find("Error Número : 3022"), std::string::npos) << standardError;
}

// The main window over a database that has lost its tables once the window
// opened it (it opens only the host's database, with CONT, PARAM and CAB):
// the reference viewers and the print chooser fail on their query, and each
// failure is shown without ending the program.
class MainWindowWithoutTables : public EscapedErrors {
protected:
    void SetUp() override {
        fixture.db().executeScript("CREATE TABLE CONT (x TEXT); CREATE TABLE PARAM (x TEXT); "
                                   "CREATE TABLE CAB (x TEXT)");
        ini::writeProfileString(ini, "Options", "SysPath", fixture.folder());
        ini::writeProfileString(ini, "Options", "DBPath", fixture.folder());
        ini::writeProfileString(ini, "Options", "DBName", "kvr.db");
    }

    test::TempDatabase fixture{test::TempDatabase::Tables::None};
    // The window's start enters SysPath: the current folder is put back before
    // the test's folder goes.
    const test::CurrentFolderKept folderKept;
    QString ini = fixture.folder() + "NOVRA.INI";
    Session session;
};

TEST_F(MainWindowWithoutTables, TheFailingCommandsAreShownAndTheWindowGoesOn) {
    MDIFrm window(testServices.services, session);
    registerDeclaroForms(testServices.services, session, window.panels());
    ASSERT_TRUE(window.load(ini, {50}));
    fixture.db().executeScript("DROP TABLE CONT; DROP TABLE PARAM; DROP TABLE CAB");
    QMenu* consultas = window.findChild<QMenu*>("mnuConsultas");
    const QString noParam =
        "Error Número : 3078\nNo se encuentra la tabla o consulta de entrada 'PARAM'.";
    struct Command {
        const char* action;
        int giModo;
    };
    // Two commands of the same menu one after the other: the menu still works.
    for (const Command& command :
         {Command{"mnuDocIdent", 1}, Command{"mnupais", 2}, Command{"mnuUIT", 3}}) {
        SCOPED_TRACE(command.action);
        messages.clear();
        consultas->popup(window.mapToGlobal(QPoint(0, 0)));
        auto* action = window.findChild<QAction*>(command.action);
        postClick(consultas, consultas->actionGeometry(action).center());
        EXPECT_TRUE(runPostedEvents());
        EXPECT_EQ(messages.shown(), std::vector<MessageBox>{errorBox(noParam)});
        EXPECT_EQ(session.exchange.giModo, command.giModo);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }

    // The toolbar's Imprimir: the print chooser fails on its list.
    messages.clear();
    QAction* imprimir = window.toolbar()->actions().at(3);
    postClick(window.toolbar()->widgetForAction(imprimir));
    QTimer::singleShot(2000, [] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            dialog->close();
        }
    });
    EXPECT_TRUE(runPostedEvents());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].text.startsWith("Error Número : 3078\n"))
        << messages.shown()[0].text.toStdString();
    EXPECT_EQ(messages.shown()[0].title, kTitle);
    EXPECT_TRUE(window.isVisible());
}

} // namespace
