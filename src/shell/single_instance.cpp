#include "single_instance.h"

#include "lock_file.h"

namespace kvr {

SingleInstance::SingleInstance(const QString& lockPath)
    : lock_(std::make_unique<QLockFile>(lockPath)) {
    const LockTaking taking = takeLock(*lock_, std::chrono::milliseconds(0));
    acquired_ = taking.taken();
    if (taking.failure) {
        failure_ = instanceLockRefusalText(lockPath, *taking.failure);
    }
}

} // namespace kvr
