/*
 * Opens the printer a print-out goes to: a high-resolution A4 PDF file when KVR_PRINT_PDF names
 * one, otherwise the system's default printer, or null when there is no default printer.
 */
#include "print_target.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace kvr {

std::unique_ptr<QPrinter> openPrintTarget() {
    const QString pdf = qEnvironmentVariable("KVR_PRINT_PDF");
    if (!pdf.isEmpty()) {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        printer->setPageSize(QPageSize(QPageSize::A4));
        printer->setFullPage(false);
        return printer;
    }
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // Null tells the caller there is nowhere to print.
    if (info.isNull()) {
        return nullptr;
    }
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer->setPageSize(QPageSize(QPageSize::A4));
    return printer;
}

} // namespace kvr
