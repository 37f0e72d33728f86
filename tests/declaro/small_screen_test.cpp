// declaro's windows on a screen of 800 x 600, opened as a person opens them
// from the return form at the size it opens with: each window lies within
// the screen, its controls within it (a page's controls within the page's
// width: a page scrolls up and down, never sideways), its buttons and the
// headings of its lists in sight, its lists' cells whole, every item of every
// closed list whole when chosen, and the accents of the capitals whole in
// every field. A list that gets a row its columns need more room for widens
// its window again, as far as the screen allows.
#include "accents_shown.h"
#include "caption_beside.h"
#include "closed_list_room.h"
#include "demo_return.h"
#include "demo_windows.h"
#include "grid_clicks.h"
#include "grid_headings.h"
#include "return_control_names.h"
#include "small_screen.h"
#include "window_shots.h"
#include "window_steps.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace kvr::test {
namespace {

// Where a control stands in its window.
QRect inWindow(const QWidget& control, const QWidget& window) {
    return {control.mapTo(&window, QPoint(0, 0)), control.size()};
}

// The page (a scroll area's view) that holds a control; nullptr for none.
const QWidget* pageHolding(const QWidget& control, const QWidget& window) {
    for (const QWidget* up = control.parentWidget(); up && up != &window; up = up->parentWidget()) {
        if (const auto* area = qobject_cast<const QScrollArea*>(up)) {
            return area->viewport();
        }
    }
    return nullptr;
}

// The controls a person reads or works in a window.
bool isControl(const QWidget& widget) {
    return qobject_cast<const QPushButton*>(&widget) ||
           qobject_cast<const QRadioButton*>(&widget) || qobject_cast<const QCheckBox*>(&widget) ||
           qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QComboBox*>(&widget) ||
           qobject_cast<const QTableView*>(&widget);
}

// What stands outside the room the window has: the window beyond the free
// part of the screen, a control beyond the window or, in a page, beyond the
// page's width.
QStringList outsideTheRoom(const QWidget& window) {
    QStringList faults;
    const QRect free = window.screen()->availableGeometry();
    const QRect frame = window.frameGeometry();
    if (!free.contains(frame)) {
        faults << QStringLiteral("the window at %1,%2 %3x%4")
                      .arg(frame.x())
                      .arg(frame.y())
                      .arg(frame.width())
                      .arg(frame.height());
    }
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (control->window() != &window || !control->isVisible() || !isControl(*control)) {
            continue;
        }
        const QRect at = inWindow(*control, window);
        const QWidget* page = pageHolding(*control, window);
        const QRect room = page ? inWindow(*page, window) : window.rect();
        const bool inside =
            page ? at.left() >= room.left() && at.right() <= room.right() : room.contains(at);
        if (!inside) {
            faults << QStringLiteral("%1 \"%2\" at %3..%4 beyond %5..%6")
                          .arg(QString::fromLatin1(control->metaObject()->className()),
                               control->objectName())
                          .arg(at.left())
                          .arg(at.right())
                          .arg(room.left())
                          .arg(room.right());
        }
    }
    return faults;
}

// The closed lists of the window, shown, and the items each would cut.
QStringList closedListsCutting(const QWidget& window) {
    QStringList faults;
    for (const QComboBox* list : window.findChildren<QComboBox*>()) {
        if (list->window() == &window && list->isVisible()) {
            const QStringList cut = itemsCutClosed(*list);
            if (!cut.isEmpty()) {
                faults << list->objectName() + QStringLiteral(": ") +
                              cut.join(QStringLiteral("; "));
            }
        }
    }
    return faults;
}

// The window as the rule has it.
void expectWithinItsRoom(QWidget& window, const std::string& what) {
    SCOPED_TRACE(what);
    settle();
    shootWindow(window, QStringLiteral("small-screen-") + QString::fromStdString(what));
    EXPECT_EQ(outsideTheRoom(window), QStringList());
    EXPECT_EQ(closedListsCutting(window), QStringList());
    EXPECT_EQ(controlsCuttingAccents(window), QStringList());
    for (QTableView* grid : window.findChildren<QTableView*>()) {
        if (grid->window() == &window && grid->isVisible()) {
            expectCellsReadInRoom(*grid, what + ' ' + grid->objectName().toStdString());
        }
    }
}

