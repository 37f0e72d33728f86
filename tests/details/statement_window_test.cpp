// A hydrocarbons lot in its real window: the lines change form as the focus
// enters and leaves them, and a cost still being edited when Grabar is
// clicked is stored negative all the same.
#include "detail_window_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace kvr::test {
namespace {

class StatementWindow : public DetailWindowFixture {
protected:
    void open() { openWindow("frmDetalleHidrocarburos", newHydrocarbonsLot()); }

    QLineEdit* line(int n) {
        return window->findChild<QLineEdit*>(QStringLiteral("TxtValor") + QString::number(n));
    }
    void focus(QLineEdit* field) {
        field->setFocus();
        QCoreApplication::processEvents();
    }
};

TEST_F(StatementWindow, ALineIsEditedAsDigitsAndShownInParenthesesOnceLeft) {
    open();
    EXPECT_EQ(window->windowTitle(), "Hidrocarburos - Anexo");
    EXPECT_EQ(window->findChild<QLabel*>("lblTab2_0")->text(), "Anexo 1");
    QLineEdit* cost = line(9);
    ASSERT_TRUE(cost);
    focus(cost);
    QTest::keyClicks(cost, "15a00");
    EXPECT_EQ(cost->text(), "1500");
    QTest::keyClick(cost, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), line(10));
    EXPECT_EQ(cost->text(), "(1,500)");
    EXPECT_EQ(line(16)->text(), "(1,500)");
    EXPECT_FALSE(line(16)->isEnabled());

    focus(cost);
    EXPECT_EQ(cost->text(), "1500");
}

TEST_F(StatementWindow, ACostStillEditedWhenGrabarIsClickedIsStoredNegative) {
    open();
    typeInto(*dialog, "TxtValor0", "LT5");
    typeInto(*dialog, "TxtValor1", "LOTE");
    typeInto(*dialog, "TxtValor5", "1000");
    typeInto(*dialog, "TxtValor6", "1000");
    typeInto(*dialog, "TxtValor7", "0");
    typeInto(*dialog, "TxtValor8", "9000");
    typeInto(*dialog, "TxtValor25", "30");
    QCoreApplication::processEvents();
    QLineEdit* cost = line(9);
    focus(cost);
    QTest::keyClicks(cost, "1500");
    QTest::mouseClick(window->findChild<QPushButton*>("CmdGrabar"), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(takeMessages(), QStringList());
    EXPECT_EQ(db().scalar("SELECT mto_cost_vntas FROM TMPFQZNHIDROCAR WHERE nro_lote = ?", {"LT5"}),
              QVariant("-1500"));
    EXPECT_EQ(window->findChild<QLabel*>("lblTab2_0")->text(), "Anexo 2");
}

} // namespace
} // namespace kvr::test
