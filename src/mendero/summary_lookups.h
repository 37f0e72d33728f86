#pragma once

#include "db_database.h"

#include <QString>

// The names the sending summary looks up; every value is bound and a missing
// row gives the fallback.
namespace kvr::mendero {

// The short name of a document type (PARAM 044, Funcion 32-43, trimmed);
// "RUC" when the type is not catalogued.
QString fTipoDocCorto(db::Database& db, int tipoDoc);

// The taxpayer's name (CONT.NOMBRE, trimmed); "" when missing.
QString fNombreContribuyente(db::Database& db, int tipoDoc, const QString& numeroDoc);

} // namespace kvr::mendero
