#pragma once

#include "error.h"

#include <QByteArrayView>
#include <QString>

namespace kvr::db {

// Rolls back, through the name `path`, a commit that a program cut short
// left in the journal beside that name ("<path>-journal"): the file holds
// part of the commit, and the journal the pages it replaced. SQLite does so
// at the first read through that name, but a program that reaches the file
// through another name of it never sees that journal and reads the
// half-written file. A journal of a program still writing is left alone, and
// so is a journal made for another file than the one at `path`.
// True when no journal is left beside the name.
bool rollBackInterruptedCommit(const QString& path);

// Whether the journal that a commit cut short left beside `path` was made
// for another file than the one now at `path`: the file was replaced after
// the interruption, and SQLite, which plays back whatever journal stands
// beside the name, would write the other file's pages into this one.
// `databaseFd` is the file at `path`, open for reading, and `header` its
// first 100 bytes. False when no journal is there, when a program is still
// writing it, when it is no journal SQLite would play back, and when
// nothing in it tells the file it was made for.
bool journalIsForAnotherFile(const QString& path, int databaseFd, QByteArrayView header);

// The refusal of such a journal (3049): the database and its journal named,
// and the two ways out.
Error journalForAnotherFileError(const QString& path);

} // namespace kvr::db
