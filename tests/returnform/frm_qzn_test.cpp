// The return form's window, headless: laid out from the catalogue and bound
// to its model, the keys and focus of its boxes, the help line, the forms a
// box opens, and what other dialogs reach while it is shown.
#include "error_number.h"
#include "filtered_line_edit.h"
#include "form_binder.h"
#include "frm_qzn.h"
#include "frm_qzn_layout.h"
#include "openers.h"
#include "opening_fixture.h"
#include "recording_form.h"
#include "return_control_names.h"
#include "return_controls.h"
#include "temp_database.h"
#include "test_services.h"
#include "upgraded_database.h"
#include "window_placement.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace kvr;

namespace {

// Each test gets a fresh form with no database in its session. A recording form is registered
// under "FrmAnexo126" with a dTotal of 4500, so a box that opens that form takes 4500 back.
class Window : public testing::Test {
protected:
    test::TestServices fixture;
    AppServices& services = fixture.services;
    Session session;
    StatusPanels panels;
    // Records what the registered recording form goes through: the names created, how many times
    // it was shown, and the members set on it as name and value pairs.
    test::FormLog log;
    std::unique_ptr<FrmQZN> form;

    void SetUp() override {
        test::addRecordingForm(services.forms, log, "FrmAnexo126", {{"dTotal", 4500.0}});
        // Built after the registration so the form's services already hold FrmAnexo126 when a box
        // asks for it.
        form = std::make_unique<FrmQZN>(services, session, panels);
    }

    FrmQZNModel& model() { return form->model(); }
    QTabWidget* tabs(const QString& name) const { return form->findChild<QTabWidget*>(name); }

    // Key clicks and QApplication::focusWidget only act on the active window, so every test that
    // types or checks the focus calls this first.
    void show() {
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // Brings a page to the front, as a user's choice of its tabs would.
    void showPage(std::initializer_list<std::pair<QLatin1StringView, int>> path) {
        // Sets the model's current tab, outermost first. The widgets follow only when the binder
        // refreshes, and processing events lets the shown and hidden pages settle before anything
        // is looked up.
        for (const auto& [name, tab] : path) {
            model().controls().tabs(name).current = tab;
        }
        form->binder().refresh();
        QCoreApplication::processEvents();
    }

    // Gives the focus with the mouse reason, as a click would. The reason matters: a focus coming
    // back with the window does not strip the separators, and a user's focus does.
    FilteredLineEdit* focusBox(int number) {
        FilteredLineEdit* edit = form->box(number);
        edit->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), edit) << number;
        return edit;
    }

    // The box that holds the focus now (0 for another widget).
    int focusedBox() const {
        // The box number comes from the object name. "TxtValor_" is nine characters, so
        // "TxtValor_300" gives 300. Any other name, or no focus at all, gives 0.
        QWidget* focus = QApplication::focusWidget();
        const QString name = focus ? focus->objectName() : QString();
        return name.startsWith("TxtValor_") ? name.mid(9).toInt() : 0;
    }
};

// unboundNames lists catalogue entries with no widget, and unknownWidgets lists widgets absent
// from the catalogue. Both empty means the layout and the catalogue match one to one.
TEST_F(Window, TheBinderFindsEveryCatalogueEntryAndNoStrayWidget) {
    EXPECT_EQ(form->binder().unboundNames(), QStringList());
    EXPECT_EQ(form->binder().unknownWidgets(), QStringList());
    for (const BoxDef& b : boxCatalog()) {
        ASSERT_NE(form->box(b.number), nullptr) << b.number;
    }
}

// The pixel figures hold only at 96 dots per inch, where a pixel is 15 twips. So 80 twips becomes
// 5 pixels, 9615 becomes 641 and 6825 becomes 455.
TEST_F(Window, CaptionPlaceAndSizeAsTheFormOpens) {
    ASSERT_EQ(dotsPerInch(form.get()), 96.0);
    EXPECT_EQ(form->windowTitle(),
              "QZN Declaración Pago Anual Impuesto a la Renta 2006 3ra. Categoría e ITF");
    EXPECT_EQ(form->pos(), QPoint(5, 5));     // 80 twips
    EXPECT_EQ(form->size(), QSize(641, 455)); // 9615 by 6825 twips
    EXPECT_EQ(form->windowState(), Qt::WindowNoState);
}

