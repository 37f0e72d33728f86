/*
 * Checks that a combo box's drop-down list gets a minimum width in whole multiples of the form's
 * average character width.
 */
#include "list_width.h"
#include "qt_app.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(ListWidth, TheDropDownListWidensToAWholeNumberOfAverageCharacters) {
    QWidget form;
    QComboBox combo(&form);
    const int average = kvr::fAnchoPromedio(&form);
    ASSERT_GT(average, 0);
    kvr::pAnchoLista(&form, &combo, 2); // zero: the list keeps its own width
    EXPECT_EQ(combo.view()->minimumWidth(), 0);
    // Here 62 gives 60 average characters.
    kvr::pAnchoLista(&form, &combo, 62);
    EXPECT_EQ(combo.view()->minimumWidth(), average * 60);
}

} // namespace
