#pragma once

#include "db_database.h"
#include "error.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The return as its last save left it outlives the program that edits it.
//
// While a return is open in the return form, the rows it writes at once
// (InPlaceRows: its assistants' boxes, its schedules, its non-domiciled
// beneficiaries) are kept in the database (RESGUARDO) as its last save left
// them: taken in the transaction of the first write in place after the
// opening or a save (the rows still stand as that save left them then), and
// let go by the next save, which makes every row final. A return nothing was
// written in place for since keeps no copy, and its opening and its saves pay
// for none. A new return never saved is kept as no return at all from the
// moment it takes its taxpayer. Salir lets the copy go, once its "No" has put
// the rows back. A run ended any other way (killed, a power cut) leaves the
// copy: the next start of declaro and the next opening of the return put the
// rows back from it, and the host's send and every reader of the return read
// it as the copy holds it. So the return stored, sent, shown or printed is
// always the last save's, never a mix of a save and the work after it.
//
// A copy is put back whole or not at all, and only onto the saved return it
// names, each of its rows one of that return's rows written in place, as the
// tables take them. One that cannot be (damaged, or not that return's)
// writes nothing anywhere: it raises DamagedCopy, and where declaro meets it
// (its start, the opening of the return) it is set aside for support and
// told once; the return is then what its stored rows hold.
//
// Every function runs in the caller's transaction; the return is named by its
// eleven-digit RUC, its period and its form.
namespace kvr::last_save {

// A copy that cannot be put back whole: 3049, naming its return and the
// way out (declaro sets it aside).
class DamagedCopy : public Error {
public:
    DamagedCopy(const QString& ruc, const QString& periodo, const QString& formulario);
    // What declaro tells once it has set the copy aside.
    QString setAsideText() const;

private:
    QString ruc_;
    QString periodo_;
    QString formulario_;
};

// The return's rows written in place, as they stand now, become the copy of
// its last save, in the place of any copy kept before.
void keep(db::Database& db, const QString& ruc, const QString& periodo, const QString& formulario);

// Before a write in place: a return without a copy gets one of its rows as
// they stand, still the last save's; a copy kept stays as it is.
void keepBeforeWritingInPlace(db::Database& db, const QString& ruc, const QString& periodo,
                              const QString& formulario);

// The return has never been saved: its copy holds no return, and putting it
// back removes every row the return wrote (its placeholder header with what
// stands under it, and its list rows).
void keepNeverSaved(db::Database& db, const QString& ruc, const QString& periodo,
                    const QString& formulario);

// The return's rows written in place become the copy's again; the copy is
// still kept. False, and nothing written, when no copy is kept. A copy that
// cannot be put back whole raises DamagedCopy, and nothing of it is written.
bool putBack(db::Database& db, const QString& ruc, const QString& periodo,
             const QString& formulario);

// The copy of the return is let go: the save makes every row final.
void forget(db::Database& db, const QString& ruc, const QString& periodo,
            const QString& formulario);

// The copy of the return, one that cannot be put back, is kept aside for
// support where nothing puts it back or reads it again; the return has no
// copy any more, and the next one it keeps takes its place.
void setAside(db::Database& db, const QString& ruc, const QString& periodo,
              const QString& formulario);

// The return stands as its last save left it, its copy let go: the rows
// written in place since are put back from the copy (Salir "No", and the
// opening of a return that a run left without saving). A copy that cannot
// be put back is set aside and its DamagedCopy returned, to be told: the
// return stays as its rows stand, and the form that opens or leaves it goes
// on.
std::optional<DamagedCopy> restore(db::Database& db, const QString& ruc, const QString& periodo,
                                   const QString& formulario);

// Every return whose copy a run left (it ended while the return was open)
// is put back as its last save, and its copy let go: declaro's start, while
// no return is open. A copy that cannot be put back is set aside, and the
// other returns are put back all the same; the DamagedCopy of each copy set
// aside, to be told once.
std::vector<DamagedCopy> putBackEveryReturnLeft(db::Database& db);

// Runs `work` while the return's rows written in place stand as the copy
// holds them, then gives every row back as it stood: the host's send copies
// the last save while the return may be open. False, and `work` not run,
// when the copy holds a return never saved; DamagedCopy, and `work` not
// run, when it cannot be put back.
bool whileAsLastSaved(db::Database& db, const QString& ruc, const QString& periodo,
                      const QString& formulario, const std::function<void()>& work);

// How anything but the return's open form reads a working return (the
// previews, the print-out, the sending summary): as its last save left it.
// Where no copy is kept, nothing was written in place since that save, and
// the return is read from the database itself, at no cost. Where one is, it
// is read from a copy of the database in memory in which the copy's rows
// stand in their places: the file is not touched, so the return form and
// the other programs go on as they were. A copy that cannot be put back
// raises DamagedCopy: no reader shows a return it cannot tell apart from
// the work after its last save.
class Reading {
public:
    Reading(db::Database& db, const QString& ruc, const QString& periodo,
            const QString& formulario);
    ~Reading();
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;

    // Where to read the return from; a return never saved is not there.
    db::Database& db() const { return *reading_; }

private:
    std::unique_ptr<db::Database> snapshot_;
    db::Database* reading_;
};

} // namespace kvr::last_save
