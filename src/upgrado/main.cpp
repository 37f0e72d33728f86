// upgrado: brings the shared database up to the return's schema and seeds it.
// It takes no arguments and shows a message only when it cannot do its work;
// the exit status tells an installer whether the run was complete.
#include "ini_file.h"
#include "program_messages.h"
#include "upgrade.h"

#include <cstdio>

int main(int argc, char** argv) {
    kvr::ProgramMessages program = kvr::makeProgramMessages(argc, argv);
    const auto log = [](const QString& line) {
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    };
    return kvr::upgrado::runUpgrade(*program.messages, kvr::ini::novraIniPath(), log);
}
