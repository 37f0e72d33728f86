// The schedule of box 317 in its real window: Enter walks the grid with the
// keyboard as the headless model says.
#include "assistants_fixture.h"
#include "detail_dialog_window.h"
#include "schedule_dialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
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

// A retirement typed and confirmed at once is stored as leaving the cell
// makes it (signed), whether Aceptar is clicked or reached by its accelerator
// before the event loop has run the cell's leave step.
TEST_F(ScheduleWindow, ARetirementConfirmedAtOnceIsStoredSigned) {
    struct Case {
        const char* name;
        bool accelerator;
    };
    for (const Case& c : {Case{"a click on Aceptar", false}, Case{"Alt+A", true}}) {
        SCOPED_TRACE(c.name);
        db().execute("DELETE FROM FMBWMOV_IME");
        auto dialog = make<assistants::ScheduleDialog>(
            "FrmAnexo317A",
            {{"sRuc", kDeclarant}, {"iAccion", 1}, {"bHistorico", false}, {"sCorrel", ""}});
        dialog->showModal();
        details::DetailDialogWindow window(*dialog, QString());
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        auto* sales = window.findChild<QLineEdit*>("TxtRetVentas_1");
        auto* aceptar = window.findChild<QPushButton*>("CmdGrabar");
        ASSERT_TRUE(sales && aceptar);
        sales->setFocus();
        QCoreApplication::processEvents();
        QTest::keyClicks(sales, "1500");
        if (c.accelerator) {
            QTest::keyClick(sales, Qt::Key_A, Qt::AltModifier);
            QTest::qWait(300); // the button's pressed look before its click
        } else {
            QTest::mouseClick(aceptar, Qt::LeftButton);
        }
        QCoreApplication::processEvents();
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(db().scalar("SELECT RetVentas || '|' || SaldoFin FROM FMBWMOV_IME "
                              "WHERE casilla = '317' AND claseact = '1'")
                      .toString(),
                  "-1500|0");
        EXPECT_EQ(dialog->member("sTotal").toString(), "0");
    }
}

} // namespace
} // namespace kvr::test
