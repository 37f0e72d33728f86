#pragma once

#include "db_database.h"
#include "value_list.h"

#include <QString>

// Lookups in the parameter table PARAM and the message table ERROR. Every
// value is bound; a database failure reaches the caller, a missing row gives
// "" (or false).
namespace kvr {

// True when PARAM has the entry; blanks around the code are ignored.
bool fExisteParametro(db::Database& db, const QString& numero, const QString& argumento);

// Funcion cut at (start, length) of the entry whose code is exactly
// `argumento` (a trailing blank finds nothing), untrimmed; "" when missing.
// The short name "OTROS" of catalogue 044 reads as "".
QString fValorParametro(db::Database& db, const QString& numero, const QString& argumento,
                        int length, int start);

// Names of the parts of a six-digit location code: the department (030, first
// two characters), the province (031, first four) and the district (001, whole
// code); trimmed, "" when missing.
QString fNombreDepartamento(db::Database& db, const QString& code);
QString fNombreProvincia(db::Database& db, const QString& code);
QString fNombreDistrito(db::Database& db, const QString& code);

// The banks (PARAM 004) in the order of their codes, without the entry
// "00": value the code exactly as the catalogue holds it (the code a return
// stores and the print-outs look the bank up by), text the long name
// (Funcion 1-36, trimmed).
ValueList fListaBancos(db::Database& db);

// The text of a numbered message of ERROR (code written with four digits).
QString fMensajeError(db::Database& db, int code);

} // namespace kvr