// The columns of a grid in sight: none beyond the right of its view.
bool everyColumnInSight(const QTableView& grid) {
    for (const int column : shownColumns(grid)) {
        if (grid.columnViewportPosition(column) + grid.columnWidth(column) >
            grid.viewport()->width()) {
            return false;
        }
    }
    return true;
}

// The demo installation, its return holding a non-domiciled beneficiary.
class SmallScreen : public DemoWindows {
protected:
    void SetUp() override {
        DemoWindows::SetUp();
        ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry().size(), kSmallScreen);
        session.db().execute(
            "INSERT OR REPLACE INTO FMBWNODOMIC (tip_doc_d, doc_id_d, Periodo, formulario, "
            "Semana, tipo_doc, nro_doc, Beneficiario, cod_pais, direccion, No_retencion, "
            "retencion, mto_retenido, cNumero) VALUES (6, ?, '2006', '0QZN', 0, 'PASAPORTE', "
            "'A123', 'JOHN SMITH', '9063', 'Av Corrientes 1234 Piso 5', '15000', '2000', "
            "'420', '000000')",
            {host::kDemoRuc});
    }

    // The beneficiary's expenses stored with the return, one a service.
    void storeExpenses(const QStringList& services) {
        for (const QString& service : services) {
            session.db().execute(
                "INSERT OR REPLACE INTO FMBWGNDOMRRTA (tip_doc_d, doc_id_d, periodo, "
                "formulario, semana, tipo_doc, nro_doc, cod_denom, mto_tasa, mto_base, "
                "mto_gasto_costo, mto_retenc, cnumero) VALUES (6, ?, '2006', '0QZN', 0, "
                "'PASAPORTE', 'A123', ?, '30', '1000.00', '1000.00', '420.00', '000000')",
                {host::kDemoRuc, service});
        }
    }

public:
    // The return form at its opening size, and the window `open` opens from
    // it as a person does, handed to `look`; the return is left unsaved.
    void fromTheReturnForm(
        const std::function<void(QWidget& form, const std::function<void(QWidget&)>&)>& open,
        const std::function<void(QWidget&)>& look) {
        withReturnForm([&](QWidget& form) {
            open(form, look);
            app.messages.script({Answer::No});
        });
        takeMessages();
    }

    // The beneficiary's entry: the non-domiciled page, its row clicked, then
    // Modificar.
    static void onTheBeneficiary(QWidget& form, const std::function<void(QWidget&)>& look) {
        clickComplementaryPage(form, 3);
        auto* beneficiaries = child<QTableView>(form, ctl::grdGastos);
        ASSERT_NE(beneficiaries, nullptr);
        const int row = rowShowing(*beneficiaries, QStringLiteral("JOHN SMITH"));
        ASSERT_GE(row, 0);
        clickRow(*beneficiaries, row);
        inDialog(form, ctl::cmdNoDomic[1], look);
    }

    // The beneficiary's expense list: Enter in its amount subject to retention.
    static void onTheExpenseList(QWidget& form, const std::function<void(QWidget&)>& look) {
        onTheBeneficiary(form, [&](QWidget& beneficiary) {
            auto* subject = child<QLineEdit>(beneficiary, QStringLiteral("txtConRetencion"));
            ASSERT_NE(subject, nullptr);
            QTest::mouseClick(subject, Qt::LeftButton);
            settle();
            EXPECT_TRUE(visitModal([&] { QTest::keyClick(subject, Qt::Key_Return); }, look))
                << "no expense list";
        });
    }
};

using Opening = std::function<void(QWidget& form, const std::function<void(QWidget&)>& look)>;

struct WindowCase {
    const char* what;
    Opening open;
};

