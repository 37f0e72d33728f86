#include "folder_making.h"

#include "file_write_failure.h"
#include "folder_fault.h"
#include "no_room.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>

namespace kvr {

namespace {

Error notAFolder(const QString& path) {
    return Error(err::PathFileAccess, notAFolderText(path));
}

} // namespace

std::optional<Error> makeFolder(const QString& path) {
    const QString folder = QDir::cleanPath(QDir(path).absolutePath());
    // The folders to make, from the nearest one that stands (a name that
    // leads nowhere, a link to nothing, stands too: making over it fails).
    QStringList missing;
    QString standing = folder;
    while (!QFileInfo(standing).exists() && !QFileInfo(standing).isSymLink() &&
           !QFileInfo(standing).isRoot()) {
        missing.prepend(QFileInfo(standing).fileName());
        standing = QFileInfo(standing).absolutePath();
    }
    if (!QFileInfo(standing).isDir()) {
        return notAFolder(standing);
    }
    QString made = standing;
    for (const QString& name : missing) {
        made = QDir(made).filePath(name);
        if (::mkdir(QFile::encodeName(made).constData(), 0777) != 0 && errno != EEXIST) {
            return fileWriteFailure(made, noRoomLeft(errno));
        }
        if (!QFileInfo(made).isDir()) {
            return notAFolder(made);
        }
    }
    return std::nullopt;
}

} // namespace kvr
