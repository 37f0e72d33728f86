#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

namespace kvr {

// Holds a lock file per program and user in the temporary folder while the
// program runs; a second copy cannot take it. A lock left by a copy that died
// is taken over.
class SingleInstance {
public:
    explicit SingleInstance(const QString& lockPath);
    bool acquired() const { return acquired_; }
    // Why the lock was not taken when no running copy holds it: the lock file
    // could not be made (a temporary folder this user may not write in, a
    // full disk), named with its cause. Empty when another copy runs, or
    // when the lock was taken.
    const QString& failure() const { return failure_; }

private:
    std::unique_ptr<QLockFile> lock_;
    bool acquired_ = false;
    QString failure_;
};

} // namespace kvr
