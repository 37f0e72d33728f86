// The identification data of a stored return in the return form's window,
// as a person uses it: Enter in the accountant's zone list.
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
// chooses nothing.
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
    EXPECT_EQ(test::focusedName(), "txtApellidoRL");
    EXPECT_EQ(zones->currentIndex(), chosen);

    // Enter goes where Tab goes.
    zones->setFocus(Qt::TabFocusReason);
    test::settleEvents();
    QTest::keyClick(zones, Qt::Key_Tab);
    test::settleEvents();
    EXPECT_EQ(test::focusedName(), "txtApellidoRL");
    EXPECT_EQ(messages.shown().size(), 0u);
}

} // namespace
