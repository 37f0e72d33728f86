// The focus comes back to the window the user was in, on a real X server
// with a window manager: the demo's return opened from the chooser, another
// program's window ("Valtremo") used and the return form clicked again, then
// Salir answered "No" in its real message box: the chooser is the active
// window again, its list focused on the return's row, and not the other
// program's window the window manager would hand the keyboard to.
#include "current_folder_kept.h"
#include "declaro_forms.h"
#include "desktop_habits.h"
#include "focus_return.h"
#include "grid_clicks.h"
#include "ini_file.h"
#include "mdi_frm.h"
#include "prepared_installation.h"
#include "qt_messages.h"
#include "return_control_names.h"
#include "session.h"
#include "window_focus.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

using namespace kvr;
using test::waitFor;

namespace {

// A window of another program: a plain X client of its own connection, titled
// "Valtremo", that takes the keyboard when clicked.
class OtherProgramWindow {
public:
    OtherProgramWindow() : display_(XOpenDisplay(nullptr)) {
        if (!display_) {
            return;
        }
        const Window root = DefaultRootWindow(display_);
        window_ = XCreateSimpleWindow(display_, root, 700, 60, 300, 200, 0, 0,
                                      WhitePixel(display_, DefaultScreen(display_)));
        XStoreName(display_, window_, "Valtremo");
        XWMHints hints{};
        hints.flags = InputHint;
        hints.input = True;
        XSetWMHints(display_, window_, &hints);
        XSizeHints place{};
        place.flags = USPosition | USSize;
        place.x = 700;
        place.y = 60;
        place.width = 300;
        place.height = 200;
        XSetWMNormalHints(display_, window_, &place);
        XMapWindow(display_, window_);
        XSync(display_, False);
    }
    ~OtherProgramWindow() {
        if (display_) {
            XDestroyWindow(display_, window_);
            XCloseDisplay(display_);
        }
    }
    OtherProgramWindow(const OtherProgramWindow&) = delete;
    OtherProgramWindow& operator=(const OtherProgramWindow&) = delete;

    // The middle of the window on the screen, once the window manager shows
    // it; a null point while it does not.
    QPoint middle() const {
        XWindowAttributes attributes{};
        if (!display_ || !XGetWindowAttributes(display_, window_, &attributes) ||
            attributes.map_state != IsViewable) {
            return {};
        }
        int x = 0;
        int y = 0;
        Window child = 0;
        XTranslateCoordinates(display_, window_, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
        return {x + attributes.width / 2, y + attributes.height / 2};
    }

private:
    Display* display_;
    Window window_ = 0;
};

// A left click of the pointer at a point of the screen, made by the X
// server's test extension as the user's mouse makes it.
void clickOnScreen(Display* display, QPoint at) {
    XTestFakeMotionEvent(display, -1, at.x(), at.y(), CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
}

// The push button of a window that shows the text given.
QAbstractButton* buttonOf(QWidget& window, const QString& text) {
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (button->text() == text) {
            return button;
        }
    }
    return nullptr;
}

class FocusBackOnX : public testing::Test {
protected:
    static void SetUpTestSuite() {
        takeDesktopHabits();
        returnFocusOnClose();
        installation_ = std::make_unique<test::PreparedInstallation>();
        ASSERT_EQ(installation_->error(), QString());
    }
    static void TearDownTestSuite() { installation_.reset(); }
    void SetUp() override {
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        registerDeclaroForms(services, session, main.panels());
        ASSERT_TRUE(main.load(ini::novraIniPath()));
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main, 10000));
    }
    void TearDown() override {
        if (display) {
            XCloseDisplay(display);
        }
    }

    // The window's start enters the installation's folder.
    const test::CurrentFolderKept folderKept;
    // The message boxes are the program's own, shown on the screen.
    QtMessages messages;
    SystemClock clock;
    NoBusyState busy;
    AppServices services{messages, clock, busy};
    Session session;
    MDIFrm main{services, session};
    Display* display = nullptr;

private:
    static std::unique_ptr<test::PreparedInstallation> installation_;
};

std::unique_ptr<test::PreparedInstallation> FocusBackOnX::installation_;

