#pragma once

#include "clock.h"
#include "db_database.h"
#include "messages.h"
#include "text_import.h"

#include <QString>
#include <functional>

// The import of the return's trial balance (frmTransferencia) from the text
// file that accounting software writes: one account a line, seven fields
// each followed by "|". The whole file is checked first; then, in one
// transaction, the working trial balance is emptied, re-seeded from the chart
// of accounts and filled from the file's accepted lines, and every refused
// line goes with its reason into the error file in the report folder. A
// refused, missing or failing file leaves the earlier trial balance as it was.
//
// The run is synchronous and processes no events: the window repaints its two
// labels from `onLine` and cannot be closed half-way (Salir closes the window
// between runs; there is no cancel in the middle of one).
namespace kvr::importing {

// What a run needs of the program and of the window.
struct BalanceContext {
    db::Database& db;
    Messages& messages;
    const Clock& clock;
    QString reportFolder; // gsDirRpt: where the error file is written
    QString ruc;          // the return's taxpayer
    QString razonSocial;  // and its name
    QString periodo = QStringLiteral("2006");
    QString formulario = QStringLiteral("0QZN");
    QString caption = QStringLiteral("Importar"); // title of the run's message boxes
    // Called after each line of the file with the counts so far.
    std::function<void(long transferred, long rejected)> onLine = {};
    // Told how far the reading of the file has gone.
    ReadProgress progress = {};
    // Called before the message of a run that stored nothing (refused or
    // failed), so that the labels the message stands over show what the
    // run left: their initial captions.
    std::function<void()> showNothingStored = {};
};

// How a run ended, its counts and the error file that stays.
//  - NoFile: no folder, or the file is not in it; nothing changed.
//  - Refused: the field count or a line end is wrong; nothing changed.
//  - Failed: a failure ended the run; rolled back, nothing changed.
//  - Completed: the trial balance holds the file's accepted lines.
// The counts are those of a completed run (0 otherwise). After Refused and
// Failed the labels go back to their initial captions, before the message
// that tells why; after Completed they show the counts (a file without
// lines leaves them as they were).
struct BalanceRun {
    ImportOutcome outcome = ImportOutcome::NoFile;
    long transferred = 0;
    long rejected = 0;
    QString errorFile; // full path of the error file; "" when none stays
};

// "0QZN" & RUC & "2006": the name of the import file and of its error file.
QString balanceFileBase(const BalanceContext& context);
// The import file's name (base & ".TXT"), the file list's pattern; the file
// is looked for in the folder without regard to case.
QString balanceImportFileName(const BalanceContext& context);
// The error file's name (base & ".Err"), written in the report folder.
QString balanceErrorFileName(const BalanceContext& context);

// The labels' texts after a line (initialTransferredCaption and
// initialRejectedCaption before the first).
QString balanceTransferredCaption(long n);
QString balanceRejectedCaption(long n);

// Imports the trial balance from the file in `folder`, showing the run's
// messages through the context (Aceptar of the window).
BalanceRun importTrialBalance(const BalanceContext& context, const QString& folder);

} // namespace kvr::importing
