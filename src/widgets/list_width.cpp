#include "list_width.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QWidget>

namespace kvr {

int fAnchoPromedio(const QWidget* form) {
    const QFontMetrics metrics(form->font());
    return metrics.horizontalAdvance(
               QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
           52;
}

void pAnchoLista(const QWidget* form, QComboBox* combo, int characters) {
    const int width = fAnchoPromedio(form) * (characters - 2);
    if (width > 0) {
        combo->view()->setMinimumWidth(width);
    }
}

} // namespace kvr
