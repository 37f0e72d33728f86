#include "ini_file.h"

#include "cp1252.h"
#include "folder_fault.h"
#include "paths.h"
#include "text_file.h"
#include "whole_file_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <vector>

namespace kvr::ini {

namespace {

// The file as its bytes: each line with its own line end ("\r\n", "\n", "\r",
// or none for a last line without one), so that a write changes only the
// line it writes and every other line keeps its bytes.
struct RawLine {
    QByteArray text;
    QByteArray end;
};

struct IniFile {
    QByteArray bom;   // a UTF-8 byte-order mark the file starts with, kept as it was
    bool utf8 = true; // else Windows-1252
    std::vector<RawLine> lines;

    QString decode(const QByteArray& bytes) const {
        return utf8 ? QString::fromUtf8(bytes) : cp1252::decode(bytes);
    }

    // The bytes of a text in the file's encoding; nothing when Windows-1252
    // cannot hold one of its characters.
    std::optional<QByteArray> encode(const QString& text) const {
        if (utf8) {
            return text.toUtf8();
        }
        const QByteArray bytes = cp1252::encode(text);
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (bytes.at(i) == '?' && text.at(i) != u'?') {
                return std::nullopt;
            }
        }
        return bytes;
    }

    // The line end of the file: its first one, "\n" when it has none.
    QByteArray lineEnd() const {
        for (const RawLine& line : lines) {
            if (!line.end.isEmpty()) {
                return line.end;
            }
        }
        return QByteArrayLiteral("\n");
    }
};

IniFile parse(QByteArray bytes) {
    IniFile file;
    static const QByteArray kBom("\xEF\xBB\xBF");
    if (bytes.startsWith(kBom)) {
        file.bom = kBom;
        bytes.remove(0, kBom.size());
    }
    // Valid UTF-8 (plain ASCII included) is read as UTF-8, anything else as
    // Windows-1252, as a Windows editor or installer writes the file.
    file.utf8 = isValidUtf8(bytes);
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (c != '\r' && c != '\n') {
            continue;
        }
        const qsizetype endSize =
            (c == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n') ? 2 : 1;
        file.lines.push_back({bytes.mid(start, i - start), bytes.mid(i, endSize)});
        i += endSize - 1;
        start = i + 1;
    }
    if (start < bytes.size()) {
        file.lines.push_back({bytes.mid(start), QByteArray()});
    }
    return file;
}

// The file as it stands; nothing when it is missing, cannot be read or is no
// regular file (a pipe would block the read, a device never end it).
std::optional<IniFile> load(const QString& path) {
    const std::optional<QByteArray> bytes = readFileBytes(path);
    if (!bytes) {
        return std::nullopt;
    }
    return parse(*bytes);
}

// The bytes the file is written with.
QByteArray iniBytes(const IniFile& file) {
    QByteArray body;
    for (const RawLine& raw : file.lines) {
        body += raw.text + raw.end;
    }
    // A Windows-1252 file whose bytes UTF-8 refused stood only in the line
    // replaced would now be read as UTF-8, changing what its other characters
    // read: it is written whole in UTF-8 instead, every line as it read.
    if (!file.utf8 && isValidUtf8(body) && hasNonAscii(body)) {
        body.clear();
        for (const RawLine& raw : file.lines) {
            body += file.decode(raw.text).toUtf8() + raw.end;
        }
    }
    return file.bom + body;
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
    for (const RawLine& raw : file->lines) {
        const QString line = file->decode(raw.text);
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
    if (paths::heldByNonRegularFile(path)) {
        return false;
    }
    const std::optional<IniFile> loaded = load(path);
    if (!loaded && QFileInfo::exists(path)) {
        return false; // there but unreadable: writing would lose its other keys
    }
    IniFile file = loaded.value_or(IniFile{});
    const std::optional<QByteArray> entry = file.encode(key.trimmed() + u'=' + value);
    if (!entry) {
        return false; // the file's encoding cannot hold the value: the file stays as it is
    }
    const QByteArray lineEnd = file.lineEnd();

    qsizetype sectionStart = -1;
    qsizetype insertAt = -1; // after the last non-blank line of the section
    bool written = false;
    for (qsizetype i = 0; i < static_cast<qsizetype>(file.lines.size()); ++i) {
        RawLine& raw = file.lines[static_cast<std::size_t>(i)];
        const QString line = file.decode(raw.text);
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
            raw.text = *entry; // in place, with the line's own line end
            written = true;
            break;
        }
        if (!line.trimmed().isEmpty()) {
            insertAt = i + 1;
        }
    }
    if (!written) {
        std::vector<RawLine> added;
        if (sectionStart < 0) {
            const std::optional<QByteArray> header = file.encode(u'[' + section.trimmed() + u']');
            if (!header) {
                return false;
            }
            insertAt = static_cast<qsizetype>(file.lines.size());
            added.push_back({*header, lineEnd});
        }
        added.push_back({*entry, lineEnd});
        // A line that had no line end because it was the last one gets one now
        // that a line follows it.
        if (insertAt > 0) {
            RawLine& before = file.lines[static_cast<std::size_t>(insertAt - 1)];
            if (before.end.isEmpty()) {
                before.end = lineEnd;
            }
        }
        file.lines.insert(file.lines.begin() + insertAt, added.begin(), added.end());
    }

    const QByteArray bytes = iniBytes(file);
    if (loaded && bytes == iniBytes(*loaded)) {
        return true; // the key already holds the value: the file is not touched
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    return writeWholeFile(path, bytes);
}

QString missingNovraIniText(const QString& path) {
    const QFileInfo file(path);
    const QString text = QStringLiteral("No se encuentra el archivo de configuración NOVRA.INI.\n"
                                        "Se buscó en: %1")
                             .arg(file.absoluteFilePath());
    const FolderLookup folder = lookUpFolder(file.absolutePath());
    return folder.kind == FolderLookup::Kind::NotAFolder
               ? text + u'\n' + notAFolderText(folder.blocking)
               : text;
}

QString unusableSysPathText(const QString& sysPath) {
    const FolderLookup folder =
        sysPath.isEmpty() ? FolderLookup{FolderLookup::Kind::Missing, {}} : lookUpFolder(sysPath);
    if (folder.kind == FolderLookup::Kind::NotAFolder) {
        return QStringLiteral("No se puede usar la carpeta del KVR indicada en NOVRA.INI: "
                              "\"%1\"\n")
                   .arg(sysPath) +
               notAFolderText(folder.blocking);
    }
    return QStringLiteral("No se encuentra la carpeta del KVR indicada en NOVRA.INI: \"%1\"")
        .arg(sysPath);
}

QString unreadableNovraIniText(const QString& path) {
    return QStringLiteral("No se puede leer el archivo de configuración NOVRA.INI: %1")
        .arg(QFileInfo(path).absoluteFilePath());
}

} // namespace kvr::ini
