#include "database_lock.h"

#include "error.h"
#include "folder_fault.h"
#include "interrupted_commit.h"
#include "lock_file.h"
#include "no_room.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kvr {

namespace {

using namespace std::chrono_literals;

// Bytes of the database file that nothing reads or writes: far past any page
// of a database, and past the bytes SQLite locks (about 1 GiB from the
// start). Locks on them do not meet SQLite's own.
constexpr off_t kWorkingTablesByte = off_t(1) << 62;
constexpr off_t kWritersByte = kWorkingTablesByte + 1;

// Long enough for a lock file that names nobody to be taken over.
constexpr auto kUnnamedWait = 1500ms;
constexpr auto kRetry = 100ms;

// Every name of the database file in its own folder, its own included (a
// name in another folder is not looked for).
QStringList namesInItsFolder(const QString& database) {
    struct stat file {};
    if (::stat(QFile::encodeName(database).constData(), &file) != 0) {
        return {database};
    }
    QStringList names;
    const QDir folder = QFileInfo(database).absoluteDir();
    for (const QString& entry : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString path = folder.absoluteFilePath(entry);
        struct stat other {};
        if (::lstat(QFile::encodeName(path).constData(), &other) == 0 && S_ISREG(other.st_mode) &&
            other.st_dev == file.st_dev && other.st_ino == file.st_ino) {
            names << path;
        }
    }
    return names.contains(database) ? names : names << database;
}

// A file with a second name. A program that ended in the middle of a commit
// left its journal beside the name it used, where a program working through
// another name does not look: the commit is rolled back first, so that
// whichever name the user keeps holds the file whole. A journal that cannot
// be rolled back from here makes its name the one to keep.
QString secondNameText(const QString& database) {
    QStringList keep;
    for (const QString& name : namesInItsFolder(database)) {
        if (!db::rollBackInterruptedCommit(name)) {
            keep << name;
        }
    }
    const QString head =
        QStringLiteral("La base de datos %1 tiene otro nombre en el disco (un enlace duro): "
                       "abierta por dos nombres a la vez se dañaría. ")
            .arg(database);
    if (keep.size() == 1) {
        return head + QStringLiteral("Conserve el nombre %1, junto al cual quedó el diario de "
                                     "una grabación interrumpida, borre los demás y vuelva a "
                                     "intentarlo.")
                          .arg(keep.front());
    }
    return head + QStringLiteral("Deje un solo nombre para el archivo y vuelva a intentarlo.");
}

QString notRegularText(const QString& database, const QString& lockFile) {
    return QStringLiteral("No se puede reservar la base de datos %1: %2 no es un archivo "
                          "regular. Bórrelo y vuelva a intentarlo.")
        .arg(database, lockFile);
}

// What the user can do about a lock file whose program this machine cannot
// see: it may still run on another machine, so it is never taken over; the
// user, who can go and look, may remove it.
QString removeIfEndedText(const QString& lockFile) {
    return QStringLiteral("Si ese programa ya no está abierto, borre el archivo %1 y vuelva a "
                          "intentarlo.")
        .arg(lockFile);
}

// The user whose program made the lock file.
QString userOf(const QString& lockFile) {
    const QString user = QFileInfo(lockFile).owner();
    return user.isEmpty() ? QStringLiteral("desconocido") : user;
}

// Who holds the lock, as its file tells it, and what the user can do about
// it when that program is on another machine.
QString holderOf(const QString& lockFile, const LockOwner& owner) {
    QString holder =
        QStringLiteral("La tiene abierta el usuario %1 en el equipo %2 (%3, proceso "
                       "%4).")
            .arg(userOf(lockFile), owner.machine, owner.program, QString::number(owner.pid));
    if (owner.standing == LockOwner::Standing::OtherMachine) {
        holder += u'\n' + removeIfEndedText(lockFile);
    }
    return holder;
}

// Locks one byte of the database file for the open file description of
// `fd`: shared, exclusive, or given up. Such a lock is not dropped when the
// process closes another descriptor of the file, as SQLite does, and two
// descriptions of one process exclude each other as two programs do.
int lockByte(int fd, off_t byte, short type) {
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = byte;
    range.l_len = 1;
    while (::fcntl(fd, F_OFD_SETLK, &range) != 0) {
        if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
}

} // namespace

DatabaseLock::DatabaseLock(const QString& databasePath, Hold hold)
    : database_(db::databaseFileOf(databasePath)),
      lockFile_(database_ + QStringLiteral(".en-uso.lock")), hold_(hold) {}

DatabaseLock::~DatabaseLock() {
    release();
}

bool DatabaseLock::take() {
    release();
    refusal_.clear();
    if (std::optional<QString> refusal = databaseFileRefusal(database_)) {
        refusal_ = std::move(*refusal);
        return false;
    }
    const bool taken = openDatabaseFile() && lockDatabaseBytes() &&
                       (hold_ == Hold::BesideDeclaro || makeLockFile());
    if (!taken) {
        release();
    }
    return taken;
}

bool DatabaseLock::openDatabaseFile() {
    // Without blocking on a pipe swapped in for the file; its kind is looked
    // at on what was opened.
    databaseFd_ = ::open(QFile::encodeName(database_).constData(),
                         O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (databaseFd_ < 0) {
        refusal_ =
            (errno == EACCES || errno == EPERM || errno == EROFS)
                ? QStringLiteral("No se puede reservar la base de datos %1: no tiene permiso para "
                                 "escribir en ella.")
                      .arg(database_)
                : QStringLiteral("No se puede reservar la base de datos %1: no se pudo abrir el "
                                 "archivo.")
                      .arg(database_);
        return false;
    }
    struct stat status {};
    if (::fstat(databaseFd_, &status) != 0 || !S_ISREG(status.st_mode)) {
        refusal_ = QStringLiteral("No se puede reservar la base de datos %1: no es un archivo "
                                  "regular.")
                       .arg(database_);
        return false;
    }
    // A second name made since the refusal above was looked at.
    if (status.st_nlink > 1) {
        refusal_ = secondNameText(database_);
        return false;
    }
    return true;
}

bool DatabaseLock::lockDatabaseBytes() {
    struct Byte {
        off_t at;
        short type;
    };
    std::vector<Byte> bytes;
    switch (hold_) {
    case Hold::WorkingTables:
        bytes = {{kWorkingTablesByte, F_WRLCK}};
        break;
    case Hold::WholeFile:
        bytes = {{kWorkingTablesByte, F_WRLCK}, {kWritersByte, F_WRLCK}};
        break;
    case Hold::BesideDeclaro:
        bytes = {{kWritersByte, F_RDLCK}};
        break;
    }
    for (const Byte& byte : bytes) {
        const int error = lockByte(databaseFd_, byte.at, byte.type);
        if (error == EAGAIN || error == EACCES) {
            refuseAsHeld(false);
            return false;
        }
        // A file system without such locks: the lock file alone keeps the
        // programs apart, as it keeps out those of another machine.
        if (error != 0 && error != EINVAL && error != ENOLCK && error != EOPNOTSUPP) {
            refusal_ = QStringLiteral("No se puede reservar la base de datos %1: no se pudo "
                                      "bloquear el archivo.")
                           .arg(database_);
            return false;
        }
    }
    return true;
}

// The lock file naming this program. Its name is made anew, never opened
// where something already stands (a pipe put there would hold an open for
// ever); what stands there is read without following a link or waiting.
bool DatabaseLock::makeLockFile() {
    const QByteArray name = QFile::encodeName(lockFile_);
    QElapsedTimer waited;
    waited.start();
    while (true) {
        const int fd =
            ::open(name.constData(),
                   O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
        if (fd >= 0) {
            return writeOwner(fd);
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno != EEXIST) {
            refusal_ = lockFileFailureText(errno, QStringLiteral("crear"));
            return false;
        }
        const FoundLockFile found = findLockFile(lockFile_);
        switch (found.kind) {
        case FoundLockFile::Kind::Nothing:
            continue; // removed meanwhile
        case FoundLockFile::Kind::NotRegular:
            refusal_ = notRegularText(database_, lockFile_);
            return false;
        case FoundLockFile::Kind::Unreadable:
            // Made by another user whose files only that user may read: who
            // holds it, and where, cannot be told.
            refuseAsHeld(true);
            return false;
        case FoundLockFile::Kind::File:
            break;
        }
        if (found.abandoned && removeAbandonedLockFile(lockFile_)) {
            continue;
        }
        if (!found.owner && waited.elapsed() < std::chrono::milliseconds(kUnnamedWait).count()) {
            // A lock file that names nobody yet belongs to a program starting
            // this very moment or to one stopped before it wrote its name:
            // wait until it is named, or old enough to be taken over.
            QThread::msleep(static_cast<unsigned long>(kRetry.count()));
            continue;
        }
        if (found.owner && found.owner->standing == LockOwner::Standing::Gone) {
            // Its program ended, but this user may not remove its file.
            refusal_ =
                QStringLiteral("La base de datos %1 quedó reservada por un programa que ya "
                               "terminó (usuario %2, %3, proceso %4), pero no se pudo borrar "
                               "el archivo %5. Pida a quien pueda escribir en esa carpeta que "
                               "lo borre y vuelva a intentarlo.")
                    .arg(database_, userOf(lockFile_), found.owner->program,
                         QString::number(found.owner->pid), lockFile_);
            return false;
        }
        refuseAsHeld(false);
        return false;
    }
}

// Writes the owner's lines into the lock file just made, and holds the
// file's own lock while it lives, as QLockFile does: a program that finds
// the file abandoned removes it only when it can take that lock.
bool DatabaseLock::writeOwner(int fd) {
    lockFd_ = fd;
    struct stat status {};
    ::fstat(fd, &status);
    lockDevice_ = status.st_dev;
    lockInode_ = status.st_ino;
    ::flock(fd, LOCK_EX | LOCK_NB);
    const QByteArray lines = ownerLines();
    qsizetype written = 0;
    while (written < lines.size()) {
        const ssize_t wrote = ::write(fd, lines.constData() + written, lines.size() - written);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            refusal_ = lockFileFailureText(wrote < 0 ? errno : ENOSPC, QStringLiteral("escribir"));
            return false;
        }
        written += wrote;
    }
    return true;
}

// Why the lock file could not be made or written (`verb`): a disk without
// room for it, told as the engine's error 3026; a folder this user may not
// write in (or a disk mounted read-only), named with what to ask for; or the
// file named.
QString DatabaseLock::lockFileFailureText(int error, const QString& verb) const {
    if (noRoomLeft(error)) {
        return QStringLiteral("No se puede reservar la base de datos %1.\n").arg(database_) +
               numberedErrorText(Error(err::DiskFull));
    }
    if (error == EACCES || error == EPERM || error == EROFS) {
        return QStringLiteral("No se puede reservar la base de datos %1: no se puede escribir en "
                              "su carpeta %2, donde se crea el archivo %3. Pida permiso de "
                              "escritura en esa carpeta y vuelva a intentarlo.")
            .arg(database_, QFileInfo(database_).absolutePath(), lockFile_);
    }
    return QStringLiteral("No se puede reservar la base de datos %1: no se pudo %2 el archivo "
                          "%3.")
        .arg(database_, verb, lockFile_);
}

// Another program holds what this hold needs: the database named, and who
// holds it when a lock file beside it names a program that may run.
void DatabaseLock::refuseAsHeld(bool nameTheLockFile) {
    refusal_ = QStringLiteral("La base de datos %1 ya está abierta por otro usuario o en otro "
                              "equipo.")
                   .arg(database_);
    if (nameTheLockFile) {
        refusal_ += u'\n' + removeIfEndedText(lockFile_);
        return;
    }
    const FoundLockFile found = findLockFile(lockFile_);
    if (found.owner && found.owner->standing != LockOwner::Standing::Gone) {
        refusal_ += u'\n' + holderOf(lockFile_, *found.owner);
    }
}

void DatabaseLock::release() {
    if (lockFd_ >= 0) {
        // Only the file this hold made: another program may have made one
        // since, after this one was removed by hand.
        const QByteArray name = QFile::encodeName(lockFile_);
        struct stat now {};
        if (::lstat(name.constData(), &now) == 0 && now.st_dev == lockDevice_ &&
            now.st_ino == lockInode_) {
            ::unlink(name.constData());
        }
        ::close(lockFd_);
        lockFd_ = -1;
    }
    if (databaseFd_ >= 0) {
        ::close(databaseFd_);
        databaseFd_ = -1;
    }
}

std::optional<QString> databaseFileRefusal(const QString& databasePath) {
    if (QFileInfo(databasePath).fileName().isEmpty()) {
        return QStringLiteral("NOVRA.INI no indica el archivo de la base de datos (clave DBName).");
    }
    const QString database = db::databaseFileOf(databasePath);
    struct stat status {};
    if (::stat(QFile::encodeName(database).constData(), &status) != 0) {
        // A name above the file that is no folder: said as such, never as
        // a database that is not found.
        const FolderLookup folder = lookUpFolder(QFileInfo(database).absolutePath());
        if (folder.kind == FolderLookup::Kind::NotAFolder) {
            return QStringLiteral("No se puede abrir la base de datos %1.\n").arg(database) +
                   notAFolderText(folder.blocking);
        }
        return std::nullopt;
    }
    if (S_ISDIR(status.st_mode)) {
        return QStringLiteral("La base de datos %1 es una carpeta, no un archivo. Revise la clave "
                              "DBName de NOVRA.INI.")
            .arg(database);
    }
    if (S_ISREG(status.st_mode) && status.st_nlink > 1) {
        return secondNameText(database);
    }
    return std::nullopt;
}

} // namespace kvr
