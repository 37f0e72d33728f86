#include "ini_file.h"

#include "paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <optional>

namespace kvr::ini {

namespace {

struct Lines {
    QStringList lines;
    QString lineEnd = QStringLiteral("\n");
};

std::optional<Lines> load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QString text = QString::fromUtf8(file.readAll());
    Lines out;
    if (text.contains(QStringLiteral("\r\n"))) {
        out.lineEnd = QStringLiteral("\r\n");
    }
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(u'\r', u'\n');
    out.lines = normalized.split(u'\n');
    if (!out.lines.isEmpty() && out.lines.last().isEmpty()) {
        out.lines.removeLast();
    }
    return out;
}

// The section name of a "[name]" line.
std::optional<QString> sectionName(const QString& line) {
    const QString t = line.trimmed();
    if (t.startsWith(u'[')) {
        const qsizetype close = t.indexOf(u']');
        if (close > 0) {
            return t.mid(1, close - 1).trimmed();
        }
    }
    return std::nullopt;
}

// The key of a "key=value" line (comments and headers have none).
std::optional<QString> keyName(const QString& line) {
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(u';') || t.startsWith(u'[')) {
        return std::nullopt;
    }
    const qsizetype eq = t.indexOf(u'=');
    if (eq <= 0) {
        return std::nullopt;
    }
    return t.left(eq).trimmed();
}

bool sameName(const QString& a, const QString& b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

QString unquote(const QString& value) {
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == u'"' || first == u'\'') && value.back() == first) {
            return value.mid(1, value.size() - 2);
        }
    }
    return value;
}

} // namespace

QString windowsFolder() {
    const QString fromEnv = qEnvironmentVariable("KVR_WINDIR");
    if (!fromEnv.isEmpty()) {
        return paths::withFinalSeparator(fromEnv);
    }
    return paths::withFinalSeparator(QDir::homePath() + QStringLiteral("/.config/kvr"));
}

QString novraIniPath() {
    return paths::resolveCaseInsensitive(windowsFolder(), QStringLiteral("NOVRA.INI"));
}

QString readProfileString(const QString& path, const QString& section, const QString& key,
                          const QString& defaultValue) {
    const auto file = load(path);
    if (!file) {
        return defaultValue;
    }
    bool inSection = false;
    for (const QString& line : file->lines) {
        if (const auto name = sectionName(line)) {
            inSection = sameName(*name, section);
            continue;
        }
        if (!inSection) {
            continue;
        }
        if (const auto k = keyName(line); k && sameName(*k, key)) {
            const QString t = line.trimmed();
            return unquote(t.mid(t.indexOf(u'=') + 1).trimmed());
        }
    }
    return defaultValue;
}

bool writeProfileString(const QString& path, const QString& section, const QString& key,
                        const QString& value) {
    Lines file = load(path).value_or(Lines{});
    const QString entry = key.trimmed() + u'=' + value;

    qsizetype sectionStart = -1;
    qsizetype insertAt = -1; // after the last non-blank line of the section
    for (qsizetype i = 0; i < file.lines.size(); ++i) {
        const QString& line = file.lines.at(i);
        if (const auto name = sectionName(line)) {
            if (sectionStart >= 0) {
                break;
            }
            if (sameName(*name, section)) {
                sectionStart = i;
                insertAt = i + 1;
            }
            continue;
        }
        if (sectionStart < 0) {
            continue;
        }
        if (const auto k = keyName(line); k && sameName(*k, key)) {
            file.lines[i] = entry;
            insertAt = -1;
            sectionStart = -2; // written in place
            break;
        }
        if (!line.trimmed().isEmpty()) {
            insertAt = i + 1;
        }
    }
    if (sectionStart == -1) {
        file.lines.append(u'[' + section.trimmed() + u']');
        file.lines.append(entry);
    } else if (insertAt >= 0) {
        file.lines.insert(insertAt, entry);
    }

    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) {
        return false;
    }
    out.write((file.lines.join(file.lineEnd) + file.lineEnd).toUtf8());
    return out.commit();
}

} // namespace kvr::ini
