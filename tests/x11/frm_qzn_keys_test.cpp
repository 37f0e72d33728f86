// The return form on a real X server: key presses made by the X server's
// test extension reach the boxes as a user's keyboard would.
#include "desktop_habits.h"
#include "detail_dialog_window.h"
#include "filtered_line_edit.h"
#include "form_binder.h"
#include "frm_qzn.h"
#include "masked_line_edit.h"
#include "qt_messages.h"
#include "register_assistants.h"
#include "return_control_names.h"
#include "schedule_dialog.h"
#include "test_services.h"
#include "upgraded_database.h"
#include "window_focus.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

using namespace kvr;
using kvr::test::waitFor;

namespace {

// Tells when the application has handled the X events that reached it before
// a mark: the X server hands a connection its events in the order it made
// them, so once the mark sent after some key presses has been handled, so
// have the key presses.
class XEventMark : public QAbstractNativeEventFilter {
public:
    explicit XEventMark(Display* display)
        : display_(display), atom_(XInternAtom(display, "KVR_EVENT_MARK", False)) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~XEventMark() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    XEventMark(const XEventMark&) = delete;
    XEventMark& operator=(const XEventMark&) = delete;

    // Sends a mark to the application's window and waits until it was handled.
    bool passThrough(const QWidget& window) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = static_cast<Window>(window.winId());
        event.xclient.message_type = atom_;
        event.xclient.format = 32;
        event.xclient.data.l[0] = ++sent_;
        XSendEvent(display_, event.xclient.window, False, NoEventMask, &event);
        XSync(display_, False);
        const bool handled = waitFor([this] { return handled_ == sent_; });
        QCoreApplication::processEvents(); // what handling the keys posted
        return handled;
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & ~0x80) != XCB_CLIENT_MESSAGE) {
            return false;
        }
        const auto* client = static_cast<const xcb_client_message_event_t*>(message);
        if (client->type != atom_) {
            return false;
        }
        handled_ = static_cast<long>(client->data.data32[0]);
        return true;
    }

private:
    Display* display_;
    Atom atom_;
    long sent_ = 0;
    long handled_ = 0;
};

class RealKeys : public testing::Test {
protected:
    test::TestServices fixture;
    Session session;
    StatusPanels panels;
    std::unique_ptr<FrmQZN> form;
    Display* display = nullptr;
    std::unique_ptr<XEventMark> mark;

