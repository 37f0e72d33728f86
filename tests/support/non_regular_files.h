#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <functional>
#include <sys/stat.h>
#include <vector>

namespace kvr::test {

// What may stand where a file should and is no regular file: a pipe (an
// open blocks until someone writes), a link to /dev/zero (a read never ends)
// and a folder. Each makes itself at a path and says whether it could.
struct NonRegularFile {
    const char* what;
    std::function<bool(const QString& path)> make;
};

inline std::vector<NonRegularFile> nonRegularFiles() {
    return {
        {"a pipe",
         [](const QString& path) {
             return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
         }},
        {"a link to /dev/zero",
         [](const QString& path) { return QFile::link(QStringLiteral("/dev/zero"), path); }},
        {"a folder", [](const QString& path) { return QDir().mkdir(path); }},
    };
}

} // namespace kvr::test
