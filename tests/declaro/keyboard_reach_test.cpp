// The keyboard alone reaches what a person needs, in the windows declaro
// opens over the demo installation: the control that has the focus is
// always drawn as having it; a list grid is one Tab stop that Tab, Shift+Tab
// and Ctrl+Tab leave; the assistants' and entries' Tab and Enter go where
// their order says; the displays that only show a figure take no focus.
#include "demo_return.h"
#include "demo_windows.h"
#include "frm_impx_pag.h"
#include "grid_clicks.h"
#include "openers.h"
#include "return_control_names.h"
#include "tab_sight.h"
#include "window_focus.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

using namespace kvr;
using test::focusedName;
using test::press;
using test::settle;
using test::tabChain;
using test::tabTo;

namespace keyboard_reach {

// A control and where it stands, for the messages of a failed check.
QString describe(const QWidget* widget) {
    if (!widget) {
        return QStringLiteral("(none)");
    }
    const QString name = widget->objectName();
    return QString::fromLatin1(widget->metaObject()->className()) + u' ' +
           (name.isEmpty() ? QStringLiteral("(unnamed)") : name);
}

// The control as drawn on the screen.
QImage drawn(QWidget& widget) {
    return widget.grab().toImage();
}

// Whether the whole control shows within the window, through every scroll
// area and frame around it. A tab bar, whose tabs scroll, shows where its
// focus is drawn: its current tab, whole.
bool inSight(QWidget& widget) {
    if (auto* bar = qobject_cast<QTabBar*>(&widget)) {
        return test::tabWholeInSight(*bar, bar->currentIndex());
    }
    const QRect whole = widget.rect();
    return widget.visibleRegion().boundingRect() == whole || whole.isEmpty();
}

// Tab from the focus until it comes round (at most `most` stops): each stop
// must be drawn otherwise than once Tab has left it, and stand in sight when
// it takes the focus (when `sight` says so). Gives the faults found, one
// line each.
QStringList walkTabStops(const QString& where, int most = 60, bool sight = true) {
    QStringList faults;
    QList<QWidget*> seen;
    QWidget* focus = QApplication::focusWidget();
    while (focus && seen.size() < most && !seen.contains(focus)) {
        seen << focus;
        if (sight && !inSight(*focus)) {
            faults << where + QStringLiteral(": out of sight: ") + describe(focus);
        }
        const QImage focused = drawn(*focus);
        QPointer<QWidget> left = focus;
        QTest::keyClick(focus, Qt::Key_Tab);
        settle();
        if (left && left->isVisible() && QApplication::focusWidget() != left &&
            drawn(*left) == focused) {
            faults << where + QStringLiteral(": focus not drawn: ") + describe(left);
        }
        focus = QApplication::focusWidget();
    }
    return faults;
}

using KeyboardReach = test::DemoWindows;

// --- The focus drawn, and in sight --------------------------------------------------------

// Every dialog the return form opens, walked with Tab from where it opens:
// every stop, the first one included, is drawn as having the focus and
// stands in sight.
TEST_F(KeyboardReach, EveryStopOfEveryDialogIsDrawnWithTheFocus) {
    QStringList faults;
    EXPECT_TRUE(visitEveryDialog(
        host::kDemoRuc, test::kDemoRazon,
        [&](QWidget&, const QString&, const QString& name) { faults << walkTabStops(name); }));
    EXPECT_EQ(faults.join(u'\n').toStdString(), "");
    takeMessages();
}

// The return form's pages, each of the main tabs and of the tabs within
// them, walked with Tab from the tab bar: every stop is drawn as having the
// focus and stands whole in sight (box 877 under the vehicles' grid too), no
// stop is left without a mark between a tab bar and its page.
TEST_F(KeyboardReach, EveryStopOfTheReturnFormIsDrawnWithTheFocus) {
    QStringList faults;
    withReturnForm([&](QWidget& form) {
        clickEveryPage(form, [&](QTabWidget& tabs, const QString& page, bool last) {
            if (last) {
                tabs.tabBar()->setFocus(Qt::TabFocusReason);
                settle();
                faults << walkTabStops(page, 400);
            }
        });
    });
    EXPECT_EQ(faults.join(u'\n').toStdString(), "");
    takeMessages();
}

// A new return opens on the taxpayer list, drawn as having the focus.
TEST_F(KeyboardReach, ANewReturnOpensOnItsTaxpayerListDrawnWithTheFocus) {
    EXPECT_TRUE(test::visitModal([&] { pAbreDeclaracion(app.services, 0, {}); },
                                 [&](QWidget&) {
                                     EXPECT_EQ(focusedName(), ctl::CmbRuc);
                                     const QStringList faults =
                                         walkTabStops(QStringLiteral("new return"), 3);
                                     EXPECT_EQ(faults.join(u'\n').toStdString(), "");
                                 }));
    takeMessages();
}

// The identification's questions on a window smaller than the page: Tab
// from question to question, out of a Si/No pair too, brings every control
// it reaches into sight before an arrow can change it.
TEST_F(KeyboardReach, TabOnASmallWindowBringsEveryQuestionIntoSight) {
    withReturnForm([&](QWidget& form) {
        form.resize(form.width(), 420);
        settle();
        auto* identification = form.findChild<QTabWidget*>(ctl::SSTab2);
        ASSERT_NE(identification, nullptr);
        ASSERT_TRUE(test::clickTab(*identification->tabBar(), 1));
        takeMessages();
        identification->tabBar()->setFocus(Qt::TabFocusReason);
        settle();
        const QStringList faults = walkTabStops(QStringLiteral("questions"), 60, true);
        EXPECT_EQ(faults.join(u'\n').toStdString(), "");
    });
    takeMessages();
}

// --- Hidden tabs -----------------------------------------------------------------------------

// With mining answered "Si" the income tax's and the credits' tabs are hidden:
// no key reaches them. Ctrl+Tab passes them by both ways, their access keys
// do nothing, and Alt+O, which "Información C&omplement." shares, lands on
// that tab.
TEST_F(KeyboardReach, AHiddenTabTakesNoKey) {
    withReturnForm([&](QWidget& form) {
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        auto* main = form.findChild<QTabWidget*>(ctl::SSTab1);
        ASSERT_NE(main, nullptr);
        answerMiningUnderAnAgreement(form, "OptContMonExt_1");
        ASSERT_FALSE(main->isTabVisible(2));
        ASSERT_FALSE(main->isTabVisible(3));
        ASSERT_EQ(main->currentIndex(), 0);

        const auto onBar = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
            main->tabBar()->setFocus(Qt::TabFocusReason);
            settle();
            press(key, modifiers);
            takeMessages();
            return main->currentIndex();
        };
        // Ctrl+Tab from the statements goes on to the debt, and back.
        ASSERT_TRUE(test::clickTab(*main->tabBar(), 1));
        const QStringList shown = takeMessages();
        ASSERT_EQ(main->currentIndex(), 1) << shown.join(u'|').toStdString();
        EXPECT_EQ(onBar(Qt::Key_Tab, Qt::ControlModifier), 4);
        EXPECT_EQ(onBar(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier), 1);
        // The access keys, from the statements' page.
        EXPECT_EQ(onBar(Qt::Key_R, Qt::AltModifier), 1);
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(test::clickTab(*main->tabBar(), 1));
            takeMessages();
            EXPECT_EQ(onBar(Qt::Key_O, Qt::AltModifier), 5) << "Alt+O, time " << i + 1;
        }
        // The return is left unsaved.
        app.messages.script({Answer::No});
    });
    takeMessages();
}