    void SetUp() override {
        keepCommandKeysOutOfControls(); // as declaro's application object does
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        mark = std::make_unique<XEventMark>(display);
        openForm(fixture.services);
    }
    // A return form of its own, shown and active.
    void openForm(AppServices& services) {
        form = std::make_unique<FrmQZN>(services, session, panels);
        form->resize(1024, 768);
        form->show();
        form->raise();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get(), 10000));
    }
    void TearDown() override {
        form.reset();
        mark.reset();
        if (display) {
            XCloseDisplay(display);
        }
    }

    void showAssets() {
        form->model().controls().tabs(ctl::SSTab1).current = 1;
        form->model().controls().tabs(ctl::SSTab3).current = 0;
        form->binder().refresh();
        QCoreApplication::processEvents();
    }

    // The tabs that show a field, each with its page.
    using Page = std::vector<std::pair<QLatin1StringView, int>>;

    // Shows the pages given and the control named on them: null (a check
    // failed) when the control is missing or never shown enabled.
    template <typename Control = QLineEdit>
    Control* showField(const Page& page, const QString& name) {
        for (const auto& [tabs, index] : page) {
            form->model().controls().tabs(tabs).current = index;
        }
        form->binder().refresh();
        auto* field = form->findChild<Control*>(name);
        EXPECT_NE(field, nullptr) << name.toStdString();
        if (!field) {
            return nullptr;
        }
        const bool shown = waitFor([field] { return field->isVisible() && field->isEnabled(); });
        EXPECT_TRUE(shown) << name.toStdString();
        return shown ? field : nullptr;
    }

    FilteredLineEdit* focusBox(int number) {
        FilteredLineEdit* edit = form->box(number);
        edit->setFocus(Qt::MouseFocusReason);
        EXPECT_TRUE(waitFor([edit] { return QApplication::focusWidget() == edit; })) << number;
        return edit;
    }

    // One key, with modifiers held down around it, through the X server;
    // returns once the application has handled it.
    void press(KeySym key, std::initializer_list<KeySym> modifiers = {}) {
        for (const KeySym m : modifiers) {
            XTestFakeKeyEvent(display, XKeysymToKeycode(display, m), True, CurrentTime);
        }
        const KeyCode code = XKeysymToKeycode(display, key);
        ASSERT_NE(code, 0) << key;
        XTestFakeKeyEvent(display, code, True, CurrentTime);
        XTestFakeKeyEvent(display, code, False, CurrentTime);
        for (const KeySym m : modifiers) {
            XTestFakeKeyEvent(display, XKeysymToKeycode(display, m), False, CurrentTime);
        }
        XSync(display, False);
        const QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr) << "no window of the application has the keyboard";
        ASSERT_TRUE(mark->passThrough(*focused->window())) << "the key was not handled: " << key;
    }
    // Asks the window manager to close the window, as its close box does
    // (the window manager then sends the window WM_DELETE_WINDOW).
    void closeThroughTheWindowManager(QWidget& window) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = static_cast<Window>(window.winId());
        event.xclient.message_type = XInternAtom(display, "_NET_CLOSE_WINDOW", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = CurrentTime;
        event.xclient.data.l[1] = 2; // asked for by the user's tools
        XSendEvent(display, DefaultRootWindow(display), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &event);
        XSync(display, False);
    }
    // Digits and lower-case letters: their key symbols are their codes.
    void type(const char* text) {
        for (const char* c = text; *c; ++c) {
            press(static_cast<KeySym>(*c));
        }
    }
};

TEST_F(RealKeys, TypingAnAmountAndTabShowsItWithSeparators) {
    showAssets();
    FilteredLineEdit* box300 = focusBox(300);
    type("1234");
    EXPECT_TRUE(waitFor([&] { return box300->text() == "1234"; })) << box300->text().toStdString();
    press(XK_Tab);
    EXPECT_TRUE(waitFor([&] { return box300->text() == "1,234"; })) << box300->text().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), form->box(301));
}

// What the refusals below rest on: a key press returns once the box has
// taken the key, so a box seen unchanged after it refused the key.
TEST_F(RealKeys, EachKeyIsTakenBeforeThePressReturns) {
    showAssets();
    FilteredLineEdit* box300 = focusBox(300);
    const QString digits = QStringLiteral("9876543210");
    for (qsizetype typed = 1; typed <= digits.size(); ++typed) {
        press(static_cast<KeySym>(digits.at(typed - 1).unicode()));
        EXPECT_EQ(box300->text(), digits.left(typed));
    }
}

