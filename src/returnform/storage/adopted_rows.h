#pragma once

#include "db_database.h"
#include "last_save_copy.h"

#include <QString>
#include <optional>

namespace kvr {

// A new return taking another taxpayer: the one whose rows it held (the
// last one adopted, "" before any) and the one it adopts now.
struct AdoptedTaxpayer {
    QString held;
    QString adopted;
    QString periodo;
    QString formulario;
    // What the box assistants stored under the held taxpayer's placeholder
    // header goes along too: the boxes stay on screen.
    bool withPlaceholder = false;
};

// The rows of the return go to the taxpayer it adopts, in the caller's
// transaction: every working row; the non-domiciled beneficiaries that its
// list writes in place (a return that the form already saved under the held
// taxpayer keeps its own, and the adopted taxpayer gets them as well); and,
// when asked, the placeholder header with what is stored under it. A row
// written in place gets the control code of its new key (a placeholder
// header keeps its mark) and takes the place of a row of the same key
// already under the adopted taxpayer. The held taxpayer's rows written in
// place are then its last save's again, and the copy of the adopted one's
// last save holds no return (last_save_copy.h): the new return edits it.
// The held taxpayer's copy when it could not be put back, set aside, to be
// told.
std::optional<last_save::DamagedCopy> carryReturnRows(db::Database& db,
                                                      const AdoptedTaxpayer& change);

} // namespace kvr
