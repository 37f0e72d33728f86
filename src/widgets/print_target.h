#pragma once

#include <QString>
#include <memory>

class QPrinter;

namespace kvr {

// The printer reports go to: the system's default printer, or a PDF file when
// $KVR_PRINT_PDF names one (tests and machines without a printer). nullptr
// when there is no printer.
std::unique_ptr<QPrinter> openPrintTarget();

} // namespace kvr