// Page indexes count from 0. An empty captions list checks only where the inner tab control sits,
// not its tab texts.
TEST_F(Window, TheTabControlsHoldTheirPagesAndEveryBoxSitsOnItsPage) {
    struct Nesting {
        QLatin1StringView tabs;
        QLatin1StringView inside; // the tab control whose page holds it
        int page;
        QStringList captions;
    };
    const std::vector<Nesting> nesting{
        {ctl::SSTab2, ctl::SSTab1, 0, {}},
        {ctl::SSTab3, ctl::SSTab1, 1, {}},
        {ctl::SSTab4, ctl::SSTab1, 5, {}},
        {ctl::SSTab6, ctl::SSTab4, 7, {"Mermas", "Desmedros"}},
        {ctl::SSTab7,
         ctl::SSTab4,
         8,
         {"Operaciones Financieras que le han Administrado",
          "Operaciones Financieras Administradas a Terceros"}},
    };
    for (const Nesting& n : nesting) {
        QTabWidget* inner = tabs(n.tabs);
        QTabWidget* outer = tabs(n.inside);
        ASSERT_TRUE(inner && outer) << n.tabs;
        EXPECT_TRUE(outer->widget(n.page)->isAncestorOf(inner)) << n.tabs;
        for (int t = 0; t < n.captions.size(); ++t) {
            EXPECT_EQ(inner->tabText(t), n.captions[t]);
        }
    }
    // The captions keep their ampersands and their doubled spaces, because the mnemonic letters
    // and the padding are part of the expected text.
    const QStringList main{"&Identificación",          "  Estados  &Financieros",
                           " Impuest&o a  la  Renta",  "Créd. contra Imp. &Renta",
                           "Determinac. de la De&uda", "Información C&omplement.",
                           "Imp. Transac. Financieras"};
    ASSERT_EQ(tabs(ctl::SSTab1)->count(), main.size());
    for (int t = 0; t < main.size(); ++t) {
        EXPECT_EQ(tabs(ctl::SSTab1)->tabText(t), main[t]);
    }
    struct Place {
        int box;
        QLatin1StringView tabs;
        int page;
    };
    const std::vector<Place> places{
        {300, ctl::SSTab3, 0}, {358, ctl::SSTab3, 1}, {493, ctl::SSTab3, 2}, {240, ctl::SSTab3, 3},
        {110, ctl::SSTab1, 2}, {126, ctl::SSTab1, 3}, {180, ctl::SSTab1, 4}, {160, ctl::SSTab1, 6},
        {201, ctl::SSTab2, 1}, {228, ctl::SSTab2, 2}, {278, ctl::SSTab2, 4}, {208, ctl::SSTab4, 0},
        {854, ctl::SSTab4, 0}, {1, ctl::SSTab2, 0},   {877, ctl::SSTab4, 4}};
    // Each box must be a descendant of the named page. Being inside the tab control alone would
    // not be enough.
    for (const Place& p : places) {
        EXPECT_TRUE(tabs(p.tabs)->widget(p.page)->isAncestorOf(form->box(p.box))) << p.box;
    }
    // Box 300 also lies inside the second frame of the Frame1 array.
    EXPECT_TRUE(form->findChild<QWidget*>(ctl::Frame1[1])->isAncestorOf(form->box(300)));
    EXPECT_TRUE(tabs(ctl::SSTab1)
                    ->widget(4)
                    ->isAncestorOf(form->findChild<QWidget*>(ctl::FormaDePagoKVR1)));
    // Each box has its number and its caption beside it.
    QLabel* caption = nullptr;
    // The caption is looked up among the widgets beside box 300, in the same parent, not anywhere
    // on the form.
    for (QLabel* label : form->box(300)->parentWidget()->findChildren<QLabel*>()) {
        if (label->text() == "Caja y Bancos") {
            caption = label;
        }
    }
    EXPECT_NE(caption, nullptr);
}

// isHidden checks the widget's own hidden flag, so it fails only if showing the form un-hid these
// widgets. isVisible, used for the arrastre frame, also depends on the page shown.
TEST_F(Window, WhatIsHiddenAtDesignStaysHiddenOnceShown) {
    show();
    showPage({{ctl::SSTab1, 4}});
    for (const QString& name :
         QStringList{"TxtValor_140", "TxtValor_209", "TxtValor_5", ctl::lblocul,
                     ctl::txtSaldoFavorFisco, ctl::TxtTotalSaldo}) {
        EXPECT_TRUE(form->findChild<QWidget*>(name)->isHidden()) << name;
    }
    EXPECT_FALSE(form->box(141)->isHidden());
    showPage({{ctl::SSTab1, 2}});
    EXPECT_FALSE(form->findChild<QWidget*>(ctl::FrameArrastre2005)->isVisible());
    EXPECT_TRUE(form->box(110)->isVisible());
    EXPECT_FALSE(
        form->findChild<QWidget*>(ctl::fraNOrden)->isHidden()); // until the opening hides it
}

