#pragma once

#include <QFile>
#include <QFileDevice>
#include <QString>

namespace kvr::test {

// While it lives, the file or folder at `path` has the permissions given;
// at its end it has those it had. A folder closed to writing keeps even its
// owner from emptying it: it must be opened again before its temporary
// folder is removed, also when the test stops at a failed assertion.
class PermissionsSet {
public:
    PermissionsSet(const QString& path, QFileDevice::Permissions permissions)
        : path_(path), found_(QFile::permissions(path)),
          set_(QFile::exists(path) && QFile::setPermissions(path, permissions)) {}
    ~PermissionsSet() {
        if (set_) {
            QFile::setPermissions(path_, found_);
        }
    }
    PermissionsSet(const PermissionsSet&) = delete;
    PermissionsSet& operator=(const PermissionsSet&) = delete;

    // Whether the permissions were set.
    bool set() const { return set_; }

private:
    QString path_;
    QFileDevice::Permissions found_;
    bool set_;
};

} // namespace kvr::test
