#pragma once

#include <QString>

namespace kvr::host {

// The taxpayer of the demo's return.
inline const QString kDemoRuc = QStringLiteral("20100070970");

// Fills in the demo's return of kDemoRuc on the return form, as a user
// would, and stores it with the form's own save: a complete return (every
// identification question answered, the statements, the legal
// representative, one partner with all the capital, paid in cash). Then sends
// it once (dated the day of the save at 00:00:00, so preparations made on one
// day give the same database), so the installation holds a working return and
// a sent copy; mendero is not run for that copy. The
// database (upgraded, with the demo's taxpayers) is at `databasePath`.
// Returns "" on success, else what went wrong (in Spanish).
QString addDemoReturn(const QString& databasePath, const QString& installationFolder);

} // namespace kvr::host
