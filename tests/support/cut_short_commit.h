#pragma once

#include "cases_not_tried.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kvr::test {

// Where a program's commit is cut short, as a kill or a power cut leaves it.
enum class CutAt {
    WhileWorking,           // more pages written than its cache holds, some of
                            // them already in the file, the commit not begun
    BeforeTheFileIsWritten, // the commit's journal whole on the disk, the file untouched
    AfterTheFirstPage,      // the commit wrote the file's first page, not the others
    AtTheJournalsRemoval,   // the commit all in the file, its journal not yet removed
};
const char* nameOf(CutAt at);
std::vector<CutAt> everyCut();

// Which program writes: this version of the system, which marks the file
// before each transaction writes it, or an earlier one, which did not.
enum class Writer { ThisVersion, EarlierVersion };

// Cuts short, at `at`, a commit into the SQLite database at `path`: a child
// process opens the file by that name and, in one transaction, empties its
// table `table` and fills a new table "relleno", then is stopped at that
// moment, leaving the files as a kill leaves them. A test failure when the
// file and its journal were not left so.
void interruptCommit(const QString& path, const QString& table, CutAt at,
                     Writer writer = Writer::ThisVersion);

// Runs to its end, in the database at `path`, the commit that
// interruptCommit cuts short.
void completeCommit(const QString& path, const QString& table);

// Makes a database at `path` by the same steps whatever `rows`, its rows
// told apart by `rows`.
using MakeDatabase = std::function<void(const QString& path, int rows)>;

// A database beside whose file a commit was cut short, as a program finds it.
struct CutShortDatabase {
    QString reached;                 // the path the program is given
    QString file;                    // the file that path leads to
    QString journal;                 // the journal left beside it
    bool ownedByAnotherUser = false; // the program is to act as another user
    std::shared_ptr<void> keep;      // what must stand while the program runs (a disk)
};

// One way the user may find a database after a commit into it was cut
// short: the journal is played back into the file (it is the file's own,
// or one made for a file that stood as this one stands), or refused with
// both files left as they are.
struct CutShortCase {
    enum class Outcome { PlayedBack, RefusedAsAnotherFilesJournal, RefusedAsUnproven };
    const char* name;
    Outcome outcome;
    // Makes in `folder` (its final "/") the installation's database "kvr.db"
    // by `make`, cuts a commit into its table `table` short at `at` and puts
    // the files as the case says; nothing (the case noted in `notTried`)
    // where this machine cannot make the case.
    std::function<std::optional<CutShortDatabase>(const QString& folder, const QString& table,
                                                  CutAt at, const MakeDatabase& make,
                                                  CasesNotTried& notTried)>
        arrange;
    // The outcome of the commit cut short while working, where it differs:
    // pages of the transaction written into the file before its commit, the
    // first page not among them, leave an unmarked file's first page alike
    // to its journal's with the rest not, which proves nothing.
    std::optional<Outcome> whileWorking = std::nullopt;

    Outcome outcomeAt(CutAt at) const {
        return at == CutAt::WhileWorking && whileWorking ? *whileWorking : outcome;
    }
};
std::vector<CutShortCase> cutShortCases();

// A case made, with its files as they stood before a program reached them.
struct ArrangedCase {
    const CutShortCase& kind;
    CutAt at;
    CutShortDatabase database;
    QByteArray fileBefore;
    QByteArray journalBefore;

    CutShortCase::Outcome outcome() const { return kind.outcomeAt(at); }

    // Runs `program` as the user the case says, in the current folder it
    // finds again afterwards.
    void run(const std::function<void()>& program) const;
    // A refused journal left the file and the journal byte for byte.
    void expectLeftAsTheyWere() const;
};

// Makes `kind` in the folder `folder` (made, with its final "/"); nothing
// where this machine cannot (noted in `notTried`).
std::optional<ArrangedCase> arrangeCase(const CutShortCase& kind, const QString& folder,
                                        const QString& table, CutAt at, const MakeDatabase& make,
                                        CasesNotTried& notTried);

// Makes every case, each in a folder of its own under `root` (which another
// user may then enter), and hands it to `check`.
void forEachCutShortCase(const QString& root, const QString& table, CutAt at,
                         const MakeDatabase& make, CasesNotTried& notTried,
                         const std::function<void(const ArrangedCase&)>& check);

// How a program refuses to open the database `reached` beside whose file
// stands the journal `journal` of such a commit.
QString refusedJournalText(CutShortCase::Outcome outcome, const QString& reached,
                           const QString& journal);

// Whether the commit cut short is undone in the database at `path`: its
// journal and the table "relleno" it made are gone (the caller looks at the
// rows it emptied).
void expectRolledBack(const QString& path);

} // namespace kvr::test
