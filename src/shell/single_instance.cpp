#include "single_instance.h"

#include <QDir>
#include <unistd.h>

namespace kvr {

SingleInstance::SingleInstance(const QString& program)
    : lock_(std::make_unique<QLockFile>(QDir::tempPath() +
                                        QStringLiteral("/%1-%2.lock").arg(program).arg(getuid()))) {
    lock_->setStaleLockTime(0); // only a dead owner makes a lock stale
    acquired_ = lock_->tryLock(0);
}

} // namespace kvr
