#include "lock_file.h"

#include "file_write_failure.h"
#include "leading_bytes.h"
#include "no_room.h"
#include "temporary_file.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvr {

namespace {

using namespace std::chrono_literals;

constexpr auto kOwnerWriting = 1s; // the time a starting owner takes to write its name
constexpr auto kRetry = 100ms;
constexpr qint64 kLongestContents = 4096; // far more than any owner's lines

// A lock file opened for reading without following a link and without
// blocking on a pipe; only a regular file is kept open, and what stood at
// the name otherwise is told.
class OpenedLockFile {
public:
    explicit OpenedLockFile(const QString& path)
        : fd_(::open(QFile::encodeName(path).constData(),
                     O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)) {
        if (fd_ < 0) {
            kind_ = kindOfFailure(path, errno);
            return;
        }
        if (::fstat(fd_, &stat_) != 0 || !S_ISREG(stat_.st_mode)) {
            ::close(fd_);
            fd_ = -1;
            kind_ = FoundLockFile::Kind::NotRegular;
        }
    }
    ~OpenedLockFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    OpenedLockFile(const OpenedLockFile&) = delete;
    OpenedLockFile& operator=(const OpenedLockFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    FoundLockFile::Kind kind() const { return kind_; }
    int fd() const { return fd_; }
    const struct stat& status() const { return stat_; }

    QByteArray contents() const { return leadingBytes(fd_, kLongestContents); }

private:
    // What stood at the name when it could not be opened: nothing, something
    // that is no regular file (a link is refused by O_NOFOLLOW, a socket by
    // the open itself), or a regular file this user may not read.
    static FoundLockFile::Kind kindOfFailure(const QString& path, int error) {
        if (error == ENOENT) {
            return FoundLockFile::Kind::Nothing;
        }
        struct stat status {};
        if (::lstat(QFile::encodeName(path).constData(), &status) != 0) {
            return errno == ENOENT ? FoundLockFile::Kind::Nothing : FoundLockFile::Kind::Unreadable;
        }
        return S_ISREG(status.st_mode) ? FoundLockFile::Kind::Unreadable
                                       : FoundLockFile::Kind::NotRegular;
    }

    int fd_;
    FoundLockFile::Kind kind_ = FoundLockFile::Kind::File;
    struct stat stat_ {};
};

// The owner's lines as QLockFile writes them: process, program, machine
// name, and on newer versions the machine's and the boot's identities.
std::optional<LockOwner> parseOwner(const QByteArray& contents) {
    const QList<QByteArray> lines = contents.split('\n');
    if (lines.size() < 3) {
        return std::nullopt;
    }
    bool number = false;
    LockOwner owner;
    owner.pid = lines.at(0).toLongLong(&number);
    if (!number || owner.pid <= 0 || owner.pid > std::numeric_limits<pid_t>::max()) {
        return std::nullopt;
    }
    owner.program = QString::fromUtf8(lines.at(1));
    owner.machine = QString::fromUtf8(lines.at(2));
    const QByteArray machineId = lines.size() > 3 ? lines.at(3) : QByteArray();
    const QByteArray bootId = lines.size() > 4 ? lines.at(4) : QByteArray();
    const bool here = machineId.isEmpty() ? owner.machine == QSysInfo::machineHostName()
                                          : machineId == QSysInfo::machineUniqueId();
    if (!here) {
        owner.standing = LockOwner::Standing::OtherMachine;
    } else if ((!bootId.isEmpty() && bootId != QSysInfo::bootUniqueId()) ||
               (::kill(static_cast<pid_t>(owner.pid), 0) != 0 && errno == ESRCH)) {
        owner.standing = LockOwner::Standing::Gone;
    }
    return owner;
}

// Whether nobody can come back for the lock file: its owner is proven gone
// from this machine, or it has named nobody for long enough for any owner
// to have written its name.
bool abandoned(const OpenedLockFile& file) {
    if (const std::optional<LockOwner> owner = parseOwner(file.contents())) {
        return owner->standing == LockOwner::Standing::Gone;
    }
    const QDateTime written = QDateTime::fromSecsSinceEpoch(file.status().st_mtim.tv_sec);
    return written.msecsTo(QDateTime::currentDateTime()) >=
           std::chrono::milliseconds(kOwnerWriting).count();
}

// Removes an abandoned lock file. Removing a name needs only the folder's
// permission, so a lock left by another user's program, whose file this user
// may not write, goes too. Two programs may find the same abandoned file at
// once: only the one holding the file's own lock removes it, and only while
// the name still leads to that file (a live owner holds that lock for as
// long as it runs, so its file is never removed).
bool removeAbandoned(const QString& path) {
    const OpenedLockFile file(path);
    if (!file.isOpen() || !abandoned(file) || ::flock(file.fd(), LOCK_EX | LOCK_NB) != 0) {
        return false;
    }
    const QByteArray name = QFile::encodeName(path);
    struct stat now {};
    return ::lstat(name.constData(), &now) == 0 && now.st_dev == file.status().st_dev &&
           now.st_ino == file.status().st_ino && ::unlink(name.constData()) == 0;
}

LockTaking refused(Error failure) {
    return {LockTaking::Outcome::Refused, std::move(failure)};
}

Error notRegular(const QString& path) {
    return Error(
        err::PathFileAccess,
        QStringLiteral("%1 no es un archivo regular. Bórrelo y vuelva a intentarlo.").arg(path));
}

// Whether the folder of the lock file `path` has no room for it: a file of
// the size a lock file takes is made there and removed again. (QLockFile
// tells a write the disk refused only as an unknown error, and removes its
// file.) The probe is a temporary file (TemporaryFile), so a program stopped
// meanwhile leaves nothing that stays.
bool noRoomForLockFile(const QString& path) {
    const TemporaryFile probe(path, 0600);
    if (!probe.isOpen()) {
        return noRoomLeft(probe.error());
    }
    const QByteArray lines = ownerLines();
    const ssize_t wrote = ::write(probe.fd(), lines.constData(), static_cast<size_t>(lines.size()));
    return wrote < 0 ? noRoomLeft(errno) : wrote < lines.size();
}

} // namespace

FoundLockFile findLockFile(const QString& path) {
    const OpenedLockFile file(path);
    FoundLockFile found;
    found.kind = file.kind();
    if (file.isOpen()) {
        found.owner = parseOwner(file.contents());
        found.abandoned = abandoned(file);
    }
    return found;
}

bool removeAbandonedLockFile(const QString& path) {
    return removeAbandoned(path);
}

QByteArray ownerLines() {
    const QString program =
        QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).fileName();
    return QByteArray::number(::getpid()) + '\n' + program.toUtf8() + '\n' +
           QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
           QSysInfo::bootUniqueId() + '\n';
}

