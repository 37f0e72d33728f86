#pragma once

#include <QString>
#include <vector>

namespace kvr {

class FrmQZNModel;

// The 145 number boxes of the form that the read-only view of a sent return,
// the emptying of the boxes and the save walk, in their order (aListaCasillas).
const std::vector<int>& aListaCasillas();

// The stored value of one box put where the form keeps that box: a number box
// in its display format, a field, a list's selection, an answer, the payment
// control or the answer text of an identification question. A box number that
// the form keeps nowhere is left out.
void MuestraCasilla(FrmQZNModel& form, const QString& casilla, const QString& valor);

// Every stored box of the return shown (DET, or HDET of the sent copy), in box
// order, through MuestraCasilla; then the bank and cheque of its header into
// the payment control. True when at least one box was stored.
bool CargaCasillas(FrmQZNModel& form);

// A sent copy shows the figures it was sent with and keeps them: every box of
// the box list whose figure is not the one the copy stores (rows that say
// otherwise than its boxes, in a copy stored by an earlier build) shows its
// stored one again, and from then on a write keeps each box's figure (it may
// show it in the picture of whoever writes it, as the working return does).
void keepSentFigures(FrmQZNModel& form);

// Writes one box of the return as its DET row (new, or rewritten in place) and
// returns true; a box whose text counts as empty (blank, a lone tab, line feed
// or carriage return, or an unfilled date mask) writes nothing and returns
// false. The value is stored in the box's own form (as typed for the texts,
// codes and numbers of documents, with two decimals for box 291, as a whole
// number for the amounts and every other box), with its kind ("05" for the
// payment boxes 180 and 181, "01" otherwise) and its control code. A RUC that
// is not eleven digits raises Error 5.
bool GrabaCasilla(FrmQZNModel& form, const QString& casilla, const QString& valor,
                  const QString& ruc, const QString& periodo);

// The value GrabaCasilla stores for a box (by the box text the save passes:
// three digits for the boxes of the identification data); "" when it stores
// none.
QString storedBoxValue(const QString& casilla, const QString& valor);

// What the save stores for a number box of the form showing `text` (its box
// list trims the text first); for a box the save does not store, the text
// itself. Two texts of a box that give the same value differ only in how they
// show it ("1,234" and "1234", "(0)" and "0").
QString savedTextOfBox(int box, const QString& text);

} // namespace kvr
