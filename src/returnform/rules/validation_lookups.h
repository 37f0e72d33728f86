#pragma once

#include "db_database.h"

#include <QDate>
#include <QString>

namespace kvr::validation {

// A date typed into a masked field "dd/mm/yyyy" ("_" where nothing was
// typed): fully typed, a month from 1 to 12, and between 01/01 and 31/12 of
// the year given (the day itself only takes part in that comparison).
bool ValidaPer_Ann(const QString& maskedText, const QString& year);
// The same between 01/01/1850 and today.
bool ValidaPer(const QString& maskedText, const QDate& today);

// The yearly reference values of the parameter table: the UIT (PARAM 404)
// and the minimum wage (PARAM 982) of the latest year not after the one
// asked, as number text ("3400"); "" when no row is that early.
QString ObtenerUIT(db::Database& db, const QString& year);
QString ObtenerRMV(db::Database& db, const QString& year);

// A stored box row of the return (DET, whatever the form shows): whether it
// exists, and its value ("" when there is none).
bool ExisteCasillaGrabada(db::Database& db, const QString& casilla, const QString& ruc,
                          const QString& periodo, const QString& formulario);
QString ValorCasillaGrabada(db::Database& db, const QString& casilla, const QString& ruc,
                            const QString& periodo, const QString& formulario);

} // namespace kvr::validation
