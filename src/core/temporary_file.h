#pragma once

#include <QString>
#include <sys/stat.h>
#include <sys/types.h>

// The temporary files the system makes beside the files it writes whole, and
// the earlier files it keeps aside while a run may still put them back.
//
// A temporary has no name at all where the file system allows it (an unnamed
// file that dies with the process that made it): a program stopped while it
// writes leaves nothing. Where the file system does not allow it, and for the
// moment a finished file takes between its temporary name and its own, the
// file bears a name no user file has, ".<name>.<six letters>.kvrtmp" (an
// earlier file kept aside: ".kvrprev"), and its maker holds a lock on it for
// as long as it lives; the system releases that lock when the maker ends,
// however it ends. A program that writes into a folder removes what such
// files were left there by programs that ended: only those names, only files
// no living program holds, and only while the name still leads to the file
// it looked at. A file kept aside whose own name was left empty goes back to
// it. A file system without locks keeps its leftovers: nothing there tells
// whether their maker still runs.
namespace kvr {

// One temporary file in a folder, open for reading and writing, locked by
// this program while it lives; dropped, it goes without a trace.
class TemporaryFile {
public:
    // A temporary for the file `target` in `target`'s folder, with `mode`
    // (the user's mask applies). isOpen() says whether it was made; error()
    // then holds the system's reason.
    TemporaryFile(const QString& target, mode_t mode);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    int error() const { return error_; }
    // Whether it has a name (the file system allows no unnamed file).
    bool named() const { return !name_.isEmpty(); }

    // Puts the file at its target, replacing what stands there; the file
    // stays open (and locked) until the object goes. False with error() set
    // when it could not: the target stays as it was.
    bool place();
    // Whether place() put it at its target.
    bool placed() const { return placed_; }

private:
    void discard();
    bool linkUnnamedAt(const QString& path);

    QString target_;
    QString name_; // the temporary's own name; empty while it has none
    int fd_ = -1;
    int error_ = 0;
    bool placed_ = false;
};

// An earlier file kept aside under a recognisable name while a run may still
// put it back: the file at its name is the run's new one meanwhile.
class KeptAside {
public:
    // Keeps the file at `path` aside, a second name for the same file where
    // the file system allows it (else the file itself moves aside). isKept()
    // says whether it was; error() holds the reason otherwise.
    explicit KeptAside(const QString& path);
    // Drops what was kept aside, as forget() does.
    ~KeptAside();
    KeptAside(const KeptAside&) = delete;
    KeptAside& operator=(const KeptAside&) = delete;

    bool isKept() const { return fd_ >= 0; }
    int error() const { return error_; }
    // Puts the earlier file back at its name, over whatever stands there.
    bool putBack();
    // Takes the earlier file's own name away (the run empties it), while it
    // still leads to that file.
    void removeOwnName();
    // The earlier file is no longer needed: its second name goes.
    void drop();
    // The run is done with it: its second name goes, unless its own name
    // stands empty, where it goes back.
    void forget();

private:
    QString path_;
    QString aside_;
    int fd_ = -1;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    int error_ = 0;
};

// Removes the leftovers of ended programs in `folder` (see above); the
// number removed or put back.
int removeLeftoverTemporaries(const QString& folder);

// removeLeftoverTemporaries, once per folder in the life of this program:
// every writer calls it before it writes into a folder.
void removeLeftoverTemporariesOnce(const QString& folder);

// The name a leftover of a file named `name` bears, with its letters.
QString temporaryName(const QString& name, const QString& letters);
QString keptAsideName(const QString& name, const QString& letters);

} // namespace kvr