// Alt or the Super key (Meta) held with a letter or a digit that no access
// key of the form takes: the box and the name field type nothing, the keys
// typed without them still type.
TEST_F(RealKeys, AltOrSuperWithALetterOrADigitTypesNothing) {
    struct Case {
        const char* name;
        Page page; // the tabs that show it
        QString field;
        const char* before; // typed before the keys with Alt or Super
        const char* after;  // typed after them
        const char* shown;
    };
    const std::vector<Case> cases{
        {"box 300", {{ctl::SSTab1, 1}, {ctl::SSTab3, 0}}, "TxtValor_300", "10", "00", "1000"},
        {"the accountant's surnames",
         {{ctl::SSTab1, 5}, {ctl::SSTab4, 0}},
         ctl::TxtNombreA,
         "gar",
         "cia",
         "garcia"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* field = showField(c.page, c.field);
        ASSERT_NE(field, nullptr);
        field->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(waitFor([field] { return QApplication::focusWidget() == field; }));
        type(c.before);
        press(XK_q, {XK_Alt_L});
        press(XK_z, {XK_Alt_L});
        press(XK_5, {XK_Alt_L});
        press(XK_q, {XK_Super_L});
        EXPECT_EQ(QApplication::focusWidget(), field);
        type(c.after);
        EXPECT_TRUE(waitFor([&] { return field->text() == QLatin1StringView(c.shown); }))
            << field->text().toStdString();
    }
}

// Alt or the Super key (Meta) held with a letter, a digit, Space or an
// arrow that no access key of the form takes, on the payment's closed list
// and on a check box: the list chooses no item and does not open, the box is
// not checked, and what the form holds for them stays as it was.
TEST_F(RealKeys, AltOrSuperKeysChooseNoItemAndCheckNoBox) {
    ControlRegistry& controls = form->model().controls();
    controls.check(ctl::ChkRenta).enabled = true; // as a rectification opens it
    struct Case {
        const char* name;
        Page page;
        QString control;
        std::vector<std::pair<KeySym, KeySym>> keys; // each with the modifier held
        std::function<QString()> held;               // what the form holds for it
    };
    const std::vector<Case> cases{
        {"the payment's type",
         {{ctl::SSTab1, 4}},
         QStringLiteral("tipoPago"),
         {{XK_c, XK_Alt_L},
          {XK_e, XK_Alt_L},
          {XK_c, XK_Super_L},
          {XK_End, XK_Alt_L},
          {XK_Down, XK_Super_L}},
         [&] { return form->model().payment().TipoPago; }},
        {"the rectification's income tax",
         {{ctl::SSTab1, 0}, {ctl::SSTab2, 0}},
         ctl::ChkRenta,
         {{XK_space, XK_Super_L}, {XK_q, XK_Alt_L}, {XK_5, XK_Alt_L}, {XK_Down, XK_Alt_L}},
         [&] { return QString::number(std::as_const(controls).check(ctl::ChkRenta).value()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* control = showField<QWidget>(c.page, c.control);
        ASSERT_NE(control, nullptr);
        control->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(waitFor([control] { return QApplication::focusWidget() == control; }));
        const auto shown = [control] {
            if (const auto* list = qobject_cast<const QComboBox*>(control)) {
                return list->currentText() +
                       (list->view()->isVisible() ? QStringLiteral(" (open)") : QString());
            }
            return QString::number(qobject_cast<const QAbstractButton*>(control)->isChecked());
        };
        const QString before = shown();
        const QString held = c.held();
        for (const auto& [key, modifier] : c.keys) {
            press(key, {modifier});
            EXPECT_EQ(shown(), before) << key;
            EXPECT_EQ(QApplication::focusWidget(), control) << key;
        }
        EXPECT_EQ(c.held(), held);
    }
}

TEST_F(RealKeys, TheRefundChoiceRefusesAThree) {
    form->model().controls().tabs(ctl::SSTab1).current = 4;
    form->model().boxes().open(137);
    form->binder().refresh();
    FilteredLineEdit* box137 = focusBox(137);
    type("3");
    EXPECT_EQ(box137->text(), "");
    type("1");
    EXPECT_TRUE(waitFor([&] { return box137->text() == "1"; }));
}

TEST_F(RealKeys, ShiftInsertAndCtrlVPasteNothing) {
    showAssets();
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText("999");
    ASSERT_TRUE(waitFor([&] { return clipboard->text() == "999"; }));
    FilteredLineEdit* box300 = focusBox(300);
    press(XK_Insert, {XK_Shift_L});
    press(XK_v, {XK_Control_L});
    EXPECT_EQ(box300->text(), "");
    EXPECT_EQ(clipboard->text(), "999"); // the user's clipboard is left alone
}

// The X selection is pasted by a middle click on X servers; a guarded field
// takes none of it, amount box, text field or date, and the selection stays.
TEST_F(RealKeys, AMiddleClickPastesNothingIntoAnEntryField) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    ASSERT_TRUE(clipboard->supportsSelection());
    clipboard->setText("999", QClipboard::Selection);
    ASSERT_TRUE(waitFor([&] { return clipboard->text(QClipboard::Selection) == "999"; }));
    struct Field {
        QString name;
        Page page;         // the tabs that show it
        const char* empty; // its text, empty
    };
    const std::vector<Field> fields{
        {"TxtValor_300", {{ctl::SSTab1, 1}, {ctl::SSTab3, 0}}, ""},
        {ctl::TxtTelefono, {{ctl::SSTab1, 0}, {ctl::SSTab2, 0}}, ""},
        {ctl::txtApellidoRL, {{ctl::SSTab1, 5}, {ctl::SSTab4, 0}}, ""},
        {ctl::mkeFechaReorganiza, {{ctl::SSTab1, 0}, {ctl::SSTab2, 4}}, "__/__/____"},
    };
    for (const Field& f : fields) {
        SCOPED_TRACE(f.name);
        QLineEdit* edit = showField(f.page, f.name);
        ASSERT_NE(edit, nullptr);
        QTest::mouseClick(edit, Qt::MiddleButton, {}, edit->rect().center());
        QTest::qWait(50);
        EXPECT_EQ(edit->displayText(), f.empty);
    }
    EXPECT_EQ(clipboard->text(QClipboard::Selection), "999");
}

TEST_F(RealKeys, EnterMovesToTheNextBoxAndPressesNoButton) {
    showAssets();
    auto* grabar = form->findChild<QPushButton*>(ctl::CmdGrabar);
    grabar->setDefault(true);
    std::vector<std::unique_ptr<QSignalSpy>> clicks;
    for (QPushButton* button : form->findChildren<QPushButton*>()) {
        clicks.push_back(std::make_unique<QSignalSpy>(button, &QPushButton::clicked));
    }
    FilteredLineEdit* box300 = focusBox(300);
    type("5");
    press(XK_Return);
    EXPECT_TRUE(waitFor([&] { return QApplication::focusWidget() == form->box(301); }));
    EXPECT_EQ(box300->text(), "5");
    press(XK_KP_Enter);
    EXPECT_TRUE(waitFor([&] { return QApplication::focusWidget() == form->box(302); }));
    for (const auto& spy : clicks) {
        EXPECT_EQ(spy->count(), 0);
    }
    EXPECT_TRUE(form->isVisible());
}

TEST_F(RealKeys, TheReorganisationDateTakesItsDigitsAroundTheSlashes) {
    ControlRegistry& controls = form->model().controls();
    controls.tabs(ctl::SSTab1).current = 0;
    controls.tabs(ctl::SSTab2).current = 4;
    controls.field(ctl::mkeFechaReorganiza).enabled = true;
    form->binder().refresh();
    QCoreApplication::processEvents();
    auto* date = form->findChild<MaskedLineEdit*>(ctl::mkeFechaReorganiza);
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->displayText(), "__/__/____");
    date->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(waitFor([date] { return QApplication::focusWidget() == date; }));
    type("01a072006");
    EXPECT_TRUE(waitFor([&] { return date->displayText() == "01/07/2006"; }))
        << date->displayText().toStdString();
    EXPECT_EQ(controls.field(ctl::mkeFechaReorganiza).text, "01/07/2006");
}

// The window manager's close (the title bar's close box): the return form runs
// its exit. Without changes it closes; with changes it asks to save, and a
// save that is refused (no taxpayer chosen) keeps the form open.
TEST_F(RealKeys, TheWindowManagersCloseRunsTheExit) {
    struct Case {
        const char* name;
        const char* typed;
        std::optional<Answer> answer;
        int questions;
        bool closed;
    };
    const std::vector<Case> cases{
        {"nothing typed", "", std::nullopt, 0, true},
        {"Si, the save refused", "1234", {Answer::Yes}, 1, false},
        {"No", "1234", {Answer::No}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!form->isVisible()) {
            form = std::make_unique<FrmQZN>(fixture.services, session, panels);
            form->show();
            form->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(form.get(), 10000));
        }
        showAssets();
        FilteredLineEdit* box300 = focusBox(300);
        type(c.typed);
        fixture.messages.clear();
        if (c.answer) {
            fixture.messages.script({*c.answer});
        }
        const auto questions = [&] {
            return std::count_if(
                fixture.messages.shown().begin(), fixture.messages.shown().end(),
                [](const MessageBox& box) {
                    return box.text ==
                           "¿La declaración ha sido modificada, desea guardar los cambios?";
                });
        };
        closeThroughTheWindowManager(*form);
        // The exit has run once the form closed or the question was asked.
        EXPECT_TRUE(
            waitFor([&] { return form->isVisible() != c.closed && questions() == c.questions; }));
        EXPECT_EQ(questions(), c.questions);
        EXPECT_EQ(form->isVisible(), !c.closed);
        if (!c.closed) {
            EXPECT_EQ(box300->text(), "1,234"); // the changes are kept, the box left
        }
    }
}

// The schedule of box 317: a retirement typed with real keys and confirmed at
// once with Alt+A is stored signed, as leaving its cell makes it.
TEST_F(RealKeys, ARetirementConfirmedWithAltAIsStoredSigned) {
    form->hide();
    test::UpgradedDatabase database;
    assistants::registerAssistants(
        fixture.services.forms,
        [&] {
            return details::DetailServices{database.db(), fixture.messages, fixture.services.util,
                                           fixture.busy, fixture.services.forms};
        },
        [](details::DetailDialog&) {});
    auto schedule = fixture.services.forms.createAs<assistants::ScheduleDialog>("FrmAnexo317A");
    ASSERT_TRUE(schedule);
    for (const auto& [name, value] : std::vector<std::pair<QString, QVariant>>{
             {"sRuc", "20100066603"}, {"iAccion", 1}, {"bHistorico", false}, {"sCorrel", ""}}) {
        schedule->setMember(name, value);
    }
    schedule->showModal(); // starts it; the window below shows it
    details::DetailDialogWindow window(*schedule, QString());
    window.show();
    window.raise();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 10000));
    auto* sales = window.findChild<QLineEdit*>("TxtRetVentas_1");
    ASSERT_TRUE(sales);
    sales->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(waitFor([sales] { return QApplication::focusWidget() == sales; }));

    type("1500");
    press(XK_a, {XK_Alt_L});
    EXPECT_TRUE(waitFor([&] { return !window.isVisible(); }));
    EXPECT_EQ(database.db()
                  .scalar("SELECT RetVentas FROM FMBWMOV_IME "
                          "WHERE casilla = '317' AND claseact = '1'")
                  .toString(),
              "-1500");
}

