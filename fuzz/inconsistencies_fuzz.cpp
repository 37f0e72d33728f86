// The inconsistency files the validation writes and the list reads back:
// decoded as the list window shows them and printed as its Imprimir prints
// them, each drawing checked against the page.
#include "bounded_canvas.h"
#include "clock.h"
#include "inconsistencies_printout.h"
#include "input_file.h"
#include "text_file.h"

#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QTemporaryDir folder;
    static const kvr::FixedClock clock(QDateTime(QDate(2007, 3, 15), QTime(10, 0)));
    const QString path = folder.filePath(QStringLiteral("INCONSIST.TXT"));
    kvr::fuzz::writeInputFile(path, data, size);
    (void)kvr::decodeFileText(
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    kvr::fuzz::BoundedCanvas printer;
    kvr::printInconsistencies(path, printer, clock);
    return 0;
}
