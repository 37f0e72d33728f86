#include "database_lock.h"

#include "lock_file.h"

#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace kvr {

namespace {

// The database file itself: two paths to it (a link, "..", another mount
// point of the same folder) share one lock.
QString databaseFile(const QString& path) {
    const QFileInfo file(path);
    const QString canonical = file.canonicalFilePath();
    return canonical.isEmpty() ? file.absoluteFilePath() : canonical;
}

// The user whose program made the lock file.
QString userOf(const QLockFile& lock) {
    const QString user = QFileInfo(lock.fileName()).owner();
    return user.isEmpty() ? QStringLiteral("desconocido") : user;
}

// Who holds the lock, as its file tells it, and what the user can do about
// it when that program is on another machine.
QString holderOf(const QLockFile& lock, const LockOwner& owner) {
    QString holder =
        QStringLiteral("La tiene abierta el usuario %1 en el equipo %2 (%3, proceso "
                       "%4).")
            .arg(userOf(lock), owner.machine, owner.program, QString::number(owner.pid));
    if (owner.standing == LockOwner::Standing::OtherMachine) {
        // Whether that program still runs cannot be told from here, so its
        // lock is never taken over: the user, who can go and look, may.
        holder += u'\n' + QStringLiteral("Si ese programa ya no está abierto, borre el archivo %1 "
                                         "y vuelva a intentarlo.")
                              .arg(lock.fileName());
    }
    return holder;
}

// Long enough for a lock file that names nobody to be taken over.
constexpr std::chrono::milliseconds kUnnamedWait{1500};

} // namespace

DatabaseLock::DatabaseLock(const QString& databasePath)
    : database_(databaseFile(databasePath)), lock_(database_ + QStringLiteral(".en-uso.lock")) {}

bool DatabaseLock::take() {
    refusal_.clear();
    if (std::optional<QString> refusal = secondNameRefusal(database_)) {
        refusal_ = std::move(*refusal);
        return false;
    }
    if (lockPathUnusable(lock_.fileName())) {
        refusal_ = QStringLiteral("No se puede reservar la base de datos %1: %2 no es un archivo "
                                  "regular. Bórrelo y vuelva a intentarlo.")
                       .arg(database_, lock_.fileName());
        return false;
    }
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
    const std::optional<LockOwner> owner = ownerOf(lock_);
    if (owner && owner->standing == LockOwner::Standing::Gone) {
        // Its program ended, but this user may not remove its file.
        refusal_ = QStringLiteral("La base de datos %1 quedó reservada por un programa que ya "
                                  "terminó (usuario %2, %3, proceso %4), pero no se pudo borrar "
                                  "el archivo %5. Pida a quien pueda escribir en esa carpeta que "
                                  "lo borre y vuelva a intentarlo.")
                       .arg(database_, userOf(lock_), owner->program, QString::number(owner->pid),
                            lock_.fileName());
        return false;
    }
    refusal_ = QStringLiteral("La base de datos %1 ya está abierta por otro usuario o en otro "
                              "equipo.")
                   .arg(database_);
    if (owner) {
        refusal_ += u'\n' + holderOf(lock_, *owner);
    }
    return false;
}

std::optional<QString> secondNameRefusal(const QString& databasePath) {
    const QString database = databaseFile(databasePath);
    struct stat status {};
    if (::stat(QFile::encodeName(database).constData(), &status) != 0 || status.st_nlink <= 1) {
        return std::nullopt;
    }
    return QStringLiteral("La base de datos %1 tiene otro nombre en el disco (un enlace duro): "
                          "abierta por dos nombres a la vez se dañaría. Deje un solo nombre para "
                          "el archivo y vuelva a intentarlo.")
        .arg(database);
}

} // namespace kvr
