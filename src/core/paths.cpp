/*
 * Builds and checks folder and file names using only text operations, except
 * resolveCaseInsensitive and heldByNonRegularFile, which look at the file system. Several
 * functions build on normalize through withFinalSeparator, so their results use "/" throughout.
 */
#include "paths.h"

#include <QDir>
#include <QFileInfo>

namespace kvr::paths {

QString normalize(const QString& path) {
    QString out;
    out.reserve(path.size());
    for (QChar c : path) {
        // The backslash is converted before the doubling check, so "a\/b" also collapses to "a/b".
        if (c == u'\\') {
            c = u'/';
        }
        if (c == u'/' && out.endsWith(u'/')) {
            continue;
        }
        out.append(c);
    }
    return out;
}

QString withFinalSeparator(const QString& folder) {
    QString out = normalize(folder);
    if (!out.isEmpty() && !out.endsWith(u'/')) {
        out.append(u'/');
    }
    return out;
}

QString resolveCaseInsensitive(const QString& folder, const QString& name) {
    const QString base = withFinalSeparator(folder);
    // An exact spelling that exists wins without listing the folder.
    if (QFileInfo::exists(base + name)) {
        return base + name;
    }
    const QDir dir(base.isEmpty() ? QStringLiteral(".") : base);
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) {
            // The first match in the listing order is returned. When the folder is empty, "." is
            // listed but the name is returned without a prefix.
            return base + entry;
        }
    }
    return base + name;
}

QString absoluteName(const QString& path) {
    QString name =
        QDir::cleanPath(path.startsWith(u'/') ? path : QDir::currentPath() + u'/' + path);
    // Above the root is the root: "/.." stands for "/".
    while (name.startsWith(u"/..") && (name.size() == 3 || name.at(3) == u'/')) {
        // Example: "/../.." becomes "/.." and then "", which is returned as "/".
        name.remove(0, 3);
    }
    return name.isEmpty() ? QStringLiteral("/") : name;
}

std::optional<QString> folderAbove(const QString& absolute) {
    const qsizetype last = absolute.lastIndexOf(u'/');
    if (last < 0 || absolute == u"/") {
        return std::nullopt;
    }
    // "/a" gives "/" and "/a/b" gives "/a"; a name without any "/" gives nullopt.
    return last == 0 ? QStringLiteral("/") : absolute.left(last);
}

std::optional<QString> confinedFile(const QString& folder, const QString& name) {
    if (name.isEmpty() || name == u"." || name == u".." || name.contains(u'/') ||
        name.contains(u'\\') || name.contains(QChar(0))) {
        return std::nullopt;
    }
    return withFinalSeparator(folder) + name;
}

bool heldByNonRegularFile(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && !info.isFile();
}

} // namespace kvr::paths
