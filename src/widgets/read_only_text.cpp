#include "read_only_text.h"

#include <QLineEdit>

namespace kvr {

void showTextFromStart(QLineEdit& edit) {
    const bool readOnly =
        edit.isReadOnly() || !edit.isEnabled() || edit.focusPolicy() == Qt::NoFocus;
    const QString tip = readOnly && !edit.text().trimmed().isEmpty() ? edit.text() : QString();
    if (edit.toolTip() != tip) {
        edit.setToolTip(tip);
    }
    if (readOnly && edit.cursorPosition() != 0) {
        edit.setCursorPosition(0);
    }
}

} // namespace kvr
