#pragma once

#include "text_file.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace kvr {

// Writes one report spool file. Each report gets its own writer, so its line
// count, page counter and vertical position start fresh (line 0, page 0, Y 0)
// and never leak into the next report. Texts written into commands have "|"
// and line breaks replaced, and every call writes whole lines, so no text can
// end a field or a line early and start a command of its own. The file is
// written whole or not at all: it takes its name at close(), and a writer
// dropped before, or one whose write failed, leaves no file (an earlier
// file of that name stays as it was). A write the disk refuses raises the
// failure with its cause (writeFailure).
class SpoolWriter {
public:
    // How the lines are spelt: the reports' own writer, or the return
    // preview's, which spells a bold text "TRUE" (a regular one "False").
    enum class Dialect { Report, Preview };

    explicit SpoolWriter(const QString& path, Dialect dialect = Dialect::Report);

    bool isOpen() const { return file_.isOpen(); }
    // Hands every line to the system, the file still unplaced; false when a
    // write failed.
    bool flush() { return file_.flush(); }
    // Puts the file in place; false when a write failed or it could not.
    bool close() { return file_.close(); }
    // Gives up the file, still unplaced, to be placed with the other files
    // of its run (RunFiles); nullptr when a write failed.
    std::unique_ptr<WholeFileWriter> takeUnplaced() { return file_.takeUnplaced(); }
    // Why the file could not be opened, written or put in place.
    Error failure() const { return writeFailure(file_); }
    // Whether the file could not be written for lack of room.
    bool noRoom() const { return file_.noRoom(); }

    // State that the report drivers set, with the names the reports use.
    int16_t giAnchoReporte = 0; // report width: chooses the raw lines per page
    int16_t giLineaPagina = 0;  // raw lines counted on the current page
    int16_t giHoja = 0;         // page counter, 1 for the first page
    int16_t giPagina = 0;       // page index that positioned reports pass
    int16_t giPosY = 0;         // Y of the last raw line
    QString gsMargen;           // margin of some list-header lines

    // Runs after an automatic page break to write the new page's header
    // (through pEscribeSpool, like any raw line).
    std::function<void(SpoolWriter&)> pageHeader;

    // A raw line at X 10, 175 twips below the previous one, 8 points, counted,
    // with the automatic page break when the page is full (64 lines at width
    // 150+, 85 below 83, else 83); or a tag line, kept only on the first page
    // and never counted.
    void pEscribeSpool(const QString& line);
    // One positioned text ("pNuevaHoja" writes the bare page break, a text
    // beginning "<!" is a tag line kept on the first page only); not counted.
    void pEscribeTexto(int x, int y, const QString& text, int bold, double size, int page);
    // One positioned data text: always a text command, whatever it holds (a
    // name beginning "<!" or reading "pNuevaHoja" is printed as it stands);
    // not counted. Bold is -1 (True) or 0.
    void positionedText(int x, int y, const QString& text, int bold, double size, int page);
    // The same command with the bold field spelt as the report spells it (the
    // sending summary writes "false" in some of its header lines).
    void positionedTextSpelt(int x, int y, const QString& text, const QString& boldField,
                             double size, int page);
    // The bare page-break line.
    void pageBreak();
    // One rectangle; not counted.
    void pEscribeCuadro(int x1, int y1, int x2, int y2, int page);
    // A tag line "<!name!>value<!/name!>", the value as given. Not counted.
    void tagLine(const QString& name, const QString& value);

private:
    [[noreturn]] void throwWriteFailure() const;
    void write(const QString& line);
    // A line of ASCII bytes, written as they stand.
    void writeAscii(QByteArrayView line);
    int pageLimit() const;
    TextFileWriter file_;
    Dialect dialect_;
};

// The plain listing file (the trial-balance listing) writes lines as they stand.
inline bool pEscribeLinea(TextFileWriter& listing, const QString& line) {
    return listing.writeLine(line);
}

} // namespace kvr
