// The identification data of a stored return in the return form's window,
// as a person uses it: Enter in the accountant's zone list, and the help
// line of box 113 after the regime answers have been changed.
#include "filtered_line_edit.h"
#include "list_page_window.h"
#include "return_control_names.h"
#include "window_focus.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace kvr;

namespace {

using IdentificationWindow = test::ListPageWindow;

// Enter in the zone list moves on as from every field around it, and
// chooses nothing: to the accountant's RUC, next in his frame.
TEST_F(IdentificationWindow, EnterInTheZoneListMovesOnToTheNextControl) {
    openAt({{}, {{ctl::SSTab1, 5}, {ctl::SSTab4, 0}}});
    auto* zones = form->findChild<QComboBox*>(ctl::CmbZona);
    ASSERT_NE(zones, nullptr);
    zones->setFocus(Qt::TabFocusReason);
    test::settleEvents();
    ASSERT_EQ(test::focusedName(), ctl::CmbZona);
    const int chosen = zones->currentIndex();
    QTest::keyClick(zones, Qt::Key_Return);
    test::settleEvents();
    EXPECT_EQ(test::focusedName(), "TxtValor_208");
    EXPECT_EQ(zones->currentIndex(), chosen);

    // Enter goes where Tab goes.
    zones->setFocus(Qt::TabFocusReason);
    test::settleEvents();
    QTest::keyClick(zones, Qt::Key_Tab);
    test::settleEvents();
    EXPECT_EQ(test::focusedName(), "TxtValor_208");
    EXPECT_EQ(messages.shown().size(), 0u);
}

// The help line of box 113 reads the answers as the return was loaded: a
// return stored as totally exonerated keeps "c113 = 0" after its answer has
// been changed to No.
TEST_F(IdentificationWindow, Box113HelpReadsTheExonerationAsLoaded) {
    test::insertBox(db(), "803", "1");
    test::insertBox(db(), "100", "1000");
    openAt({{}, {{ctl::SSTab1, 0}, {ctl::SSTab2, 1}}});
    auto* no = form->findChild<QRadioButton*>(QString(ctl::OptTipoCont) + "_0");
    ASSERT_NE(no, nullptr);
    ASSERT_TRUE(no->isVisible());
    ASSERT_FALSE(no->isChecked());
    QTest::mouseClick(no, Qt::LeftButton);
    test::settleEvents();
    ASSERT_TRUE(no->isChecked());
    messages.clear();

    form->model().controls().tabs(ctl::SSTab1).select(2);
    form->binder().refresh();
    test::settleEvents();
    QLineEdit* box113 = form->box(113);
    ASSERT_TRUE(box113->isVisible());
    QTest::mouseMove(box113);
    test::settleEvents();
    EXPECT_EQ(form->findChild<QLineEdit*>(ctl::TxtAyuda)->text(), "c113 = 0");
    EXPECT_EQ(form->findChild<QLineEdit*>(ctl::TxtAyuda1)->text(), "");
}

} // namespace
