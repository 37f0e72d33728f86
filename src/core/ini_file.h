#pragma once

#include <QString>

// Private-profile files (NOVRA.INI): "[Section]" headers and "key=value"
// lines, names matched without regard to case, values read trimmed and
// without enclosing quotes, one key written in place. The file is UTF-8.
namespace kvr::ini {

// The folder that stands for the Windows folder: $KVR_WINDIR, else ~/.config/kvr.
QString windowsFolder();

// NOVRA.INI in the Windows folder (an existing file spelt in another case is used).
QString novraIniPath();

// The value of key in section, or `defaultValue` when the file, the section or
// the key is missing.
QString readProfileString(const QString& path, const QString& section, const QString& key,
                          const QString& defaultValue = QString());

// Writes key=value into section, replacing the key's line or adding the key
// (and the section) when missing; other lines stay as they were. Creates the
// file and its folder when needed. False when the file could not be written.
bool writeProfileString(const QString& path, const QString& section, const QString& key,
                        const QString& value);

} // namespace kvr::ini
