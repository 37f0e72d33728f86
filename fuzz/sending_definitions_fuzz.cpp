// The sending definitions (envQZN.txt, 13 fields a line) on arbitrary files,
// read as upgrado reads them; the three byte fields hold 0 to 255 or nothing.
#include "input_file.h"
#include "sending_definitions.h"

#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace {

bool isByte(const QVariant& value) {
    if (value.isNull()) {
        return true;
    }
    const qlonglong n = value.toLongLong();
    return n >= 0 && n <= 255;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("envQZN.txt"));
    kvr::fuzz::writeInputFile(path, data, size);
    const kvr::upgrado::SendingDefinitions read = kvr::upgrado::readSendingDefinitions(path);
    for (const kvr::upgrado::SendingDefinition& d : read.definitions) {
        if (!isByte(d.indice) || !isByte(d.obliga) || !isByte(d.cTipDocD)) {
            kvr::fuzz::fail("a byte field out of its range");
        }
        if (d.tablaD.isEmpty()) {
            kvr::fuzz::fail("an empty destination table");
        }
    }
    return 0;
}