// --- The tab rows' scroll arrows -------------------------------------------------------------

// On a window too narrow for its tab rows, whose scroll arrows then show,
// Tab walks every page of the return form from its tab bar without stopping
// on an arrow, and Shift+Tab from each page's first stop does not either.
TEST_F(KeyboardReach, TheTabRowsScrollArrowsAreNoTabStop) {
    QStringList faults;
    int arrowsShown = 0;
    // A scroll arrow of the tab control it stands in.
    const auto isArrow = [](QWidget* widget) {
        for (QWidget* up = widget ? widget->parentWidget() : nullptr; up; up = up->parentWidget()) {
            if (auto* tabs = qobject_cast<QTabWidget*>(up)) {
                return widget == test::tabArrow(*tabs, Qt::LeftArrow) ||
                       widget == test::tabArrow(*tabs, Qt::RightArrow);
            }
        }
        return false;
    };
    withReturnForm([&](QWidget& form) {
        form.resize(560, 520);
        settle();
        clickEveryPage(form, [&](QTabWidget& tabs, const QString& page, bool) {
            QTabBar* bar = tabs.tabBar();
            for (const Qt::ArrowType way : {Qt::LeftArrow, Qt::RightArrow}) {
                arrowsShown += test::tabArrow(tabs, way) ? 1 : 0;
            }
            // Tab from the bar to the page, and Shift+Tab back.
            bar->setFocus(Qt::TabFocusReason);
            settle();
            press(Qt::Key_Tab);
            const QString first = focusedName();
            press(Qt::Key_Tab, Qt::ShiftModifier);
            if (isArrow(QApplication::focusWidget())) {
                faults << page + QStringLiteral(": Shift+Tab from ") + first +
                              QStringLiteral(" stops on ") +
                              QApplication::focusWidget()->objectName();
            }
            // Tab round the window from the bar.
            bar->setFocus(Qt::TabFocusReason);
            settle();
            QList<QWidget*> seen;
            for (QWidget* focus = QApplication::focusWidget();
                 focus && seen.size() < 400 && !seen.contains(focus);
                 focus = QApplication::focusWidget()) {
                seen << focus;
                if (isArrow(focus)) {
                    faults << page + QStringLiteral(": Tab stops on ") + focus->objectName() +
                                  QStringLiteral(" of ") +
                                  focus->parentWidget()->parentWidget()->objectName();
                }
                press(Qt::Key_Tab);
            }
            takeMessages();
        });
    });
    takeMessages();
    EXPECT_GT(arrowsShown, 0);
    faults.removeDuplicates();
    EXPECT_EQ(faults.join(u'\n').toStdString(), "");
}