TEST_F(SmallScreen, EveryWindowFitsTheScreenAndShowsItsTextsWhole) {
    // Two services of long names, the second with an accented capital.
    storeExpenses({QStringLiteral("04"), QStringLiteral("35")});
    const std::vector<WindowCase> cases{
        {"the return form at its opening size, on its trial balance",
         [](QWidget& form, const auto& look) {
             // The trial balance is asked for: its page opens.
             showControl(form, QStringLiteral("OptActEco_1"));
             click(form, QStringLiteral("OptActEco_1"));
             showControl(form, ctl::grdBalanceAPP);
             // The result of the year under it: each box beside the row's
             // caption, however its blocks stand.
             for (const int n : {240, 241, 242, 243}) {
                 const auto* box = child<QLineEdit>(form, QStringLiteral("TxtValor_%1").arg(n));
                 ASSERT_NE(box, nullptr) << n;
                 EXPECT_NE(captionBeside(box, QStringLiteral("Resultado del Ejercicio :")), nullptr)
                     << n;
             }
             look(form);
         }},
        {"the beneficiary's entry, with its country list", &SmallScreen::onTheBeneficiary},
        {"the expense list of a beneficiary with two rows", &SmallScreen::onTheExpenseList},
        {"the expense entry of a service with an accented capital",
         [](QWidget& form, const auto& look) {
             onTheExpenseList(form, [&](QWidget& list) {
                 auto* grid = list.findChild<QTableView*>();
                 ASSERT_NE(grid, nullptr);
                 const int row = rowShowing(*grid, QStringLiteral("GESTIÓN"));
                 ASSERT_GE(row, 0);
                 clickRow(*grid, row);
                 inDialog(list, QStringLiteral("cmdAccion_1"), look);
             });
         }},
        {"the location dialog of zone 1",
         [](QWidget& form, const auto& look) {
             for (const char* option : {"OptLeyAmazonia_1", "OptDomFiscal_1", "OptZona_0"}) {
                 showControl(form, QString::fromLatin1(option));
                 click(form, QString::fromLatin1(option));
             }
             showControl(form, QStringLiteral("CmdZona1"));
             inDialog(form, QStringLiteral("CmdZona1"), look);
         }},
        {"the assistant of box 103, a grid wider than the screen",
         [](QWidget& form, const auto& look) {
             showControl(form, QStringLiteral("TxtValor_103"));
             auto* box = child<QLineEdit>(form, QStringLiteral("TxtValor_103"));
             ASSERT_NE(box, nullptr);
             QTest::mouseClick(box, Qt::LeftButton);
             settle();
             EXPECT_TRUE(visitModal([&] { QTest::keyClick(box, Qt::Key_Return); }, look))
                 << "no assistant";
         }}};
    for (const WindowCase& c : cases) {
        bool looked = false;
        fromTheReturnForm(c.open, [&](QWidget& window) {
            expectWithinItsRoom(window, c.what);
            looked = true;
        });
        EXPECT_TRUE(looked) << c.what;
    }
}

// The windows of the main window's commands that widen for their lists and
// stand centred over it, and the print-out's viewer, drawn for a larger
// screen: each within the screen, its texts whole.
TEST_F(SmallScreen, TheWindowsOfTheMainWindowFitTheScreen) {
    for (const char* action : {"mnuModificar", "mnuRegistrar", "mnuImprimir1"}) {
        EXPECT_TRUE(visitModal([&] { command(action); },
                               [&](QWidget& window) { expectWithinItsRoom(window, action); }))
            << action;
    }
    visitPrintOut([](QWidget& range) { expectWithinItsRoom(range, "the print-out's pages"); },
                  [](QWidget& viewer) { expectWithinItsRoom(viewer, "the print-out's viewer"); });
    expectWithinItsRoom(main, "the main window");
}

