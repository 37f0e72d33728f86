#pragma once

#include <QString>
#include <optional>
#include <sys/types.h>

namespace kvr {

// The hold a program takes on a database file before it writes in it. It
// belongs to the file itself, not to the name the program reached it by:
// a lock on bytes of the file that SQLite never uses, which every name of
// the file, every link to its folder and every mount of it reaches.
//
// declaro holds the working tables for as long as it runs: each return
// opened empties them whole and each save copies them back, so one database
// serves one declaro at a time. upgrado holds the whole file for its run: it
// re-creates tables and keys, so nobody else writes meanwhile. mendero and
// the host's send write beside declaro (the sent copies and the spool
// register), never beside upgrado.
//
// The two holds of the working tables also make the lock file
// "<file>.en-uso.lock" beside the name they reached the file by: it names
// the user, machine and program that holds the database, for the refusal of
// the next one, and keeps out a program of another machine, whose locks may
// not reach this one. A lock file whose program ended on this machine is
// taken over, whichever user left it.
//
// A database file with a second name (a hard link) is refused: each name
// would have its own journal, and a program that ended half-way through a
// commit under one name would leave it where a program working through the
// other does not look.
class DatabaseLock {
public:
    enum class Hold {
        WorkingTables, // declaro
        WholeFile,     // upgrado
        BesideDeclaro, // mendero, the host's send
    };

    DatabaseLock(const QString& databasePath, Hold hold);
    // Gives the hold up, and removes the lock file it made. It closes its own
    // descriptor of the database file, which drops every lock SQLite holds on
    // that file in this process: give it up only while no transaction of this
    // process is open on the file.
    ~DatabaseLock();
    DatabaseLock(const DatabaseLock&) = delete;
    DatabaseLock& operator=(const DatabaseLock&) = delete;

    // Takes the hold; false when another program holds what it needs, the
    // lock file cannot be made or the database file is refused, which
    // refusal() then tells.
    bool take();
    // Why take() failed, naming the database and, when the lock file tells
    // it, who holds it: the user, the machine and the program.
    const QString& refusal() const { return refusal_; }
    QString fileName() const { return lockFile_; }

private:
    bool openDatabaseFile();
    bool lockDatabaseBytes();
    bool makeLockFile();
    bool writeOwner(int fd);
    QString lockFileFailureText(int error, const QString& verb) const;
    void refuseAsHeld(bool nameTheLockFile);
    void release();

    QString database_;
    QString lockFile_;
    Hold hold_;
    QString refusal_;
    int databaseFd_ = -1;
    int lockFd_ = -1; // the lock file this hold made
    dev_t lockDevice_ = 0;
    ino_t lockInode_ = 0;
};

// Why the database file must not be opened at all: no file is named (DBName
// missing), the name leads to a folder, a name above it is no folder, or the
// file has a second name (a hard link), through which another program would
// see it without what this one is writing and write over it. nullopt when none of these holds, or it
// cannot be looked at (its open then tells why). Told before the open.
std::optional<QString> databaseFileRefusal(const QString& databasePath);

} // namespace kvr
