// The schedule of box 317 in its real window: Enter walks the grid with the
// keyboard as the headless model says.
#include "assistants_fixture.h"
#include "detail_dialog_window.h"
#include "schedule_dialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace kvr::test {
namespace {

using ScheduleWindow = AssistantsFixture;

TEST_F(ScheduleWindow, EnterWalksTheGridWithRealKeys) {
    auto dialog = make<assistants::ScheduleDialog>(
        "FrmAnexo317A",
        {{"sRuc", kDeclarant}, {"iAccion", 1}, {"bHistorico", false}, {"sCorrel", ""}});
    dialog->showModal(); // starts it; the scripted presenter shows nothing
    details::DetailDialogWindow window(*dialog, QString());
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const auto field = [&window](const char* name) { return window.findChild<QLineEdit*>(name); };

    field("TxtAdiIncMayorVal_3")->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClicks(field("TxtAdiIncMayorVal_3"), "2a500");
    QTest::keyClick(field("TxtAdiIncMayorVal_3"), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), field("TxtAdiIncRevVol_3"));
    EXPECT_EQ(dialog->pan(), 45);
    EXPECT_EQ(field("TxtAdiIncMayorVal_3")->text(), "2,500");
    EXPECT_EQ(field("TxtTotal_3")->text(), "2,500");

    field("TxtRetOtros_3")->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClick(field("TxtRetOtros_3"), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), field("txtSaldoIni_4"));
    EXPECT_EQ(dialog->pan(), 0);

    field("TxtAdiCosto_4")->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClick(field("TxtAdiCosto_4"), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), field("TxtAdiIncMayorVal_4"));
}

} // namespace
} // namespace kvr::test
