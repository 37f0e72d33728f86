// The payment-history archives: the input is written as a ZIP file, its data
// entry read into memory, then its lines checked and cut as both payments
// imports do (seven fields, and two).
#include "payments_archive.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace {

const QString kArchive = QStringLiteral("DATOS_PC.ZIP");

void cutLines(const QStringList& lines, int fieldCount) {
    if (!kvr::importing::CuentaPye(lines, fieldCount)) {
        return;
    }
    for (const QString& line : lines) {
        // The imports read each field of a checked line by its position.
        if (kvr::importing::fieldsOf(line, fieldCount).size() != fieldCount) {
            throw std::logic_error("a checked line does not give its fields");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QTemporaryDir folder;
    const QString path = folder.filePath(kArchive);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            throw std::runtime_error("the archive cannot be written");
        }
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    const kvr::importing::EntryRead read =
        kvr::importing::readDataEntry(path, kvr::importing::dataEntryName(kArchive));
    if (read.bytes) {
        if (read.bytes->size() > kvr::importing::kDataEntryCap) {
            throw std::logic_error("an entry beyond the cap was read");
        }
        const QStringList lines = kvr::importing::dataLines(*read.bytes);
        cutLines(lines, 7);
        cutLines(lines, 2);
    }
    return 0;
}