TEST_F(FocusBackOnX, SalirAndNoGiveTheFocusBackToTheChooserAfterAnotherProgramsWindow) {
    OtherProgramWindow valtremo;
    ASSERT_TRUE(waitFor([&] { return !valtremo.middle().isNull(); }));
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main, 10000));

    // What each window the test meets does, in the order they show.
    QStringList faults;
    QStringList unexpected;
    bool formLeft = false;
    QTableView* grid = nullptr;
    QWidget* chooser = nullptr;
    // Answers the boxes: "No" to the question of Salir, the default answer to
    // any other (named as unexpected).
    bool salirPressed = false;
    QTimer boxes;
    boxes.setInterval(20);
    QObject::connect(&boxes, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isActiveWindow()) {
            return;
        }
        if (salirPressed) {
            salirPressed = false;
            QTest::mouseClick(buttonOf(*box, QStringLiteral("No")), Qt::LeftButton);
        } else {
            unexpected << box->text();
            if (QPushButton* answer = box->defaultButton()) {
                answer->click();
            } else {
                box->reject();
            }
        }
    });
    boxes.start();

    // The return form, once shown: a box typed, Valtremo used, the form
    // clicked again on its title bar, then Salir.
    QTimer formProbe;
    formProbe.setInterval(20);
    QObject::connect(&formProbe, &QTimer::timeout, [&] {
        auto* form = QApplication::activeModalWidget();
        if (!form || form == chooser || qobject_cast<QMessageBox*>(form) ||
            form->objectName() != QStringLiteral("FrmQZN") || !form->isActiveWindow()) {
            return;
        }
        formProbe.stop();
        auto* box = form->findChild<QWidget*>(QStringLiteral("TxtValor_464"));
        auto* salir = form->findChild<QAbstractButton*>(ctl::CmdCancelar);
        if (!box || !salir) {
            faults << QStringLiteral("the return form has no box 464 or no Salir");
            static_cast<QDialog*>(form)->reject();
            return;
        }
        // Box 464 stands on the income statement's page.
        auto* main = form->findChild<QTabWidget*>(ctl::SSTab1);
        auto* statements = form->findChild<QTabWidget*>(ctl::SSTab3);
        main->setCurrentIndex(1);
        statements->setCurrentIndex(2);
        test::settleEvents();
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClicks(box, QStringLiteral("35000"));

        clickOnScreen(display, valtremo.middle());
        if (!waitFor([] { return QApplication::activeWindow() == nullptr; })) {
            faults << QStringLiteral("Valtremo did not take the keyboard");
        }
        const QRect frame = form->frameGeometry();
        const int titleBar = form->geometry().top() - frame.top();
        clickOnScreen(display, QPoint(frame.center().x(), frame.top() + titleBar / 2));
        if (!waitFor([form] { return form->isActiveWindow(); })) {
            faults << QStringLiteral("the return form is not active again after its title bar");
        }
        salirPressed = true;
        QTest::mouseClick(salir, Qt::LeftButton);
        formLeft = true;
    });

    bool chooserShown = false;
    QTimer chooserProbe;
    chooserProbe.setInterval(20);
    QObject::connect(&chooserProbe, &QTimer::timeout, [&] {
        QWidget* shown = QApplication::activeModalWidget();
        if (!shown || !shown->isActiveWindow() || chooserShown) {
            return;
        }
        chooserShown = true;
        chooserProbe.stop();
        chooser = shown;
        grid = chooser->findChild<QTableView*>();
        auto* modificar = chooser->findChild<QAbstractButton*>(QStringLiteral("CmdOpciones_0"));
        if (!grid || !modificar) {
            faults << QStringLiteral("the chooser has no list or no Modificar");
            static_cast<QDialog*>(chooser)->reject();
            return;
        }
        test::clickRow(*grid, 0);
        formProbe.start();
        QTest::mouseClick(modificar, Qt::LeftButton); // returns once the form has closed
        test::settleEvents();
        if (!formLeft) {
            faults << QStringLiteral("the return form was not left by Salir");
        }
        if (!waitFor([&] { return chooser->isActiveWindow(); })) {
            const QWidget* active = QApplication::activeWindow();
            faults << QStringLiteral("the chooser is not active again; active: ") +
                          (active ? active->objectName() : QStringLiteral("none of the program"));
        } else {
            if (QApplication::focusWidget() != grid) {
                faults << QStringLiteral("the focus is on '") + test::focusedName() +
                              QStringLiteral("'");
            }
            if (test::highlightedRows(*grid) != std::vector<int>{0} ||
                grid->currentIndex().row() != 0) {
                faults << QStringLiteral("the list left its row");
            }
        }
        static_cast<QDialog*>(chooser)->reject();
    });
    chooserProbe.start();
    main.findChild<QAction*>(QStringLiteral("mnuModificar"))->trigger();
    boxes.stop();
    EXPECT_TRUE(chooserShown);
    EXPECT_EQ(faults, QStringList());
    EXPECT_EQ(unexpected, QStringList());
}

} // namespace