// The location dialog of each zone, a department, a province and a district
// chosen with the keys: every list shows its choice whole, and no choice
// changes the size of the window.
TEST_F(SmallScreen, TheLocationDialogShowsEveryPlaceChosenWholeAtOneSize) {
    struct Place {
        const char* department;
        const char* province;
        const char* district;
    };
    struct Zone {
        const char* option;
        std::vector<Place> places;
    };
    const std::vector<Zone> zones{
        {"OptZona_0",
         {{"CUSCO", "LA CONVENCION", "PICHARI"},
          {"TUMBES", "CONTRALMIRANTE VILLAR", "CANOAS DE PUNTA SAL"}}},
        {"OptZona_1",
         {{"LORETO", "DATEM DEL MARA", "CAHUAPANAS"},
          {"LORETO", "MAYNAS", "TENIENTE MANUEL CLAVERO"}}},
    };
    for (const Zone& zone : zones) {
        SCOPED_TRACE(zone.option);
        bool looked = false;
        fromTheReturnForm(
            [&zone](QWidget& form, const auto& look) {
                for (const char* option : {"OptLeyAmazonia_1", "OptDomFiscal_1", zone.option}) {
                    showControl(form, QString::fromLatin1(option));
                    click(form, QString::fromLatin1(option));
                }
                showControl(form, QStringLiteral("CmdZona1"));
                inDialog(form, QStringLiteral("CmdZona1"), look);
            },
            [&](QWidget& dialog) {
                settle();
                const QSize opened = dialog.size();
                for (const Place& p : zone.places) {
                    SCOPED_TRACE(p.district);
                    run(dialog, {{Step::Leading, "cboDepartamento", p.department},
                                 {Step::Leading, "cboProvincia", p.province},
                                 {Step::Leading, "cboDistrito", p.district}});
                    settle();
                    shootWindow(dialog, QStringLiteral("small-screen-location-") +
                                            QString::fromLatin1(p.district));
                    EXPECT_EQ(dialog.size(), opened);
                    EXPECT_EQ(closedListsCutting(dialog), QStringList());
                    EXPECT_EQ(outsideTheRoom(dialog), QStringList());
                }
                looked = true;
            });
        EXPECT_TRUE(looked);
    }
}

// The expense list of a beneficiary with no expense yet, opened from the
// beneficiary's entry: Nuevo, a service chosen and its expense typed,
// Aceptar. Back on the list, its columns are in sight, or, where the screen
// has no room for them, the window is as wide as the screen allows and the
// list scrolls sideways to its last column; and so again once its first row
// is opened and accepted.
TEST_F(SmallScreen, TheExpenseListWidensAgainForItsFirstRow) {
    struct FirstRow {
        const char* service;
        bool fits; // the screen has the room for the list's columns
    };
    const std::vector<FirstRow> rows{
        {"06", true},  // FLETAMIENTO O TRANSPORTE MARITIMO
        {"35", false}, // RETENC.SOCIEDAD GESTIÓN COLECTIVA INC.B)ART.77-A TUO LEY ...
    };
    for (const FirstRow& r : rows) {
        SCOPED_TRACE(r.service);
        session.db().execute("DELETE FROM FMBWGNDOMRRTA");
        bool looked = false;
        fromTheReturnForm(&SmallScreen::onTheExpenseList, [&](QWidget& list) {
            auto* grid = list.findChild<QTableView*>();
            ASSERT_NE(grid, nullptr);
            ASSERT_EQ(grid->model()->rowCount(), 0);
            inDialog(list, QStringLiteral("cmdAccion_0"), [&](QWidget& entry) {
                run(entry, {{Step::Leading, "cboGastos", r.service},
                            {Step::Type, "txtGastoCosto", "1000"}});
                clickText(entry, {QStringLiteral("Aceptar")});
            });
            // The list as it is back from a dialog its row opened.
            const auto expectColumnsReached = [&](const std::string& back) {
                SCOPED_TRACE(back);
                settle();
                ASSERT_EQ(grid->model()->rowCount(), 1) << takeMessages().join(u'|').toStdString();
                shootWindow(list,
                            QStringLiteral("small-screen-%1-%2")
                                .arg(QString::fromStdString(back), QString::fromLatin1(r.service)));
                EXPECT_EQ(outsideTheRoom(list), QStringList());
                expectCellsReadInRoom(*grid, r.service);
                if (r.fits) {
                    EXPECT_TRUE(everyColumnInSight(*grid)) << "a column cut at the list's edge";
                } else {
                    EXPECT_GE(list.frameGeometry().width(), kSmallScreen.width() - 20)
                        << "the window is narrower than the screen allows";
                    const int last = shownColumns(*grid).back();
                    EXPECT_GE(grid->horizontalScrollBar()->maximum(),
                              grid->columnViewportPosition(last) + grid->columnWidth(last) -
                                  grid->viewport()->width())
                        << "the last column out of reach";
                }
            };
            expectColumnsReached("first-row");
            // Its first row opened with Modificar and accepted as it stands.
            clickRow(*grid, 0);
            inDialog(list, QStringLiteral("cmdAccion_1"),
                     [](QWidget& entry) { clickText(entry, {QStringLiteral("Aceptar")}); });
            expectColumnsReached("back-from-first-row");
            looked = true;
        });
        EXPECT_TRUE(looked);
    }
}

} // namespace
} // namespace kvr::test
