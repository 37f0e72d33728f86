#pragma once

#include <QString>
#include <optional>

// Folder and file names as the system builds them: folders end with "/",
// doubled separators collapse, names spelt in another case resolve to the
// entry that exists, and a name built from data must stay inside its folder.
namespace kvr::paths {

// "\" becomes "/", runs of separators collapse to one.
QString normalize(const QString& path);

// The folder with exactly one final "/" ("" stays "").
QString withFinalSeparator(const QString& folder);

// The entry of `folder` whose name equals `name` without regard to case; the
// exact spelling when it exists or when nothing matches.
QString resolveCaseInsensitive(const QString& folder, const QString& name);

// The name as the file system reads it: made absolute from the current
// folder and cleaned of ".", ".." and doubled separators ("/.." is "/"). A
// name beginning with ":" is a name like any other, not one of the toolkit's
// resources (which it would leave as it is, never absolute).
QString absoluteName(const QString& path);

// The folder that holds an absolute, cleaned name (see absoluteName); nothing
// for "/". Each step up is shorter than the last, so a walk up a path ends.
std::optional<QString> folderAbove(const QString& absolute);

// folder + name when `name` is a plain file name (not empty, no separator,
// not "." or ".."); nullopt otherwise, so data cannot lead out of the folder.
std::optional<QString> confinedFile(const QString& folder, const QString& name);

// Whether the name is held by something other than a regular file: a folder,
// a pipe, a socket, a device, or a link to one. Such a name is never read,
// appended to or replaced as a file: a pipe blocks the open, a device may
// never end a read.
bool heldByNonRegularFile(const QString& path);

} // namespace kvr::paths
