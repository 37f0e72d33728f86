#include "folder_fault.h"

#include "paths.h"

#include <QFile>
#include <cerrno>
#include <sys/stat.h>

namespace kvr {

namespace {

constexpr int kPathNotFound = 76;

enum class Standing { Folder, Other, Nothing };

// What stands at one name, a link followed.
Standing standingAt(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) == 0) {
        return S_ISDIR(status.st_mode) ? Standing::Folder : Standing::Other;
    }
    return Standing::Nothing;
}

} // namespace

FolderLookup lookUpFolder(const QString& path) {
    const QString folder = paths::absoluteName(path);
    switch (standingAt(folder)) {
    case Standing::Folder:
        return {};
    case Standing::Other:
        return {FolderLookup::Kind::NotAFolder, folder};
    case Standing::Nothing:
        break;
    }
    // Nothing there (or a name above it that is no folder cuts the path):
    // the nearest name above that stands says which.
    for (auto above = paths::folderAbove(folder); above; above = paths::folderAbove(*above)) {
        switch (standingAt(*above)) {
        case Standing::Folder:
            return {FolderLookup::Kind::Missing, {}};
        case Standing::Other:
            return {FolderLookup::Kind::NotAFolder, *above};
        case Standing::Nothing:
            break;
        }
    }
    return {FolderLookup::Kind::Missing, {}};
}

QString notAFolderText(const QString& name) {
    return QStringLiteral("%1 no es una carpeta. Elija otra carpeta o quite lo que está en su "
                          "lugar, y vuelva a intentarlo.")
        .arg(name);
}

std::optional<Error> folderFault(const QString& path) {
    const FolderLookup found = lookUpFolder(path);
    switch (found.kind) {
    case FolderLookup::Kind::Folder:
        return std::nullopt;
    case FolderLookup::Kind::Missing:
        return Error(
            kPathNotFound,
            QStringLiteral("No se encontró la carpeta %1.").arg(paths::absoluteName(path)));
    case FolderLookup::Kind::NotAFolder:
        break;
    }
    return Error(err::PathFileAccess, notAFolderText(found.blocking));
}

} // namespace kvr
