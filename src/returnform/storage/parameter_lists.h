#pragma once

#include "db_database.h"

namespace kvr {

class FrmQZNModel;

// The lists of the identification tab filled from the parameter table when
// the form opens, in this order, with the widths of their open lists: the
// legal representative's document type (15 characters), the zones (40), then
// the lists of catalogues 831, 832, 834 and 835 (90, 90, 85, 40), each after a
// blank first item, their items ending with the code; then the banks of the
// payment control.
void fillParameterLists(FrmQZNModel& form, db::Database& db);

// The banks the payment control offers (PARAM 004, in the order of their
// codes), in place of any it offered before.
void pLlenaBancos(FrmQZNModel& form, db::Database& db);

// The zones (PARAM 030) appended to CmbZona in the table's order after an item
// of 115 blanks: the zone's name cut to 25 characters, 100 blanks and the code.
void pLlenaZona(FrmQZNModel& form, db::Database& db);

// The document types offered for a profit distribution (flag "1" at position
// 88 of PARAM 044) as value items of the column "tipo_doc" of its list: the
// type's number shown as its short name, in the order of the numbers.
void pListaTipoDocDistribucion(FrmQZNModel& form, db::Database& db);

// The taxpayers the user may declare for, appended to CmbRuc: the RUC (at
// most 11 characters, trimmed), seven blanks and the name (a taxpayer without
// a name shows none). No item is selected.
void pLlenaContribuyentes(FrmQZNModel& form, db::Database& db);

} // namespace kvr
