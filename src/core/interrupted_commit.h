#pragma once

#include <QString>

namespace kvr::db {

// Rolls back, through the name `path`, a commit that a program cut short
// left in the journal beside that name ("<path>-journal"): the file holds
// part of the commit, and the journal the pages it replaced. SQLite does so
// at the first read through that name, but a program that reaches the file
// through another name of it never sees that journal and reads the
// half-written file. A journal of a program still writing is left alone.
// True when no journal is left beside the name.
bool rollBackInterruptedCommit(const QString& path);

} // namespace kvr::db
