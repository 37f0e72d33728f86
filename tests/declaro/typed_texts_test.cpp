// The fields and boxes of the return form that hold a text (a telephone, a
// cheque number, the registry data, names, the "Otros - Especifique" texts)
// keep what the user typed: typed with the keyboard in the form's window over
// the demo installation and saved with Grabar, each is stored as typed,
// shown as stored when the return is opened again, and stored the same by a
// second Grabar, the return's state unchanged.
#include "installed_return.h"

#include "demo_return.h"
#include "frm_qzn_layout.h"
#include "return_control_names.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

using namespace kvr;

namespace {

using Window = test::ReturnWindow;

// Shows the page of the tab control's tab with mouse clicks on the tabs.
void showPage(Window& window, const QString& tabs, int tab) {
    for (const auto& [outer, index] : layout::pathTo(tabs, tab)) {
        window.clickTab(outer, index);
    }
}

// Clicks the element of an option pair with the mouse.
void answer(Window& window, const QString& pair, int element) {
    auto* option = window.form().findChild<QRadioButton*>(pair + u'_' + QString::number(element));
    ASSERT_NE(option, nullptr) << pair.toStdString();
    ASSERT_TRUE(option->isVisible() && option->isEnabled()) << pair.toStdString();
    QTest::mouseClick(option, Qt::LeftButton);
    test::settle();
}

// Moves through a list with the arrow keys until `chosen` holds.
void pressDownUntil(QComboBox& list, const std::function<bool()>& chosen) {
    list.setFocus(Qt::TabFocusReason);
    test::settle();
    for (int i = 0; i <= list.count() && !chosen(); ++i) {
        QTest::keyClick(&list, Qt::Key_Down);
        test::settle();
    }
    ASSERT_TRUE(chosen()) << list.objectName().toStdString();
}

// Chooses the item of the form's list whose code (at the end of the item) is `code`.
void chooseCode(Window& window, const QString& list, const QString& code) {
    auto* combo = window.form().findChild<QComboBox*>(list);
    ASSERT_NE(combo, nullptr) << list.toStdString();
    pressDownUntil(*combo, [&] {
        return std::as_const(window.model().controls()).combo(list).text().trimmed().endsWith(code);
    });
}

// A regime question answered Yes and the "Otros - Especifique" item of its
// list chosen, which opens the question's text box.
std::function<void(Window&)> otherItemOf(const QString& question, const QString& list,
                                         const char* code) {
    return [question, list, code](Window& window) {
        answer(window, question, 1);
        chooseCode(window, list, QString::fromLatin1(code));
    };
}

// The payment by cheque on the first bank of the list.
void payByCheque(Window& window) {
    QWidget* payment = window.form().findChild<QWidget*>(ctl::FormaDePagoKVR1);
    ASSERT_NE(payment, nullptr);
    auto* type = payment->findChild<QComboBox*>(QStringLiteral("tipoPago"));
    auto* bank = payment->findChild<QComboBox*>(QStringLiteral("codBanco"));
    ASSERT_TRUE(type && bank);
    pressDownUntil(*type, [type] { return type->currentText() == u"Cheque"; });
    bank->setFocus(Qt::TabFocusReason);
    QTest::keyClick(bank, Qt::Key_Down);
    test::settle();
    ASSERT_FALSE(bank->currentText().isEmpty());
}

void amazonRegion(Window& window) {
    answer(window, ctl::OptLeyAmazonia, 1);
}

// Empties the field as a person does: a click into it, its text taken away
// with Backspace.
void empty(QLineEdit& field) {
    QTest::mouseClick(&field, Qt::LeftButton);
    test::settle();
    QTest::keyClick(&field, Qt::Key_End);
    for (int i = static_cast<int>(field.text().size()); i > 0; --i) {
        QTest::keyClick(&field, Qt::Key_Backspace);
    }
}

// Types the text into the field as a person does: its old text taken away,
// the new one typed, Tab to leave it.
void retype(QLineEdit& field, const QString& text) {
    empty(field);
    QTest::keyClicks(&field, text);
    QTest::keyClick(&field, Qt::Key_Tab);
    test::settle();
}

struct TypedText {
    const char* name;
    QString tabs; // the page that shows the field: its tab control and tab
    int tab;
    std::function<void(Window&)> open; // opens the field for typing; null when open
    QString field;                     // the field's object name
    const char* typed;
    const char* casilla; // its stored box
    int estado;          // the header's state after each save
};

// The box row and the header's state of the demo's return.
struct Stored {
    QString valor;
    QString estado;
};

Stored storedOf(Window& window, const char* casilla) {
    const db::Params key{host::kDemoRuc, QString::fromLatin1(casilla)};
    return {
        window.db()
            .scalar(QStringLiteral("SELECT i_valor FROM DET WHERE DOC_ID_D = ? AND Casilla = ?"),
                    key)
            .toString(),
        window.db()
            .scalar(QStringLiteral("SELECT estado FROM CAB WHERE DOC_ID_D = ?"), {host::kDemoRuc})
            .toString()};
}

TEST(TypedTexts, StoredAsTypedShownAsStoredAndStoredAgainTheSame) {
    const std::vector<TypedText> cases{
        {"a telephone with a leading zero", ctl::SSTab2, 0, nullptr, ctl::TxtTelefono, "012345",
         "028", 0},
        {"a telephone of seven digits", ctl::SSTab2, 0, nullptr, ctl::TxtTelefono, "0123456", "028",
         0},
        {"the cheque number", ctl::SSTab1, 4, payByCheque, QStringLiteral("numCheque"), "00012345",
         "012", 0},
        {"the registry office", ctl::SSTab2, 3, amazonRegion, ctl::TxtOfReg, "0101", "280", 9},
        {"the registry's record", ctl::SSTab2, 3, amazonRegion, ctl::TxtFicha, "000123", "281", 9},
        {"the registry's page", ctl::SSTab2, 3, amazonRegion, ctl::TxtFolio, "1E5", "282", 9},
        {"the registry's entry", ctl::SSTab2, 3, amazonRegion, ctl::TxtAsiento, "12D4", "283", 9},
        {"the accountant's given names", ctl::SSTab4, 0, nullptr, ctl::TxtNombreN, "0101", "814",
         0},
        {"the accountant's surnames", ctl::SSTab4, 0, nullptr, ctl::TxtNombreA, "00077", "815", 0},
        {"the representative's surnames", ctl::SSTab4, 0, nullptr, ctl::txtApellidoRL, "000123",
         "817", 0},
        {"the representative's given names", ctl::SSTab4, 0, nullptr, ctl::txtNombreRL, "1E5",
         "818", 0},
        {"another tax benefit", ctl::SSTab2, 1,
         otherItemOf(ctl::OptBeneficiosTrib, ctl::cboBeneficiosTrib, "9"),
         QStringLiteral("TxtValor_201"), "1E3", "201", 0},
        {"another tax benefit of five digits", ctl::SSTab2, 1,
         otherItemOf(ctl::OptBeneficiosTrib, ctl::cboBeneficiosTrib, "9"),
         QStringLiteral("TxtValor_201"), "27037", "201", 0},
        {"another legal basis of the exoneration", ctl::SSTab2, 1,
         otherItemOf(ctl::OptTipoCont, ctl::cboBaseLegalExonera, "4"),
         QStringLiteral("TxtValor_216"), "2D2", "216", 0},
        {"another legal basis of the non-taxability", ctl::SSTab2, 1,
         otherItemOf(ctl::OptInafectacion, ctl::cboBaseLegalInafecta, "6"),
         QStringLiteral("TxtValor_222"), "0045", "222", 0},
    };
    for (const TypedText& c : cases) {
        SCOPED_TRACE(c.name);
        const QString typed = QString::fromLatin1(c.typed);
        const QString estado = QString::number(c.estado);
        const test::InstalledDatabase database;
        {
            Window window(database);
            ASSERT_TRUE(window.openStored(host::kDemoRuc, test::kDemoRazon));
            showPage(window, c.tabs, c.tab);
            if (c.open) {
                c.open(window);
            }
            QLineEdit* field = window.form().findChild<QLineEdit*>(c.field);
            ASSERT_NE(field, nullptr);
            ASSERT_TRUE(field->isVisible() && field->isEnabled());
            retype(*field, typed);
            EXPECT_EQ(field->text(), typed);
            window.clickButton(ctl::CmdGrabar);
            const Stored first = storedOf(window, c.casilla);
            EXPECT_EQ(first.valor, typed);
            EXPECT_EQ(first.estado, estado);
        }
        Window window(database);
        ASSERT_TRUE(window.openStored(host::kDemoRuc, test::kDemoRazon));
        showPage(window, c.tabs, c.tab);
        QLineEdit* field = window.form().findChild<QLineEdit*>(c.field);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text(), typed);
        window.clickButton(ctl::CmdGrabar);
        const Stored again = storedOf(window, c.casilla);
        EXPECT_EQ(again.valor, typed);
        EXPECT_EQ(again.estado, estado);
    }
}

