#pragma once

#include "error.h"

#include <QString>

namespace kvr {

// Whether `path` is a file that exists and that this user may not change,
// judged by the identity the program opens files with (not the one it was
// started as).
bool mayNotChange(const QString& path);

// Why the file at `path` could not be written, told with its cause and what
// to do: 3026 when the disk had no room for it; otherwise what the disk
// shows for this user (who is looked at as the program writes files, not as
// it was started): a file of another user that this one may not change
// (75), a folder this user may not write in or that is on a read-only disk
// (75), a folder that does not exist (76) or a name in its place that is no
// folder (75, folderFault), else the file named (75).
Error fileWriteFailure(const QString& path, bool noRoom);

} // namespace kvr
