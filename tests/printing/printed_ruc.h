#pragma once

#include <QString>

namespace kvr::test {

// The taxpayer of the returns the print-out tests print.
inline const QString kPrintedRuc = QStringLiteral("20100066603");

} // namespace kvr::test