// Keys pressed with Alt or Meta among the typing (letters no access key of
// the form takes, and a digit) type nothing: each field is stored by Grabar
// as its plain keys typed it.
TEST(TypedTexts, KeysWithAltOrMetaAmongTheTypingStoreNothing) {
    struct Case {
        const char* name;
        QString tabs;
        int tab;
        QString field;
        const char* typed;
        const char* casilla;
    };
    const std::vector<Case> cases{
        {"box 300", ctl::SSTab3, 0, QStringLiteral("TxtValor_300"), "20000", "300"},
        {"the telephone", ctl::SSTab2, 0, ctl::TxtTelefono, "4711234", "028"},
        {"the accountant's surnames", ctl::SSTab4, 0, ctl::TxtNombreA, "GARCIA", "815"},
        {"the accountant's given names", ctl::SSTab4, 0, ctl::TxtNombreN, "ANA", "814"},
    };
    const std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> commandKeys{
        {Qt::Key_Q, Qt::AltModifier},
        {Qt::Key_Z, Qt::AltModifier},
        {Qt::Key_5, Qt::AltModifier},
        {Qt::Key_Q, Qt::MetaModifier},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const test::InstalledDatabase database;
        Window window(database);
        ASSERT_TRUE(window.openStored(host::kDemoRuc, test::kDemoRazon));
        showPage(window, c.tabs, c.tab);
        auto* field = window.form().findChild<QLineEdit*>(c.field);
        ASSERT_NE(field, nullptr);
        empty(*field);
        // The first half of the text, the command keys, the rest of it.
        const QString typed = QString::fromLatin1(c.typed);
        QTest::keyClicks(field, typed.left(2));
        for (const auto& [key, modifiers] : commandKeys) {
            QTest::keyClick(field, key, modifiers);
            test::settle();
            EXPECT_EQ(QApplication::focusWidget(), field);
        }
        QTest::keyClicks(field, typed.mid(2));
        EXPECT_EQ(field->text(), typed);
        QTest::keyClick(field, Qt::Key_Tab);
        test::settle();
        window.clickButton(ctl::CmdGrabar);
        EXPECT_EQ(storedOf(window, c.casilla).valor, typed);
    }
}

} // namespace

