#include "mendero_config.h"

#include "ini_file.h"
#include "paths.h"

#include <QFileInfo>

namespace kvr::mendero {

namespace {

QString option(const QString& iniPath, const QString& key) {
    return ini::readProfileString(iniPath, QStringLiteral("Options"), key);
}

// The folder `name` under SysPath in whatever case it is spelt, with its final
// "/"; nullopt when there is none.
std::optional<QString> subfolder(const QString& sysPath, const QString& name) {
    const QString folder = paths::resolveCaseInsensitive(sysPath, name);
    if (!QFileInfo(folder).isDir()) {
        return std::nullopt;
    }
    return paths::withFinalSeparator(folder);
}

QString missingFolder(const QString& folder) {
    return QStringLiteral("No existe la carpeta %1.").arg(folder);
}

} // namespace

ConfigRead pLeeConfiguracion(const QString& iniPath) {
    ConfigRead out;
    if (paths::heldByNonRegularFile(iniPath)) {
        out.refusal = ini::unreadableNovraIniText(iniPath);
        return out;
    }
    if (!QFileInfo(iniPath).isFile()) {
        out.refusal = ini::missingNovraIniText(iniPath);
        return out;
    }
    MenderoConfig& config = out.config;
    config.gsSysPath =
        paths::withFinalSeparator(paths::normalize(option(iniPath, QStringLiteral("SysPath"))));
    config.gsRutaBase = paths::normalize(option(iniPath, QStringLiteral("DBPath")) +
                                         option(iniPath, QStringLiteral("DBName")));
    config.gsUsuario = option(iniPath, QStringLiteral("SysUser"));
    if (config.gsSysPath.isEmpty() || !QFileInfo(config.gsSysPath).isDir()) {
        out.refusal = QStringLiteral("No se encuentra la carpeta del KVR indicada en NOVRA.INI: "
                                     "\"%1\"")
                          .arg(config.gsSysPath);
        return out;
    }
    const auto rpt = subfolder(config.gsSysPath, QStringLiteral("RPT"));
    const auto tmp = subfolder(config.gsSysPath, QStringLiteral("TMP"));
    if (!rpt) {
        out.refusal = missingFolder(config.gsSysPath + QStringLiteral("RPT"));
    } else if (!tmp) {
        out.refusal = missingFolder(config.gsSysPath + QStringLiteral("TMP"));
    }
    config.gsDirRpt = rpt.value_or(QString());
    config.gsDirTmp = tmp.value_or(QString());
    return out;
}

} // namespace kvr::mendero
