#pragma once

#include "messages.h"

#include <QCoreApplication>
#include <memory>

namespace kvr {

// The application object and messages service of a program that shows boxes
// only when something goes wrong: the scripted file mode when KVR_MESSAGES is
// set, real boxes when a display is there, standard error otherwise (so a
// program run by an installer without a display never waits on a hidden box).
struct ProgramMessages {
    std::unique_ptr<QCoreApplication> application;
    std::unique_ptr<Messages> messages;
};

ProgramMessages makeProgramMessages(int& argc, char** argv);

} // namespace kvr