bool lockPathUnusable(const QString& path) {
    const QFileInfo info(path);
    return info.isSymLink() || (info.exists() && !info.isFile());
}

LockTaking takeLock(QLockFile& lock, std::chrono::milliseconds wait) {
    const QString path = lock.fileName();
    // QLockFile reads the file it finds to learn its owner: a pipe would
    // keep it waiting for ever.
    if (lockPathUnusable(path)) {
        return refused(notRegular(path));
    }
    lock.setStaleLockTime(0); // only an ended owner makes a named lock stale
    QElapsedTimer waited;
    waited.start();
    while (true) {
        const auto left = wait - std::chrono::milliseconds(waited.elapsed());
        const auto now = std::min<std::chrono::milliseconds>(std::max(left, 0ms), kRetry);
        if (lock.tryLock(static_cast<int>(now.count()))) {
            return {LockTaking::Outcome::Taken, std::nullopt};
        }
        if (lock.error() != QLockFile::LockFailedError) {
            // The file could not be made or written: no owner holds it, and
            // waiting will not make it.
            return refused(fileWriteFailure(path, noRoomForLockFile(path)));
        }
        if (removeAbandoned(path)) {
            continue;
        }
        if (lockPathUnusable(path)) {
            return refused(notRegular(path));
        }
        if (waited.elapsed() >= wait.count()) {
            return {LockTaking::Outcome::Held, std::nullopt};
        }
    }
}

QString lockRefusalText(const QString& lockPath, const QString& purpose, const Error& failure) {
    return QStringLiteral("No se pudo crear el archivo de bloqueo %1, que %2.\n")
               .arg(lockPath, purpose) +
           numberedErrorText(failure);
}

QString temporaryFolder() {
    // Taken as given, not as QDir::tempPath() gives it: that is empty for a
    // folder that does not exist, and the lock would then be sought in "/".
    const QString given = qEnvironmentVariable("TMPDIR");
    return QDir::cleanPath(QDir(given.isEmpty() ? QStringLiteral("/tmp") : given).absolutePath());
}

QString instanceLockPath(const QString& program) {
    return QDir(temporaryFolder())
        .filePath(QStringLiteral("%1-%2.lock").arg(program).arg(getuid()));
}

QString instanceLockRefusalText(const QString& lockPath, const Error& failure) {
    return lockRefusalText(lockPath, QStringLiteral("impide que el programa se ejecute dos veces"),
                           failure);
}

} // namespace kvr
