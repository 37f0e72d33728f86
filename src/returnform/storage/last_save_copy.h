#pragma once

#include "db_database.h"

#include <QString>
#include <functional>

// The return as its last save left it outlives the program that edits it.
//
// While a return is open in the return form, the rows it writes at once
// (InPlaceRows: its assistants' boxes, its schedules, its non-domiciled
// beneficiaries) are kept in the database (RESGUARDO) as its last save left
// them: taken in the transaction of the opening and of each save, so that
// they stand there before anything writes those rows and change only with a
// save. A new return never saved is kept as no return at all from the moment
// it takes its taxpayer. Salir lets the copy go, once its "No" has put the
// rows back. A run ended any other way (killed, a power cut) leaves the copy:
// the next start of declaro and the next opening of the return put the rows
// back from it, and the host's send sends the rows it holds. So the return
// stored and sent is always the last save's, never a mix of a save and the
// work after it.
//
// Every function runs in the caller's transaction; the return is named by its
// eleven-digit RUC, its period and its form.
namespace kvr::last_save {

// The return's rows written in place, as they stand now, become the copy of
// its last save, in the place of any copy kept before.
void keep(db::Database& db, const QString& ruc, const QString& periodo, const QString& formulario);

// The return has never been saved: its copy holds no return, and putting it
// back removes every row the return wrote (its placeholder header with what
// stands under it, and its list rows).
void keepNeverSaved(db::Database& db, const QString& ruc, const QString& periodo,
                    const QString& formulario);

// The return's rows written in place become the copy's again; the copy is
// still kept. False, and nothing written, when no copy is kept.
bool putBack(db::Database& db, const QString& ruc, const QString& periodo,
             const QString& formulario);

// The copy of the return is let go.
void forget(db::Database& db, const QString& ruc, const QString& periodo,
            const QString& formulario);

// The opening of a stored return: rows a run left without saving are put back
// from its copy, and the rows as they then stand are kept as the copy.
void open(db::Database& db, const QString& ruc, const QString& periodo, const QString& formulario);

// Every return whose copy a run left (it ended while the return was open)
// is put back as its last save, and its copy let go: declaro's start, while
// no return is open.
void putBackEveryReturnLeft(db::Database& db);

// Runs `work` while the return's rows written in place stand as the copy
// holds them, then gives every row back as it stood: the host's send copies
// the last save while the return may be open. False, and `work` not run,
// when the copy holds a return never saved.
bool whileAsLastSaved(db::Database& db, const QString& ruc, const QString& periodo,
                      const QString& formulario, const std::function<void()>& work);

} // namespace kvr::last_save
