#pragma once

#include "text_file.h"

#include <QString>
#include <cstdint>

namespace kvr::mendero {

// The printer operations the text rendering uses: the system's printer, or a
// recording stand-in in tests. A failure raises kvr::Error with the number
// the rendering maps to its message (482 no printer, 380 a value the printer
// refuses, 20545 cancelled, 2055 silent).
class TextPrintDevice {
public:
    virtual ~TextPrintDevice() = default;
    virtual void setFont(const QString& name, double size, bool bold, bool italic,
                         bool underline) = 0;
    virtual void printLine(const QString& text) = 0;
    virtual void printEmptyLine() = 0;
    virtual void newPage() = 0;
    virtual void endDocument() = 0;
};

// The font of the printed lines; a rendering starts from Courier New, 8 points.
struct PrintState {
    QString gsFuente = QStringLiteral("Courier New");
    int16_t giTamanoFuente = 8;
    bool gbNegrita = false;
    bool gbCursiva = false;
    bool gbSubrayado = false;
};

// Where pImprimeLinea writes: the open output file ("ARCHIVO") or the printer,
// with the font and the pending page break. The pending break outlives a
// rendering: it is off when the program starts and only a written line clears it.
class LineOutput {
public:
    void toFile(TextFileWriter& file);
    void toPrinter(TextPrintDevice& printer);
    void detach();

    // One line: a pending page break first (a line holding character 15 in a
    // file); then the line as it stands, or one blank for an empty or blank
    // line (an empty printed line). Raises Error 75 when the file refuses it.
    void pImprimeLinea(const QString& line);

    PrintState state;
    bool gbNuevaPagina = false;

private:
    void writeFileLine(const QString& line);
    TextFileWriter* file_ = nullptr;
    TextPrintDevice* printer_ = nullptr;
};

} // namespace kvr::mendero
