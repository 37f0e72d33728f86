#pragma once

#include "clock.h"
#include "db_database.h"
#include "messages.h"
#include "text_spool_printing.h"
#include "trace_log.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace kvr::mendero {

// What one run of mendero works with; the program passes the real ones,
// tests their own.
struct MenderoSetup {
    MenderoSetup(Messages& messages_, const Clock& clock_, QString iniPath_, QString lockPath_)
        : messages(messages_), clock(clock_), iniPath(std::move(iniPath_)),
          lockPath(std::move(lockPath_)) {}

    Messages& messages;
    const Clock& clock;
    QString iniPath;  // NOVRA.INI
    QString lockPath; // the lock file that keeps a second copy from running
    db::OpenOptions openOptions;
    qint64 traceLimitBytes = kTraceLimitBytes;
    // Where the steps the summary had to abandon are written.
    std::function<void(const QString&)> log;
    // The printer of the rendering's printer mode (the program's is the
    // system's); the run itself renders to the plain file and never opens it.
    PrinterOpener openPrinter;
};

// The title of mendero's own messages.
inline const QString kMenderoTitle = QStringLiteral("Ostrevia");

// One run: refuses to run beside another copy ("La aplicación ya se encuentra
// en Ejecución"); refuses a command line that is not one valid argument
// string, and a configuration without its RPT or TMP folder, before anything
// is registered or written; opens the database (refused, unchanged, when it
// is not the host's or is damaged); refuses a return CAB does not hold, and a
// control number that no sent copy of the return (HCAB) carries, before
// anything is written; builds the summary; renders
// its text file into gsDirRpt + base name + ".txt" and copies that to
// gsDirTmp + base name + ".TXT". The SPOOL row the run registers and every
// one of these files stand or fall together: each is written whole but
// placed only just before the row is committed, so a run that fails
// anywhere leaves no SPOOL row, none of its files, and every earlier file of
// those names as it was (put back when the commit fails), and shows its
// first failure, with its cause, in one message (the rendering's own, or one
// titled as the refusals that names the step). A registration committed
// into a database then found moved or replaced keeps its report and says
// that the summary was registered, but not in the file at that path (3024).
// Returns the exit status: 0
// when every step was done, 1 otherwise (each refusal with its message).
int runMendero(const MenderoSetup& setup, const QStringList& arguments);

} // namespace kvr::mendero
