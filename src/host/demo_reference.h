#pragma once

#include "db_database.h"

#include <QByteArray>
#include <QString>
#include <vector>

// What a host database holds besides the rows that upgrado writes, for the
// demo installation: the reference catalogues that declaro's viewers list,
// and the help page that declaro opens.
namespace kvr::host {

struct DemoParamRow {
    QString numero;
    QString argumento;
    QString funcion; // exact text, blanks included
    QString correl;  // Correl_param
};

// The banks of Peru (004) other than the two that upgrado writes, every country
// (976), the UIT of 2007 (404; upgrado writes 2004 to 2006), the dividend
// retention rates by date (916: 4.1 % from 2003 on) and the monthly
// price-index numbers of 2006 (975), in the order they are written.
std::vector<DemoParamRow> demoReferenceRows();

// The help page declaro.html, UTF-8, as it ships with the host stand-in.
QByteArray helpPage();

// Where declaro looks for the help page in an installation folder.
QString helpPagePath(const QString& installationFolder);

// Writes the reference rows into PARAM and the help page into the installation
// folder (its "0QZN" folder must exist). Raises kvr::Error when a row or the
// page cannot be written.
void addDemoReference(db::Database& db, const QString& installationFolder);

} // namespace kvr::host
