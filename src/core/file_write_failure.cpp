#include "file_write_failure.h"

#include "folder_fault.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace kvr {

namespace {

QString ownerOf(const QFileInfo& file) {
    const QString name = file.owner();
    return name.isEmpty() ? QString::number(file.ownerId()) : name;
}

// Whether this user may write at `path`: 0 when it may, else the system's
// refusal (EACCES, EROFS, ENOENT...).
int writeRefusal(const QString& path) {
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) == 0
               ? 0
               : errno;
}

} // namespace

bool mayNotChange(const QString& path) {
    return QFileInfo::exists(path) && writeRefusal(path) == EACCES;
}

Error fileWriteFailure(const QString& path, bool noRoom) {
    if (noRoom) {
        return Error(err::DiskFull);
    }
    const QFileInfo file(path);
    const QString folder = file.absolutePath();
    if (std::optional<Error> fault = folderFault(folder)) {
        return *fault;
    }
    if (mayNotChange(path)) {
        return Error(err::PathFileAccess,
                     QStringLiteral("El archivo %1 es del usuario %2 y usted no tiene permiso "
                                    "para modificarlo. Pida a ese usuario, o a quien administre "
                                    "el equipo, que le dé permiso o lo borre, y vuelva a "
                                    "intentarlo.")
                         .arg(path, ownerOf(file)));
    }
    if (const int refusal = writeRefusal(folder); refusal == EACCES || refusal == EROFS) {
        return Error(err::PathFileAccess,
                     QStringLiteral("No se puede escribir en la carpeta %1. Pida permiso de "
                                    "escritura en esa carpeta y vuelva a intentarlo.")
                         .arg(folder));
    }
    return Error(err::PathFileAccess,
                 QStringLiteral("No se pudo escribir el archivo %1.").arg(path));
}

} // namespace kvr
