// mendero: writes the sending summary of a return the host has just sent.
// The host starts it with one argument string of 36 characters (quoted, so
// its blanks stay inside it); the exit status tells the host whether the
// summary files were all written.
#include "ini_file.h"
#include "lock_file.h"
#include "mendero_run.h"
#include "program_messages.h"
#include "text_printer_device.h"

#include <QStringList>
#include <cstdio>

int main(int argc, char** argv) {
    // Taken before the application object may drop options it knows.
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    kvr::ProgramMessages program = kvr::makeProgramMessages(argc, argv);
    const kvr::SystemClock clock;
    kvr::mendero::MenderoSetup setup{*program.messages, clock, kvr::ini::novraIniPath(),
                                     kvr::instanceLockPath(QStringLiteral("mendero"))};
    setup.log = [](const QString& line) {
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    };
    setup.openPrinter = kvr::mendero::openSystemPrinter;
    return kvr::mendero::runMendero(setup, arguments);
}
