#pragma once

#include "db_database.h"
#include "frm_qzn_model.h"

#include <QString>

namespace kvr {

// The history box that keeps the second part of a sent copy's order number.
inline const QString kOrderCheckBox = QStringLiteral("806");

// Adds box 806 of the sent copy (HDET) holding `check`, with its row control
// code (a box the copy already has is given that value).
void insertOrderCheckBox(db::Database& db, const QString& ruc, const QString& periodo,
                         const QString& formulario, const QString& correl, const QString& check);

// Records the order number that the tax administration gave a sent return
// (the return form shows the sent copy from the history tables): the number
// typed into TxtNumOrdenE(0) and its two-digit check part TxtNumOrdenE(1)
// are checked against the copy's control number; the number goes into the
// copy's header (HCAB.norden) and the check part into its box 806 (HDET), in
// one transaction. On success the form is to close (closeRequested) and the
// location code is emptied. False when the number does not belong to the
// copy, when the copy has no header, or when the database failed (told to the
// user each time; nothing is written and the form stays open).
bool registerOrderNumber(FrmQZNModel& form);

} // namespace kvr
