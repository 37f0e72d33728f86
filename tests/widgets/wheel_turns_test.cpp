// A turn of the mouse wheel scrolls what the user reads and chooses nothing:
// over every kind of control that would take it (a closed list, an editable
// list, a list that shows its item's code, a spin box, the payment control's
// lists, a tab bar, a grid), whether the control holds the focus or not and
// whether its list is open or closed, the control shows and holds what it
// did, the focus stays where it was, and the page under the pointer scrolls
// instead (a grid scrolls itself first); an open list stays open and chooses
// nothing.
#include "closed_text_combo.h"
#include "desktop_habits.h"
#include "fields_scroll_area.h"
#include "filtered_line_edit.h"
#include "forma_de_pago_kvr.h"
#include "item_view.h"
#include "payment_by_cheque.h"
#include "wheel_turns.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace kvr;

namespace wheel_turns {

constexpr int kFieldsAround = 12; // fields above the control, and below it

// A window whose page scrolls: fields, the control, fields.
struct Page {
    QDialog dialog;
    QScrollArea* area = new QScrollArea(&dialog);
    QWidget* content = new QWidget; // owned by the area
    QVBoxLayout* column = new QVBoxLayout(content);
    QWidget* control = nullptr;    // the control the wheel turns over
    QWidget* aimed = nullptr;      // the part of it under the pointer
    QWidget* focusable = nullptr;  // the part of it that takes the focus
    QWidget* fieldAbove = nullptr; // the field just above it
    std::function<QString()> state;

