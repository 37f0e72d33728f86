// A key pressed with Alt or Meta that no access key takes acts on no control
// of any kind (text fields with or without a key handler, closed and open
// lists, the payment and location controls' lists, check boxes, options,
// buttons, item views, tab bars, spin boxes): nothing is typed, chosen,
// pressed or moved and the focus stays where it was; an access key of the
// window still acts from every control, whose own keys still act too.
#include "desktop_habits.h"
#include "filtered_line_edit.h"
#include "forma_de_pago_kvr.h"
#include "item_view.h"
#include "masked_line_edit.h"
#include "option_group.h"
#include "payment_by_cheque.h"
#include "temp_database.h"
#include "ubigeo_kvr.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace kvr;

namespace command_keys {

// A window with one control of a kind and a button "&Aceptar" that counts its
// clicks; the control holds the focus.
struct ControlWindow {
    QDialog dialog;
    QPushButton* aceptar = new QPushButton(QStringLiteral("&Aceptar"), &dialog);
    QWidget* control = nullptr;
    std::function<QString()> state; // what the control shows and holds
    int clicks = 0;

    ControlWindow() {
        new QVBoxLayout(&dialog); // owned by the dialog
        QObject::connect(aceptar, &QPushButton::clicked, [this] { ++clicks; });
    }
    void add(QWidget* widget) {
        dialog.layout()->addWidget(widget);
        dialog.layout()->addWidget(aceptar);
    }
    // Shows the window with the focus on the control (or on the one the
    // control gives it to: a grid cell's editor, an open list).
    void show(const std::function<void()>& focus) {
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        focus();
        QCoreApplication::processEvents();
        control = QApplication::focusWidget();
        ASSERT_NE(control, nullptr);
    }
    // Adds a control that holds the focus itself, its state read by `read`,
    // and shows the window with the focus on it, as a click puts it there.
    void showFocused(QWidget* widget, const std::function<QString()>& read) {
        add(widget);
        state = read;
        show([widget] { widget->setFocus(Qt::MouseFocusReason); });
    }
};

// The item a list shows chosen, and whether its list is open.
QString listState(const QComboBox& list) {
    return QString::number(list.currentIndex()) + u' ' + list.currentText() +
           (list.view()->isVisible() ? QStringLiteral(" (open)") : QString());
}

// A list whose items start with letters and digits that the keys below would
// choose: its first item chosen.
QComboBox* paymentLikeList(QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->addItems({QStringLiteral("Efectivo"), QStringLiteral("Cheque"),
                    QStringLiteral("02 - BANCO DE CREDITO DEL PERU"), QStringLiteral("103 CAJA"),
                    QStringLiteral("Quinto"), QStringLiteral("Zeta"), QStringLiteral("Meta")});
    return list;
}

struct Kind {
    const char* name;
    std::function<void(ControlWindow&)> build; // the control, its state and the focus on it
    // A key of the control's own, without Alt or Meta, that changes its state.
    Qt::Key own;
};

void lineEdit(ControlWindow& w, QLineEdit* edit, const QString& text) {
    edit->setText(text);
    w.showFocused(edit, [edit] { return edit->displayText(); });
}

// The bank list of a payment by cheque, from the banks offered.
void paymentList(ControlWindow& w, const char* list) {
    auto* payment = new FormaDePagoKVR(&w.dialog);
    payment->setPayment(test::paymentByCheque(QStringLiteral("01")));
    auto* combo = payment->findChild<QComboBox*>(QString::fromLatin1(list));
    w.add(payment);
    w.state = [payment, combo] {
        return listState(*combo) + u'|' + payment->tipoPago() + u'|' + payment->codBanco();
    };
    w.show([combo] { combo->setFocus(Qt::MouseFocusReason); });
}

const std::vector<Kind>& kinds() {
    static const std::vector<Kind> all{
        {"a field that keeps digits only",
         [](ControlWindow& w) {
             auto* f = new FilteredLineEdit(&w.dialog);
             f->keyFilter = [](int k) { return (k >= '0' && k <= '9') || k == 8 ? k : 0; };
             lineEdit(w, f, QStringLiteral("12"));
         },
         Qt::Key_3},
        {"a name field that capitalises its letters",
         [](ControlWindow& w) {
             auto* f = new FilteredLineEdit(&w.dialog);
             f->keyFilter = [](int k) { return k >= 'a' && k <= 'z' ? k - 'a' + 'A' : k; };
             lineEdit(w, f, QStringLiteral("AB"));
         },
         Qt::Key_3},
        {"a field with a key handler that keeps every key",
         [](ControlWindow& w) {
             auto* f = new FilteredLineEdit(&w.dialog);
             f->keyPress = [](int k) { return k; };
             lineEdit(w, f, QStringLiteral("12"));
         },
         Qt::Key_3},
        {"a field without a filter",
         [](ControlWindow& w) {
             lineEdit(w, new FilteredLineEdit(&w.dialog), QStringLiteral("12"));
         },
         Qt::Key_3},
        {"a masked date",
         [](ControlWindow& w) {
             auto* f = new MaskedLineEdit(QStringLiteral("__/__/____"), &w.dialog);
             f->setMaskedText(QStringLiteral("12/__/____"));
             w.showFocused(f, [f] { return f->maskedText(); });
         },
         Qt::Key_3},
        {"a plain line edit",
         [](ControlWindow& w) { lineEdit(w, new QLineEdit(&w.dialog), QStringLiteral("12")); },
         Qt::Key_3},
        {"a grid cell's editor",
         [](ControlWindow& w) {
             auto* grid = new QTableWidget(1, 1, &w.dialog);
             grid->setItem(0, 0, new QTableWidgetItem(QStringLiteral("12")));
             w.add(grid);
             w.state = [grid] {
                 auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                 return editor ? editor->text() : grid->item(0, 0)->text();
             };
             w.show([grid] { grid->editItem(grid->item(0, 0)); });
         },
         Qt::Key_3},
        {"an editable list",
         [](ControlWindow& w) {
             auto* combo = new QComboBox(&w.dialog);
             combo->setEditable(true);
             combo->addItem(QStringLiteral("12"));
             w.showFocused(combo, [combo] { return combo->currentText(); });
         },
         Qt::Key_3},
        {"a spin box",
         [](ControlWindow& w) {
             auto* spin = new QSpinBox(&w.dialog);
             spin->setRange(0, 99999);
             spin->setValue(12);
             w.showFocused(spin, [spin] { return spin->text(); });
         },
         Qt::Key_3},
        {"a text area",
         [](ControlWindow& w) {
             auto* area = new QPlainTextEdit(&w.dialog);
             area->setPlainText(QStringLiteral("12"));
             w.showFocused(area, [area] { return area->toPlainText(); });
         },
         Qt::Key_3},
        {"a closed list",
         [](ControlWindow& w) {
             QComboBox* list = paymentLikeList(&w.dialog);
             w.showFocused(list, [list] { return listState(*list); });
         },
         Qt::Key_Down},
        {"an open list",
         [](ControlWindow& w) {
             QComboBox* list = paymentLikeList(&w.dialog);
             w.add(list);
             w.state = [list] {
                 return listState(*list) + QStringLiteral(", highlighted ") +
                        QString::number(list->view()->currentIndex().row());
             };
             w.show([list] {
                 list->setFocus(Qt::MouseFocusReason);
                 list->showPopup();
             });
             EXPECT_EQ(w.control, list->view());
         },
         Qt::Key_Down},
        {"the payment control's type", [](ControlWindow& w) { paymentList(w, "tipoPago"); },
         Qt::Key_Up},
        {"the payment control's bank", [](ControlWindow& w) { paymentList(w, "codBanco"); },
         Qt::Key_Down},
        {"the location control's departments",
         [](ControlWindow& w) {
             static test::TempDatabase places;
             static const bool filled = [] {
                 // Each department with a province and a district of its name.
                 const QString param = QStringLiteral("INSERT INTO PARAM VALUES (?, ?, ?, '')");
                 for (const auto& [code, name] : {std::pair{"08", "CUSCO"}, std::pair{"15", "LIMA"},
                                                  std::pair{"16", "LORETO"}}) {
                     const QString place = QString::fromLatin1(name);
                     places.db().execute(param, {"030", code, place});
                     places.db().execute(param, {"031", code + QStringLiteral("01"),
                                                 place.leftJustified(26) + u'0'});
                     places.db().execute(param, {"001", code + QStringLiteral("0101"),
                                                 place.leftJustified(59) + u'0'});
                 }
                 return true;
             }();
             ASSERT_TRUE(filled);
             auto* location = new UbigeoKvr(&w.dialog);
             location->model().load(places.db());
             location->refresh();
             QComboBox* departments = location->departmentList();
             w.add(location);
             w.state = [departments] { return listState(*departments); };
             w.show([departments] { departments->setFocus(Qt::MouseFocusReason); });
         },
         Qt::Key_Down},
        {"a check box",
         [](ControlWindow& w) {
             auto* box = new QCheckBox(QStringLiteral("Convenio"), &w.dialog);
             w.showFocused(box, [box] { return QString::number(box->isChecked()); });
         },
         Qt::Key_Space},
        {"an option of a question answered No",
         [](ControlWindow& w) {
             auto* si = new QRadioButton(QStringLiteral("Si"), &w.dialog);
             auto* no = new QRadioButton(QStringLiteral("No"), &w.dialog);
             no->setChecked(true);
             makeOneTabStop({si, no});
             w.add(no);
             w.dialog.layout()->addWidget(si);
             w.state = [si, no] {
                 return QStringLiteral("Si %1 No %2").arg(si->isChecked()).arg(no->isChecked());
             };
             w.show([no] { no->setFocus(Qt::TabFocusReason); });
         },
         Qt::Key_Up},
        {"a button",
         [](ControlWindow& w) {
             auto* button = new QPushButton(QStringLiteral("Grabar"), &w.dialog);
             auto* pressed = new int(0);
             QObject::connect(button, &QPushButton::clicked, [pressed] { ++*pressed; });
             QObject::connect(button, &QObject::destroyed, [pressed] { delete pressed; });
             w.showFocused(button, [pressed] { return QString::number(*pressed); });
         },
         Qt::Key_Space},
        {"an item view",
         [](ControlWindow& w) {
             auto* view = new QTableWidget(5, 1, &w.dialog);
             for (const int row : {0, 1, 2, 3, 4}) {
                 view->setItem(row, 0, new QTableWidgetItem(QStringLiteral("%1 CUENTA").arg(row)));
             }
             setUpItemView(*view);
             view->setCurrentCell(1, 0);
             w.showFocused(view, [view] { return QString::number(view->currentRow()); });
         },
         Qt::Key_Down},
        {"a tab bar",
         [](ControlWindow& w) {
             auto* bar = new QTabBar(&w.dialog);
             for (const char* tab : {"Identificación", "Balance", "Determinación"}) {
                 bar->addTab(QString::fromUtf8(tab));
             }
             bar->setCurrentIndex(1);
             w.showFocused(bar, [bar] { return QString::number(bar->currentIndex()); });
         },
         Qt::Key_Right},
    };
    return all;
}

class CommandKeys : public testing::Test {
protected:
    // The rule every program's application object sets.
    static void SetUpTestSuite() { keepCommandKeysOutOfControls(); }
};

TEST_F(CommandKeys, NoControlActsOnAKeyWithAltOrMeta) {
    struct Key {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const std::vector<Key> keys{
        {"Alt+C", Qt::Key_C, Qt::AltModifier},
        {"Alt+Q", Qt::Key_Q, Qt::AltModifier},
        {"Alt+Z", Qt::Key_Z, Qt::AltModifier},
        {"Alt+0", Qt::Key_0, Qt::AltModifier},
        {"Alt+1", Qt::Key_1, Qt::AltModifier},
        {"Alt+5", Qt::Key_5, Qt::AltModifier},
        {"Alt+Shift+Q", Qt::Key_Q, Qt::AltModifier | Qt::ShiftModifier},
        {"Ctrl+Alt+C", Qt::Key_C, Qt::AltModifier | Qt::ControlModifier},
        {"Meta+C", Qt::Key_C, Qt::MetaModifier},
        {"Meta+Q", Qt::Key_Q, Qt::MetaModifier},
        {"Meta+7", Qt::Key_7, Qt::MetaModifier},
        {"Alt+Space", Qt::Key_Space, Qt::AltModifier},
        {"Meta+Space", Qt::Key_Space, Qt::MetaModifier},
        {"Alt+Backspace", Qt::Key_Backspace, Qt::AltModifier},
        {"Alt+Enter", Qt::Key_Return, Qt::AltModifier},
        {"Alt+Up", Qt::Key_Up, Qt::AltModifier},
        {"Alt+Right", Qt::Key_Right, Qt::AltModifier},
        {"Alt+Left", Qt::Key_Left, Qt::AltModifier},
        {"Alt+End", Qt::Key_End, Qt::AltModifier},
        {"Alt+PageDown", Qt::Key_PageDown, Qt::AltModifier},
        {"Meta+Down", Qt::Key_Down, Qt::MetaModifier},
        {"Meta+Right", Qt::Key_Right, Qt::MetaModifier},
    };
    for (const Kind& kind : kinds()) {
        for (const Key& key : keys) {
            if (key.key == Qt::Key_Up && key.modifiers == Qt::AltModifier &&
                kind.name == std::string("an open list")) {
                continue; // it closes the list, as Alt+Down does (below)
            }
            SCOPED_TRACE(std::string(kind.name) + ", " + key.name);
            ControlWindow w;
            kind.build(w);
            ASSERT_NE(w.control, nullptr);
            const QString before = w.state();
            QTest::keyClick(w.control, key.key, key.modifiers);
            QCoreApplication::processEvents();
            EXPECT_EQ(w.state(), before);
            EXPECT_EQ(QApplication::focusWidget(), w.control);
            EXPECT_EQ(w.clicks, 0);
        }
    }
}

// The window's access key acts from every control, which it leaves as it
// was; the control's own keys still act.
TEST_F(CommandKeys, TheWindowsAccessKeyStillActsFromEveryControl) {
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        ControlWindow w;
        kind.build(w);
        ASSERT_NE(w.control, nullptr);
        if (QWidget* open = QApplication::activePopupWidget()) {
            // An open list holds the keyboard, as on the desktop: its window's
            // access keys act once it is closed.
            QTest::keyClick(open->focusWidget(), Qt::Key_Escape);
            QCoreApplication::processEvents();
        }
        const QString before = w.state();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
        // The button shows itself pressed before it clicks.
        EXPECT_TRUE(QTest::qWaitFor([&w] { return w.clicks == 1; }));
        EXPECT_EQ(w.state(), before);
        QTest::keyClick(QApplication::focusWidget(), kind.own);
        QCoreApplication::processEvents();
        EXPECT_NE(w.state(), before);
    }
}

// Alt+Down opens a closed list, as on every desktop, and Alt+Down or Alt+Up
// closes the open list again: it chooses nothing, whatever item the open
// list highlights.
TEST_F(CommandKeys, AltDownOpensAListAndAltDownOrUpClosesItChoosingNothing) {
    for (const Qt::Key closing : {Qt::Key_Down, Qt::Key_Up}) {
        SCOPED_TRACE(closing == Qt::Key_Down ? "Alt+Down" : "Alt+Up");
        ControlWindow w;
        QComboBox* list = paymentLikeList(&w.dialog);
        w.showFocused(list, [list] { return listState(*list); });
        QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
        QCoreApplication::processEvents();
        EXPECT_EQ(w.state(), "0 Efectivo (open)");
        QTest::keyClick(list->view(), Qt::Key_Down);
        QTest::keyClick(list->view(), closing, Qt::AltModifier);
        QCoreApplication::processEvents();
        EXPECT_EQ(w.state(), "0 Efectivo");
        EXPECT_EQ(QApplication::focusWidget(), list);
    }
}

// A character typed with AltGr carries neither Alt nor Meta: it types as
// ever.
TEST_F(CommandKeys, ACharacterTypedWithAltGrStillTypes) {
    for (const bool filtered : {false, true}) {
        SCOPED_TRACE(filtered ? "a field without a filter" : "a plain line edit");
        ControlWindow w;
        lineEdit(w, filtered ? new FilteredLineEdit(&w.dialog) : new QLineEdit(&w.dialog),
                 QStringLiteral("ana"));
        QTest::keyClick(w.control, Qt::Key_End);
        QTest::keyClick(w.control, '@', Qt::GroupSwitchModifier);
        QCoreApplication::processEvents();
        EXPECT_EQ(w.state(), "ana@");
    }
}

} // namespace command_keys
