#pragma once

#include "disk_unmounting.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <sys/mount.h>

namespace kvr::test {

// While it lives, the folder `folder` is a disk of its own (a memory file
// system mounted over it with the flags and options given); what the folder
// held is hidden meanwhile. mounted() is false where this user may not mount
// one (the test then has nothing to run). Whatever the test left inside
// (its current folder, an open file) must be gone before it ends.
class MountedDisk {
public:
    MountedDisk(const QString& folder, unsigned long flags, const QByteArray& options)
        : folder_(QFile::encodeName(folder)) {
        mounted_ = ::mount("tmpfs", folder_.constData(), "tmpfs", flags, options.constData()) == 0;
    }
    virtual ~MountedDisk() {
        if (mounted_) {
            unmountDisk(folder_);
        }
    }
    MountedDisk(const MountedDisk&) = delete;
    MountedDisk& operator=(const MountedDisk&) = delete;

    bool mounted() const { return mounted_; }

    // Mounts the disk again for reading only, what it holds kept.
    bool remountReadOnly() {
        return mounted_ &&
               ::mount("tmpfs", folder_.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    QByteArray folder_;
    bool mounted_ = false;
};

// A disk with `freeBytes` left free, the rest taken by a file of its own.
class SmallDisk : public MountedDisk {
public:
    static constexpr int kPage = 4096;

    SmallDisk(const QString& folder, int freeBytes)
        : MountedDisk(folder, 0, "size=" + QByteArray::number(freeBytes + kPage) + ",mode=0777") {
        if (mounted()) {
            QFile filler(folder + QStringLiteral("/.relleno"));
            if (filler.open(QIODevice::WriteOnly)) {
                filler.write(QByteArray(kPage, 'x'));
            }
        }
    }
};

// An empty disk mounted read-only: nobody, root included, can make a file in
// it.
class ReadOnlyDisk : public MountedDisk {
public:
    explicit ReadOnlyDisk(const QString& folder) : MountedDisk(folder, MS_RDONLY, "size=4096") {}
};

} // namespace kvr::test
