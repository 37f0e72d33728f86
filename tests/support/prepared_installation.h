#pragma once

#include "child_process.h"
#include "environment_variable_set.h"
#include "installation.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace kvr::test {

// A demo installation prepared as ./run prepares it (upgrado included) in
// the folder "kvr" of a temporary folder of its own, with NOVRA.INI in the
// Windows folder "win" beside it, which KVR_WINDIR leads to while it lives.
// At its end the folder is removed and KVR_WINDIR is as it was found.
class PreparedInstallation {
public:
    PreparedInstallation()
        : windir_("KVR_WINDIR", QFile::encodeName(windowsFolder())),
          error_(QDir().mkpath(windowsFolder())
                     ? host::prepareInstallation(folder(),
                                                 programFolder() + QStringLiteral("/upgrado"))
                     : QStringLiteral("no se pudo crear ") + windowsFolder()) {}
    PreparedInstallation(const PreparedInstallation&) = delete;
    PreparedInstallation& operator=(const PreparedInstallation&) = delete;

    // "" once prepared, else what went wrong.
    const QString& error() const { return error_; }
    QString folder() const { return dir_.path() + QStringLiteral("/kvr"); }
    QString windowsFolder() const { return dir_.path() + QStringLiteral("/win"); }
    QString databasePath() const { return folder() + u'/' + host::kDatabaseName; }

private:
    QTemporaryDir dir_;
    EnvironmentVariableSet windir_;
    QString error_;
};

} // namespace kvr::test
