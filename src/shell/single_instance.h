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
    explicit SingleInstance(const QString& program);
    bool acquired() const { return acquired_; }

private:
    std::unique_ptr<QLockFile> lock_;
    bool acquired_ = false;
};

} // namespace kvr
