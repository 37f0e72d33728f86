#pragma once

#include "clock.h"
#include "db_database.h"
#include "messages.h"
#include "spool_writer.h"
#include "text_line_reader.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The frame shared by the text-file imports: the fixed-name file in the
// chosen folder, the shape check of every line before anything changes, the
// run that cuts each line into its fields and hands them to the import's line
// check and row writer, the counts, and the paged error report registered in
// SPOOL. A run is one transaction: a refused, damaged or failing file leaves
// the table as it was.
namespace kvr::importing {

// The error report of one run: positioned lines, 50 to a page, each page
// opened by its seven-line header.
class ImportReport {
public:
    ImportReport(SpoolWriter& writer, QString ruc, QString titleLine, bool nHojasInHeader,
                 const Clock& clock);
    // Places one line (five blanks in front), opening the next page after the 50th.
    void InsertaLineaRep(const QString& sLinea);
    // The header of the current page.
    void pCabeceraReporte();

private:
    SpoolWriter& writer_;
    QString ruc_;
    QString titleLine_;
    bool nHojasInHeader_;
    const Clock& clock_;
    int iLinea_ = 1;
    int iPagina_ = 0;
};

// What one import brings to the frame.
struct TextImportMember {
    QString fileName;            // the exact file name looked for and read
    int fieldCount = 0;          // fields (and separators) per line
    QString reportCode;          // the report's code in SPOOL
    QString titleLine;           // third line of the report header
    bool nHojasOnce = false;     // "<!nHojas!>1" once, before the first header
    bool nHojasInHeader = false; // "<!nHojas!>1" in every page header
    // Runs before the first line (the retentions empty the return's rows).
    std::function<void()> beforeLines = {};
    // Checks one line: true when valid, `bNuevo` then says the row is new; a
    // row already present raises `lModificados`. Each failing check writes
    // its report line.
    std::function<bool(const QStringList& campos, bool& bNuevo, ImportReport& report,
                       long& lModificados)>
        fValidaLinea;
    // Adds (bNuevo, as the line check found it) or updates the row of a
    // valid line.
    std::function<void(const QStringList& campos, bool bNuevo)> pGrabaDetalle;
    // Asked before a valid line is written (the partners' limit): true ends
    // the run there as at the end of the file, the line neither written nor
    // counted.
    std::function<bool(bool bNuevo, long lModificados)> limitReached = {};
};

// Where a run ended.
enum class ImportOutcome {
    NoFile,    // the expected file is not in the folder
    Refused,   // a line failed the shape check: nothing changed
    Failed,    // a failure ended the run: rolled back, nothing changed
    Completed, // every line was read, checked and written or rejected
};

struct ImportRun {
    ImportOutcome outcome = ImportOutcome::NoFile;
    long added = 0;
    long modified = 0;
    long rejected = 0;
    QString reportFile; // the registered report's file name ("" unless completed)
    // The report is shown when a line was rejected or updated a row.
    bool showReport() const {
        return outcome == ImportOutcome::Completed && (rejected > 0 || modified > 0);
    }
};

// What a run needs of the program.
struct ImportContext {
    db::Database& db;
    Messages& messages;
    const Clock& clock;
    QString reportFolder; // gsDirRpt
    QString usuario;      // gsUsuario, stored in SPOOL
    QString ruc;          // the return's RUC: the report's document and header
    QString caption;      // the dialog's caption: title of its message boxes
    // Shown the counts every 100 ms or so while the run goes on, and once
    // at its end.
    std::function<void(const ImportRun&)> showCounts = {};
    // Told how far the reading of the file has gone.
    ReadProgress progress = {};
    // Called before the message of a run that failed, which stored nothing:
    // the counts the message stands over show that, not the lines read
    // before the failure.
    std::function<void()> showNothingStored = {};
};

// The file of `folder` named `fileName` without regard to case ("" when the
// folder holds none): the only entry the file list shows.
QString importFileIn(const QString& folder, const QString& fileName);

// The longest line an import reads, in bytes. The separators of a line lie
// within its first 255 characters and a trial-balance line holds a four-digit
// account and six amounts of twelve digits; what passes 4096 bytes is no
// line of either file, and reading it on would only fill the memory.
inline constexpr qsizetype kLongestImportLine = 4096;

// How an import reads its file: `readings` times through, no line past kLongestImportLine, the
// progress told.
inline LineReading importReading(int readings, ReadProgress progress) {
    return LineReading{kLongestImportLine, readings, std::move(progress)};
}

// Raises the failure of a reader's fault: Error 53 for a file that cannot be
// read or is no regular file, Error 6 for a line past the longest.
void raiseReadFault(const TextLineReader& reader);

// The shape fault of one line: it does not end with "|" once trimmed (an
// empty line too), or it does not hold exactly `fieldCount` separators. A
// separator past column 255 raises Error 6.
std::optional<QString> lineShapeFault(const QString& line, int fieldCount);

// The `fieldCount` fields of a well-shaped line, each trimmed of blanks.
QStringList cutFields(const QString& line, int fieldCount);

// The labels of the counts before any run.
inline QString initialTransferredCaption() {
    return QStringLiteral("0          Registros Transferidos");
}
inline QString initialRejectedCaption() {
    return QStringLiteral("0          Registros Rechazados");
}

// The counts as the three labels show them.
QString addedCaption(long n);
QString modifiedCaption(long n);
QString rejectedCaption(long n);

// Reads the member's file from `folder` and imports it.
ImportRun fImportaArchivo(const ImportContext& context, const TextImportMember& member,
                          const QString& folder);

} // namespace kvr::importing
