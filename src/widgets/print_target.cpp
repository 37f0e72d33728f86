#include "print_target.h"

#include "error.h"
#include "file_write_failure.h"
#include "print_failure.h"
#include "whole_file_writer.h"

#include <QIODevice>
#include <QPainter>
#include <QPdfWriter>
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

constexpr int kPdfResolution = 1200; // the dots per inch of a high-resolution printer

Error printerFailure() {
    return Error(err::PrinterError, QStringLiteral("Error de impresora"));
}

} // namespace

// The bytes of a PDF, handed to the whole-file writer as the PDF engine
// writes them. The engine does not look at what a write returns, so the
// writer keeps the failure for finish() to see.
class PdfFile final : public QIODevice {
public:
    explicit PdfFile(const QString& path) : writer_(path) {
        if (writer_.isOpen()) {
            open(QIODevice::WriteOnly);
        }
    }
    bool isSequential() const override { return true; }
    bool written() { return writer_.commit(); }
    bool noRoom() const { return writer_.noRoom(); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        return writer_.write(QByteArrayView(data, size)) ? size : -1;
    }

private:
    WholeFileWriter writer_;
};

PrintTarget::PrintTarget() = default;

PrintTarget::~PrintTarget() {
    if (!finished_) {
        abort();
    }
}

std::unique_ptr<PrintTarget> PrintTarget::pdf(const QString& path) {
    keepPageBuffersInHeap();
    std::unique_ptr<PrintTarget> target(new PrintTarget);
    target->pdfPath_ = path;
    target->file_ = std::make_unique<PdfFile>(path);
    target->writer_ = std::make_unique<QPdfWriter>(target->file_.get());
    target->writer_->setResolution(kPdfResolution);
    target->writer_->setPageSize(QPageSize(QPageSize::A4));
    return target;
}

std::unique_ptr<PrintTarget> PrintTarget::systemPrinter() {
    keepPageBuffersInHeap();
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        return nullptr;
    }
    std::unique_ptr<PrintTarget> target(new PrintTarget);
    target->printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    target->printer_->setPageSize(QPageSize(QPageSize::A4));
    return target;
}

QPagedPaintDevice& PrintTarget::device() {
    if (writer_) {
        return *writer_;
    }
    return *printer_;
}

QPainter& PrintTarget::begin() {
    if (painter_.isActive()) {
        return painter_;
    }
    if (file_ && !file_->isOpen()) {
        throw fileWriteFailure(pdfPath_, file_->noRoom());
    }
    if (!painter_.begin(&device())) {
        throw file_ ? fileWriteFailure(pdfPath_, false) : printerFailure();
    }
    return painter_;
}

void PrintTarget::finish() {
    finished_ = true;
    const bool ended = !painter_.isActive() || painter_.end();
    if (file_) {
        if (!ended || !file_->written()) {
            throw fileWriteFailure(pdfPath_, file_->noRoom());
        }
    } else if (!ended) {
        throw printerFailure();
    }
}

void PrintTarget::abort() {
    if (printer_) {
        printer_->abort();
    }
    if (painter_.isActive()) {
        painter_.end();
    }
    // A PDF's temporary file is never put in place: it goes with the target.
}

std::unique_ptr<PrintTarget> openPrintTarget() {
    const QString pdf = qEnvironmentVariable("KVR_PRINT_PDF");
    if (!pdf.isEmpty()) {
        return PrintTarget::pdf(pdf);
    }
    return PrintTarget::systemPrinter();
}

} // namespace kvr