// A caption goes with its control: the taxpayer's list of a new return and
// the RUC of a stored one, shown one at a time, each under one "RUC :".
TEST_F(Window, ACaptionIsShownAndHiddenWithItsControl) {
    // Identification page, inner page 0, where the taxpayer list and the RUC field share one spot.
    show();
    showPage({{ctl::SSTab1, 0}, {ctl::SSTab2, 0}});
    const auto shownCaptions = [this](const QString& text) {
        int shown = 0;
        for (const QLabel* label : form->findChildren<QLabel*>()) {
            shown += label->text() == text && label->isVisible() ? 1 : 0;
        }
        return shown;
    };
    // The first pass shows only txtNumRUC, the second only the list. Each pass must leave exactly
    // one visible "RUC :" label, never none and never two.
    for (const bool stored : {true, false}) {
        SCOPED_TRACE(stored);
        model().controls().combo(ctl::CmbRuc).visible = !stored;
        model().controls().field(ctl::txtNumRUC).visible = stored;
        form->binder().refresh();
        QCoreApplication::processEvents();
        EXPECT_EQ(form->findChild<QWidget*>(ctl::CmbRuc)->isVisible(), !stored);
        EXPECT_EQ(shownCaptions("RUC :"), 1);
    }
}

// The boxes the form shows for its design only ("Sin uso en esta
// declaración (no se graba)") look and act read-only: on the button face,
// and a click and typing there change nothing.
TEST_F(Window, TheBoxesNeverStoredAreReadOnlyOnTheButtonFace) {
    // Boxes 1 and 854 lie on different pages, so each one is brought to the front before it is
    // clicked.
    show();
    struct Place {
        int box;
        std::initializer_list<std::pair<QLatin1StringView, int>> page;
    };
    for (const Place& p : {Place{1, {{ctl::SSTab1, 0}, {ctl::SSTab2, 0}}},
                           Place{854, {{ctl::SSTab1, 5}, {ctl::SSTab4, 0}}}}) {
        SCOPED_TRACE(p.box);
        showPage(p.page);
        FilteredLineEdit* box = form->box(p.box);
        ASSERT_TRUE(box->isVisible());
        // A Base color equal to the active Button color is what gives the box the button-face look
        // of a read-only field.
        EXPECT_EQ(box->palette().color(QPalette::Base),
                  box->palette().color(QPalette::Active, QPalette::Button));
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClicks(box, "123");
        QTest::keyClick(box, Qt::Key_Backspace);
        // A click, three digits and a Backspace must leave both the widget and the model empty.
        EXPECT_TRUE(box->isReadOnly());
        EXPECT_EQ(box->text(), "");
        EXPECT_EQ(model().boxes().text(p.box), "");
    }
}

// The cap of 40 Tabs keeps the loop finite. It stops as soon as the focus reaches a widget that is
// not a box or wraps back to 300, so the expected list is one pass over the page.
TEST_F(Window, TheKeyboardVisitsTheBoxesOfAPageInOrder) {
    show();
    showPage({{ctl::SSTab1, 1}, {ctl::SSTab3, 0}});
    focusBox(300);
    std::vector<int> visited{300};
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        const int n = focusedBox();
        if (n == 0 || n == 300) {
            break;
        }
        visited.push_back(n);
    }
    // Numbers such as 309 and 312 are missing because they are not reached by Tab.
    EXPECT_EQ(visited, (std::vector<int>{300, 301, 302, 303, 304, 305, 306, 307, 308, 310, 311,
                                         313, 314, 315, 316, 317, 325, 326, 327, 328, 329, 330}));
}

// Every page: Tab from its first box visits each box that can take the focus, in
// ascending order.
TEST_F(Window, EveryBoxOfEveryPageIsReachedByTabInAscendingOrder) {
    // Every page is reached through the same tab path a user would take, and the window is kept at
    // its working size of 1280 by 800.
    show();
    form->resize(1280, 800);
    int pages = 0;
    // Only tab controls are walked. Each of their pages is checked once.
    for (const ControlDef& def : returnControls()) {
        if (def.kind != ControlKind::Tabs) {
            continue;
        }
        for (int t = 0; t < def.captions.size(); ++t) {
            // The tab choices that show the page, outermost first.
            std::vector<std::pair<QString, int>> path{{def.name, t}};
            // The loop climbs through placement.tabs to the top, inserting each parent in front.
            // For example, the first page of SSTab6 gives SSTab1 5, then SSTab4 7, then SSTab6 0.
            for (const ControlDef* outer = &def; !outer->placement.tabs.isEmpty();
                 outer = findReturnControl(outer->placement.tabs)) {
                path.insert(path.begin(), {outer->placement.tabs, outer->placement.tab});
            }
            for (const auto& [name, tab] : path) {
                model().controls().tabs(name).current = tab;
            }
            form->binder().refresh();
            QCoreApplication::processEvents();
            QWidget* page = tabs(qPrintable(def.name))->widget(t);
            std::vector<int> reachable;
            for (const BoxDef& b : boxCatalog()) {
                FilteredLineEdit* edit = form->box(b.number);
                // Only boxes that are visible and enabled on this page count, kept in catalogue
                // order. A disabled or hidden box would never take the focus.
                if (page->isAncestorOf(edit) && edit->isVisible() && edit->isEnabled()) {
                    reachable.push_back(b.number);
                }
            }
            // Pages with no reachable box are skipped. So are pages that hold their own tab
            // control, whose boxes are covered when their inner pages come round.
            if (reachable.empty() || page->findChild<QTabWidget*>()) {
                continue;
            }
            SCOPED_TRACE(def.captions[t].toStdString());
            ++pages;
            focusBox(reachable.front());
            std::vector<int> visited{reachable.front()};
            // The 200 Tabs bound the walk. It ends when the focus leaves the page or returns to
            // the first box, and widgets that are not boxes, such as buttons, are passed over
            // without being recorded.
            for (int i = 0; i < 200; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QWidget* focus = QApplication::focusWidget();
                if (!focus || !page->isAncestorOf(focus) || focusedBox() == reachable.front()) {
                    break;
                }
                if (focusedBox() != 0) {
                    visited.push_back(focusedBox());
                }
            }
            EXPECT_EQ(visited, reachable);
        }
    }
    // The pages with a box open at design: income tax, credits, debt, ITF,
    // assets, liabilities, income statement, general data, exonerations, the
    // complementary general page and vehicles.
    EXPECT_EQ(pages, 11);
}

