// The bank of a payment by cheque on the return form's window: chosen from the
// banks of the catalogue, never typed; a stored code that the catalogue no
// longer holds shows as stored, and the Validate command refuses it.
#include "form_binder.h"
#include "forma_de_pago_kvr.h"
#include "frm_qzn.h"
#include "insert_row.h"
#include "openers.h"
#include "return_control_names.h"
#include "status_panels.h"
#include "test_services.h"
#include "upgraded_database.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace kvr;

namespace {

const QString kBankRuc = QStringLiteral("20100070970");

// The bank catalogue of the installation: its entries written out of the
// order of their codes, with the entry "00" that stands for no bank.
void seedBanks(db::Database& db) {
    db.execute("DELETE FROM PARAM WHERE Numero = '004'");
    for (const auto& [code, funcion] :
         {std::pair{"11", "BBVA BANCO CONTINENTAL               CONTINENTAL 15 1 2 3 110"},
          std::pair{"00", "NINGUNO"},
          std::pair{"02", "BANCO DE CREDITO DEL PERU            BCP         15 1 2 3 110"}}) {
        db.execute("INSERT INTO PARAM VALUES ('004', ?, ?, '')",
                   {QString::fromLatin1(code), QString::fromLatin1(funcion)});
    }
}

// A stored return paid by cheque on bank "77", which the catalogue does not hold.
void storeChequeOnBank77(db::Database& db) {
    test::insertRow(db, "CAB",
                    {{"TIP_DOC_D", 6},
                     {"DOC_ID_D", kBankRuc},
                     {"PERIODO", "2006"},
                     {"FORMULARIO", "0QZN"},
                     {"bcolibrad", "77"},
                     {"nrocheque", "123456"},
                     {"cNumero", "000000"}});
    test::insertRow(db, "DET",
                    {{"TIP_DOC_D", 6},
                     {"DOC_ID_D", kBankRuc},
                     {"PERIODO", "2006"},
                     {"FORMULARIO", "0QZN"},
                     {"Casilla", "599"},
                     {"i_valor", "C"},
                     {"idcasilla", "01"},
                     {"cNumero", "000000"}});
}

QStringList itemsOf(const QComboBox& combo) {
    QStringList items;
    for (int i = 0; i < combo.count(); ++i) {
        items << combo.itemText(i);
    }
    return items;
}

// The return form the opener shows, once active, with the determination of
// the debt (where the payment control stands) in front; null when none is shown.
FrmQZN* shownOnTheDebtPage() {
    auto* form = qobject_cast<FrmQZN*>(QApplication::activeModalWidget());
    if (!form) {
        return nullptr;
    }
    QCoreApplication::processEvents(); // the activation
    form->model().controls().tabs(ctl::SSTab1).current = 4;
    form->binder().refresh();
    QCoreApplication::processEvents();
    return form;
}

TEST(PaymentBank, IsChosenFromTheCatalogueAndAStoredUnknownCodeIsShownAndRefused) {
    test::TestServices own;
    test::UpgradedDatabase database;
    {
        const auto db = db::Database::open(database.path());
        seedBanks(*db);
        storeChequeOnBank77(*db);
    }
    Session session;
    session.connection.gdbBase = db::Database::open(database.path());
    StatusPanels panels;
    registerReturnForm(own.services, session, panels);
    const auto shownTexts = [&own] {
        QStringList texts;
        for (const MessageBox& box : own.messages.shown()) {
            texts << box.text;
        }
        own.messages.clear();
        return texts;
    };

    bool seen = false;
    QTimer::singleShot(0, [&] {
        FrmQZN* form = shownOnTheDebtPage();
        ASSERT_NE(form, nullptr);
        FrmQZNModel& model = form->model();
        // The full check is not the matter here: it passes without lines.
        model.setFullCheck([](FrmQZNModel&) { return FrmQZNModel::FullCheckResult{true, false}; });
        auto* bank = form->findChild<FormaDePagoKVR*>(ctl::FormaDePagoKVR1)
                         ->findChild<QComboBox*>("codBanco");
        ASSERT_NE(bank, nullptr);
        ASSERT_TRUE(bank->isVisible());
        ASSERT_TRUE(bank->isEnabled()); // a payment by cheque

        // The catalogue's banks in the order of their codes (not the order
        // they were written in), without "00", and the stored code that it
        // does not hold, shown as stored.
        EXPECT_EQ(itemsOf(*bank), (QStringList{"", "02 - BANCO DE CREDITO DEL PERU",
                                               "11 - BBVA BANCO CONTINENTAL", "77"}));
        EXPECT_EQ(bank->currentText(), "77");
        EXPECT_EQ(model.payment().CodBanco, "77");

        // Nothing can be typed into it.
        EXPECT_FALSE(bank->isEditable());
        EXPECT_EQ(bank->lineEdit(), nullptr);
        bank->setFocus();
        QTest::keyClicks(bank, "99");
        EXPECT_EQ(bank->currentText(), "77");
        EXPECT_EQ(model.payment().CodBanco, "77");

        auto* validate = form->findChild<QPushButton*>(ctl::CmdValidar);
        ASSERT_NE(validate, nullptr);
        QTest::mouseClick(validate, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(shownTexts(), QStringList{"Código de banco no es válido."});
        EXPECT_EQ(model.controls().tabs(ctl::SSTab1).current, 4);

        // A bank of the list is taken by its code, and the unknown code leaves the list.
        bank->setFocus();
        QTest::keyClick(bank, Qt::Key_Up);
        QCoreApplication::processEvents();
        EXPECT_EQ(model.payment().CodBanco, "11");
        EXPECT_EQ(itemsOf(*bank), (QStringList{"", "02 - BANCO DE CREDITO DEL PERU",
                                               "11 - BBVA BANCO CONTINENTAL"}));
        QTest::mouseClick(validate, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(shownTexts(),
                  QStringList{"La información de la declaración no presenta inconsistencias."});
        seen = true;
        // Another bank is a change of the return: leaving asks, and "No"
        // leaves it as stored.
        own.messages.script({Answer::No});
        form->close();
        EXPECT_EQ(shownTexts(), QStringList{"¿La declaración ha sido modificada, desea guardar "
                                            "los cambios?"});
    });
    pAbreDeclaracion(own.services, 1, {kBankRuc, "EMPRESA UNO S.A.", false});
    EXPECT_TRUE(seen);
}

// The bank and the cheque number belong to a payment by cheque only: a return
// switched from cheque to cash keeps the bank chosen in its (now closed) list
// and the cheque number typed in its closed field, and the save stores
// neither of them, in the box rows or in the header.
TEST(PaymentBank, ACashPaymentStoresNoBankAndNoChequeNumberLeftInTheirFields) {
    test::TestServices own;
    test::UpgradedDatabase database;
    {
        const auto db = db::Database::open(database.path());
        seedBanks(*db);
        test::insertRow(*db, "CAB",
                        {{"TIP_DOC_D", 6},
                         {"DOC_ID_D", kBankRuc},
                         {"PERIODO", "2006"},
                         {"FORMULARIO", "0QZN"},
                         {"bcolibrad", "02"},
                         {"nrocheque", ""},
                         {"cNumero", "000000"}});
        for (const auto& [casilla, valor] : {std::pair{"599", "C"}, std::pair{"878", "0"},
                                             std::pair{"805", "0"}, std::pair{"028", "4711234"}}) {
            test::insertRow(*db, "DET",
                            {{"TIP_DOC_D", 6},
                             {"DOC_ID_D", kBankRuc},
                             {"PERIODO", "2006"},
                             {"FORMULARIO", "0QZN"},
                             {"Casilla", casilla},
                             {"i_valor", valor},
                             {"idcasilla", "01"},
                             {"cNumero", "000000"}});
        }
    }
    Session session;
    session.connection.gdbBase = db::Database::open(database.path());
    StatusPanels panels;
    registerReturnForm(own.services, session, panels);

    bool seen = false;
    QTimer::singleShot(0, [&] {
        FrmQZN* form = shownOnTheDebtPage();
        ASSERT_NE(form, nullptr);
        FrmQZNModel& model = form->model();
        auto* payment = form->findChild<FormaDePagoKVR*>(ctl::FormaDePagoKVR1);
        auto* type = payment->findChild<QComboBox*>("tipoPago");
        auto* bank = payment->findChild<QComboBox*>("codBanco");
        ASSERT_EQ(type->currentText(), "Cheque");
        ASSERT_EQ(bank->currentText(), "02 - BANCO DE CREDITO DEL PERU");
        auto* cheque = payment->findChild<QLineEdit*>("numCheque");
        ASSERT_TRUE(cheque && cheque->isEnabled());
        cheque->setFocus();
        QTest::keyClicks(cheque, "778899");
        QCoreApplication::processEvents();
        ASSERT_EQ(model.payment().NumCheque, "778899");

        type->setFocus();
        QTest::keyClick(type, Qt::Key_Up);
        QCoreApplication::processEvents();
        EXPECT_EQ(type->currentText(), "Efectivo");
        EXPECT_FALSE(bank->isEnabled());
        EXPECT_EQ(model.payment().CodBanco, "02"); // left in the closed list
        EXPECT_FALSE(cheque->isEnabled());
        EXPECT_EQ(model.payment().NumCheque, "778899"); // left in the closed field

        QTest::mouseClick(form->findChild<QPushButton*>(ctl::CmdGrabar), Qt::LeftButton);
        QCoreApplication::processEvents();
        seen = true;
        model.AlgunCambio = false; // leave without the save question
        form->close();
    });
    pAbreDeclaracion(own.services, 1, {kBankRuc, "EMPRESA UNO S.A.", false});
    ASSERT_TRUE(seen);

    const auto db = db::Database::open(database.path());
    QStringList boxes;
    db::Query q = db->query("SELECT Casilla, i_valor FROM DET WHERE Casilla IN "
                            "('599', '012', '015') ORDER BY Casilla");
    while (q.next()) {
        boxes << q.text(0) + "=" + q.text(1);
    }
    EXPECT_EQ(boxes, QStringList{"599=E"});
    db::Query header = db->query("SELECT bcolibrad, nrocheque, cheque FROM CAB");
    ASSERT_TRUE(header.next());
    EXPECT_EQ(header.text(0) + "|" + header.text(1) + "|" + header.text(2), " | | ");
}

} // namespace
