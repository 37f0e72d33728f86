#pragma once

#include <QString>

namespace kvr::host {

// The names the stand-in gives an installation.
inline const QString kDatabaseName = QStringLiteral("kvr.db");
inline const QString kDemoUser = QStringLiteral("KVR");

// Prepares the installation folder when it does not exist yet: the folder
// with RPT and TMP, the database with the host tables and demo rows (two
// taxpayers, the user, the message texts, the reference catalogues of
// demo_reference.h), the help page 0QZN/declaro.html, TMP/envQZN.txt, a run of
// upgrado, the demo's return saved and sent once (demo_return.h) and NOVRA.INI
// in the Windows folder. The database is prepared beside its
// place under a name of its own ("kvr.db.preparando-" and six characters) and
// renamed into place only when complete, so a preparation stopped half-way
// leaves no database behind and the next one starts over. An installation
// whose database is already there keeps its data; only NOVRA.INI is pointed
// at it again. Returns "" on success, else what went wrong (in Spanish).
QString prepareInstallation(const QString& folder, const QString& upgradoProgram);

} // namespace kvr::host