// "12345" plus a Backspace leaves "1234" in the box and the model. Tab then writes "1,234" into
// both, box 330 is recalculated from it, and the change flag is set.
TEST_F(Window, TypedAmountsTakeTheirDisplayFormatOnLeaving) {
    show();
    showPage({{ctl::SSTab1, 1}, {ctl::SSTab3, 0}});
    FilteredLineEdit* box300 = focusBox(300);
    QTest::keyClicks(box300, "12345");
    QTest::keyClick(box300, Qt::Key_Backspace);
    EXPECT_EQ(box300->text(), "1234");
    EXPECT_EQ(model().boxes().text(300), "1234"); // Backspace reached the model too
    QTest::keyClick(box300, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(box300->text(), "1,234");
    EXPECT_EQ(model().boxes().text(300), "1,234");
    EXPECT_EQ(model().boxes().text(330), "1,234"); // recalculated from it
    EXPECT_TRUE(model().AlgunCambio);
    // When the box takes the focus again, the separators are dropped, so the user edits plain
    // digits.
    focusBox(300);
    EXPECT_EQ(box300->text(), "1234"); // editing again: without separators
}

// Ctrl+A selects the whole amount, as in any field, and what is typed next
// replaces it.
TEST_F(Window, CtrlASelectsTheBoxAndTypingReplacesIt) {
    show();
    showPage({{ctl::SSTab1, 1}, {ctl::SSTab3, 0}});
    FilteredLineEdit* box300 = focusBox(300);
    QTest::keyClicks(box300, "1234");
    QTest::keyClick(box300, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(box300->selectedText(), "1234");
    QTest::keyClicks(box300, "56");
    EXPECT_EQ(box300->text(), "56");
    EXPECT_EQ(model().boxes().text(300), "56");
}

// Box 137 is opened in the model first. The refresh then carries that into the widget, so it can
// be typed into.
TEST_F(Window, TheRefundChoiceTakesOnlyOneOrTwo) {
    show();
    showPage({{ctl::SSTab1, 4}});
    model().boxes().open(137);
    form->binder().refresh();
    FilteredLineEdit* box137 = focusBox(137);
    // "3" and "a" are both refused. "2" is taken into the box and sCasilla137. A following "1" is
    // turned away because the box holds one character.
    QTest::keyClicks(box137, "3a");
    EXPECT_EQ(box137->text(), "");
    QTest::keyClicks(box137, "2");
    EXPECT_EQ(box137->text(), "2");
    EXPECT_EQ(model().sCasilla137, "2");
    QTest::keyClicks(box137, "1"); // one character only
    EXPECT_EQ(box137->text(), "2");
    EXPECT_EQ(model().sCasilla137, "2");
}

// Ctrl+V and Shift+Insert both leave the box empty and the clipboard still at "999". Even so, the
// refused key sets AlgunCambio.
TEST_F(Window, PastingIsBlockedAndTheClipboardKept) {
    show();
    showPage({{ctl::SSTab1, 1}, {ctl::SSTab3, 0}});
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText("999");
    FilteredLineEdit* box300 = focusBox(300);
    QTest::keyClick(box300, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(box300, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(box300->text(), "");
    EXPECT_EQ(clipboard->text(), "999");
    EXPECT_TRUE(model().AlgunCambio); // Ctrl+V is a refused key
}

// No button may be auto-default, and each one's clicked signal is watched.
TEST_F(Window, EnterMovesToTheNextBoxAndPressesNoButton) {
    show();
    showPage({{ctl::SSTab1, 1}, {ctl::SSTab3, 0}});
    std::vector<std::unique_ptr<QSignalSpy>> clicks;
    for (QPushButton* button : form->findChildren<QPushButton*>()) {
        EXPECT_FALSE(button->autoDefault()) << button->objectName().toStdString();
        clicks.push_back(std::make_unique<QSignalSpy>(button, &QPushButton::clicked));
    }
    // Grabar is made the default button here, so Return would press it if the box let the key
    // through.
    form->findChild<QPushButton*>(ctl::CmdGrabar)->setDefault(true); // even with a default button
    FilteredLineEdit* box300 = focusBox(300);
    QTest::keyClicks(box300, "5");
    QTest::keyClick(box300, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(focusedBox(), 301);
    EXPECT_EQ(box300->text(), "5");
    for (const auto& spy : clicks) {
        EXPECT_EQ(spy->count(), 0);
    }
    // Escape neither closes the dialog nor hides the form.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible()); // nor does Escape leave the form
}

// A five typed in box 126 creates FrmAnexo126 and shows it once, with sCasilla set to "126". Its
// dTotal of 4500 becomes the box's text, and the focus moves on to 127.
TEST_F(Window, AFiveInBox126OpensItsAssistantAndMovesOn) {
    model().sRuc = "20100070970";
    show();
    showPage({{ctl::SSTab1, 3}});
    FilteredLineEdit* box126 = focusBox(126);
    QTest::keyClick(box126, Qt::Key_5);
    QCoreApplication::processEvents();
    EXPECT_EQ(log.created, QStringList{"FrmAnexo126"});
    EXPECT_EQ(log.shown, 1);
    EXPECT_NE(std::find(log.members.begin(), log.members.end(),
                        std::pair<QString, QVariant>{"sCasilla", "126"}),
              log.members.end());
    EXPECT_EQ(box126->text(), "4500");
    EXPECT_EQ(model().boxes().text(126), "4500");
    EXPECT_EQ(focusedBox(), 127);

    // A box whose form the program has not yet keeps its text.
    FilteredLineEdit* box127 = form->box(127);
    // Box 127 opens no form for a five: nothing more is shown and its text stays empty.
    QTest::keyClick(box127, Qt::Key_5);
    QCoreApplication::processEvents();
    EXPECT_EQ(log.shown, 1);
    EXPECT_EQ(box127->text(), "");
}

// The focus events are sent straight to the box. A focus-in with the window-active reason and a
// focus-out with the popup reason both leave "1,234". Only a focus with the Tab reason strips it
// to "1234".
TEST_F(Window, TheFormsOwnFocusMovesFormatTheBoxNotTheWindowComingBack) {
    model().boxes().setText(300, "1,234");
    form->binder().refresh();
    show();
    showPage({{ctl::SSTab1, 1}, {ctl::SSTab3, 0}});
    FilteredLineEdit* box300 = form->box(300);
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(box300, &back);
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(box300, &popup);
    EXPECT_EQ(box300->text(), "1,234");
    box300->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(box300->text(), "1234");
}

// Box 352 holds 100, so typing in 353 breaks the rule linking the two and asks one question. The
// scripted No clears 353, keeps 352 at 100 and moves the focus to 352.
TEST_F(Window, ABoxARuleKeepsTakesTheFocus) {
    show();
    showPage({{ctl::SSTab1, 1}, {ctl::SSTab3, 1}});
    model().boxes().setText(352, "100");
    form->binder().refresh();
    fixture.messages.script({Answer::No}); // 353 is not the one to keep
    FilteredLineEdit* box353 = focusBox(353);
    QTest::keyClicks(box353, "2");
    QCoreApplication::processEvents();
    ASSERT_EQ(fixture.messages.shown().size(), 1u);
    EXPECT_EQ(box353->text(), "");
    EXPECT_EQ(form->box(352)->text(), "100");
    EXPECT_EQ(focusedBox(), 352);
}

// iAccion 1 is a stored return. A click on the form's own surface, at (2, 2) where no child sits,
// writes the RUC, the name, the period 2006 and the form code "0QZN" into the panels.
TEST_F(Window, AClickOnTheFormShowsItsReturnInTheStatusBar) {
    model().iAccion = 1;
    model().sRuc = "20100070970";
    model().sRazon = "EMPRESA UNO S.A.";
    show();
    QTest::mouseClick(form.get(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(panels.PanelRuc, "20100070970");
    EXPECT_EQ(panels.PanelRazon, "EMPRESA UNO S.A.");
    EXPECT_EQ(panels.PanelPeriodo, "2006");
    EXPECT_EQ(panels.PanelFormulario, "0QZN");
}

// A new return: blank until it adopts a taxpayer, then that taxpayer with the
// name shown beside it.
TEST_F(Window, AClickOnANewReturnShowsTheTaxpayerItAdopted) {
    // The name keeps its leading spaces in the field. The panel gets it trimmed, but only once
    // sRuc is set; before that both panels stay blank.
    model().controls().field(ctl::TxtRazon).text = "   EMPRESA DOS S.A.";
    show();
    QTest::mouseClick(form.get(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(panels.PanelRuc, "");
    EXPECT_EQ(panels.PanelRazon, "");
    model().sRuc = "20100070970";
    QTest::mouseClick(form.get(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(panels.PanelRuc, "20100070970");
    EXPECT_EQ(panels.PanelRazon, "EMPRESA DOS S.A.");
}

// A press on a label is the label's, not the form's: the status bar stays.
TEST_F(Window, AClickOnALabelLeavesTheStatusBar) {
    model().iAccion = 1;
    model().sRuc = "20100070970";
    show();
    // The panels are filled with other values first, so any write caused by the click on the label
    // would show.
    panels.pBarraEstado("20000000001", "OTRA", "2006", "0QZN");
    QLabel* caption = nullptr;
    for (QLabel* label : form->findChildren<QLabel*>()) {
        if (label->text() == "Razón Social :" && label->isVisible()) {
            caption = label;
        }
    }
    ASSERT_NE(caption, nullptr);
    QTest::mouseClick(caption, Qt::LeftButton);
    EXPECT_EQ(panels.PanelRuc, "20000000001");
}

// Income tax page, where box 106 sits.
TEST_F(Window, ThePointerOverABoxShowsItsFormula) {
    show();
    showPage({{ctl::SSTab1, 2}});
    auto* first = form->findChild<QLineEdit*>(ctl::TxtAyuda);
    auto* second = form->findChild<QLineEdit*>(ctl::TxtAyuda1);
    QTest::mouseMove(form->box(106));
    QCoreApplication::processEvents();
    // Hovering box 106 puts its formula in the first help line and its note in the second, in blue
    // 0xC0. The help lines never take the focus.
    EXPECT_EQ(first->text(), "c106 = c100 - c101 + c103 - c105");
    EXPECT_EQ(second->text(), "(Si es negativo ‘0’)");
    EXPECT_EQ(first->palette().color(QPalette::Active, QPalette::Text), QColor(0, 0, 0xC0));
    EXPECT_EQ(first->focusPolicy(), Qt::NoFocus);
    // The move event is sent to the form directly at (2, 2). That brings back the general hint in
    // black and empties the second line.
    QMouseEvent overForm(QEvent::MouseMove, QPointF(2, 2), form->mapToGlobal(QPointF(2, 2)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &overForm);
    EXPECT_EQ(first->text(), "Anotar los importes en nuevos soles sin considerar céntimos.");
    EXPECT_EQ(second->text(), "");
    EXPECT_EQ(first->palette().color(QPalette::Active, QPalette::Text), QColor(Qt::black));
}

// Every label of a page shows its whole text at the window's working size.
TEST_F(Window, CaptionsAreNotClippedAt1280By800) {
    // Each page is brought to the front in turn. A page holding a direct inner tab control is
    // walked through that control instead, so labels lying on such a page outside the inner
    // control are not checked.
    show();
    form->resize(1280, 800);
    const std::function<void(QTabWidget*)> visit = [&](QTabWidget* tabWidget) {
        for (int t = 0; t < tabWidget->count(); ++t) {
            tabWidget->setCurrentIndex(t);
            QCoreApplication::processEvents();
            QWidget* page = tabWidget->widget(t);
            if (auto* inner = page->findChild<QTabWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                visit(inner);
                continue;
            }
            for (QLabel* label : page->findChildren<QLabel*>()) {
                if (!label->isVisible() || label->text().isEmpty()) {
                    continue;
                }
                // A wrapping label needs the height its text takes at its current width. Any other
                // label needs its size hint, and width is checked only for labels that do not
                // wrap.
                const int needed = label->wordWrap() ? label->heightForWidth(label->width())
                                                     : label->sizeHint().height();
                EXPECT_GE(label->height(), needed) << label->text().toStdString();
                if (!label->wordWrap()) {
                    EXPECT_GE(label->width(), label->sizeHint().width())
                        << label->text().toStdString();
                }
            }
        }
    };
    visit(tabs(ctl::SSTab1));
}

TEST_F(Window, TheNewCommandOpensItThroughTheRegistry) {
    // Own services, session and panels, because the registry built here must not share state with
    // the fixture's form.
    test::TestServices own;
    test::UpgradedDatabase database; // a stored return with its tax alone opens empty
    Session ownSession;
    ownSession.connection.gdbBase = db::Database::open(database.path());
    // Box 113 is stored as 0, so closing the opened return asks nothing and the test can finish.
    test::insertBox(*ownSession.connection.gdbBase, "113", "0");
    StatusPanels ownPanels;
    registerReturnForm(own.services, ownSession, ownPanels);
    bool seen = false;
    // pAbreDeclaracion shows the form modally and does not return until it closes. The zero-delay
    // timer runs inside that modal loop, checks the shown form, and closes it so the call below
    // returns.
    QTimer::singleShot(0, [&] {
        auto* shown = qobject_cast<FrmQZN*>(QApplication::activeModalWidget());
        ASSERT_NE(shown, nullptr);
        // While open, the form is the services' open return, and the services point back to it.
        // After it closes, the pointer is null again.
        EXPECT_EQ(own.services.openReturnForm, static_cast<ReturnFormLink*>(shown));
        EXPECT_EQ(shown->model().iAccion, 1);
        EXPECT_EQ(shown->model().sRuc, "20100070970");
        EXPECT_EQ(shown->model().sRazon, "EMPRESA UNO S.A.");
        EXPECT_FALSE(shown->model().bHistorico);
        QCoreApplication::processEvents(); // the activation
        EXPECT_EQ(ownPanels.PanelRuc, "20100070970");
        seen = true;
        shown->close();
    });
    pAbreDeclaracion(own.services, 1, {"20100070970", "EMPRESA UNO S.A.", false});
    // seen proves the timer's checks ran before the form closed.
    EXPECT_TRUE(seen);
    EXPECT_EQ(own.services.openReturnForm, nullptr);
}

// Opening a stored return: the identification data write the status bar once,
// the activation that follows writes it once more, and the form taking the
// focus itself writes it again.
TEST_F(Window, OpeningWritesTheStatusBarOnceAndTheFormTakingTheFocusRefreshesIt) {
    test::TestServices own;
    test::UpgradedDatabase database;
    Session ownSession;
    ownSession.connection.gdbBase = db::Database::open(database.path());
    // The tax its save stored (none without income): leaving asks nothing.
    test::insertBox(*ownSession.connection.gdbBase, "113", "0");
    StatusPanels ownPanels;
    int writes = 0;
    // Every write to the panels is counted through changed.
    ownPanels.changed = [&writes] { ++writes; };
    registerReturnForm(own.services, ownSession, ownPanels);
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* shown = qobject_cast<FrmQZN*>(QApplication::activeModalWidget());
        ASSERT_NE(shown, nullptr);
        // At the moment the modal form first appears, only the opening has written. The activation
        // that follows adds the second write.
        EXPECT_EQ(writes, 1);              // the opening
        QCoreApplication::processEvents(); // the activation
        EXPECT_EQ(writes, 2);
        EXPECT_EQ(ownPanels.PanelRuc, "20100070970");

        // The panels are blanked, so only the form taking the focus itself can refill them, in bar
        // mode 1.
        ownPanels.pBarraEstado("", "", "", "");
        shown->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), shown);
        EXPECT_EQ(ownPanels.ModoBarra, 1);
        EXPECT_EQ(ownPanels.PanelRuc, "20100070970");
        EXPECT_EQ(ownPanels.PanelRazon, "EMPRESA UNO S.A.");
        EXPECT_EQ(ownPanels.PanelPeriodo, "2006");
        EXPECT_EQ(ownPanels.PanelFormulario, "0QZN");
        seen = true;
        shown->close();
    });
    pAbreDeclaracion(own.services, 1, {"20100070970", "EMPRESA UNO S.A.", false});
    EXPECT_TRUE(seen);
}

TEST_F(Window, DialogsRefreshCountAndTranslateItsLists) {
    // A database with no tables, holding only TMPVEH with one row.
    test::TempDatabase database(test::TempDatabase::Tables::None);
    database.db().executeScript("CREATE TABLE TMPVEH (CATEGORIA TEXT, PLACA TEXT);"
                                "INSERT INTO TMPVEH VALUES ('A2', 'AB-1234');");
    session.connection.gdbBase = db::Database::open(database.path());
    FrmQZN withDatabase(services, session, panels);
    QueryTableModel& vehicles = withDatabase.model().list(ctl::grdVehiculos);
    vehicles.setColumns({{"CATEGORIA", "Categoría", {}, {}}, {"PLACA", "Placa", {}, {}}});
    vehicles.load(*session.connection.gdbBase, "SELECT * FROM TMPVEH ORDER BY PLACA");
    // The checks go through the ReturnFormLink interface that other dialogs use.
    ReturnFormLink& link = withDatabase;
    EXPECT_EQ(link.rowCount(ReturnList::Vehicles), 1);
    session.connection.gdbBase->execute("INSERT INTO TMPVEH VALUES ('A3', 'CD-5678')");
    // refreshList reruns the list's query, so the row inserted afterwards is counted. The partners
    // list, never loaded, has 0 rows.
    link.refreshList(ReturnList::Vehicles);
    EXPECT_EQ(link.rowCount(ReturnList::Vehicles), 2);
    EXPECT_EQ(link.rowCount(ReturnList::Partners), 0);
    // Value items of column 0 turn a stored "A2" into the shown "Camioneta". The list has two
    // columns, so asking for column 2 raises SubscriptOutOfRange.
    link.valueItems(ReturnList::Vehicles, 0).add("A2", "Camioneta");
    EXPECT_EQ(vehicles.displayText(0, 0), "Camioneta");
    EXPECT_EQ(test::errorNumberOf([&] { link.valueItems(ReturnList::Vehicles, 2); }),
              err::SubscriptOutOfRange);
}

TEST_F(Window, ATabChosenWithTheMouseRunsItsHandlersAndAFailedCheckComesBack) {
    show();
    int checks = 0;
    // The identification check runs when the mouse leaves the first tab. This one counts its
    // calls, resets the model to tab 0 and refuses.
    model().setIdentificationCheck([&checks](FrmQZNModel& f) {
        ++checks;
        f.controls().tabs(ctl::SSTab1).current = 0;
        return false;
    });
    QTabBar* bar = tabs(ctl::SSTab1)->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(checks, 1);
    // A refused check brings both the widget and the model back to tab 0.
    EXPECT_EQ(tabs(ctl::SSTab1)->currentIndex(), 0);
    EXPECT_EQ(model().controls().tabs(ctl::SSTab1).current, 0);

    model().setIdentificationCheck([](FrmQZNModel&) { return true; });
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    QCoreApplication::processEvents();
    // Once the check passes, tab 2 is shown, the help context becomes 1045, and the focus goes to
    // box 103.
    EXPECT_EQ(tabs(ctl::SSTab1)->currentIndex(), 2);
    EXPECT_EQ(model().helpContext, 1045);
    EXPECT_EQ(focusedBox(), 103); // the page's first box takes the focus
}

// F1 opens the help at the topic of the page chosen, from the box that holds
// the focus; without the page it says where the page was looked for.
TEST_F(Window, F1OpensTheHelpAtTheTopicOfThePageShown) {
    // The help page lies in a temporary folder and does not exist at first.
    QTemporaryDir folder;
    const QString page = folder.filePath("0QZN/declaro.html");
    session.config.gsHelpFile = page;
    QStringList asked;
    services.openUrl = [&asked](const QUrl& url) {
        asked << url.toString();
        return true;
    };
    show();
    model().setIdentificationCheck([](FrmQZNModel&) { return true; });
    QTabBar* bar = tabs(ctl::SSTab1)->tabBar();
    const auto f1OnPage = [&](int tab) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        QCoreApplication::processEvents();
        QWidget* focused = QApplication::focusWidget();
        // F1 goes to the focused widget. If no widget holds the focus, it goes to the form itself.
        QTest::keyClick(focused ? focused : form.get(), Qt::Key_F1);
    };

    f1OnPage(2);
    // A missing page gives one exclamation message, with an Ok button and the form's caption,
    // naming the path searched. No address is opened.
    EXPECT_EQ(fixture.messages.shown(),
              std::vector<MessageBox>({{"No se encuentra el archivo de ayuda: " + page,
                                        form->windowTitle(), Buttons::Ok, Icon::Exclamation, 0}}));
    EXPECT_EQ(asked, QStringList());
    fixture.messages.clear();

    ASSERT_TRUE(QDir(folder.path()).mkdir("0QZN"));
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Each tab's F1 opens the page with that page's help context as the fragment. Tab 5 lands on
    // its first inner page, so it gives 1049.
    for (int tab : {2, 3, 4, 5}) {
        f1OnPage(tab);
    }
    const QString address = "file://" + page;
    // The complementary information opens on its first inner page, general
    // information.
    EXPECT_EQ(asked, QStringList({address + "#1045", address + "#1032", address + "#1033",
                                  address + "#1049"}));
    EXPECT_TRUE(fixture.messages.shown().empty());
}

TEST_F(Window, AButtonReachesItsHandlerAndTheRulesNameTheDefaultButton) {
    show();
    QStringList events;
    ControlRegistry& controls = model().controls();
    // The click handler records the click and names another button as the default through the
    // model.
    controls.setHandler(ctl::cmdSocios[2], ControlEvent::Click, [&] {
        events << "Eliminar";
        model().defaultButton = ctl::cmdNoDomic[0];
    });
    showPage({{ctl::SSTab1, 5}, {ctl::SSTab4, 5}});
    auto* remove = form->findChild<QPushButton*>(ctl::cmdSocios[2]);
    ASSERT_TRUE(remove);
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(events, QStringList{"Eliminar"});
    // After the click, the model's defaultButton becomes the widget's default, and the clicked
    // button stops being one.
    EXPECT_TRUE(form->findChild<QPushButton*>(ctl::cmdNoDomic[0])->isDefault());
    EXPECT_FALSE(remove->isDefault());
}

// Salir on a form with no changes closes it at once, with no question, and the dialog's result is
// Accepted.
TEST_F(Window, SalirClosesAnUnchangedForm) {
    show();
    auto* salir = form->findChild<QPushButton*>(ctl::CmdCancelar);
    ASSERT_TRUE(salir);
    QTest::mouseClick(salir, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Accepted);
}

} // namespace
