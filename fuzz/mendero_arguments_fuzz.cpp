// mendero's command line: the input is its arguments, separated by NUL bytes
// (which no argument can hold), each read as mendero reads its arguments.
// An accepted argument string must give fields that can only name files in
// their folder: the run's base name is letters and digits.
#include "input_file.h"
#include "summary_arguments.h"

#include <QRegularExpression>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QRegularExpression plainName(QStringLiteral("\\A[0-9A-Za-z]+\\z"));
    QStringList arguments;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const QByteArray& argument : bytes.split('\0')) {
        arguments << QString::fromLocal8Bit(argument);
    }
    if (kvr::mendero::argumentRefusal(arguments)) {
        return 0;
    }
    const kvr::mendero::SummaryJobArguments job =
        kvr::mendero::cutSummaryArguments(arguments.first());
    if (!plainName.match(job.baseName()).hasMatch()) {
        kvr::fuzz::fail("an accepted argument gives a base name that is no plain name");
    }
    const int tipo = job.tipoDocValue();
    if (tipo < 0 || tipo > 99) {
        kvr::fuzz::fail("an accepted document type out of two digits");
    }
    (void)job.storedPeriod();
    (void)job.printedPeriod();
    return 0;
}
