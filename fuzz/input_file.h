#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>

namespace kvr::fuzz {

// Writes one fuzz input as the file its reader is given (replacing an earlier
// one); throws when the file cannot be written.
void writeInputFile(const QString& path, const std::uint8_t* data, std::size_t size);

// A failure of the code under test that the fuzzer reports as a crash.
[[noreturn]] void fail(const char* what);

} // namespace kvr::fuzz
