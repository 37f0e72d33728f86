#include "lock_file.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <unistd.h>

namespace kvr {

namespace {

using namespace std::chrono_literals;

constexpr auto kOwnerWriting = 1s; // the time a starting owner takes to write its name
constexpr auto kRetry = 100ms;

// A lock file without an owner's name that has stood long enough for any
// owner to have written it.
bool ownerless(const QLockFile& lock, const QString& path) {
    if (ownerOf(lock)) {
        return false;
    }
    const QFileInfo file(path);
    return file.exists() && file.lastModified().msecsTo(QDateTime::currentDateTime()) >=
                                std::chrono::milliseconds(kOwnerWriting).count();
}

} // namespace

std::optional<LockOwner> ownerOf(const QLockFile& lock) {
    LockOwner owner;
    if (!lock.getLockInfo(&owner.pid, &owner.machine, &owner.program)) {
        return std::nullopt;
    }
    return owner;
}

bool takeLock(QLockFile& lock, std::chrono::milliseconds wait) {
    lock.setStaleLockTime(0); // only an ended owner makes a named lock stale
    const QString path = lock.fileName();
    QElapsedTimer waited;
    waited.start();
    while (true) {
        const auto left = wait - std::chrono::milliseconds(waited.elapsed());
        const auto now = std::min<std::chrono::milliseconds>(std::max(left, 0ms), kRetry);
        if (lock.tryLock(static_cast<int>(now.count()))) {
            return true;
        }
        if (ownerless(lock, path) && lock.removeStaleLockFile()) {
            continue;
        }
        if (waited.elapsed() >= wait.count()) {
            return false;
        }
    }
}

QString instanceLockPath(const QString& program) {
    return QDir::tempPath() + QStringLiteral("/%1-%2.lock").arg(program).arg(getuid());
}

} // namespace kvr