    Page() {
        auto* layout = new QVBoxLayout(&dialog); // owned by the dialog
        layout->addWidget(area);
        area->setWidgetResizable(true);
    }
    void add(QWidget* widget, QWidget* part, const std::function<QString()>& read) {
        for (int i = 0; i < kFieldsAround; ++i) {
            fieldAbove = new FilteredLineEdit(content);
            column->addWidget(fieldAbove);
        }
        column->addWidget(widget);
        for (int i = 0; i < kFieldsAround; ++i) {
            column->addWidget(new FilteredLineEdit(content));
        }
        area->setWidget(content);
        holdFieldsInSight(*area);
        control = widget;
        aimed = part;
        // A grid takes the focus itself; the part under the pointer shows its rows.
        focusable = part->focusPolicy() == Qt::NoFocus ? widget : part;
        state = read;
        dialog.resize(320, 240);
        dialog.show();
        dialog.activateWindow();
    }
    // Scrolls the page so that the control stands in the middle of its sight.
    void centreControl() {
        const int middle = control->mapTo(content, control->rect().center()).y();
        area->verticalScrollBar()->setValue(middle - area->viewport()->height() / 2);
    }
    int scrolled() const { return area->verticalScrollBar()->value(); }
};

// The item a list shows chosen, and whether its list is open.
QString listState(const QComboBox& list) {
    return QString::number(list.currentIndex()) + u' ' + list.currentText() +
           (list.view()->isVisible() ? QStringLiteral(" (open)") : QString());
}

QStringList fiveItems() {
    return {QStringLiteral("Efectivo"), QStringLiteral("Cheque"), QStringLiteral("Otro"),
            QStringLiteral("Cuarto"), QStringLiteral("Quinto")};
}

void aList(Page& p, QComboBox* list) {
    list->addItems(fiveItems());
    list->setCurrentIndex(1);
    p.add(list, list, [list] { return listState(*list); });
}

// The payment by cheque from a bank, its list given.
void paymentList(Page& p, const char* name) {
    auto* payment = new FormaDePagoKVR;
    payment->setPayment(test::paymentByCheque(QStringLiteral("02")));
    auto* list = payment->findChild<QComboBox*>(QString::fromLatin1(name));
    p.add(payment, list, [payment, list] {
        return listState(*list) + u'|' + payment->tipoPago() + u'|' + payment->codBanco();
    });
}

struct Kind {
    const char* name;
    std::function<void(Page&)> build;
    bool list;    // it opens a list
    bool scrolls; // it scrolls itself, before the page
};

const std::vector<Kind>& kinds() {
    static const std::vector<Kind> all{
        {"a closed list", [](Page& p) { aList(p, new QComboBox); }, true, false},
        {"an editable list",
         [](Page& p) {
             auto* list = new QComboBox;
             list->setEditable(true);
             aList(p, list);
         },
         true, false},
        {"a list that shows its item's code",
         [](Page& p) {
             auto* list = new ClosedTextComboBox;
             list->setClosedLength(2);
             list->addItems({QStringLiteral("01 - DNI"), QStringLiteral("04 - CARNET"),
                             QStringLiteral("06 - RUC"), QStringLiteral("07 - PASAPORTE")});
             list->setCurrentIndex(1);
             p.add(list, list, [list] { return listState(*list); });
         },
         true, false},
        {"a spin box",
         [](Page& p) {
             auto* spin = new QSpinBox;
             spin->setRange(0, 99);
             spin->setValue(5);
             p.add(spin, spin, [spin] { return spin->text(); });
         },
         false, false},
        {"the payment control's type", [](Page& p) { paymentList(p, "tipoPago"); }, true, false},
        {"the payment control's bank", [](Page& p) { paymentList(p, "codBanco"); }, true, false},
        {"a tab bar",
         [](Page& p) {
             auto* tabs = new QTabWidget;
             for (const char* tab : {"Identificación", "Balance", "Determinación"}) {
                 tabs->addTab(new QWidget, QString::fromUtf8(tab));
             }
             tabs->setCurrentIndex(1);
             tabs->setFixedHeight(80);
             p.add(tabs, tabs->tabBar(), [tabs] { return QString::number(tabs->currentIndex()); });
         },
         false, false},
        {"a grid",
         [](Page& p) {
             auto* grid = new QTableWidget(30, 1);
             for (int row = 0; row < 30; ++row) {
                 grid->setItem(row, 0, new QTableWidgetItem(QStringLiteral("%1 CUENTA").arg(row)));
             }
             setUpItemView(*grid);
             grid->setCurrentCell(1, 0);
             grid->setFixedHeight(120);
             p.add(grid, grid->viewport(),
                   [grid] { return QStringLiteral("row %1").arg(grid->currentRow()); });
         },
         false, true},
    };
    return all;
}

class WheelTurns : public testing::Test {
protected:
    // The rule every program's application object sets.
    static void SetUpTestSuite() { keepTheWheelOnThePage(); }
};

// Each kind of control x the focus in the field above it or in the control
// (as a click leaves it) x its list closed or open: a turn down and a turn up
// over it change nothing it shows or holds and leave the focus where it was;
// with the list closed the page (or the grid) scrolls by the turn, with the
// list open nothing behind it moves.
TEST_F(WheelTurns, ATurnOverAControlScrollsAndChoosesNothing) {
    for (const Kind& kind : kinds()) {
        for (const bool focused : {false, true}) {
            for (const bool open : {false, true}) {
                if (open && !kind.list) {
                    continue;
                }
                SCOPED_TRACE(std::string(kind.name) + (focused ? ", focused" : ", not focused") +
                             (open ? ", its list open" : ", closed"));
                Page p;
                kind.build(p);
                ASSERT_TRUE(QTest::qWaitForWindowActive(&p.dialog));
                p.centreControl();
                QWidget* focus = focused ? p.focusable : p.fieldAbove;
                focus->setFocus(Qt::MouseFocusReason);
                QWidget* under = p.aimed;
                if (open) {
                    auto* list = qobject_cast<QComboBox*>(p.aimed);
                    list->showPopup();
                    QCoreApplication::processEvents();
                    ASSERT_TRUE(list->view()->isVisible());
                    under = list->view()->viewport();
                    focus = QApplication::focusWidget();
                }
                QCoreApplication::processEvents();
                ASSERT_TRUE(test::showsAt(*under, under->rect().center()));
                const QString before = p.state();
                const int page = p.scrolled();
                auto* grid = qobject_cast<QAbstractItemView*>(p.control);
                const int gridScrolled = grid ? grid->verticalScrollBar()->value() : 0;

                test::turnWheel(*under, -1);
                EXPECT_EQ(p.state(), before) << "turned down";
                EXPECT_EQ(QApplication::focusWidget(), focus) << "turned down";
                if (open) {
                    EXPECT_EQ(p.scrolled(), page);
                } else if (kind.scrolls) {
                    EXPECT_GT(grid->verticalScrollBar()->value(), gridScrolled);
                    EXPECT_EQ(p.scrolled(), page);
                } else {
                    EXPECT_GT(p.scrolled(), page);
                }
                test::turnWheel(*under, 1);
                EXPECT_EQ(p.state(), before) << "turned up";
                EXPECT_EQ(QApplication::focusWidget(), focus) << "turned up";
            }
        }
    }
}

// A grid scrolled to its end passes the turn on: the page scrolls.
TEST_F(WheelTurns, AGridAtItsEndLetsThePageScroll) {
    Page p;
    const Kind& grid = kinds().back();
    ASSERT_STREQ(grid.name, "a grid");
    grid.build(p);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p.dialog));
    p.centreControl();
    auto* view = qobject_cast<QAbstractItemView*>(p.control);
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    const QString before = p.state();
    const int page = p.scrolled();
    test::turnWheel(*p.aimed, -1);
    EXPECT_GT(p.scrolled(), page);
    EXPECT_EQ(p.state(), before);
}

} // namespace wheel_turns
