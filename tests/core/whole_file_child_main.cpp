// A program for the tests of the files written whole: writes a file among
// the files of a run (RunFiles), an earlier file of its name kept aside, and
// keeps them as a run whose commit landed does.
// Usage: whole_file_child <file> <moment>. Standard output names each moment
// as it comes ("at writing" with half the bytes written, "at kept" once the
// earlier file is kept aside, "at naming" just before the finished file
// takes its own name from its temporary one, "at placed" once it has it,
// "at done" at the end); at the moment named it stops and waits, to be
// killed there. The environment variables of file_calls_refused.h take
// effect.
#include "file_calls_refused.h"
#include "run_files.h"
#include "whole_file_writer.h"

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace {

const char* stopAt = "";

bool endsWith(const char* text, const char* end) {
    const std::size_t length = std::strlen(text);
    const std::size_t endLength = std::strlen(end);
    return length >= endLength && std::strcmp(text + length - endLength, end) == 0;
}

void at(const char* moment) {
    std::printf("at %s\n", moment);
    std::fflush(stdout);
    if (std::strcmp(moment, stopAt) == 0) {
        while (true) {
            ::pause();
        }
    }
}

void atFileCall(const char*, const char* from, const char* to, bool done) {
    if (done && endsWith(to, ".kvrprev")) {
        at("kept");
    } else if (!done && endsWith(from, ".kvrtmp")) {
        at("naming");
    } else if (done && endsWith(from, ".kvrtmp")) {
        at("placed");
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: whole_file_child <file> <moment>\n");
        return 2;
    }
    stopAt = argv[2];
    kvrTestAtFileCall = atFileCall;
    const QByteArray half(4096, 'n');
    kvr::RunFiles files;
    auto file = std::make_unique<kvr::WholeFileWriter>(QString::fromLocal8Bit(argv[1]));
    if (!file->write(half)) {
        return 1;
    }
    file->flush();
    at("writing");
    if (!file->write(half) || files.add(std::move(file)) || files.place()) {
        return 1;
    }
    files.keep();
    at("done");
    return 0;
}
