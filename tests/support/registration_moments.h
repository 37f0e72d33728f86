#pragma once

#include "displaced_database.h"
#include "journal_watch.h"
#include "messages.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// A run that registers a report in SPOOL (a print-out, a preview, an import's
// error report, the sending summary), stopped or failing around the commit of
// its registration, and what the user finds after it: the report and its
// SPOOL row both or neither, never a row without its report; the report
// alone only where a kill came before the commit landed.
namespace kvr::test {

enum class RegistrationMoment {
    KilledWhileCommitting, // killed while the commit writes the file, before it lands
    ReportRefused,         // the report cannot be put in place: a folder holds its name
    CommitRefused,         // the commit is refused: another program reads the database
    KilledAfterCommit,     // killed once the commit has landed
    PrintFailsAfterCommit, // the print fails once the report and its row stand
};

const char* nameOf(RegistrationMoment moment);

// The moments of a run; a run that prints meets the print's failure too.
std::vector<RegistrationMoment> registrationMoments(bool prints);
std::string nameOfMoment(const testing::TestParamInfo<RegistrationMoment>& info);

// The registered reports of a report folder: its files named by eight
// digits and ".PRN", sorted.
QStringList registeredReportsIn(const QString& folder);

// The registered reports of a report folder and the files the SPOOL rows of
// a database name, each sorted.
struct Registered {
    QStringList reports;
    QStringList rows;
    bool operator==(const Registered&) const = default;
};
Registered registeredIn(const QString& database, const QString& reportFolder);
// What `after` holds that `before` did not.
Registered addedTo(const Registered& before, const Registered& after);
void PrintTo(const Registered& registered, std::ostream* out);

// What the user must find after a run at `moment` that registers `report`.
Registered promisedAfter(RegistrationMoment moment, const QString& report);
// What the user must find once they put back a database taken from under a
// run that registers `report` at `moment` of its command: the report and
// its row when the commit had landed, else neither.
Registered promisedAfterPuttingBack(Moment moment, const QString& report);

// Brings `moment` about in the next run of this process that registers
// `report` in the database at `database`, its report going to
// `reportFolder` (and, when it prints, into the PDF file `printTarget`).
// A kill is what the disk holds at its moment: the database file with its
// journal and the report folder's registered reports, as the next program
// to open them finds them.
class AtRegistrationMoment {
public:
    AtRegistrationMoment(RegistrationMoment moment, const QString& database,
                         const QString& reportFolder, const QString& report,
                         const QString& printTarget = {});
    ~AtRegistrationMoment();
    AtRegistrationMoment(const AtRegistrationMoment&) = delete;
    AtRegistrationMoment& operator=(const AtRegistrationMoment&) = delete;

    // Whether the moment came: a kill's or the print's commit was seen (the
    // other moments are there from the start).
    bool came() const;
    // What the run left that was not there before: at a kill, what the disk
    // held then; else what it holds now.
    Registered left() const;

    // Messages that answer as `answering` does and note, as each box is
    // shown, what the disk holds then: what a kill while the box waits for
    // the user would leave.
    Messages& watching(Messages& answering);
    // Whether every box was shown once the run's registration had ended (the
    // run no longer holding the database), the disk then holding what it
    // holds after the run.
    testing::AssertionResult toldOnceSettled() const;

private:
    void seen(JournalEvent event, const QString& journal);
    QString killedDatabase() const;
    // What the run has added by now; nothing while a run holds the database.
    std::optional<Registered> addedNow() const;

    RegistrationMoment moment_;
    QString database_;
    QString reportFolder_;
    QString report_;
    QString printTarget_;
    QStringList journalNames_;
    Registered before_;
    bool came_ = false;
    QTemporaryDir killed_; // the database as a kill left it
    std::optional<QStringList> reportsAtKill_;
    std::unique_ptr<JournalWatch> watch_;
    // The reader that keeps the commit from landing.
    sqlite3* reader_ = nullptr;
    sqlite3_stmt* reading_ = nullptr;
    // The messages watched, and what the disk held as each box was shown.
    std::unique_ptr<Messages> watching_;
    std::vector<std::pair<QString, std::optional<Registered>>> whileTold_;
};

} // namespace kvr::test
