#pragma once

#include <QDir>
#include <QString>

namespace kvr::test {

// While it lives, the process may change its current folder (the programs'
// start enters the installation's folder); at its end the folder it found is
// current again. A test keeps one alive while it runs code that changes the
// folder, and lets it end before anything the folder may lie in goes: a disk
// cannot be unmounted while the process stands in it.
class CurrentFolderKept {
public:
    CurrentFolderKept() : found_(QDir::currentPath()) {}
    ~CurrentFolderKept() { QDir::setCurrent(found_); }
    CurrentFolderKept(const CurrentFolderKept&) = delete;
    CurrentFolderKept& operator=(const CurrentFolderKept&) = delete;

private:
    const QString found_;
};

} // namespace kvr::test
