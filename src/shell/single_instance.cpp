#include "single_instance.h"

#include "lock_file.h"

namespace kvr {

SingleInstance::SingleInstance(const QString& program)
    : lock_(std::make_unique<QLockFile>(instanceLockPath(program))) {
    acquired_ = takeLock(*lock_, std::chrono::milliseconds(0));
}

} // namespace kvr
