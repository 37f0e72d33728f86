#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <sys/mount.h>

namespace kvr::test {

// While it lives, the folder `folder` is a disk of its own (a memory file
// system mounted over it) with `freeBytes` left free, the rest taken by a
// file of its own; what the folder held is hidden meanwhile. mounted() is
// false where this user may not mount one (the test then has nothing to
// run).
class SmallDisk {
public:
    static constexpr int kPage = 4096;

    SmallDisk(const QString& folder, int freeBytes) : folder_(QFile::encodeName(folder)) {
        const QByteArray options = "size=" + QByteArray::number(freeBytes + kPage) + ",mode=0777";
        mounted_ = ::mount("tmpfs", folder_.constData(), "tmpfs", 0, options.constData()) == 0;
        if (mounted_) {
            QFile filler(folder + QStringLiteral("/.relleno"));
            if (filler.open(QIODevice::WriteOnly)) {
                filler.write(QByteArray(kPage, 'x'));
            }
        }
    }
    ~SmallDisk() {
        if (mounted_) {
            ::umount2(folder_.constData(), MNT_DETACH);
        }
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }

private:
    QByteArray folder_;
    bool mounted_ = false;
};

// While it lives, the folder `folder` is an empty disk of its own mounted
// read-only: nobody, root included, can make a file in it. mounted() is
// false where this user may not mount one.
class ReadOnlyDisk {
public:
    explicit ReadOnlyDisk(const QString& folder) : folder_(QFile::encodeName(folder)) {
        mounted_ = ::mount("tmpfs", folder_.constData(), "tmpfs", MS_RDONLY, "size=4096") == 0;
    }
    ~ReadOnlyDisk() {
        if (mounted_) {
            ::umount2(folder_.constData(), MNT_DETACH);
        }
    }
    ReadOnlyDisk(const ReadOnlyDisk&) = delete;
    ReadOnlyDisk& operator=(const ReadOnlyDisk&) = delete;

    bool mounted() const { return mounted_; }

private:
    QByteArray folder_;
    bool mounted_ = false;
};

} // namespace kvr::test
