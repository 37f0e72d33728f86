#pragma once

#include <QString>
#include <optional>

namespace kvr::mendero {

// What mendero reads from section "Options" of NOVRA.INI, with the folders it
// derives (each with its final "/").
struct MenderoConfig {
    QString gsSysPath;  // SysPath: Trace.txt lives here
    QString gsRutaBase; // DBPath followed by DBName
    QString gsDirRpt;   // SysPath + "RPT/"
    QString gsDirTmp;   // SysPath + "TMP/"
    QString gsUsuario;  // SysUser; empty when missing
};

// The configuration, or the message that says why it cannot be used: no
// NOVRA.INI, one that is no regular file (a pipe, a device, a folder, never
// read), or a SysPath, RPT or TMP folder that does not exist. Reads only;
// the folders are checked so that a run never registers a report whose files
// it could not write.
struct ConfigRead {
    MenderoConfig config;
    std::optional<QString> refusal;
};
ConfigRead pLeeConfiguracion(const QString& iniPath);

} // namespace kvr::mendero
