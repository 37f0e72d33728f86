#pragma once

#include <sys/fsuid.h>
#include <unistd.h>

namespace kvr::test {

// While it lives, files are opened as another user would (when the test runs
// as root, whom no file mode stops), so a file of mode 0444 cannot be opened
// for writing, nor a file made in a folder of mode 0555. The identity is the
// calling thread's: what the test runs on it meets the files as that user.
class ActingAsAnotherUser {
public:
    static constexpr unsigned kNobody = 65534;

    ActingAsAnotherUser() {
        if (::geteuid() == 0) {
            ::setfsgid(kNobody);
            ::setfsuid(kNobody);
        }
    }
    ~ActingAsAnotherUser() {
        if (::geteuid() == 0) {
            ::setfsuid(0);
            ::setfsgid(0);
        }
    }
    ActingAsAnotherUser(const ActingAsAnotherUser&) = delete;
    ActingAsAnotherUser& operator=(const ActingAsAnotherUser&) = delete;
};

} // namespace kvr::test
