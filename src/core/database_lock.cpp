#include "database_lock.h"

#include "lock_file.h"

#include <QFileInfo>

namespace kvr {

namespace {

// The database file itself: two paths to it (a link, "..", another mount
// point of the same folder) share one lock.
QString databaseFile(const QString& path) {
    const QFileInfo file(path);
    const QString canonical = file.canonicalFilePath();
    return canonical.isEmpty() ? file.absoluteFilePath() : canonical;
}

// Who holds the lock, as its file tells it; "" when it cannot be read.
QString holderOf(const QLockFile& lock) {
    const std::optional<LockOwner> owner = ownerOf(lock);
    if (!owner) {
        return {};
    }
    QString user = QFileInfo(lock.fileName()).owner();
    if (user.isEmpty()) {
        user = QStringLiteral("desconocido");
    }
    return QStringLiteral("La tiene abierta el usuario %1 en el equipo %2 (%3, proceso %4).")
        .arg(user, owner->machine, owner->program)
        .arg(owner->pid);
}

// Long enough for a lock file that names nobody to be taken over.
constexpr std::chrono::milliseconds kUnnamedWait{1500};

} // namespace

DatabaseLock::DatabaseLock(const QString& databasePath)
    : database_(databaseFile(databasePath)), lock_(database_ + QStringLiteral(".en-uso.lock")) {}

bool DatabaseLock::take() {
    refusal_.clear();
    if (takeLock(lock_, std::chrono::milliseconds(0))) {
        return true;
    }
    // A lock file that names nobody yet belongs to a program starting this
    // very moment or to one stopped before it wrote its name: wait until it
    // is named, or old enough to be taken over.
    if (lock_.error() == QLockFile::LockFailedError && !ownerOf(lock_) &&
        takeLock(lock_, kUnnamedWait)) {
        return true;
    }
    if (lock_.error() != QLockFile::LockFailedError) {
        refusal_ = QStringLiteral("No se puede reservar la base de datos %1: no se pudo crear el "
                                  "archivo %2.")
                       .arg(database_, lock_.fileName());
        return false;
    }
    refusal_ = QStringLiteral("La base de datos %1 ya está abierta por otro usuario o en otro "
                              "equipo.")
                   .arg(database_);
    if (const QString holder = holderOf(lock_); !holder.isEmpty()) {
        refusal_ += u'\n' + holder;
    }
    return false;
}

} // namespace kvr
