#include "child_process.h"
#include "file_calls_refused.h"

namespace kvr::test {

QString fileCallsRefusedLibrary() {
    return programFolder() + QStringLiteral("/libkvr_file_calls_refused.so");
}

} // namespace kvr::test