namespace {

// The balance of 2005's losses beside box 111 shows what the loss assistant
// stored in box 884: typed into it with the keyboard it keeps that value, in
// the window and in the stored return, and leaving asks nothing.
TEST(LossBalance884, ShowsTheAssistantsValueAndTakesNoTyping) {
    const test::InstalledDatabase database;
    {
        const std::unique_ptr<db::Database> db = database.open();
        db->execute("INSERT INTO DET VALUES (6, ?, '2006', '0QZN', '884', '20000', '01', "
                    "'000000')",
                    {host::kDemoRuc});
    }
    Window window(database);
    ASSERT_TRUE(window.openStored(host::kDemoRuc, test::kDemoRazon));
    showPage(window, ctl::SSTab1, 2);
    QLineEdit* field = window.form().findChild<QLineEdit*>(ctl::TxtCasilla884);
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->isVisible());
    EXPECT_EQ(field->text(), "20000");
    field->setFocus(Qt::TabFocusReason);
    test::settle();
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, "5000");
    test::settle();
    EXPECT_EQ(field->text(), "20000");
    EXPECT_EQ(std::as_const(window.model().controls()).field(ctl::TxtCasilla884).text, "20000");
    EXPECT_FALSE(window.model().AlgunCambio);
    window.takeShownTexts();
    window.clickButton(ctl::CmdCancelar);
    EXPECT_EQ(window.takeShownTexts(), QStringList());
    EXPECT_EQ(window.db().scalar("SELECT i_valor FROM DET WHERE DOC_ID_D = ? AND CASILLA = '884'",
                                 {host::kDemoRuc}),
              QVariant("20000"));
}

} // namespace
