#pragma once

#include "acting_as_another_user.h"
#include "small_disk.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <memory>
#include <sys/stat.h>
#include <vector>

namespace kvr::test {

// The three ways the disk refuses a file that the system writes, each made
// for one file at a path whose folder exists, with an earlier complete file
// of that name already there:
// - a folder this user may not write in (the earlier file writable by all);
// - the earlier file belongs to another user and only that user may change
//   it (in a folder every user may write in, as a shared installation's);
// - a disk without room for the new file (a small disk mounted over the
//   folder, holding the earlier file and nothing more).
// While it lives, the calling thread meets the files as another user would
// (the first two kinds), or the folder is that small disk. number() and
// text() are what the user must be told, and intact() whether the earlier
// file is as it was, with no cut or temporary copy of it left beside it.
class FileFault {
public:
    enum class Kind { ClosedFolder, AnotherUsersFile, FullDisk };
    static std::vector<Kind> kinds() {
        return {Kind::ClosedFolder, Kind::AnotherUsersFile, Kind::FullDisk};
    }
    static const char* name(Kind kind) {
        switch (kind) {
        case Kind::ClosedFolder:
            return "a folder this user may not write in";
        case Kind::AnotherUsersFile:
            return "another user's file";
        case Kind::FullDisk:
            return "a full disk";
        }
        return "";
    }

    static constexpr const char* kEarlier = "el archivo anterior, completo\r\n";

    FileFault(Kind kind, const QString& path)
        : kind_(kind), path_(path), folder_(QFileInfo(path).absolutePath()) {
        openTheWayTo(folder_);
        if (kind == Kind::FullDisk) {
            // Room for the earlier file alone.
            disk_ = std::make_unique<SmallDisk>(folder_, SmallDisk::kPage);
            made_ = disk_->mounted() && writeEarlier() &&
                    QFile::setPermissions(path_, QFile::Permissions(0x6666));
        } else {
            made_ = writeEarlier() &&
                    QFile::setPermissions(path_, kind == Kind::ClosedFolder
                                                     ? QFile::Permissions(0x6666)
                                                     : QFile::Permissions(0x6444)) &&
                    QFile::setPermissions(folder_, kind == Kind::ClosedFolder
                                                       ? QFile::Permissions(0x7555)
                                                       : QFile::Permissions(0x7777));
        }
        before_ = entries();
        if (made_ && kind != Kind::FullDisk) {
            other_ = std::make_unique<ActingAsAnotherUser>();
        }
    }
    ~FileFault() {
        other_.reset();
        QFile::setPermissions(folder_, QFile::Permissions(0x7777));
        disk_.reset();
        QFile::remove(path_);
        for (const auto& [folder, mode] : opened_) {
            ::chmod(QFile::encodeName(folder).constData(), mode);
        }
    }
    FileFault(const FileFault&) = delete;
    FileFault& operator=(const FileFault&) = delete;

    // false where the fault cannot be made here (a disk cannot be mounted).
    bool made() const { return made_; }

    int number() const { return kind_ == Kind::FullDisk ? 3026 : 75; }
    QString text() const {
        switch (kind_) {
        case Kind::ClosedFolder:
            return QStringLiteral(
                       "No se puede escribir en la carpeta %1. Pida permiso de escritura "
                       "en esa carpeta y vuelva a intentarlo.")
                .arg(folder_);
        case Kind::AnotherUsersFile:
            return QStringLiteral("El archivo %1 es del usuario %2 y usted no tiene permiso para "
                                  "modificarlo. Pida a ese usuario, o a quien administre el "
                                  "equipo, que le dé permiso o lo borre, y vuelva a intentarlo.")
                .arg(path_, QFileInfo(path_).owner());
        case Kind::FullDisk:
            return QStringLiteral("No hay suficiente espacio en el disco.");
        }
        return {};
    }

    bool intact() const {
        const QString name = QFileInfo(path_).fileName();
        for (const QString& entry : entries()) {
            if (!before_.contains(entry) && entry.startsWith(name)) {
                return false; // a cut or temporary copy left beside it
            }
        }
        QFile file(path_);
        return file.open(QIODevice::ReadOnly) && file.readAll() == kEarlier;
    }
    QStringList entries() const {
        return QDir(folder_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                       QDir::Name);
    }

private:
    bool writeEarlier() {
        QFile file(path_);
        const QByteArray earlier(kEarlier);
        return file.open(QIODevice::WriteOnly) && file.write(earlier) == earlier.size() &&
               file.flush();
    }

    // Lets other users pass through every folder above `folder` (a test's
    // temporary folder is its owner's alone), as they may on a shared
    // installation; the modes are put back at the end.
    void openTheWayTo(const QString& folder) {
        for (QDir dir(folder); !dir.isRoot(); dir.cdUp()) {
            struct stat status {};
            const QByteArray name = QFile::encodeName(dir.absolutePath());
            if (::stat(name.constData(), &status) == 0 && (status.st_mode & 0001) == 0) {
                opened_.emplace_back(dir.absolutePath(), status.st_mode & 07777);
                ::chmod(name.constData(), (status.st_mode & 07777) | 0111);
            }
        }
    }

    Kind kind_;
    QString path_;
    QString folder_;
    bool made_ = false;
    QStringList before_;
    std::unique_ptr<SmallDisk> disk_;
    std::unique_ptr<ActingAsAnotherUser> other_;
    std::vector<std::pair<QString, mode_t>> opened_;
};

} // namespace kvr::test
