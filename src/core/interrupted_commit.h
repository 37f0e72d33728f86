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

// Rolls back a commit that a program cut short, reached through `path`: the
// file holds part of the commit, and the journal the pages it replaced.
// SQLite does so at the first read of the file, but a program that reaches
// the file through another name of it (a hard link) never sees that
// journal and reads the half-written file. A journal of a program still
// writing is left alone, and so is a journal not proven to be written for
// the file at `path` (see journalIsForAnotherFile). True when no journal is
// left beside the file.
bool rollBackInterruptedCommit(const QString& path);

// Whether a journal that a commit cut short left beside the file at `path`
// may not be played back into that file, open as `databaseFd`: it is a
// journal SQLite would play back, no program is still writing it, and the
// record made before the commit (journal_owner.h) does not name this very
// file. A copy of the file, another file put at its path or at the place of
// its links, and a file whose record is gone or was never made are all
// refused: playing another file's journal into one damages it or turns it
// back to an older state, and nothing but the file's identity tells them
// apart.
bool journalIsForAnotherFile(const QString& path, int databaseFd);

// The refusal of such a journal (3049): the database and its journal named,
// and the two ways out.
Error journalForAnotherFileError(const QString& path);

} // namespace kvr::db
