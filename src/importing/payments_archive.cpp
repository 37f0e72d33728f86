/*
 * Builds a payment-history archive's name from a RUC, reads the archive's single data entry into
 * memory with libzip, and turns that entry's Windows-1252 text into checked, split lines.
 * readDataEntry opens the archive read-only, finds the one top-level entry by name through
 * entryIndex, and checks the entry's stated size before reading, then checks the bytes it actually
 * reads. payments_load applies dataLines, CuentaPye and fieldsOf to the returned bytes in that
 * order, and importedMonthsNotice words the months that were loaded.
 */
#include "payments_archive.h"

#include "cp1252.h"
#include "utilitarios.h"
#include "vb_text.h"

#include <QFile>
#include <algorithm>
#include <memory>
#include <zip.h>

namespace kvr::importing {

namespace {

constexpr int kRucLength = 11;

// zip_discard closes the archive without writing anything back, which matches the ZIP_RDONLY open
// below.
struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;
using Entry = std::unique_ptr<zip_file_t, EntryCloser>;

// Leaves bytes empty so that callers test bytes, not failure, to tell success from failure.
EntryRead failed(EntryFailure failure) {
    return {std::nullopt, failure};
}

// The index of the top-level entry named `name`; nullopt when there is none
// or when there are two.
std::optional<zip_uint64_t> entryIndex(zip_t* archive, const QString& name, bool& ambiguous) {
    std::optional<zip_uint64_t> found;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    // Every entry is scanned rather than stopping at the first match, so a second entry of the
    // same name (letter case aside) is seen; a foldered name such as "dir/x.001" never equals a
    // plain name and is passed over.
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* raw = zip_get_name(archive, index, ZIP_FL_ENC_GUESS);
        if (raw && QString::fromUtf8(raw).compare(name, Qt::CaseInsensitive) == 0) {
            if (found) {
                ambiguous = true;
                return std::nullopt;
            }
            found = index;
        }
    }
    return found;
}

} // namespace

// Example: RUC "12345678901" gives the complement "87654321098", so numbered is "QZN87654321098",
// prefixed with the check character and followed by suffix.
QString KeyNombreArchivo(const QString& ruc, const QString& suffix, const cUtilitarios& util) {
    const QString trimmed = vb::Trim(ruc);
    if (trimmed.size() != kRucLength) {
        return {};
    }
    QString complemented;
    for (const QChar c : trimmed) {
        const int digit = c >= u'0' && c <= u'9' ? c.digitValue() : 0;
        complemented += QChar(u'0' + static_cast<char16_t>(9 - digit));
    }
    const QString numbered = QStringLiteral("QZN") + complemented;
    // Only the last character of CalculaVerificador's result is kept as the prefix.
    return util.CalculaVerificador(numbered).right(1) + numbered + suffix;
}

QString dataEntryName(const QString& archiveName) {
    // Example: "ABC.ZIP" gives "ABC.001"; the last four characters are assumed to be the extension
    // with its dot.
    return archiveName.left(archiveName.size() - 4) + QStringLiteral(".001");
}

EntryRead readDataEntry(const QString& archivePath, const QString& entryName, qint64 cap) {
    // A name with a path separator or a drive colon can never equal a top-level entry, so it is
    // refused as Missing before the archive is opened.
    if (entryName.isEmpty() || entryName.contains(u'/') || entryName.contains(u'\\') ||
        entryName.contains(u':')) {
        return failed(EntryFailure::Missing);
    }
    int error = 0;
    const Archive archive(zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY, &error));
    if (!archive) {
        return failed(EntryFailure::Unreadable);
    }
    bool ambiguous = false;
    const std::optional<zip_uint64_t> index = entryIndex(archive.get(), entryName, ambiguous);
    if (!index) {
        // Two entries of the same name count as Unreadable, not Missing.
        return failed(ambiguous ? EntryFailure::Unreadable : EntryFailure::Missing);
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive.get(), *index, 0, &stat) != 0) {
        return failed(EntryFailure::Unreadable);
    }
    // The stated size is only trusted when libzip marks it valid; otherwise the read loop below
    // enforces the cap alone.
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > static_cast<zip_uint64_t>(cap)) {
        return failed(EntryFailure::TooLarge);
    }
    const Entry entry(zip_fopen_index(archive.get(), *index, 0));
    if (!entry) {
        return failed(EntryFailure::Unreadable);
    }
    // The stored size is the archive's word: read one byte beyond the cap
    // so that an entry that lies about it is still refused.
    QByteArray bytes;
    // Reads in 16 KiB chunks and checks after each append, so at most the cap plus one chunk is
    // ever held.
    char buffer[16384];
    for (;;) {
        const zip_int64_t n = zip_fread(entry.get(), buffer, sizeof buffer);
        if (n < 0) {
            return failed(EntryFailure::Unreadable);
        }
        if (n == 0) {
            break;
        }
        bytes.append(buffer, static_cast<qsizetype>(n));
        if (bytes.size() > cap) {
            return failed(EntryFailure::TooLarge);
        }
    }
    // The failure value is ignored by callers once bytes holds a value.
    return {bytes, EntryFailure::Unreadable};
}

QStringList dataLines(const QByteArray& bytes) {
    QStringList lines;
    // Splitting on LF and chopping a trailing CR accepts both CR LF and lone LF endings.
    for (QString line : cp1252::decode(bytes).split(u'\n')) {
        if (line.endsWith(u'\r')) {
            line.chop(1);
        }
        if (vb::Trim(line).isEmpty()) {
            // Reading stops at the first blank line, so anything after it is ignored and a file
            // starting with a blank line yields no lines; an empty list then passes CuentaPye.
            break;
        }
        lines << line;
    }
    return lines;
}

bool CuentaPye(const QStringList& lines, int separators) {
    for (const QString& line : lines) {
        // Trailing blanks after the last "|" are accepted because only the trimmed text must end
        // with it, while the count runs on the whole line.
        if (!vb::Trim(line).endsWith(u'|') || line.count(u'|') != separators) {
            return false;
        }
    }
    return true;
}

QStringList fieldsOf(const QString& line, int count) {
    // A line ending in "|" splits into one extra empty field; mid drops it. Example: "200701|100|"
    // with count 2 gives ["200701", "100"].
    QStringList fields = line.split(u'|').mid(0, count);
    for (QString& field : fields) {
        field = vb::UCase(vb::Trim(field));
    }
    return fields;
}

QString importedMonthsNotice(QStringList periods, const QString& periodo) {
    if (periods.isEmpty()) {
        return {};
    }
    // Plain text sorting puts "yyyymm" periods in calendar order.
    periods.sort();
    QStringList names;
    for (const QString& period : periods) {
        const bool monthOfYear =
            period.size() == 6 &&
            std::all_of(period.begin(), period.end(), [](QChar c) { return c.isDigit(); });
        if (!monthOfYear) {
            names << period;
        } else if (period.left(4) == periodo) {
            names << period.mid(4);
        } else {
            names << period.mid(4) + QStringLiteral(" - ") + period.left(4);
        }
    }
    if (names.size() == 1) {
        return QStringLiteral("Se importaron los pagos del mes %1.").arg(names.front());
    }
    // Example: names "01", "02", "05" become "01, 02 y 05".
    const QString last = names.takeLast();
    return QStringLiteral("Se importaron los pagos de los meses %1 y %2.")
        .arg(names.join(QStringLiteral(", ")), last);
}

} // namespace kvr::importing
