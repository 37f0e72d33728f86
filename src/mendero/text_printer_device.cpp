/*
 * Draws text lines on a print target through its painter, keeping a running top y_ that each line
 * or empty line moves down by the current font's height. Each operation first calls begin, so
 * whichever comes first starts the painter. Lines are positioned by advance, which also sets the
 * font and breaks pages; newPage resets y_ to zero, and endDocument calls finish on the target.
 */
#include "text_printer_device.h"

#include "print_failure.h"
#include "print_target.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>

namespace kvr::mendero {

QtTextPrintDevice::QtTextPrintDevice(std::unique_ptr<PrintTarget> printer)
    : printer_(std::move(printer)) {
    font_.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")});
    font_.setPointSizeF(8);
}

QtTextPrintDevice::~QtTextPrintDevice() = default;

QPainter& QtTextPrintDevice::begin() {
    return printer_->begin();
}

void QtTextPrintDevice::setFont(const QString& name, double size, bool bold, bool italic,
                                bool underline) {
    if (size <= 0) {
        // A size of zero or less is rejected before any part of the font changes.
        throw Error(err::InvalidPropertyValue);
    }
    font_.setFamilies({name, QStringLiteral("Liberation Mono")});
    font_.setPointSizeF(size);
    font_.setBold(bold);
    font_.setItalic(italic);
    font_.setUnderline(underline);
}

int QtTextPrintDevice::advance() {
    QPainter& painter = begin();
    painter.setFont(font_);
    const int height = QFontMetrics(font_, &printer_->device()).height();
    // The y_ > 0 test lets a line taller than the page still be drawn at the top rather than break
    // pages endlessly; with height 14 and viewport 100, a line at y_ 90 starts a page.
    if (y_ > 0 && y_ + height > painter.viewport().height()) {
        newPage();
    }
    const int top = y_;
    y_ += height;
    return top;
}

void QtTextPrintDevice::printLine(const QString& text) {
    const int top = advance();
    begin().drawText(0, top + QFontMetrics(font_, &printer_->device()).ascent(), text);
}

void QtTextPrintDevice::printEmptyLine() {
    advance();
}

void QtTextPrintDevice::newPage() {
    begin();
    if (!printer_->device().newPage()) {
        throw Error(err::PrinterError);
    }
    y_ = 0;
}

void QtTextPrintDevice::endDocument() {
    begin();
    printer_->finish();
}

std::unique_ptr<TextPrintDevice> openSystemPrinter() {
    std::unique_ptr<PrintTarget> printer = openPrintTarget();
    if (!printer) {
        return nullptr;
    }
    return std::make_unique<QtTextPrintDevice>(std::move(printer));
}

} // namespace kvr::mendero
