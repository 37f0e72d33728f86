#pragma once

#include "combo_state.h"
#include "db_database.h"
#include "utilitarios.h"
#include "value_list.h"

#include <QString>

// Combo and grid-column fillers over catalogues of PARAM, and the selectors
// that find a code in a filled combo again.
namespace kvr {

enum class ParamOrder { ByCode = 1, ByText = 2 };

// Text-first items: the cut fitted to 170 characters, then the code (a cut
// whose first 15 characters are blank shows no text); the window shows the
// text alone. `excludedCode` leaves one entry out (the country 9589 in some
// lists).
void pLlenaComboParam(db::Database& db, const cUtilitarios& util, ComboState& combo,
                      const QString& numero, int length, int start, bool blankFirst,
                      ParamOrder order, const QString& excludedCode = QString());

// Code-first items: the code fitted to 12 characters, five blanks, the cut.
// `pattern` matches the code with "*" as wildcard; with `requireFlag71` only
// entries whose Funcion has "1" at position 71 are listed; `excludedCode`
// leaves one entry out.
void pLlenaComboParamLike(db::Database& db, const cUtilitarios& util, ComboState& combo,
                          const QString& numero, const QString& pattern, int length, int start,
                          bool blankFirst, ParamOrder order, bool requireFlag71 = false,
                          const QString& excludedCode = QString());

// Walk the items from the first, selecting each in turn, and stop at the
// first whose first n characters (trimmed) equal the trimmed code; without a
// match the last item stays selected. The Final variant compares the first n
// characters of the item's trimmed last 10 characters.
void pSeleccionaCodigo(ComboState& combo, const QString& code, int n);
void pSeleccionaCodigoFinal(ComboState& combo, const QString& code, int n);

// Value items of a catalogue, in numeric code order: stored value the code
// (its number when asked), shown text the cut of Funcion, untrimmed.
void fListaParametro(db::Database& db, ValueList& values, const QString& numero, int start,
                     int length, bool numericValue);

// The term of a financial operation without end, as its rows store it.
inline constexpr int kIndefiniteTerm = 9999;

// "SI" for the indefinite term (9999), "NO" for anything else.
void fAgregaSiNo(ValueList& values, int value);

// 1-based position of the last occurrence of a one-character text; 0 when absent.
int fUltimaPosicion(const QString& text, const QString& character);

// Adds step to a 16-bit counter and returns the new value as text; an
// overflow raises Error 6 and leaves the counter as it was.
QString fIncrementa(int16_t& counter, int step);

} // namespace kvr
