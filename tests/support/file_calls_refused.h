#pragma once

#include "environment_variable_set.h"

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <optional>

// Stands in for a file system that lacks what this one has: while an
// environment variable below is set, the file calls of the program (of a test
// program that links file_calls_refused.cpp, or of one of the system's
// programs that preloads the library fileCallsRefusedLibrary() names) are
// refused as such a file system refuses them:
// - KVR_TEST_NO_UNNAMED_FILES: no unnamed temporary file (O_TMPFILE), as on
//   FAT or many network shares;
// - KVR_TEST_NO_SECOND_NAMES: no second name (a hard link) for a file kept
//   aside, as on FAT.
namespace kvr::test {

inline const QByteArray kNoUnnamedFiles = QByteArrayLiteral("KVR_TEST_NO_UNNAMED_FILES");
inline const QByteArray kNoSecondNames = QByteArrayLiteral("KVR_TEST_NO_SECOND_NAMES");

// While it lives, this test program's file calls are refused as named.
class FileCallsRefused {
public:
    explicit FileCallsRefused(const QByteArray& variable, bool refused = true) {
        if (refused) {
            set_.emplace(variable, QByteArrayLiteral("1"));
        }
    }

private:
    std::optional<EnvironmentVariableSet> set_;
};

// The library to preload (LD_PRELOAD) into a program whose file calls are
// to be refused the same way.
QString fileCallsRefusedLibrary();

// Sets `environment` to preload that library into the program it starts. A
// program built with AddressSanitizer refuses to start when a library is
// preloaded ahead of its runtime, so it is told not to check that order.
void preloadFileCallsRefused(QProcessEnvironment& environment);

} // namespace kvr::test

// Called, where a program sets it, before each link and rename (`done`
// false) and after each one that took place (`done` true), with the call's
// name and its two names: a test program stops there.
extern "C" void (*kvrTestAtFileCall)(const char* call, const char* from, const char* to, bool done);
