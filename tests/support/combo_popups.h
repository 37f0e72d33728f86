#pragma once

// A combo box's list as the user opens it: its width as it is drawn, and the
// width a number of the window's average characters takes (the 52 letters
// A-Z and a-z of the window's font, measured together, divided by 52). For
// the window tests (QtWidgets and QtTest).
#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QTest>
#include <gtest/gtest.h>

namespace kvr::test {

// Opens the list with a mouse click on the combo, reads the width of the
// popup drawn, and closes it with Escape; -1 when no list opened.
inline int openedListWidth(QComboBox& combo) {
    QTest::mouseClick(&combo, Qt::LeftButton);
    QCoreApplication::processEvents();
    QWidget* popup = combo.view()->window();
    if (popup == combo.window() || !popup->isVisible()) {
        return -1;
    }
    const int width = popup->width();
    QTest::keyClick(combo.view(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(popup->isVisible());
    return width;
}

// The width of `characters` average characters of the window's font.
inline int averageCharacters(const QWidget& window, int characters) {
    const QFontMetrics metrics(window.font());
    return metrics.horizontalAdvance(
               QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
           52 * characters;
}

} // namespace kvr::test
