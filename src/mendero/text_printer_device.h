#pragma once

#include "line_output.h"
#include "text_spool_printing.h"

#include <QFont>
#include <QPainter>
#include <memory>

namespace kvr {
class PrintTarget;
}

namespace kvr::mendero {

// The text rendering's printer on a print target (the system's printer or a
// PDF file): lines from the top of the printable area down, each advancing
// by its font's height, with a new page when the next line would not fit.
// The painter starts with the first operation; endDocument delivers the
// pages, and a device dropped before it delivers nothing.
class QtTextPrintDevice final : public TextPrintDevice {
public:
    explicit QtTextPrintDevice(std::unique_ptr<PrintTarget> printer);
    ~QtTextPrintDevice() override;

    void setFont(const QString& name, double size, bool bold, bool italic, bool underline) override;
    void printLine(const QString& text) override;
    void printEmptyLine() override;
    void newPage() override;
    void endDocument() override;

private:
    // The target's painter, begun at the first operation.
    QPainter& begin();
    // Moves down one line of the current font, starting a page when it does not fit.
    int advance();

    std::unique_ptr<PrintTarget> printer_;
    QFont font_;
    int y_ = 0;
};

// The program's printer mode: the rendering on the printer reports go to (the
// system's default printer, or the PDF file $KVR_PRINT_PDF names); nullptr when
// there is none.
std::unique_ptr<TextPrintDevice> openSystemPrinter();

} // namespace kvr::mendero
