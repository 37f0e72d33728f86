// The help: the one function every window shows it through, and F1 and Ayuda
// in the main window and in the windows it opens, with the page missing, with
// a page that no program opens, and the address each asks for.
#include "help_topic.h"
#include "main_window_fixture.h"
#include "mdi_frm.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace kvr::test {
namespace {

const QString kNoProgram = QStringLiteral(
    "\nNingún programa del equipo abre la página; ábrala con un navegador de Internet.");

// Records the addresses asked for and answers as told.
struct RecordingOpener {
    QStringList asked;
    bool opens = true;
    UrlOpener opener() {
        return [this](const QUrl& url) {
            asked << url.toString();
            return opens;
        };
    }
};

void writePage(const QString& path) {
    QFile page(path);
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html lang=\"es\"><section id=\"1045\"></section></html>");
}

QStringList texts(ScriptedMessages& messages) {
    QStringList out;
    for (const MessageBox& box : messages.shown()) {
        out << box.text;
    }
    messages.clear();
    return out;
}

TEST(ShowHelp, OpensThePageAtTheTopicOrSaysWhyNotNamingThePage) {
    QTemporaryDir folder;
    const QString page = folder.filePath("declaro.html");
    writePage(page);
    const QString missing = folder.filePath("falta/declaro.html");
    enum class Opener { None, Opens, Fails };
    struct Case {
        const char* name;
        QString file;
        Opener opener;
        int context;
        QStringList asked;
        QString message; // "" for none
    };
    const std::vector<Case> cases{
        {"a topic", page, Opener::Opens, 1045, {"file://" + page + "#1045"}, ""},
        {"the contents", page, Opener::Opens, 0, {"file://" + page}, ""},
        {"no program opens it",
         page,
         Opener::Fails,
         1022,
         {"file://" + page + "#1022"},
         "No se puede abrir la ayuda: " + page + kNoProgram},
        {"no opener",
         page,
         Opener::None,
         1022,
         {},
         "No se puede abrir la ayuda: " + page + kNoProgram},
        {"the page missing",
         missing,
         Opener::Opens,
         1045,
         {},
         "No se encuentra el archivo de ayuda: " + missing},
        {"no page named", "", Opener::Opens, 1045, {}, "No se encuentra el archivo de ayuda: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMessages messages;
        RecordingOpener recorder{{}, c.opener == Opener::Opens};
        showHelp(messages, c.opener == Opener::None ? UrlOpener() : recorder.opener(), c.file,
                 c.context, "Ventana");
        EXPECT_EQ(recorder.asked, c.asked);
        std::vector<MessageBox> shown;
        if (!c.message.isEmpty()) {
            shown.push_back({c.message, "Ventana", Buttons::Ok, Icon::Exclamation, 0});
        }
        EXPECT_EQ(messages.shown(), shown);
    }
}

class MainWindowHelp : public MainWindow {
protected:
    void SetUp() override {
        MainWindow::SetUp();
        services.openUrl = opener.opener();
        window = std::make_unique<MDIFrm>(services, session);
        ASSERT_TRUE(window->load(ini, {50}));
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // The toolbar's Ayuda, with the mouse.
    void ayudaButton() {
        QToolBar* bar = window->toolbar();
        QTest::mouseClick(bar->widgetForAction(bar->actions().at(9)), Qt::LeftButton);
    }
    // Ayuda > Contenido, with the keyboard. The offscreen platform activates
    // no window when a dialog closes, and keeps the closed menu as the active
    // window: the main window is activated first, and a test opens the menu
    // last.
    void contenido() {
        window->activateWindow();
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return QApplication::activeWindow() == window.get(); }));
        QTest::keyClick(window.get(), Qt::Key_A, Qt::AltModifier);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        ASSERT_EQ(menu->objectName(), "mnuayuda");
        QTest::keyClick(menu, Qt::Key_C);
        QCoreApplication::processEvents();
    }
    void f1() { QTest::keyClick(window.get(), Qt::Key_F1); }

    // F1 in the modal window the command opens, then the window closed.
    void f1InDialogOf(const char* command) {
        QTimer::singleShot(0, window.get(), [] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_TRUE(dialog);
            // Active in its own right, not through the main window it
            // stands over.
            ASSERT_TRUE(
                QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; }));
            QTest::keyClick(dialog, Qt::Key_F1);
            dialog->close();
        });
        window->findChild<QAction*>(command)->trigger();
    }

    QString page() const { return fixture.folder() + "0QZN/declaro.html"; }

    RecordingOpener opener;
    std::unique_ptr<MDIFrm> window;
};

// Ayuda shows the help's contents, F1 in each window the topic of that window.
const std::vector<std::pair<const char*, QString>> kDialogTopics{
    {"mnuModificar", "#1022"}, // the working-return chooser
    {"mnuRegistrar", "#1023"}, // the sent-return chooser
    {"mnuDocIdent", "#1019"},  // the reference viewer
};

TEST_F(MainWindowHelp, WithoutThePageAyudaAndF1SayWhereItWasLookedFor) {
    const QString missing = "No se encuentra el archivo de ayuda: " + page();
    ayudaButton();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown().front(),
              (MessageBox{missing, window->windowTitle(), Buttons::Ok, Icon::Exclamation, 0}));
    messages.clear();
    f1();
    EXPECT_EQ(texts(messages), QStringList{missing});
    for (const auto& [command, topic] : kDialogTopics) {
        SCOPED_TRACE(command);
        f1InDialogOf(command);
        EXPECT_EQ(texts(messages), QStringList{missing});
    }
    contenido();
    EXPECT_EQ(texts(messages), QStringList{missing});
    EXPECT_EQ(opener.asked, QStringList());
}

TEST_F(MainWindowHelp, WithThePageEachWindowOpensItAtItsTopic) {
    writePage(page());
    const QString address = "file://" + page();
    ayudaButton();
    f1();
    for (const auto& [command, topic] : kDialogTopics) {
        f1InDialogOf(command);
    }
    EXPECT_EQ(opener.asked, QStringList({address, address, address + "#1022", address + "#1023",
                                         address + "#1019"}));
    EXPECT_EQ(texts(messages), QStringList());

    // A page that no program opens is told, naming the page, from the button
    // and from the menu.
    opener.opens = false;
    const QString cannot = "No se puede abrir la ayuda: " + page() + kNoProgram;
    ayudaButton();
    contenido();
    EXPECT_EQ(texts(messages), QStringList({cannot, cannot}));
}

} // namespace
} // namespace kvr::test
