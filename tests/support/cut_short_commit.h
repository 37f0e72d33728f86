#pragma once

#include <QString>

namespace kvr::test {

// Cuts short a commit into the SQLite database at `path`, as a program killed
// in the middle of a save leaves it: a child process opens the file by that
// name, writes into its table `table` more pages than its cache holds (so
// that they reach the file before the commit) and ends without committing.
// The file then holds part of the commit, and the journal beside `path` the
// pages it replaced. A test failure when the file was not left so.
void interruptCommit(const QString& path, const QString& table);

} // namespace kvr::test
