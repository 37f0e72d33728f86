#pragma once

#include <QApplication>

namespace kvr::test {

// The QApplication that the widget test programs' main creates.
inline QApplication& qtApp() {
    return *static_cast<QApplication*>(QCoreApplication::instance());
}

} // namespace kvr::test
