#include "print_target.h"

#include <QPrinter>
#include <QPrinterInfo>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kvr {

namespace {

// The print engines compress each finished page through buffers of ten
// megabytes that they free again at once. glibc hands blocks that large back
// to the system when they are freed and maps them anew for the next page, so
// every page paid for faulting its buffers in again (two thirds of a long PDF's
// time). Blocks up to 32 MB are taken from the heap and up to 64 MB of free
// heap is kept, so each page reuses the memory of the one before.
void keepPageBuffersInHeap() {
#if defined(__GLIBC__)
    static const bool kept = [] {
        constexpr int kMegabyte = 1024 * 1024;
        return mallopt(M_MMAP_THRESHOLD, 32 * kMegabyte) == 1 &&
               mallopt(M_TRIM_THRESHOLD, 64 * kMegabyte) == 1;
    }();
    (void)kept;
#endif
}

} // namespace

std::unique_ptr<QPrinter> openPrintTarget() {
    keepPageBuffersInHeap();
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
    if (info.isNull()) {
        return nullptr;
    }
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer->setPageSize(QPageSize(QPageSize::A4));
    return printer;
}

} // namespace kvr