// Answers each message box of the application with Enter, pressed through
// the X server once the box has held the keyboard for a few turns of the
// event loop (a person reads the box first, and the window manager may still
// be handing the keyboard around as one box closes and the next shows);
// keeps the texts of the boxes answered. The boxes run their own event
// loops, where its timer keeps running.
class BoxAnswerer {
public:
    explicit BoxAnswerer(Display* display) : display_(display) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { answerShownBox(); });
        timer_.start();
    }
    const QStringList& answered() const { return answered_; }

private:
    static constexpr int kSteadyTurns = 5;

    void answerShownBox() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box == answeredBox_.data() || !box->isActiveWindow()) {
            steadyTurns_ = 0;
            return;
        }
        if (++steadyTurns_ < kSteadyTurns) {
            return;
        }
        steadyTurns_ = 0;
        answeredBox_ = box;
        answered_ << box->text();
        const KeyCode enter = XKeysymToKeycode(display_, XK_Return);
        XTestFakeKeyEvent(display_, enter, True, CurrentTime);
        XTestFakeKeyEvent(display_, enter, False, CurrentTime);
        XSync(display_, False);
    }

    Display* display_;
    QTimer timer_;
    QPointer<QMessageBox> answeredBox_;
    int steadyTurns_ = 0;
    QStringList answered_;
};

