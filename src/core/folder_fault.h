#pragma once

#include "error.h"

#include <QString>
#include <optional>

// What stands where the user named a folder (the temporary folder, SysPath,
// RPT, TMP, the database's folder, the folder of NOVRA.INI): every message
// that names such a folder tells a folder that does not exist apart from a
// name that stands but is no folder, found here.
namespace kvr {

struct FolderLookup {
    enum class Kind {
        Folder,     // a folder, or a link to one
        Missing,    // nothing stands at the name, nor at some folder above it
        NotAFolder, // a file (or a pipe, a device...) stands at the name or at a name above it
    };
    Kind kind = Kind::Folder;
    // With NotAFolder: the name along the path that stands but is no folder
    // (the path itself, or the first name above it that is none).
    QString blocking;
};

// What stands at `path`, looked at along the whole path.
FolderLookup lookUpFolder(const QString& path);

// The text that tells a name standing where a folder is wanted.
QString notAFolderText(const QString& name);

// Why `path` cannot take a file as a folder: 76 "No se encontró la carpeta"
// for a folder that does not exist, 75 and notAFolderText for a name that
// is no folder; nothing when it is a folder.
std::optional<Error> folderFault(const QString& path);

} // namespace kvr
