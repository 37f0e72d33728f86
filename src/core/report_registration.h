#pragma once

#include "clock.h"
#include "db_database.h"
#include "file_identity.h"
#include "run_files.h"

#include <QString>
#include <optional>

namespace kvr {

// How every program registers a report in SPOOL (the print-out, the preview,
// the imports' error reports, the sending summary): the run's transaction
// takes the report's number and writes its SPOOL row, the run's writer puts
// the report in place whole, and only then is the row committed, with
// whatever else the run wrote. So the user never finds a SPOOL row whose
// report is missing:
// - a run that fails or is stopped before the commit leaves no row; the
//   report this run put in place goes with it (a run killed there may leave
//   the report alone, which harms nothing: the next registration of that
//   number replaces it);
// - a commit that landed keeps the report, even when the database is then
//   found moved or replaced (3024): the row is in that file, which the user
//   may put back;
// - a print that fails once the report and its row stand keeps both.
// Only the file this run put in place is ever removed, never another file
// found under its name. The other files a run writes beside its row (the
// sending summary's text files, the trial-balance import's error file)
// follow the same rule through files(): placed just before the commit, each
// earlier file of their names kept aside, put back when the row surely did
// not land. A run that registers no row uses it for its files alone.
class ReportRegistration {
public:
    // What the row says of the report.
    struct Entry {
        QString codRep;  // the report's code
        int tipDoc = 6;  // the document type of the taxpayer
        QString docId;   // the taxpayer's document number
        QString usuario; // who registers it
    };

    // Begins the run's transaction (immediate: the numbers it takes are
    // its own until it ends). The database must hold no transaction of its
    // own (the row lands with this commit alone), and must still be at its
    // path: else 3024 and nothing is written.
    explicit ReportRegistration(db::Database& db);
    // Unless the row landed: the report this run put in place is removed
    // (while the run still holds the database, so that no other program
    // can have taken its number yet), then the transaction rolled back.
    ~ReportRegistration();
    ReportRegistration(const ReportRegistration&) = delete;
    ReportRegistration& operator=(const ReportRegistration&) = delete;

    // Takes the report's number and writes its row into the run's
    // transaction (fRegistraSpool); the report's file name.
    QString registerReport(const Entry& entry, const Clock& clock);
    // The run's writer put the report whole at `path`.
    void placed(const QString& path);
    // The other files the run writes, which stand or fall with its row
    // (the report too, where the run leaves it to them): placed together
    // just before the commit; put back as they were unless the row landed.
    RunFiles& files() { return files_; }
    // Puts the run's files in place (files().place()); the failure, with
    // its cause, when one could not be (nothing is committed then).
    std::optional<Error> placeFiles();
    // Commits the run's transaction: the row lands with everything the run
    // wrote, its files placed first (a file that cannot be placed raises
    // its failure, and nothing lands). Raises as db::Transaction::commit
    // does; after a commit that landed (the file then found moved or
    // replaced), landed() holds and the report and the files stay.
    void commit();
    // Whether the row is in the database file, wherever that file now is.
    bool landed() const;

private:
    // Whether the row surely did not land: the run's transaction is still
    // open (it is rolled back), or the commit failed and the database,
    // asked, holds no row of the report's name.
    bool surelyNotLanded() const;
    void removePlacedReport() const;

    db::Database& db_;
    RunFiles files_;
    std::optional<db::Transaction> transaction_;
    QString name_;
    QString placed_;
    std::optional<FileIdentity> placedIdentity_;
};

} // namespace kvr
