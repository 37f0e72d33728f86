/*
 * Reads the "Options" section of the INI file at iniPath into a MenderoConfig and decides whether
 * the run may go on. pLeeConfiguracion first checks the INI path itself, then reads SysPath,
 * DBPath with DBName, and SysUser. It then checks that SysPath is a folder and finds its RPT and
 * TMP subfolders through subfolder. The first problem found becomes the refusal, and the config is
 * returned beside it either way.
 */
#include "mendero_config.h"

#include "folder_fault.h"
#include "ini_file.h"
#include "paths.h"

#include <QFileInfo>

namespace kvr::mendero {

namespace {

QString option(const QString& iniPath, const QString& key) {
    return ini::readProfileString(iniPath, QStringLiteral("Options"), key);
}

// The folder `name` under SysPath in whatever case it is spelt, with its final
// "/"; else why there is none: it does not exist, or a name that is no
// folder stands there.
struct Subfolder {
    QString folder;
    QString refusal;
};

Subfolder subfolder(const QString& sysPath, const QString& name) {
    const QString folder = paths::resolveCaseInsensitive(sysPath, name);
    const FolderLookup found = lookUpFolder(folder);
    switch (found.kind) {
    case FolderLookup::Kind::Folder:
        return {paths::withFinalSeparator(folder), {}};
    case FolderLookup::Kind::NotAFolder:
        return {{}, notAFolderText(found.blocking)};
    case FolderLookup::Kind::Missing:
        break;
    }
    // Only the Missing case falls out of the switch to here; the message names sysPath + name as
    // asked, not the case-resolved spelling.
    return {{}, QStringLiteral("No existe la carpeta %1.").arg(sysPath + name)};
}

} // namespace

ConfigRead pLeeConfiguracion(const QString& iniPath) {
    ConfigRead out;
    // Tested before isFile, so a pipe, device or folder at the path gets its own message rather
    // than the one for a missing file.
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
        out.refusal = ini::unusableSysPathText(config.gsSysPath);
        return out;
    }
    // Both folders are looked up before either refusal is checked; when both fail, only RPT's
    // refusal is reported.
    const Subfolder rpt = subfolder(config.gsSysPath, QStringLiteral("RPT"));
    const Subfolder tmp = subfolder(config.gsSysPath, QStringLiteral("TMP"));
    if (!rpt.refusal.isEmpty()) {
        out.refusal = rpt.refusal;
    } else if (!tmp.refusal.isEmpty()) {
        out.refusal = tmp.refusal;
    }
    // Set even on refusal: a folder that was refused stays empty here.
    config.gsDirRpt = rpt.folder;
    config.gsDirTmp = tmp.folder;
    return out;
}

} // namespace kvr::mendero
