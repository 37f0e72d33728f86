/*
 * Writes fuzz inputs to disk for their readers and turns failed checks into crashes.
 */
#include "input_file.h"

#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace kvr::fuzz {

void writeInputFile(const QString& path, const std::uint8_t* data, std::size_t size) {
    QFile file(path);
    // A short write throws as well, so a reader never gets a truncated input.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) !=
            static_cast<qint64>(size)) {
        throw std::runtime_error("the input file cannot be written");
    }
}

void fail(const char* what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

} // namespace kvr::fuzz
