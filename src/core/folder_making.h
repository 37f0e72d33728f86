#pragma once

#include "error.h"

#include <QString>
#include <optional>

namespace kvr {

// Makes the folder `path` with every folder above it that is missing. Why it
// could not, told as fileWriteFailure tells a file: the folder that refused
// the new one is named with its cause (this user may not write in it, a
// read-only disk, 3026 for a disk without room), or the name that stands in
// the way without being a folder; nothing when the folder is there.
std::optional<Error> makeFolder(const QString& path);

} // namespace kvr
