#pragma once

#include <QPainter>
#include <QString>
#include <memory>

class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;

namespace kvr {

class PdfFile;

// Where a report is printed: the system's default printer, or a PDF file
// (tests, and machines without a printer). A PDF file is written whole or
// not at all: the pages go to a temporary file beside it, each block's write
// checked, and that file takes the PDF's name only when every byte of it is
// on the disk; a print that fails or is dropped leaves an earlier file of
// that name as it was, and no file where there was none. A PDF's failures
// are told with the file's cause (fileWriteFailure: 3026 for a full disk, the
// folder or the file's owner named); the printer's as error 482. The target
// paints with its own painter; a target dropped before finish() drops its
// pages: the printer's job is cancelled, the PDF file stays as it was.
class PrintTarget {
public:
    // The PDF file `path`.
    static std::unique_ptr<PrintTarget> pdf(const QString& path);
    // The system's default printer; nullptr when there is none.
    static std::unique_ptr<PrintTarget> systemPrinter();
    ~PrintTarget();
    PrintTarget(const PrintTarget&) = delete;
    PrintTarget& operator=(const PrintTarget&) = delete;

    // The device the pages are painted on.
    QPagedPaintDevice& device();
    // The painter, begun on the device when it is not yet; raises the
    // failure when it cannot begin (a PDF file that cannot be written there,
    // a printer that refuses).
    QPainter& begin();
    // The PDF file the pages go to; "" for a printer.
    const QString& pdfPath() const { return pdfPath_; }
    // Ends the painter and delivers the pages: the printer's job is sent, or
    // the PDF file is put in place. Raises the failure when they were not
    // delivered whole (the PDF file then stays as it was).
    void finish();

private:
    PrintTarget();
    // Ends the painter and drops the pages.
    void abort();

    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<PdfFile> file_; // before the writer: it outlives it
    std::unique_ptr<QPdfWriter> writer_;
    QString pdfPath_;
    QPainter painter_; // last: ended before the device goes
    bool finished_ = false;
};

// The target reports go to: the PDF file $KVR_PRINT_PDF names when it is set,
// else the system's default printer; nullptr when there is none.
std::unique_ptr<PrintTarget> openPrintTarget();

} // namespace kvr
