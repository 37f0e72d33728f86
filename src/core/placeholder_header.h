#pragma once

#include "db_database.h"

#include <QString>
#include <QStringList>

namespace kvr {

// How a taxpayer's return stands in the header table: no header, the
// placeholder the box assistants write for a new return never saved (a
// control code of "0"), or a saved return's header.
enum class HeaderStanding { None, Placeholder, Saved };
HeaderStanding headerStanding(db::Database& db, const QString& ruc, const QString& periodo,
                              const QString& formulario);

// The tables that hold what the box assistants store for a new return under
// its placeholder header: the boxes, the payments on account, the fixed-asset
// and depreciation schedules, and the header itself, last.
const QStringList& placeholderTables();

// Removes the placeholder header that the box assistants write for a new
// return (a CAB row whose control code is "0") together with what it stands
// for: the boxes stored under it, their payments on account and the
// fixed-asset and depreciation schedules, which a return never saved leaves
// nowhere else. A real header is never touched. Runs in the caller's
// transaction; the RUC must be the 11 digits of a return's key.
void removePlaceholderHeader(db::Database& db, const QString& ruc, const QString& periodo,
                             const QString& formulario);

} // namespace kvr
