/*
 * Loads libkvr_file_calls_refused.so from the program folder into a child process through
 * LD_PRELOAD, and turns off AddressSanitizer's link-order check, which would otherwise stop the
 * child because the preloaded library comes first.
 */
#include "child_process.h"
#include "file_calls_refused.h"

namespace kvr::test {

QString fileCallsRefusedLibrary() {
    return programFolder() + QStringLiteral("/libkvr_file_calls_refused.so");
}

void preloadFileCallsRefused(QProcessEnvironment& environment) {
    environment.insert(QStringLiteral("LD_PRELOAD"), fileCallsRefusedLibrary());
    // Keeps any options already set and adds the new one after a ':', so "a=1" becomes
    // "a=1:verify_asan_link_order=0".
    const QString options = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       (options.isEmpty() ? QString() : options + u':') +
                           QStringLiteral("verify_asan_link_order=0"));
}

} // namespace kvr::test
