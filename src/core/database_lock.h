#pragma once

#include <QLockFile>
#include <QString>

namespace kvr {

// The lock beside a database file that keeps a second program out of its
// working tables: each return opened empties them whole and each save copies
// them back, so one database serves one declaro at a time. declaro holds it for
// as long as it runs, upgrado for its run. There is one lock file per
// database, "<file>.en-uso.lock" beside the file its path leads to, whichever
// user, temporary folder or machine opens it; a lock whose program ended on
// this machine is taken over.
class DatabaseLock {
public:
    explicit DatabaseLock(const QString& databasePath);

    // Takes the lock; false when another program holds it or the lock file
    // cannot be made, which refusal() then tells.
    bool take();
    // Why take() failed, naming the database and, when the lock file tells
    // it, who holds it: the user, the machine and the program.
    const QString& refusal() const { return refusal_; }
    QString fileName() const { return lock_.fileName(); }

private:
    QString database_;
    QLockFile lock_;
    QString refusal_;
};

} // namespace kvr