// --- List grids ------------------------------------------------------------------------------

// A list grid of the return form is one Tab stop: Tab and Shift+Tab leave it,
// Ctrl+Tab turns the page; the boxes under the vehicles' grid are reached.
TEST_F(KeyboardReach, TabAndCtrlTabLeaveTheReturnFormsListGrids) {
    withReturnForm([&](QWidget& form) {
        test::clickComplementaryPage(form, 4);
        auto* grid = form.findChild<QTableView*>(ctl::grdVehiculos);
        ASSERT_NE(grid, nullptr);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
        settle();
        ASSERT_EQ(QApplication::focusWidget(), grid);
        press(Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), grid) << focusedName().toStdString();
        EXPECT_TRUE(tabTo(QStringLiteral("TxtValor_876")));
        press(Qt::Key_Tab);
        EXPECT_EQ(focusedName(), "TxtValor_877");

        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
        settle();
        ASSERT_EQ(QApplication::focusWidget(), grid);
        press(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_NE(QApplication::focusWidget(), grid) << focusedName().toStdString();

        auto* pages = form.findChild<QTabWidget*>(ctl::SSTab4);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
        settle();
        ASSERT_EQ(QApplication::focusWidget(), grid);
        press(Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(pages->currentIndex(), 5);
    });
    takeMessages();
}

// Every list grid of every dialog is one Tab stop: Tab leaves it, Shift+Tab
// comes back to it and leaves it again.
TEST_F(KeyboardReach, TabLeavesTheGridOfEveryList) {
    QStringList faults;
    EXPECT_TRUE(visitEveryDialog(
        host::kDemoRuc, test::kDemoRazon,
        [&](QWidget& window, const QString&, const QString& name) {
            for (QTableView* grid : window.findChildren<QTableView*>()) {
                if (!grid->isVisible() || !grid->isEnabled() ||
                    grid->focusPolicy() == Qt::NoFocus) {
                    continue;
                }
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
                settle();
                if (QApplication::focusWidget() != grid) {
                    continue; // a click there opens or changes something else
                }
                press(Qt::Key_Tab);
                if (QApplication::focusWidget() == grid) {
                    faults << name + QStringLiteral(": Tab stays in ") + grid->objectName();
                    continue;
                }
                press(Qt::Key_Tab, Qt::ShiftModifier);
                press(Qt::Key_Tab, Qt::ShiftModifier);
                if (QApplication::focusWidget() == grid) {
                    faults << name + QStringLiteral(": Shift+Tab stays in ") + grid->objectName();
                }
            }
        }));
    EXPECT_EQ(faults.join(u'\n').toStdString(), "");
    takeMessages();
}

// --- Assistants and entries ------------------------------------------------------------------

// Box 108's assistant: the eight amounts, Aceptar and Cancelar, round again;
// its two totals only show.
TEST_F(KeyboardReach, TheLossCarryForwardsTabCycleLeavesOutItsTotals) {
    withReturnForm([&](QWidget&) {
        withDialog(QStringLiteral("frmAnexo108"), 1, [&](QWidget&) {
            const QStringList chain = tabChain();
            EXPECT_FALSE(chain.contains(QStringLiteral("TxtTotal")))
                << chain.join(u' ').toStdString();
            EXPECT_FALSE(chain.contains(QStringLiteral("TxtTotalCP")))
                << chain.join(u' ').toStdString();
            EXPECT_EQ(chain.size(), 10) << chain.join(u' ').toStdString();
            EXPECT_EQ(chain.mid(8), QStringList({"CmdGrabar", "CmdCancelar"}));
        });
    });
    takeMessages();
}

// The schedules of boxes 317 and 328: every stop of their Tab cycle is a
// named control, and Shift+Tab from the first cell goes to the last button.
TEST_F(KeyboardReach, TheSchedulesTabCycleHasNoBlankStop) {
    withReturnForm([&](QWidget&) {
        for (const char* key : {"frmanexo317A", "frmanexo328B"}) {
            SCOPED_TRACE(key);
            withDialog(QString::fromLatin1(key), 1, [&](QWidget&) {
                const QString first = focusedName();
                const QStringList chain = tabChain();
                EXPECT_FALSE(chain.contains(QString())) << chain.join(u' ').toStdString();
                ASSERT_TRUE(tabTo(first));
                press(Qt::Key_Tab, Qt::ShiftModifier);
                EXPECT_EQ(focusedName(), "cmdCerrar");
            });
        }
    });
    takeMessages();
}

// Enter in "Otros" of the box 103 and 105 assistants opens its credit
// detail list; once the list has closed and the assistant is active again,
// the focus has moved on to "&Aceptar".
TEST_F(KeyboardReach, EnterInOtrosMovesOnToAceptarOnceItsListCloses) {
    withReturnForm([&](QWidget&) {
        for (const char* key : {"frmAnexo103", "frmAnexo105"}) {
            SCOPED_TRACE(key);
            withDialog(QString::fromLatin1(key), 1, [&](QWidget& window) {
                // "Otros" is the last amount.
                QString otros;
                for (const QLineEdit* field : window.findChildren<QLineEdit*>()) {
                    const QString name = field->objectName();
                    if (name.startsWith(u"TxtMonto_") &&
                        (otros.isEmpty() || name.mid(9).toInt() > otros.mid(9).toInt())) {
                        otros = name;
                    }
                }
                // Enter walks the amounts, turning to the second page.
                for (int i = 0; i < 40 && focusedName() != otros; ++i) {
                    press(Qt::Key_Return);
                }
                ASSERT_EQ(focusedName(), otros);
                EXPECT_TRUE(test::visitModal([] { press(Qt::Key_Return); }, [](QWidget&) {}));
                // The window manager gives the assistant the keyboard again.
                window.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
                settle();
                EXPECT_EQ(focusedName(), "CmdGrabar");
            });
        }
    });
    takeMessages();
}

// Enter on the foreign investment's country moves on to the link type.
TEST_F(KeyboardReach, EnterOnTheInvestmentsCountryMovesOn) {
    withReturnForm([&](QWidget&) {
        std::unique_ptr<DetailForm> form =
            app.services.forms.create(QStringLiteral("frmInverExtranjero"));
        ASSERT_NE(form, nullptr);
        form->setMember(QStringLiteral("sRuc"), host::kDemoRuc);
        form->setMember(QStringLiteral("iAccion"), 0);
        EXPECT_TRUE(test::visitModal([&] { form->showModal(); },
                                     [&](QWidget&) {
                                         ASSERT_TRUE(tabTo(QStringLiteral("cboPais")));
                                         press(Qt::Key_Down);
                                         press(Qt::Key_Down);
                                         ASSERT_EQ(focusedName(), "cboPais");
                                         press(Qt::Key_Return);
                                         EXPECT_EQ(focusedName(), "cboVinculacion");
                                     }));
    });
    takeMessages();
}

// The extraordinary loss: Enter does nothing in its two dates, and the
// resolution's date and court go with their captions, disabled until the
// offence is answered proven.
TEST_F(KeyboardReach, TheLossDatesTakeNoEnterAndTheCourtsCaptionsGoWithTheirFields) {
    const std::map<QString, QString> captions{
        {"mkeFecResolJudic", "Fecha de Resolución Judicial :"},
        {"cboIdentifJuzgado", "Identificación del Juzgado :"}};
    const auto captionOf = [&captions](QWidget& window, const char* field) -> QLabel* {
        for (QLabel* label : window.findChildren<QLabel*>()) {
            if (label->text() == captions.at(QString::fromLatin1(field))) {
                return label;
            }
        }
        return nullptr;
    };
    withReturnForm([&](QWidget&) {
        withDialog(QStringLiteral("frmPerdidasExtraord"), 1, [&](QWidget& window) {
            for (const char* field : {"mkeFecResolJudic", "cboIdentifJuzgado"}) {
                QLabel* caption = captionOf(window, field);
                ASSERT_NE(caption, nullptr) << field;
                EXPECT_FALSE(caption->isEnabled()) << field;
            }
            ASSERT_EQ(focusedName(), "mkePerdidaExtraord");
            press(Qt::Key_Return);
            EXPECT_EQ(focusedName(), "mkePerdidaExtraord");
            QTest::mouseClick(window.findChild<QRadioButton*>("OptPerdExtraorHInutil_0"),
                              Qt::LeftButton);
            QTest::mouseClick(window.findChild<QRadioButton*>("OptPerdidaExtraorHecho_1"),
                              Qt::LeftButton);
            settle();
            for (const char* field : {"mkeFecResolJudic", "cboIdentifJuzgado"}) {
                EXPECT_TRUE(captionOf(window, field)->isEnabled()) << field;
            }
            ASSERT_TRUE(tabTo(QStringLiteral("mkeFecResolJudic")));
            press(Qt::Key_Return);
            EXPECT_EQ(focusedName(), "mkeFecResolJudic");
        });
    });
    takeMessages();
}

// The non-domiciled expenses: the three totals are bordered displays.
TEST_F(KeyboardReach, TheExpenseListsTotalsAreBorderedDisplays) {
    withReturnForm([&](QWidget&) {
        withDialog(QStringLiteral("frmAsistGastosSujRet"), 1, [&](QWidget& window) {
            for (const char* total : {"lblTotalGastoCosto", "lblTotBase", "lblTotMtoRet"}) {
                auto* label = window.findChild<QLabel*>(QString::fromLatin1(total));
                ASSERT_NE(label, nullptr) << total;
                EXPECT_NE(label->frameShape(), QFrame::NoFrame) << total;
            }
        });
    });
    takeMessages();
}

// The non-domiciled expenses' columns: the description the widest, the
// percentage the narrowest, the expense wider than the percentage whatever
// its figures.
TEST_F(KeyboardReach, TheExpenseColumnIsWiderThanThePercentage) {
    withReturnForm([&](QWidget&) {
        withDialog(QStringLiteral("frmAsistGastosSujRet"), 1, [&](QWidget& window) {
            auto* grid = window.findChild<QTableView*>();
            ASSERT_NE(grid, nullptr);
            settle();
            std::map<QString, int> widths;
            for (int c = 0; c < grid->model()->columnCount(); ++c) {
                if (!grid->isColumnHidden(c)) {
                    widths[grid->model()->headerData(c, Qt::Horizontal).toString()] =
                        grid->columnWidth(c);
                }
            }
            ASSERT_EQ(widths.size(), 5U);
            const int percentage = widths.at(QStringLiteral("Porcentaje"));
            for (const auto& [caption, width] : widths) {
                if (caption != u"Porcentaje") {
                    EXPECT_GT(width, percentage) << caption.toStdString();
                }
                EXPECT_LE(width, widths.at(QStringLiteral("Denominación")))
                    << caption.toStdString();
            }
        });
    });
    takeMessages();
}

// The demo's return in its preview, with its annexes or without: `visit`
// runs on the viewer once it is active. False when it was not shown.
bool visitPreview(AppServices& services, bool anexos, const std::function<void(QWidget&)>& visit) {
    std::unique_ptr<DetailForm> preview = services.forms.create(QStringLiteral("frmVPrevia"));
    if (!preview) {
        return false;
    }
    const std::map<QString, QVariant> members{{"sRuc", host::kDemoRuc},
                                              {"sPeriodo", "2006"},
                                              {"sFormulario", "0QZN"},
                                              {"sRaSoc", test::kDemoRazon},
                                              {"sCodReporte", anexos ? "RPJ025" : "RPJ023"},
                                              {"bHistorico", false},
                                              {"bAnexo", anexos},
                                              {"sCorrel", ""},
                                              {"sControl", ""}};
    for (const auto& [name, value] : members) {
        preview->setMember(name, value);
    }
    return test::visitModal([&] { preview->showModal(); },
                            [&](QWidget& viewer) {
                                viewer.activateWindow();
                                ASSERT_TRUE(QTest::qWaitForWindowActive(&viewer));
                                visit(viewer);
                            });
}

// The buttons of a viewer's toolbar that Tab reaches, by their texts.
QStringList toolbarStops(QWidget& viewer) {
    QStringList stops;
    QList<QWidget*> seen;
    QWidget* focus = QApplication::focusWidget();
    while (focus && seen.size() < 20 && !seen.contains(focus)) {
        seen << focus;
        if (auto* button = qobject_cast<QToolButton*>(focus);
            button && button->defaultAction() && viewer.isAncestorOf(button)) {
            stops << button->defaultAction()->text();
        }
        press(Qt::Key_Tab);
        focus = QApplication::focusWidget();
    }
    return stops;
}

// The demo's print-out in its preview: Tab reaches the four buttons of the
// toolbar, each drawn with the focus, Space presses the one that has it, and
// Ctrl+PageDown and Ctrl+PageUp turn the pages wherever the focus stands.
TEST_F(KeyboardReach, ThePreviewIsPagedByKeyboard) {
    withReturnForm([&](QWidget&) {
        EXPECT_TRUE(visitPreview(app.services, false, [&](QWidget& viewer) {
            auto* page = viewer.findChild<QLineEdit*>(QStringLiteral("txtPag"));
            ASSERT_NE(page, nullptr);
            ASSERT_TRUE(page->text().startsWith(u"1/")) << page->text().toStdString();
            const QStringList stops = toolbarStops(viewer);
            EXPECT_EQ(stops, QStringList({"Pag Anterior", "Pag Sgt", "Imprimir", "Salir"}));
            ASSERT_TRUE(tabTo(QStringLiteral("txtPag")));
            press(Qt::Key_PageDown, Qt::ControlModifier);
            EXPECT_TRUE(page->text().startsWith(u"2/")) << page->text().toStdString();
            press(Qt::Key_PageDown, Qt::ControlModifier);
            EXPECT_TRUE(page->text().startsWith(u"3/")) << page->text().toStdString();
            press(Qt::Key_PageUp, Qt::ControlModifier);
            EXPECT_TRUE(page->text().startsWith(u"2/")) << page->text().toStdString();
            // Space on "Pag Anterior", reached by Tab and drawn with the focus.
            const auto focusedTool = [] {
                auto* button = qobject_cast<QToolButton*>(QApplication::focusWidget());
                return button && button->defaultAction() ? button->defaultAction()->text()
                                                         : QString();
            };
            for (int i = 0; i < 20 && focusedTool() != u"Pag Anterior"; ++i) {
                press(Qt::Key_Tab);
            }
            ASSERT_EQ(focusedTool(), "Pag Anterior");
            const QStringList faults = walkTabStops(QStringLiteral("preview"), 1, false);
            EXPECT_EQ(faults.join(u'\n').toStdString(), "");
            press(Qt::Key_Tab, Qt::ShiftModifier);
            ASSERT_EQ(focusedTool(), "Pag Anterior");
            press(Qt::Key_Space);
            EXPECT_TRUE(page->text().startsWith(u"1/")) << page->text().toStdString();
        }));
    });
    takeMessages();
}

// --- Viewers' pages and page bars -------------------------------------------------------------

// Where a viewer's page stands in the area it shows in, and whether its top
// and its bottom are in sight.
struct PageSight {
    int top = 0;  // the page's top edge, in the area's pixels
    int left = 0; // its left edge
    bool topInSight = false;
    bool bottomInSight = false;
};

// The area a viewer's page shows in.
QWidget* pageArea(QWidget& viewer) {
    if (auto* scrolled = viewer.findChild<QScrollArea*>()) {
        return scrolled;
    }
    return viewer.findChild<QWidget*>(QStringLiteral("picFondo"));
}

PageSight sightOf(const QWidget& page) {
    const QWidget& area = *page.parentWidget();
    const QRect at = page.geometry();
    return {at.top(), at.left(), at.top() >= 0, at.bottom() < area.height()};
}

// Each stop of a viewer's window, reached by Tab from where it opens, with
// the page scrolled half-way down and half-way sideways first: the keys that
// move the page move it from there (a field keeps Home, End and the side
// arrows for its own text, a toolbar button the arrows to move among the
// toolbar's buttons). The faults found, one line each.
QStringList pageKeyFaults(QWidget& viewer, QWidget& page, const QString& where) {
    QStringList faults;
    auto* vertical = viewer.findChild<QScrollBar*>(QStringLiteral("vsbPic"));
    auto* horizontal = viewer.findChild<QScrollBar*>(QStringLiteral("hsbPrevia"));
    if (auto* area = viewer.findChild<QScrollArea*>()) {
        vertical = area->verticalScrollBar();
        horizontal = area->horizontalScrollBar();
    }
    if (!vertical || !horizontal || vertical->maximum() == 0 || horizontal->maximum() == 0) {
        return {where + QStringLiteral(": the page does not reach beyond its area")};
    }
    struct Key {
        Qt::Key key;
        const char* name;
        bool sideways;
        std::function<bool(const PageSight& before, const PageSight& after)> moved;
    };
    const std::vector<Key> keys{
        {Qt::Key_End, "End", false, [](auto&, auto& a) { return a.bottomInSight; }},
        {Qt::Key_Home, "Home", false, [](auto&, auto& a) { return a.topInSight; }},
        {Qt::Key_PageDown, "PageDown", false, [](auto& b, auto& a) { return a.top < b.top; }},
        {Qt::Key_PageUp, "PageUp", false, [](auto& b, auto& a) { return a.top > b.top; }},
        {Qt::Key_Down, "Down", false, [](auto& b, auto& a) { return a.top < b.top; }},
        {Qt::Key_Up, "Up", false, [](auto& b, auto& a) { return a.top > b.top; }},
        {Qt::Key_Right, "Right", true, [](auto& b, auto& a) { return a.left < b.left; }},
        {Qt::Key_Left, "Left", true, [](auto& b, auto& a) { return a.left > b.left; }},
    };
    QList<QWidget*> stops;
    for (QWidget* focus = QApplication::focusWidget();
         focus && stops.size() < 20 && !stops.contains(focus);
         focus = QApplication::focusWidget()) {
        stops << focus;
        press(Qt::Key_Tab);
    }
    if (!stops.contains(pageArea(viewer))) {
        faults << where + QStringLiteral(": Tab does not reach the page");
    }
    for (QWidget* stop : stops) {
        const bool field = qobject_cast<QLineEdit*>(stop);
        const bool button = qobject_cast<QToolButton*>(stop);
        for (const Key& k : keys) {
            const bool fieldsOwn =
                field && (k.sideways || k.key == Qt::Key_Home || k.key == Qt::Key_End);
            const bool arrow = k.key == Qt::Key_Up || k.key == Qt::Key_Down || k.sideways;
            if (fieldsOwn || (button && arrow)) {
                continue;
            }
            vertical->setValue((vertical->minimum() + vertical->maximum()) / 2);
            horizontal->setValue((horizontal->minimum() + horizontal->maximum()) / 2);
            stop->setFocus(Qt::TabFocusReason);
            settle();
            const PageSight before = sightOf(page);
            press(k.key);
            if (!k.moved(before, sightOf(page))) {
                faults << where + u' ' + stop->objectName() + QStringLiteral(" (") +
                              QString::fromLatin1(stop->metaObject()->className()) +
                              QStringLiteral("): ") + QString::fromLatin1(k.name) +
                              QStringLiteral(" does not move the page");
            }
        }
    }
    return faults;
}

// The preview of the demo's return with its annexes, on page 8 (box 317's
// schedule, longer than the window), and the print-out in the spool viewer:
// the page moves by PageUp, PageDown, the arrows, Home and End from every stop
// of the viewer, the page's own stop included, which is drawn with the focus.
TEST_F(KeyboardReach, TheViewersPagesMoveByKeysFromEveryStop) {
    QStringList faults;
    // The page's keys from the page itself (`where` names it) and from every
    // stop of the viewer named.
    const auto viewerFaults = [&](QWidget& viewer, const QString& name, const QString& where) {
        auto* page = viewer.findChild<QWidget*>(QStringLiteral("picPrevia"));
        ASSERT_NE(page, nullptr);
        faults << pageKeyFaults(viewer, *page, where);
        pageArea(viewer)->setFocus(Qt::TabFocusReason);
        settle();
        faults << walkTabStops(name, 1, false);
    };
    withReturnForm([&](QWidget&) {
        EXPECT_TRUE(visitPreview(app.services, true, [&](QWidget& viewer) {
            auto* pageNumber = viewer.findChild<QLineEdit*>(QStringLiteral("txtPag"));
            ASSERT_NE(pageNumber, nullptr);
            for (int i = 0; i < 7; ++i) {
                press(Qt::Key_PageDown, Qt::ControlModifier);
            }
            ASSERT_TRUE(pageNumber->text().startsWith(u"8/")) << pageNumber->text().toStdString();
            viewerFaults(viewer, QStringLiteral("frmVPrevia"), QStringLiteral("frmVPrevia page 8"));
        }));
    });
    takeMessages();
    visitPrintOut([](QWidget&) {},
                  [&](QWidget& viewer) {
                      viewerFaults(viewer, QStringLiteral("frmPreview"),
                                   QStringLiteral("frmPreview"));
                  });
    takeMessages();
    EXPECT_EQ(faults.join(u'\n').toStdString(), "");
}

// Every dialog drawn in pages (the box 103 and 105 assistants, the per-block
// annex assistants): its page bar is reached by Shift+Tab from the first
// field and by Tab round the window, drawn with the focus, and turns the
// pages by its keys; the box 103 assistant, turned to its page 2 by Enter,
// goes back to page 1 that way.
TEST_F(KeyboardReach, EveryPageBarIsReachedAndTurnsThePagesByKeys) {
    QStringList faults;
    int bars = 0;
    EXPECT_TRUE(visitEveryDialog(
        host::kDemoRuc, test::kDemoRazon,
        [&](QWidget& window, const QString&, const QString& name) {
            for (QScrollBar* bar : window.findChildren<QScrollBar*>()) {
                if (!bar->parentWidget()->inherits("kvr::details::DialogPagesView")) {
                    continue;
                }
                ++bars;
                // The page shown, as the frames show it.
                const auto shownPage = [&] {
                    QStringList shown;
                    for (QWidget* frame : bar->parentWidget()->findChildren<QWidget*>(
                             QString(), Qt::FindDirectChildrenOnly)) {
                        if (frame != bar && frame->isVisible()) {
                            shown << frame->objectName();
                        }
                    }
                    return shown.join(u',');
                };
                const QString first = shownPage();
                const QString where = name + u' ' + bar->objectName();
                if (!tabChain().contains(bar->objectName())) {
                    faults << where + QStringLiteral(": Tab never reaches it");
                }
                const QString firstField = focusedName();
                press(Qt::Key_Tab, Qt::ShiftModifier);
                if (QApplication::focusWidget() != bar) {
                    faults << where + QStringLiteral(": Shift+Tab from ") + firstField +
                                  QStringLiteral(" goes to ") + focusedName();
                    bar->setFocus(Qt::TabFocusReason);
                    settle();
                }
                faults << walkTabStops(where, 1, false);
                bar->setFocus(Qt::TabFocusReason);
                settle();
                press(Qt::Key_End);
                const QString last = shownPage();
                if (last == first || bar->value() != bar->maximum()) {
                    faults << where + QStringLiteral(": End does not turn to the last page");
                }
                for (const auto& [key, page] :
                     std::vector<std::pair<Qt::Key, QString>>{{Qt::Key_Home, first},
                                                              {Qt::Key_PageDown, QString()},
                                                              {Qt::Key_PageUp, first},
                                                              {Qt::Key_Down, QString()},
                                                              {Qt::Key_Up, first}}) {
                    bar->setFocus(Qt::TabFocusReason);
                    settle();
                    const QString before = shownPage();
                    press(key);
                    const QString after = shownPage();
                    if ((page.isEmpty() && after == before) || (!page.isEmpty() && after != page)) {
                        faults << where + u' ' + QKeySequence(key).toString() +
                                      QStringLiteral(": the page shown is ") + after;
                    }
                }
            }
        }));
    takeMessages();
    EXPECT_GE(bars, 2);
    // Enter turns the box 103 assistant to its page 2; Shift+Tab and Up turn it back.
    withReturnForm([&](QWidget&) {
        withDialog(QStringLiteral("frmAnexo103"), 1, [&](QWidget& window) {
            auto* bar = window.findChild<QScrollBar*>(QStringLiteral("VScroll1"));
            ASSERT_NE(bar, nullptr);
            for (int i = 0; i < 40 && bar->value() == bar->minimum(); ++i) {
                press(Qt::Key_Return);
            }
            ASSERT_EQ(bar->value(), bar->minimum() + 1);
            const QString onPage2 = focusedName();
            for (int i = 0; i < 20 && QApplication::focusWidget() != bar; ++i) {
                press(Qt::Key_Tab, Qt::ShiftModifier);
            }
            ASSERT_EQ(QApplication::focusWidget(), bar) << onPage2.toStdString();
            press(Qt::Key_Up);
            EXPECT_EQ(bar->value(), bar->minimum());
            EXPECT_EQ(focusedName(), "TxtMonto_0");
        });
    });
    takeMessages();
    EXPECT_EQ(faults.join(u'\n').toStdString(), "");
}

// The page range's notice: a blank line between the page count and the
// warning, as the notice is written.
TEST_F(KeyboardReach, ThePageRangesNoticeKeepsItsBlankLine) {
    frmImpxPag range(app.services, session);
    range.setReport(48, QString());
    range.show();
    settle();
    QLabel* count = nullptr;
    for (QLabel* label : range.findChildren<QLabel*>()) {
        if (label->text() == QStringLiteral("El reporte generado contiene")) {
            count = label;
        }
    }
    auto* notice = range.findChild<QLabel*>(QStringLiteral("Text1"));
    ASSERT_TRUE(count && notice);
    // The first row of the notice's drawn text.
    const QImage text = drawn(*notice);
    int firstInk = -1;
    for (int y = 0; y < text.height() && firstInk < 0; ++y) {
        for (int x = 0; x < text.width(); ++x) {
            if (qGray(text.pixel(x, y)) < 128) {
                firstInk = y;
                break;
            }
        }
    }
    ASSERT_GE(firstInk, 0);
    const int countBottom = count->mapTo(&range, QPoint(0, count->height())).y();
    const int noticeInk = notice->mapTo(&range, QPoint(0, firstInk)).y();
    EXPECT_GE(noticeInk - countBottom, notice->fontMetrics().lineSpacing());
}

} // namespace keyboard_reach
