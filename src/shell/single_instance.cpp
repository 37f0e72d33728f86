#include "single_instance.h"

#include "lock_file.h"

#include <QDir>
#include <unistd.h>

namespace kvr {

SingleInstance::SingleInstance(const QString& program)
    : lock_(std::make_unique<QLockFile>(QDir::tempPath() +
                                        QStringLiteral("/%1-%2.lock").arg(program).arg(getuid()))) {
    acquired_ = takeLock(*lock_, std::chrono::milliseconds(0));
}

} // namespace kvr
