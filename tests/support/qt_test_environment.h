#pragma once

#include <QFile>
#include <QTemporaryDir>
#include <optional>

namespace kvr::test {

// What a test program's main sets before Qt starts, for the whole run and the
// programs it starts: the headless platform unless told otherwise, and, where
// none is given, a runtime folder of the run's own, removed with it (Qt would
// otherwise make /tmp/runtime-<user> and leave it there).
class QtTestEnvironment {
public:
    QtTestEnvironment() {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
            runtime_.emplace();
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_->path()));
        }
    }
    QtTestEnvironment(const QtTestEnvironment&) = delete;
    QtTestEnvironment& operator=(const QtTestEnvironment&) = delete;

private:
    std::optional<QTemporaryDir> runtime_;
};

} // namespace kvr::test
