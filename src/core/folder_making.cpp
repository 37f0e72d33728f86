#include "folder_making.h"

#include "file_write_failure.h"
#include "folder_fault.h"
#include "no_room.h"
#include "paths.h"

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
    // The folders to make, from the nearest one that stands (a name that
    // leads nowhere, a link to nothing, stands too: making over it fails).
    QStringList missing;
    QString standing = paths::absoluteName(path);
    while (!QFileInfo(standing).exists() && !QFileInfo(standing).isSymLink()) {
        const std::optional<QString> above = paths::folderAbove(standing);
        if (!above) {
            break;
        }
        missing.prepend(standing.mid(standing.lastIndexOf(u'/') + 1));
        standing = *above;
    }
    if (!QFileInfo(standing).isDir()) {
        return notAFolder(standing);
    }
    QString made = standing;
    for (const QString& name : missing) {
        // Joined by hand: QDir::filePath would keep a name beginning with
        // ":" apart, as one of the toolkit's resources.
        made = paths::withFinalSeparator(made) + name;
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
