// declaro's application object takes the habits every window shares: a key
// with Alt or Meta that no access key takes types nothing into a field.
#include "guarded_application.h"

#include <QApplication>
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
