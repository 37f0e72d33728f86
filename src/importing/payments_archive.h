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

// The sentence that names the months an import brought in, by their per_pag
// ("yyyymm"), in calendar order: "Se importaron los pagos de los meses 01, 02
// y 05." ("del mes 05." for one). A month of the return's period is named by
// its two digits, a month of another year as the assistants label it
// ("01 - 2007"), a per_pag of another shape as it stands; "" for none.
QString importedMonthsNotice(QStringList periods, const QString& periodo);

} // namespace kvr::importing
