#pragma once

#include "db_database.h"

#include <QString>
#include <optional>

// Cuts of the parameter table PARAM; every value is bound.
namespace kvr {

// Funcion of the entry (numero, argumento) cut at (start, length), 1-based,
// and trimmed; nullopt when there is no such entry.
std::optional<QString> paramCut(db::Database& db, const QString& numero, const QString& argumento,
                                int start, int length);

// The short name of a bank (PARAM 004, Funcion 38-49, trimmed); "" when missing.
QString fNombreBanco(db::Database& db, const QString& code);

} // namespace kvr