// Which window of the application has the keyboard and which control in it,
// and the box still shown, for the message of a failed check.
std::string keyboardState() {
    const auto name = [](const QWidget* widget) {
        return widget ? QString::fromLatin1(widget->metaObject()->className()) + u' ' +
                            widget->objectName()
                      : QStringLiteral("(none)");
    };
    const auto* box = qobject_cast<const QMessageBox*>(QApplication::activeModalWidget());
    return QStringLiteral("active window: %1; focus: %2; box shown: %3")
        .arg(name(QApplication::activeWindow()), name(QApplication::focusWidget()),
             box ? box->text() : name(QApplication::activeModalWidget()))
        .toStdString();
}

// The return form with the program's own message boxes, which wait for the
// user's answer over a window manager.
class RealBoxes : public RealKeys {
protected:
    QtMessages boxes;
    AppServices services{boxes, fixture.clock, fixture.busy};
};

// The financial statements reached with Ctrl+Tab, on a return whose answers
// call for both notices (hydrocarbons or mining Si; a stability agreement
// Si with books not kept in foreign currency): both notices come at once,
// each answered with Enter, and then the page's first box has the keyboard,
// so the figures typed next go into it.
TEST_F(RealBoxes, BothStatementNoticesComeAtOnceAndThenThePagesFirstBoxTakesTheFigures) {
    const QStringList notices{
        "La información ingresada es consolidada sólo para efectos de la presentación y no "
        "para la determinación del Impuesto",
        "Debe ingresar la información ajustada por inflación"};
    struct Case {
        const char* name;
        QLatin1StringView tabs; // the tab control Ctrl+Tab turns
        int from;               // the statements' page shown before (SSTab3)
        bool back;              // Ctrl+Shift+Tab
        int box;                // the box that takes the figures
    };
    const std::vector<Case> cases{
        {"from the identification to Activo", ctl::SSTab1, 0, false, 300},
        {"from Activo to Pasivo y Patrimonio", ctl::SSTab3, 0, false, 331},
        {"from Pasivo y Patrimonio to Ganancias y Pérdidas", ctl::SSTab3, 1, false, 461},
        {"back from Pasivo y Patrimonio to Activo", ctl::SSTab3, 1, true, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openForm(services);
        ControlRegistry& controls = form->model().controls();
        controls.option(ctl::OptMineria).preset(1);
        controls.option(ctl::OptConvEstab).preset(1);
        controls.option(ctl::OptContMonExt).preset(0);
        // A rectification of the ITF alone: the statements open without the
        // identification's check.
        controls.option(ctl::OptRectifica).preset(1);
        controls.check(ctl::ChkRenta).preset(0);
        const bool fromIdentification = c.tabs == ctl::SSTab1;
        controls.tabs(ctl::SSTab1).current = fromIdentification ? 0 : 1;
        controls.tabs(ctl::SSTab3).current = c.from;
        form->binder().refresh();
        QCoreApplication::processEvents();
        if (fromIdentification) {
            // The main tab bar has the keyboard, as after a click on it.
            QTabBar* bar = form->findChild<QTabWidget*>(ctl::SSTab1)->tabBar();
            bar->setFocus(Qt::MouseFocusReason);
            ASSERT_TRUE(waitFor([bar] { return QApplication::focusWidget() == bar; }));
        } else {
            focusBox(c.from == 0 ? 300 : 331);
        }

        const BoxAnswerer answerer(display);
        if (c.back) {
            press(XK_Tab, {XK_Control_L, XK_Shift_L});
        } else {
            press(XK_Tab, {XK_Control_L});
        }
        FilteredLineEdit* box = form->box(c.box);
        // Both notices answered, the form active again with the box focused.
        EXPECT_TRUE(waitFor([&] {
            return answerer.answered().size() == notices.size() &&
                   QApplication::activeModalWidget() == nullptr && form->isActiveWindow() &&
                   QApplication::focusWidget() == box;
        }));
        EXPECT_EQ(answerer.answered(), notices);
        EXPECT_EQ(QApplication::focusWidget(), box) << keyboardState();
        if (QApplication::activeModalWidget() || !QApplication::focusWidget()) {
            continue; // a notice still waits: the keys below would go to it
        }
        type("777");
        EXPECT_EQ(box->text(), "777");
        EXPECT_EQ(answerer.answered(), notices); // no notice came at a later key
    }
}

} // namespace
