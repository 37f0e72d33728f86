#pragma once

#include <QString>

namespace kvr {

class QueryTableModel;
class cUtilitarios;

// What a list says when a command on its chosen row finds the row missing:
// its own text for a list without rows ("" says nothing) and the text for
// rows of which none is chosen.
struct RowChoiceTexts {
    QString noRows;
    QString noneChosen;
};

// What Delete says when rows are listed but none is chosen.
inline const QString kNoRowChosenToDelete =
    QStringLiteral("Tiene que seleccionar registro a eliminar.");

// The row the user has chosen in `list` for a command on it (the list's
// current row, which its grid highlights), or -1 when there is none: the
// list has no rows or none is chosen, and the user has been told which
// through the helper's message box titled "Error". A command that gets -1
// changes nothing.
int chosenRow(const QueryTableModel& list, const cUtilitarios& util, const RowChoiceTexts& texts);

} // namespace kvr
