#pragma once

class QComboBox;
class QWidget;

namespace kvr {

// Average character width, in pixels, of the form's font: the width of the 52
// letters A-Z and a-z divided by 52 (remainder dropped).
int fAnchoPromedio(const QWidget* form);

// Widens a combo box's drop-down list to at least (characters - 2) average
// characters of the form's font; a list that is wider (as wide as its combo,
// at the least) keeps its width.
void pAnchoLista(const QWidget* form, QComboBox* combo, int characters);

} // namespace kvr
