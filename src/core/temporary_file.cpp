#include "temporary_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <stdio.h>
#include <unistd.h>

namespace kvr {

namespace {

constexpr int kNameTries = 100;
const QString kTemporarySuffix = QStringLiteral(".kvrtmp");
const QString kKeptAsideSuffix = QStringLiteral(".kvrprev");

QByteArray encoded(const QString& path) {
    return QFile::encodeName(path);
}

QString randomLetters() {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString letters;
    for (int i = 0; i < 6; ++i) {
        letters += QLatin1Char(kLetters[QRandomGenerator::system()->bounded(62)]);
    }
    return letters;
}

// Whether the process can give an unnamed file a name later (through its
// entry in /proc).
bool unnamedFilesCanBeNamed() {
    static const bool can = ::access("/proc/self/fd", X_OK) == 0;
    return can;
}

QByteArray ownEntry(int fd) {
    return "/proc/self/fd/" + QByteArray::number(fd);
}

// Holds the lock that tells every other program that the file's maker
// lives: a write lock on the whole file, released by the system when the
// open file goes, however the program ends. False where the file system
// has no locks (the file is then never taken for a leftover), or another
// program holds a lock on it.
bool holdLiveLock(int fd, bool wait) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    while (::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock) != 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

// Whether no living program holds the file open with its lock: a read lock
// is taken and kept until the file is closed. False also where the file
// system cannot tell.
bool makerGone(int fd) {
    struct flock lock {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether `path` leads, without following a link, to the file open as `fd`.
bool nameLeadsTo(const QString& path, int fd) {
    struct stat open {};
    struct stat named {};
    return ::fstat(fd, &open) == 0 && ::lstat(encoded(path).constData(), &named) == 0 &&
           sameFile(open, named);
}

bool nameLeadsTo(const QString& path, dev_t device, ino_t inode) {
    struct stat named {};
    return ::lstat(encoded(path).constData(), &named) == 0 && named.st_dev == device &&
           named.st_ino == inode;
}

bool nothingAt(const QString& path) {
    struct stat named {};
    return ::lstat(encoded(path).constData(), &named) != 0 && errno == ENOENT;
}

// Puts `from` at `to` unless something stands there already.
bool moveWithoutReplacing(const QString& from, const QString& to) {
    const QByteArray source = encoded(from);
    const QByteArray target = encoded(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) ==
        0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    // A file system that cannot refuse to replace in one step.
    if (::link(source.constData(), target.constData()) == 0) {
        return ::unlink(source.constData()) == 0;
    }
    return errno != EEXIST && nothingAt(to) &&
           ::rename(source.constData(), target.constData()) == 0;
}

// A leftover's name: the file's own name and which kind of leftover it is.
struct LeftoverName {
    QString name;
    bool keptAside = false;
};

std::optional<LeftoverName> leftoverName(const QString& entry) {
    static const QRegularExpression kPattern(
        QStringLiteral("^\\.(.+)\\.[A-Za-z0-9]{6}\\.(kvrtmp|kvrprev)$"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = kPattern.match(entry);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return LeftoverName{match.captured(1), match.captured(2) == u"kvrprev"};
}

// Removes one leftover, or puts a file kept aside back at its empty name;
// false when it is not a leftover of an ended program.
bool removeLeftover(const QString& folder, const QString& entry) {
    const std::optional<LeftoverName> leftover = leftoverName(entry);
    if (!leftover) {
        return false;
    }
    const QString path = folder + u'/' + entry;
    const int fd =
        ::open(encoded(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false; // gone already, a link, or a file this user may not read
    }
    struct stat status {};
    bool done = false;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && makerGone(fd) &&
        nameLeadsTo(path, fd)) {
        const QString own = folder + u'/' + leftover->name;
        done = (leftover->keptAside && nothingAt(own) && moveWithoutReplacing(path, own)) ||
               ::unlink(encoded(path).constData()) == 0;
    }
    ::close(fd);
    return done;
}

} // namespace

QString temporaryName(const QString& name, const QString& letters) {
    return u'.' + name + u'.' + letters + kTemporarySuffix;
}

QString keptAsideName(const QString& name, const QString& letters) {
    return u'.' + name + u'.' + letters + kKeptAsideSuffix;
}

int removeLeftoverTemporaries(const QString& folder) {
    const QDir dir(folder);
    int removed = 0;
    const QStringList entries = dir.entryList({u'*' + kTemporarySuffix, u'*' + kKeptAsideSuffix},
                                              QDir::Files | QDir::Hidden | QDir::System |
                                                  QDir::NoSymLinks | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        removed += removeLeftover(dir.absolutePath(), entry) ? 1 : 0;
    }
    return removed;
}

void removeLeftoverTemporariesOnce(const QString& folder) {
    static QMutex mutex;
    static QSet<QString> done;
    const QString key = QDir::cleanPath(QDir(folder).absolutePath());
    {
        const QMutexLocker locker(&mutex);
        if (done.contains(key)) {
            return;
        }
        done.insert(key);
    }
    removeLeftoverTemporaries(key);
}

TemporaryFile::TemporaryFile(const QString& target, mode_t mode)
    : target_(QFileInfo(target).absoluteFilePath()) {
    const QFileInfo file(target_);
    const QString folder = file.absolutePath();
    removeLeftoverTemporariesOnce(folder);
    if (unnamedFilesCanBeNamed()) {
        fd_ = ::open(encoded(folder).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
        if (fd_ >= 0) {
            holdLiveLock(fd_, true);
            return;
        }
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            error_ = errno;
            return;
        }
    }
    // A file system without unnamed files: a recognisable name, locked at
    // once. A program that removed it between its making and the lock (it
    // found it unlocked) leaves it without a name: another is made.
    for (int tries = 0; tries < kNameTries; ++tries) {
        const QString name = folder + u'/' + temporaryName(file.fileName(), randomLetters());
        fd_ = ::open(encoded(name).constData(), O_CREAT | O_EXCL | O_RDWR | O_NOFOLLOW | O_CLOEXEC,
                     mode);
        if (fd_ < 0) {
            if (errno == EEXIST) {
                continue;
            }
            error_ = errno;
            return;
        }
        holdLiveLock(fd_, true);
        if (nameLeadsTo(name, fd_)) {
            name_ = name;
            return;
        }
        ::close(fd_);
        fd_ = -1;
    }
    error_ = EEXIST;
}

TemporaryFile::~TemporaryFile() {
    discard();
}

void TemporaryFile::discard() {
    if (fd_ < 0) {
        return;
    }
    if (!name_.isEmpty() && nameLeadsTo(name_, fd_)) {
        ::unlink(encoded(name_).constData());
    }
    ::close(fd_);
    fd_ = -1;
}

bool TemporaryFile::linkUnnamedAt(const QString& path) {
    return ::linkat(AT_FDCWD, ownEntry(fd_).constData(), AT_FDCWD, encoded(path).constData(),
                    AT_SYMLINK_FOLLOW) == 0;
}

bool TemporaryFile::place() {
    if (fd_ < 0 || placed_) {
        return placed_;
    }
    if (name_.isEmpty()) {
        // A new file takes its name in one step.
        if (linkUnnamedAt(target_)) {
            placed_ = true;
            return true;
        }
        if (errno != EEXIST) {
            error_ = errno;
            return false;
        }
        // A file to replace: the temporary takes its recognisable name
        // (already locked), then replaces it in one step.
        const QFileInfo file(target_);
        for (int tries = 0; tries < kNameTries && name_.isEmpty(); ++tries) {
            const QString name =
                file.absolutePath() + u'/' + temporaryName(file.fileName(), randomLetters());
            if (linkUnnamedAt(name)) {
                name_ = name;
            } else if (errno != EEXIST) {
                error_ = errno;
                return false;
            }
        }
        if (name_.isEmpty()) {
            error_ = EEXIST;
            return false;
        }
    }
    if (::rename(encoded(name_).constData(), encoded(target_).constData()) != 0) {
        error_ = errno;
        return false;
    }
    name_.clear();
    placed_ = true;
    return true;
}

KeptAside::KeptAside(const QString& path) : path_(QFileInfo(path).absoluteFilePath()) {
    fd_ = ::open(encoded(path_).constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
        error_ = errno;
        return;
    }
    struct stat status {};
    if (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) {
        error_ = EINVAL;
        ::close(fd_);
        fd_ = -1;
        return;
    }
    device_ = status.st_dev;
    inode_ = status.st_ino;
    // Locked before its second name exists: no program ever finds that
    // name unlocked while this one lives. Another program's lock on the
    // file itself keeps it from being kept aside.
    if (!holdLiveLock(fd_, false) && errno != ENOLCK && errno != EINVAL) {
        error_ = errno;
        ::close(fd_);
        fd_ = -1;
        return;
    }
    const QFileInfo file(path_);
    for (int tries = 0; tries < kNameTries; ++tries) {
        const QString aside =
            file.absolutePath() + u'/' + keptAsideName(file.fileName(), randomLetters());
        const bool linked =
            unnamedFilesCanBeNamed()
                ? ::linkat(AT_FDCWD, ownEntry(fd_).constData(), AT_FDCWD,
                           encoded(aside).constData(), AT_SYMLINK_FOLLOW) == 0
                : ::link(encoded(path_).constData(), encoded(aside).constData()) == 0;
        if (linked) {
            aside_ = aside;
            if (nameLeadsTo(aside_, device_, inode_)) {
                return;
            }
            break; // another file took the name meanwhile
        }
        if (errno == EEXIST) {
            continue;
        }
        if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK) {
            break;
        }
        // A file system without second names: the file itself moves
        // aside, and its name stays empty until the new file takes it.
        if (moveWithoutReplacing(path_, aside) && nameLeadsTo(aside, device_, inode_)) {
            aside_ = aside;
            return;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    error_ = errno != 0 ? errno : EEXIST;
    forget();
}

KeptAside::~KeptAside() {
    forget();
}

bool KeptAside::putBack() {
    if (fd_ < 0 || aside_.isEmpty() || !nameLeadsTo(aside_, device_, inode_)) {
        return false;
    }
    if (::rename(encoded(aside_).constData(), encoded(path_).constData()) != 0) {
        return false;
    }
    aside_.clear();
    forget();
    return true;
}

void KeptAside::removeOwnName() {
    if (fd_ >= 0 && nameLeadsTo(path_, device_, inode_)) {
        ::unlink(encoded(path_).constData());
    }
}

void KeptAside::drop() {
    if (!aside_.isEmpty() && nameLeadsTo(aside_, device_, inode_)) {
        ::unlink(encoded(aside_).constData());
    }
    aside_.clear();
    forget();
}

void KeptAside::forget() {
    if (!aside_.isEmpty() && nameLeadsTo(aside_, device_, inode_)) {
        // Where the file itself moved aside and its name is still empty,
        // it goes back there rather than away.
        if (!(nothingAt(path_) && moveWithoutReplacing(aside_, path_))) {
            ::unlink(encoded(aside_).constData());
        }
    }
    aside_.clear();
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

} // namespace kvr
