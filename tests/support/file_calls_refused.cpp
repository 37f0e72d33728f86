// The file calls of file_calls_refused.h: each refused while its variable is
// set, else made as the system makes them.
#undef _FORTIFY_SOURCE
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

extern "C" {
// Stays null until a test program sets it; C linkage lets the header's declaration reach it.
void (*kvrTestAtFileCall)(const char* call, const char* from, const char* to, bool done) = nullptr;
}

namespace {

// Any value, even an empty one, counts as set.
bool refused(const char* variable) {
    return std::getenv(variable) != nullptr;
}

// Example: "a.db.kvrprev" matches, and a path shorter than the suffix never does.
bool keptAside(const char* path) {
    const std::size_t length = std::strlen(path);
    const std::size_t suffix = std::strlen(".kvrprev");
    return length >= suffix && std::strcmp(path + length - suffix, ".kvrprev") == 0;
}

int openOrRefuse(const char* path, int flags, mode_t mode) {
    // O_TMPFILE carries the O_DIRECTORY bits, so the whole mask is tested.
    if ((flags & O_TMPFILE) == O_TMPFILE && refused("KVR_TEST_NO_UNNAMED_FILES")) {
        errno = EOPNOTSUPP;
        return -1;
    }
    // The raw system call is used because calling the C library's open would come back into this
    // function.
    return static_cast<int>(::syscall(SYS_openat, AT_FDCWD, path, flags, mode));
}

// A mode argument is passed only with O_CREAT or O_TMPFILE, so reading it otherwise would read an
// absent argument.
bool takesMode(int flags) {
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
}

// Makes a link or rename, telling the program before and after.
template <typename Call> int told(const char* call, const char* from, const char* to, Call made) {
    // The before-notice always fires, while the after-notice fires only when the call succeeded.
    if (kvrTestAtFileCall) {
        kvrTestAtFileCall(call, from, to, false);
    }
    const long result = made();
    if (result == 0 && kvrTestAtFileCall) {
        kvrTestAtFileCall(call, from, to, true);
    }
    return static_cast<int>(result);
}

} // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = takesMode(flags) ? va_arg(arguments, mode_t) : 0;
    va_end(arguments);
    return openOrRefuse(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = takesMode(flags) ? va_arg(arguments, mode_t) : 0;
    va_end(arguments);
    return openOrRefuse(path, flags, mode);
}

int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) noexcept {
    // Only a second name ending ".kvrprev" is refused, with EPERM; other links go through.
    if (keptAside(to) && refused("KVR_TEST_NO_SECOND_NAMES")) {
        errno = EPERM;
        return -1;
    }
    return told("linkat", from, to,
                [&] { return ::syscall(SYS_linkat, fromFolder, from, toFolder, to, flags); });
}

int link(const char* from, const char* to) noexcept {
    // Routed through linkat, so the same refusal and notices apply.
    return linkat(AT_FDCWD, from, AT_FDCWD, to, 0);
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to,
              unsigned flags) noexcept {
    return told("renameat2", from, to,
                [&] { return ::syscall(SYS_renameat2, fromFolder, from, toFolder, to, flags); });
}

int rename(const char* from, const char* to) noexcept {
    // Routed through renameat2 with no flags, so the notices fire for plain renames too.
    return renameat2(AT_FDCWD, from, AT_FDCWD, to, 0);
}

} // extern "C"
