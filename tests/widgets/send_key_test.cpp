#include "qt_app.h"
#include "send_key.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

TEST(SendKey, TabMovesTheFocusToTheNextFieldAfterTheCurrentKey) {
    kvr::test::qtApp();
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* first = new QLineEdit(&form);
    auto* second = new QLineEdit(&form);
    layout->addWidget(first);
    layout->addWidget(second);
    form.show();
    form.activateWindow();
    first->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), first);

    kvr::pEnviaTecla("tab"); // only "TAB" is a key name
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), first);

    kvr::pEnviaTecla("TAB");
    EXPECT_EQ(QApplication::focusWidget(), first); // not before the event loop runs
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), second);
}

} // namespace
