#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace kvr::test {

// Types `folder` into the import window's folder field `field` over what it
// held, as the user does, and clicks the button `accept`.
inline void typeFolderAndAccept(QWidget& window, const QString& field, const QString& folder,
                                const QString& accept) {
    auto* typed = window.findChild<QLineEdit*>(field);
    ASSERT_TRUE(typed);
    typed->setFocus();
    typed->selectAll();
    QTest::keyClicks(typed, folder);
    QTest::mouseClick(window.findChild<QPushButton*>(accept), Qt::LeftButton);
}

} // namespace kvr::test
