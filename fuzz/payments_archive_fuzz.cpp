// The payment-history archives: the input is written as a ZIP file, its data
// entry read into memory, then its lines checked and cut as both payments
// imports do (seven fields, and two).
#include "input_file.h"
#include "payments_archive.h"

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
    kvr::fuzz::writeInputFile(path, data, size);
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
