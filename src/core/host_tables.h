#pragma once

#include "db_database.h"

#include <QStringList>

namespace kvr {

// Creates the tables that the host's installation provides (CAB, DET, ACTA,
// their history twins, CONT, PARAM, SPOOL, ERROR, CLAVES, Reportes, envio_t,
// the trust and foreign-investment triplets and the last saves' copies
// RESGUARDO) with one fixed column order,
// the one the row control code and the taxpayer list rely on, and with the
// indexes of addHostIndexes. Text columns accept "". Used by the host
// stand-in and every test fixture.
void createHostTables(db::Database& db);

// The table that keeps, while a return is edited, the rows it writes at once
// as its last save left them, so that they outlive the program that edits it.
inline const QString kLastSaveTable = QStringLiteral("RESGUARDO");
// Creates that table in a database that lacks it (one prepared by an older
// installation). In the caller's transaction.
void ensureLastSaveTable(db::Database& db);

// How a program opens the host's database: `options` with the tables the
// host's file holds whatever else is in it (CONT, PARAM and CAB) and SQLite's
// quick check, so that another program's SQLite file, or a damaged one, is
// refused before anything is written into it.
db::OpenOptions hostDatabase(db::OpenOptions options = {});

// The names of the tables createHostTables makes, in creation order.
QStringList hostTableNames();

// The columns that key a return in the host's tables: the taxpayer's document
// type and number, the period and the form.
QStringList returnKeyColumns();

// The condition on the rows of one return in the host's tables (document type
// 6), bound with its RUC, its period and its form, in that order.
inline const QString kReturnRowsWhere =
    QStringLiteral(" WHERE TIP_DOC_D = 6 AND DOC_ID_D = ? AND PERIODO = ? AND FORMULARIO = ?");

} // namespace kvr
