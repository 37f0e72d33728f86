#include "program_messages.h"

#include "qt_messages.h"

#include <QApplication>

namespace kvr {

namespace {

bool displayAvailable() {
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (platform == u"offscreen" || platform == u"minimal") {
        return false;
    }
    return !qEnvironmentVariable("DISPLAY").isEmpty() ||
           !qEnvironmentVariable("WAYLAND_DISPLAY").isEmpty();
}

} // namespace

ProgramMessages makeProgramMessages(int& argc, char** argv) {
    ProgramMessages out;
    if (auto scripted = messagesFromEnvironment()) {
        out.application = std::make_unique<QCoreApplication>(argc, argv);
        out.messages = std::move(scripted);
    } else if (displayAvailable()) {
        out.application = std::make_unique<QApplication>(argc, argv);
        out.messages = std::make_unique<QtMessages>();
    } else {
        out.application = std::make_unique<QCoreApplication>(argc, argv);
        out.messages = std::make_unique<StderrMessages>();
    }
    return out;
}

} // namespace kvr
