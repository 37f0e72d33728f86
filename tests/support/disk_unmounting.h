#pragma once

#include <QByteArray>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/mount.h>

namespace kvr::test {

// Unmounts the disk a test mounted over `folder`. A disk still in use at
// that moment (the current folder in it, a file open on it) is the test's
// fault and fails it; the disk is detached from the folder all the same, to
// go with its last use, so that nothing stays mounted after the test.
inline void unmountDisk(const QByteArray& folder) {
    if (::umount2(folder.constData(), 0) == 0) {
        return;
    }
    const int error = errno;
    ADD_FAILURE() << "the disk mounted over " << folder.constData()
                  << " was still in use when the test ended it: " << std::strerror(error);
    ::umount2(folder.constData(), MNT_DETACH);
}

} // namespace kvr::test
