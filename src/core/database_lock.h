#pragma once

#include <QLockFile>
#include <QString>
#include <optional>

namespace kvr {

// The lock beside a database file that keeps a second program out of its
// working tables: each return opened empties them whole and each save copies
// them back, so one database serves one declaro at a time. declaro holds it for
// as long as it runs, upgrado for its run. There is one lock file per
// database, "<file>.en-uso.lock" beside the file its path leads to, whichever
// user, temporary folder or machine opens it; a lock whose program ended on
// this machine is taken over, whichever user left it. A database file with a
// second name (a hard link) is refused: each name would have its own lock
// and its own write-ahead log, and two programs writing through both damage it.
class DatabaseLock {
public:
    explicit DatabaseLock(const QString& databasePath);

    // Takes the lock; false when another program holds it, the lock file
    // cannot be made or the database file has another name, which refusal()
    // then tells.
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

// Why the database file must not be opened at all: it has a second name (a
// hard link), through which another program would see it without what this
// one has written and write over it. nullopt when it has one name, or cannot
// be looked at (its open then tells why). Told before the open, as a lock
// cannot keep the two names apart.
std::optional<QString> secondNameRefusal(const QString& databasePath);

} // namespace kvr
