#pragma once

#include "error.h"

#include <QString>

namespace kvr::db {

// The database file `path` leads to, named as SQLite names it: every link in
// the path resolved (one to the file, one to a folder on the way), "." and
// ".." taken out. SQLite keeps the file's journal beside that name, whatever
// name the program was given.
QString databaseFileOf(const QString& path);

// The journal SQLite keeps for the database at `path`: "<file>-journal"
// beside the file itself.
QString journalOf(const QString& path);

// What a journal that a commit cut short left beside a database file tells
// of that file. SQLite plays back whatever journal stands beside the name
// into whatever file stands there; the journal's own copy of the file's
// first page tells which file it was written for, whatever disk, folder,
// name or user reaches the file now: that page as the commit found it, and
// the commit's mark (journal_file.h) in the page the commit wrote.
enum class JournalStanding {
    None,        // no journal that SQLite would play back, or one a program is still writing
    OwnFile,     // written for this file (or one that stands as that file stood): played back
    AnotherFile, // written for another file: another installation, an older
                 // copy of this one, or a copy that went on by itself
    Unproven,    // nothing it holds tells which file it was written for (no copy
                 // of the first page, or one that an unmarked file of another
                 // installation may share): an earlier version's, another
                 // program's, or damaged
    NotAFile,    // something else stands at the journal's place (a folder, a
                 // pipe, a link, ...): never opened
};

// The standing of the journal beside the file at `path`, open as `databaseFd`.
JournalStanding journalStanding(const QString& path, int databaseFd);

// Whether a journal of that standing may not be played into the file.
inline bool isRefused(JournalStanding standing) {
    return standing == JournalStanding::AnotherFile || standing == JournalStanding::Unproven ||
           standing == JournalStanding::NotAFile;
}

// The refusal of such a journal: the database and its journal named, the
// true cause, and a way out that keeps both files (3049; 75 for what stands
// at the journal's place, told for what it is).
Error refusedJournalError(const QString& path, JournalStanding standing);

// Rolls back a commit that a program cut short, reached through `path`: the
// file holds part of the commit, and the journal the pages it replaced.
// SQLite does so at the first read of the file, but a program that reaches
// the file through another name of it (a hard link) never sees that
// journal and reads the half-written file. A journal of a program still
// writing is left alone, and so is one refused for the file. True when no
// journal is left beside the file.
bool rollBackInterruptedCommit(const QString& path);

} // namespace kvr::db
