#pragma once

#include <QString>

// Private-profile files (NOVRA.INI): "[Section]" headers and "key=value"
// lines, names matched without regard to case, values read trimmed and
// without enclosing quotes, one key written in place. A file that is valid
// UTF-8 is read as UTF-8, any other as Windows-1252; a write keeps the file's
// encoding, its line ends and the bytes of every line it does not write,
// except that a Windows-1252 file the write would leave valid UTF-8 is
// written whole in UTF-8, so that every line reads as it did.
namespace kvr::ini {

// The folder that stands for the Windows folder: $KVR_WINDIR, else ~/.config/kvr.
QString windowsFolder();

// NOVRA.INI in the Windows folder (an existing file spelt in another case is used).
QString novraIniPath();

// The value of key in section, or `defaultValue` when the file, the section or
// the key is missing, or the file is no regular file that can be read.
QString readProfileString(const QString& path, const QString& section, const QString& key,
                          const QString& defaultValue = QString());

// Writes key=value into section, replacing the key's line or adding the key
// (and the section) when missing; other lines keep their bytes. A written line
// takes the file's encoding; a replaced line keeps its line end, an added one
// takes the file's first line end ("\n" for a new file). Creates the file
// (UTF-8) and its folder when needed. The file is replaced whole or not at
// all (WholeFileWriter), and not at all when the key already holds the value.
// False, with the file left as it was, when it could not be written (a full
// disk), when it is there but is no regular file that can be read, or when it
// is Windows-1252 and the value holds a character that Windows-1252 has not.
bool writeProfileString(const QString& path, const QString& section, const QString& key,
                        const QString& value);

// What a program says of the NOVRA.INI at `path`, named by its full path, when
// it is missing (and, when its folder is no folder, which name stands in the
// way), or when it is there but is no regular file that can be read (a
// folder, a pipe, a device, or a link to one).
QString missingNovraIniText(const QString& path);
QString unreadableNovraIniText(const QString& path);

// What a program says when the SysPath of NOVRA.INI names no folder it can
// use: that it does not exist, or which name stands there without being a
// folder.
QString unusableSysPathText(const QString& sysPath);

} // namespace kvr::ini
