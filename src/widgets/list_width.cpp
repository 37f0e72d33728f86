#include "list_width.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QWidget>
#include <algorithm>

namespace kvr {

int fAnchoPromedio(const QWidget* form) {
    const QFontMetrics metrics(form->font());
    return metrics.horizontalAdvance(
               QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
           52;
}

void pAnchoLista(const QWidget* form, QComboBox* combo, int characters) {
    // The open list is never narrower than the combo: a width below it (none
    // asked for, or 2 characters or fewer) leaves the list as wide as the combo.
    combo->view()->setMinimumWidth(std::max(0, fAnchoPromedio(form) * (characters - 2)));
}

} // namespace kvr
