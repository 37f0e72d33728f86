#pragma once

#include "line_output.h"

#include <QFont>
#include <QPainter>

class QPrinter;

namespace kvr::mendero {

// The text rendering's printer on a QPrinter: lines from the top of the
// printable area down, each advancing by its font's height, with a new page
// when the next line would not fit. The painter starts with the first
// operation; endDocument sends the pages.
class QtTextPrintDevice final : public TextPrintDevice {
public:
    explicit QtTextPrintDevice(QPrinter& printer);
    ~QtTextPrintDevice() override;

    void setFont(const QString& name, double size, bool bold, bool italic, bool underline) override;
    void printLine(const QString& text) override;
    void printEmptyLine() override;
    void newPage() override;
    void endDocument() override;

private:
    void begin();
    // Moves down one line of the current font, starting a page when it does not fit.
    int advance();

    QPrinter& printer_;
    QPainter painter_;
    QFont font_;
    int y_ = 0;
};

} // namespace kvr::mendero
