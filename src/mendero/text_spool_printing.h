#pragma once

#include "line_output.h"
#include "messages.h"
#include "run_files.h"

#include <QString>
#include <functional>
#include <memory>

// The reader of the text spool dialect: plain lines are printed as they
// stand; a line holding "<!" carries one tag (font, fontsize, bold, italic,
// underline and their closing forms, np) and prints nothing.
namespace kvr::mendero {

// Opens the system's printer; nullptr when there is none.
using PrinterOpener = std::function<std::unique_ptr<TextPrintDevice>()>;

struct RenderContext {
    Messages& messages;
    LineOutput& output;
    QString gsDirRpt; // with its final "/"
    PrinterOpener openPrinter;
    // The files of the run the rendering belongs to: the input is read from
    // them where the run wrote it, and the plain file is written among them
    // (placed with the run) rather than put in place at once. None: the
    // rendering reads and writes the disk itself.
    RunFiles* runFiles = nullptr;
};

enum class RenderResult {
    Missing, // the input file does not exist: nothing rendered
    Stopped, // a failure stopped the rendering after its message
    Done,
};

// Renders gsDirRpt + fileName. The target "PRINTER" (exactly) prints; any
// other writes the plain file gsDirRpt + (fileName up to its first ".") +
// ".txt", and never touches a printer. The plain file is replaced whole when
// the rendering ends (or, with the run's files, handed to them whole), never
// cut by a run stopped half-way. A missing input
// shows "Archivo Físico del Reporte no Existe" (title "Error al Imprimir") and
// leaves the plain file empty. Other failures show their message titled
// "Impresión" and stop the rendering; the plain file then holds the lines
// written so far, or stays as it was when a write failed (a full disk) or
// the input could not be read (another user's file).
RenderResult fImprimeArchivo(RenderContext& context, const QString& fileName,
                             const QString& target);

// The plain file fImprimeArchivo writes for `fileName` in file mode.
QString plainFileName(const QString& fileName);

// True when `path` names an existing file (a folder part that does not exist
// gives false).
bool fExisteArchivo(const QString& path);

// The font size a "<!fontsize!>" value gives: its leading number rounded to
// the nearest whole number, halves to even; 0 without a number. Raises Error 6
// beyond the 16-bit range.
int16_t fontSizeOf(const QString& value);

} // namespace kvr::mendero
