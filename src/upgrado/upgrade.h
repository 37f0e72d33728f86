#pragma once

#include "db_database.h"
#include "messages.h"

#include <QString>
#include <functional>

namespace kvr::upgrado {

// Where failures that a run does not expect are written (standard error in the program).
using FailureLog = std::function<void(const QString&)>;

// One whole upgrado run on the installation that the INI file names: reads
// SysPath and DBName, opens SysPath + DBName (refused, unchanged, when it is
// not the host's database), takes the lock beside it
// (refused, with nothing changed, while declaro holds it), renumbers the stored credit
// boxes, creates the missing tables with their keys, re-creates TMPACTA, resets
// the keys of ACTA and HACTA, lets the listed text columns accept "", and
// writes the seed data and the sending definitions of SysPath/tmp/envQZN.txt.
// Each step, a table's key reset included, lands whole or not at all. Failures
// the steps expect (a twin that exists, a key that is absent) pass in silence;
// any other failure is written to the log, and the first of them is shown
// ("Error Número : n" and its description) once the run is over. Returns the
// exit status: 0 when everything was done, 1 otherwise.
int runUpgrade(Messages& messages, const QString& iniPath, const FailureLog& log,
               const db::OpenOptions& options = {});

} // namespace kvr::upgrado
