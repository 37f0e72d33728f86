#pragma once

#include <QString>
#include <functional>

namespace kvr::test {

// Cuts short a commit into the SQLite database at `path`, as a program killed
// in the middle of a save leaves it: a child process opens the file by that
// name, as every program does, writes into its table `table` more pages
// than its cache holds (so that they reach the file before the commit) and
// ends without committing. The file then holds part of the commit, and the
// journal beside it the pages it replaced. A test failure when the file was
// not left so.
void interruptCommit(const QString& path, const QString& table);

// Runs to its end, in the database at `path`, the commit that
// interruptCommit cuts short.
void completeCommit(const QString& path, const QString& table);

// What a user may put at a database's path once a commit into its file was
// cut short there.
enum class AtPath {
    Itself,              // nothing: the file the commit was cut short in
    CopyBeforeTheCrash,  // a copy of that file taken as the commit began
    CopyThatCompleted,   // that copy, with the same commit completed in it
    CopyAfterTheCrash,   // a copy of that file as the interruption left it
    OlderCopy,           // a copy taken before the file's last commit
    TwinAtSameCounter,   // another installation made by the same steps, with
                         // other rows: its change counter is the file's
    OtherAtOtherCounter, // another installation, further on
};

// Makes the database `path` by `make(path, 0)` and one commit more (an older
// copy taken before it), cuts short a commit into its table `table`, then
// puts `what` at the path: made beside the file and moved over it. `make(p,
// n)` makes a database at `p` by the same steps whatever `n`, its rows told
// apart by `n`.
void cutShortAndPut(const QString& path, const QString& table, AtPath what,
                    const std::function<void(const QString& path, int rows)>& make);

// How a program refuses to open the database `reached` beside whose file
// (the one `reached` leads to) stands the journal `journal` of a commit cut
// short in another file, or in a file not proven to be this one.
QString journalOfAnotherFileText(const QString& reached, const QString& journal);

} // namespace kvr::test
