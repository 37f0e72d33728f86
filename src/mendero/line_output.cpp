/*
 * Sends each rendered line to whichever target, output file or printer, was attached last. A
 * pending page break is written before the line.
 */
#include "line_output.h"

#include "error.h"
#include "vb_text.h"

namespace kvr::mendero {

namespace {

// Written alone on a file line, this character marks the page break that newPage gives on a
// printer.
constexpr char16_t kPageBreakCharacter = 15;

} // namespace

// Each attach call clears the other target, so at most one target is set at a time.
void LineOutput::toFile(TextFileWriter& file) {
    file_ = &file;
    printer_ = nullptr;
}

void LineOutput::toPrinter(TextPrintDevice& printer) {
    printer_ = &printer;
    file_ = nullptr;
}

void LineOutput::detach() {
    file_ = nullptr;
    printer_ = nullptr;
}

void LineOutput::writeFileLine(const QString& line) {
    // With neither target attached, a file write raises PathFileAccess.
    if (file_ == nullptr) {
        throw Error(err::PathFileAccess,
                    QStringLiteral("No se pudo escribir el archivo de salida."));
    }
    if (!file_->writeLine(line)) {
        throw writeFailure(*file_);
    }
}

void LineOutput::pImprimeLinea(const QString& line) {
    if (gbNuevaPagina) {
        if (printer_ != nullptr) {
            printer_->newPage();
        } else {
            // Without a printer, the break takes the file path, which raises if no file is
            // attached either.
            writeFileLine(QString(QChar(kPageBreakCharacter)));
        }
        // Cleared only after the break was written: if that write throws, the break stays pending.
        gbNuevaPagina = false;
    }
    const bool blank = vb::Trim(line).isEmpty();
    if (printer_ != nullptr) {
        if (blank) {
            printer_->printEmptyLine();
            return;
        }
        // The font is applied again before every printed line, so a change to state takes effect
        // from the next line.
        printer_->setFont(state.gsFuente, state.giTamanoFuente, state.gbNegrita, state.gbCursiva,
                          state.gbSubrayado);
        printer_->printLine(line);
        return;
    }
    // A blank line goes to the file as a single space.
    writeFileLine(blank ? QStringLiteral(" ") : line);
}

} // namespace kvr::mendero
