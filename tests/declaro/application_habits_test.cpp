// declaro's application object takes the habits every window shares: a key
// with Alt or Meta that no access key takes types nothing into a field; a
// turn of the wheel chooses nothing in a list.
#include "guarded_application.h"
#include "wheel_turns.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

TEST(ApplicationHabits, AKeyWithAltOrMetaTypesNothingIntoAField) {
    ASSERT_NE(dynamic_cast<kvr::GuardedApplication*>(QCoreApplication::instance()), nullptr);
    QDialog window;
    auto* field = new QLineEdit(&window); // owned by the window
    (new QVBoxLayout(&window))->addWidget(field);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    QTest::keyClicks(field, "12");
    QTest::keyClick(field, Qt::Key_Q, Qt::AltModifier);
    QTest::keyClick(field, Qt::Key_7, Qt::MetaModifier);
    QTest::keyClicks(field, "3");
    EXPECT_EQ(field->text(), "123");
}

TEST(ApplicationHabits, ATurnOfTheWheelChoosesNothingInAList) {
    ASSERT_NE(dynamic_cast<kvr::GuardedApplication*>(QCoreApplication::instance()), nullptr);
    QDialog window;
    auto* list = new QComboBox(&window); // owned by the window
    list->addItems({QStringLiteral("Efectivo"), QStringLiteral("Cheque")});
    (new QVBoxLayout(&window))->addWidget(list);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    kvr::test::turnWheel(*list, -1);
    EXPECT_EQ(list->currentText(), "Efectivo");
}
