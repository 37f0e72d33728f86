#pragma once

#include "database_lock.h"
#include "db_database.h"
#include "messages.h"

#include <QString>
#include <memory>

namespace kvr {

// What the print chooser hands to the print-out and the viewer.
struct PrintJob {
    QString gsRuc;
    QString gsRazonSocial;
    QString gsCorrel;     // sent copy; "" for a working return
    QString gsNumControl; // sent copy; "" for a working return
    int giTipoReporte = 0;
    QString gsDestino;
    bool gbConAnexos = false;
    QString gsCodReporte;
    QString gsArchivo; // the registered spool file
    int giPaginas = 0; // page count of the last print-out
    bool gbRangoPaginas = false;
    int giPaginaDesde = 0;
    int giPaginaHasta = 0;
};

// The folders and files NOVRA.INI names.
struct Configuration {
    QString gsSysPath;  // the host's folder, as NOVRA.INI gives it (with its final "/")
    QString gsDirTmp;   // gsSysPath + "TMP/"
    QString gsDirRpt;   // gsSysPath + "RPT" (no final separator)
    QString gsRutaBase; // DBPath + DBName, joined as they stand
    QString gsHelpFile; // SysPath + "0QZN/declaro.html"
};

// The open database and who works in it.
struct Connection {
    std::unique_ptr<db::Database> gdbBase;
    QString gsUsuario; // SysUser; empty when missing
    // declaro's hold on the database's working tables, for as long as it runs.
    std::unique_ptr<DatabaseLock> lock;
};

// What the main window's commands and the dialogs hand each other about the
// return being worked on.
struct ReturnExchange {
    QString gsFormulario = QStringLiteral("0QZN");
    QString gsPeriodo = QStringLiteral("2006");
    // Mode of the last main-window command: 0 New; 1 Modify, Register order
    // number, Banks; 2 Countries; 3 Delete sent return, UIT.
    int giModo = 0;
    bool gbDeclEnviada = false; // the print chooser lists sent returns
    // The location dialog's exchange: the zone ("1", "2" or "") and the code.
    QString gsModoUbigeo;
    QString gsUbigeo;
    QString gsRespuesta; // the inconsistency list's answer: "A" after Aceptar
    QString gsArchivo;   // the inconsistency file of the last validation
    // The trial-balance account the account editor opens.
    QString gsCodCuenta;
    // The non-domiciled beneficiary editor: the return's RUC and, for Modify,
    // the chosen row (document type and number, name, country code, address,
    // the amounts not subject and subject to retention, the amount retained).
    QString gsRucDeclarante;
    QString gsNoDomTipoDoc;
    QString gsNoDomNumDoc;
    QString gsNoDomBeneficiario;
    QString gsNoDomPais;
    QString gsNoDomDireccion;
    QString gsNoDomSinRetencion;
    QString gsNoDomRetencion;
    QString gsNoDomMontoRetenido;
    // The payments imports: the RUC whose archives they list, which the
    // payment assistants set, and whether the last import run succeeded,
    // which the assistant that opened the import reads once it has closed.
    QString gsRuc;
    bool gbImportado = false;
    // The prior-year loss dialog: "1" shows a given year (gsNoDomTipoDoc)
    // and amount (gsNoDomNumDoc) with the year locked; else an empty entry.
    QString gsModoPerdida;
};

// declaro's session state, grouped by what it serves.
struct Session {
    Configuration config;
    Connection connection;
    ReturnExchange exchange;
    PrintJob print;

    db::Database& db() { return *connection.gdbBase; }
};

// Why the configuration cannot be used.
enum class ConfigurationFailure {
    None,
    IniMissing,    // no NOVRA.INI where it is looked for
    IniUnreadable, // there, but not a file that can be read
    FolderMissing, // SysPath empty or naming no folder that can be entered
};

// Fills the session's folders, database path and user from section
// "Options" of the INI file (values trimmed) and makes SysPath the current
// folder. A missing or unreadable INI file is told before anything is read.
ConfigurationFailure pLeeConfiguracion(Session& session, const QString& iniPath);

// The message for a failure of pLeeConfiguracion, naming the INI file by its
// full path or the folder SysPath gave.
QString configurationFailureText(ConfigurationFailure failure, const Session& session,
                                 const QString& iniPath);

// Writes SystemDB (gsSysPath + "NOVRA.MDW") into the INI file, then opens
// gsRutaBase as the host's database (hostDatabase: a file that is not the
// host's is refused before anything is written into it). On failure shows " 3051- Base esta
// bloqueda" for a locked database, or the error's text, a line feed and the number, titled "Error
// de Conección", and returns false: the caller then ends the program. No user or password is
// involved: the database has no login.
bool pAbreBase(Session& session, Messages& messages, const QString& iniPath,
               const db::OpenOptions& options = {});

// Reads the INI file and opens the database it names: a configuration
// failure is shown, titled `failureTitle`, and a database that cannot be
// opened as pAbreBase tells it; false when either failed.
bool openInstallation(Session& session, Messages& messages, const QString& iniPath,
                      const QString& failureTitle, const db::OpenOptions& options = {});

// Takes declaro's hold on the working tables of the open database
// (DatabaseLock) and keeps it in the session. When another program holds
// them, or the hold cannot be taken, says so in a message titled
// `failureTitle`, closes the database and returns false: the caller then
// ends the program.
bool reserveDatabase(Session& session, Messages& messages, const QString& failureTitle);

// Runs one statement on the open database. A failure is shown as "Error
// Número : " + number + line feed + description, titled "Error al Ejecutar
// Sentencia SQL", and the caller goes on; inside a command's transaction the
// failure is raised instead, so the command rolls back whole.
void pEjecutaSql(Session& session, Messages& messages, const QString& sql,
                 const db::Params& params = {});

} // namespace kvr
