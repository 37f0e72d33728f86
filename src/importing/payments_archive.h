#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace kvr {
class cUtilitarios;
}

// The payment-history archives: the archive's name made from the RUC, the
// one data entry read from it into memory, and the data lines checked and
// split into their fields.
namespace kvr::importing {

// The archive's name for a RUC: the check character, "QZN", the RUC's 11
// characters each replaced by 9 minus its digit (a non-digit counts 0), then
// the suffix. "" when the RUC (trimmed) is not 11 characters long.
QString KeyNombreArchivo(const QString& ruc, const QString& suffix, const cUtilitarios& util);

// The name of the data entry an archive holds: the archive's name without its
// last four characters, then ".001".
QString dataEntryName(const QString& archiveName);

// The largest data entry read, in bytes; a longer one is refused unread.
inline constexpr qint64 kDataEntryCap = 256 * 1024;

enum class EntryFailure {
    Unreadable, // not a ZIP archive, or the entry cannot be inflated
    Missing,    // no entry of that name at the archive's top level
    TooLarge,   // the entry is larger than the cap
};

struct EntryRead {
    std::optional<QByteArray> bytes;
    EntryFailure failure = EntryFailure::Unreadable;
};

// Reads the entry named `entryName` (letter case aside) from the archive into
// memory. Only an entry whose whole name is that plain name counts: entries
// in folders, with absolute or drive paths, and any others are ignored, and
// nothing is written to disk. Two entries of that name make the archive
// unreadable.
EntryRead readDataEntry(const QString& archivePath, const QString& entryName,
                        qint64 cap = kDataEntryCap);

// The lines of a data file (Windows-1252; CR LF, a lone LF accepted) up to
// the first blank one.
QStringList dataLines(const QByteArray& bytes);

// True when every line holds exactly `separators` "|" and its last character
// other than blanks is "|".
bool CuentaPye(const QStringList& lines, int separators);

// The `count` fields of a checked line, trimmed of blanks and upper-cased.
QStringList fieldsOf(const QString& line, int count);

} // namespace kvr::importing
