#include "session.h"

#include "error.h"
#include "host_tables.h"
#include "ini_file.h"
#include "paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kvr {

namespace {

const QString kOptions = QStringLiteral("Options");

QString readOption(const QString& iniPath, const QString& key) {
    return ini::readProfileString(iniPath, kOptions, key).trimmed();
}

} // namespace

ConfigurationFailure pLeeConfiguracion(Session& session, const QString& iniPath) {
    const QFileInfo ini(iniPath);
    if (!ini.exists()) {
        return ConfigurationFailure::IniMissing;
    }
    if (!ini.isFile() || !QFile(iniPath).open(QIODevice::ReadOnly)) {
        return ConfigurationFailure::IniUnreadable;
    }
    session.config.gsSysPath = paths::normalize(readOption(iniPath, QStringLiteral("SysPath")));
    const bool entered =
        !session.config.gsSysPath.isEmpty() && QDir::setCurrent(session.config.gsSysPath);
    session.config.gsDirTmp =
        paths::resolveCaseInsensitive(session.config.gsSysPath, QStringLiteral("TMP")) + u'/';
    session.config.gsRutaBase = paths::normalize(readOption(iniPath, QStringLiteral("DBPath")) +
                                                 readOption(iniPath, QStringLiteral("DBName")));
    session.config.gsDirRpt =
        paths::resolveCaseInsensitive(session.config.gsSysPath, QStringLiteral("RPT"));
    session.connection.gsUsuario = readOption(iniPath, QStringLiteral("SysUser"));
    return entered ? ConfigurationFailure::None : ConfigurationFailure::FolderMissing;
}

QString configurationFailureText(ConfigurationFailure failure, const Session& session,
                                 const QString& iniPath) {
    switch (failure) {
    case ConfigurationFailure::None:
        return {};
    case ConfigurationFailure::IniMissing:
        return ini::missingNovraIniText(iniPath);
    case ConfigurationFailure::IniUnreadable:
        return ini::unreadableNovraIniText(iniPath);
    case ConfigurationFailure::FolderMissing:
        break;
    }
    return ini::unusableSysPathText(session.config.gsSysPath);
}

bool openInstallation(Session& session, Messages& messages, const QString& iniPath,
                      const QString& failureTitle, const db::OpenOptions& options) {
    if (const ConfigurationFailure failure = pLeeConfiguracion(session, iniPath);
        failure != ConfigurationFailure::None) {
        messages.critical(configurationFailureText(failure, session, iniPath), failureTitle);
        return false;
    }
    // No file named, a folder, or a second name of the database file: said
    // before the open, whose checks would find it wanting for other reasons.
    if (const std::optional<QString> refusal = databaseFileRefusal(session.config.gsRutaBase)) {
        messages.critical(*refusal, failureTitle);
        return false;
    }
    return pAbreBase(session, messages, iniPath, options);
}

bool pAbreBase(Session& session, Messages& messages, const QString& iniPath,
               const db::OpenOptions& options) {
    // Not looked at: a write that fails (a full disk) leaves the file as it
    // was, and one that would change nothing leaves it untouched.
    ini::writeProfileString(iniPath, kOptions, QStringLiteral("SystemDB"),
                            session.config.gsSysPath + QStringLiteral("NOVRA.MDW"));
    try {
        session.connection.gdbBase =
            db::Database::open(session.config.gsRutaBase, hostDatabase(options));
        return true;
    } catch (const Error& e) {
        messages.show(MessageBox{openFailureText(e, QStringLiteral("- Base esta bloqueda")),
                                 QStringLiteral("Error de Conección"), Buttons::Ok, Icon::None, 0});
        return false;
    }
}

bool reserveDatabase(Session& session, Messages& messages, const QString& failureTitle) {
    auto lock = std::make_unique<DatabaseLock>(session.config.gsRutaBase,
                                               DatabaseLock::Hold::WorkingTables);
    if (!lock->take()) {
        session.connection.gdbBase.reset();
        messages.critical(lock->refusal(), failureTitle);
        return false;
    }
    session.connection.lock = std::move(lock);
    return true;
}

void pEjecutaSql(Session& session, Messages& messages, const QString& sql,
                 const db::Params& params) {
    db::Database& db = *session.connection.gdbBase;
    try {
        db.execute(sql, params);
    } catch (const Error& e) {
        if (db.inTransaction()) {
            throw;
        }
        messages.critical(numberedErrorText(e), QStringLiteral("Error al Ejecutar Sentencia SQL"));
    }
}

} // namespace kvr
