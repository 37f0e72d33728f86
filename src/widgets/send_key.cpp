#include "send_key.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace kvr {

void pEnviaTecla(const QString& key, QWidget* from) {
    if (key != QStringLiteral("TAB")) {
        return;
    }
    QPointer<QWidget> focus = QApplication::focusWidget();
    if (!focus && from) {
        QWidget* held = from->window()->focusWidget();
        focus = held ? held : from;
    }
    if (!focus) {
        return;
    }
    // Queued, like a keystroke sent without waiting for it to be processed.
    QTimer::singleShot(0, focus, [focus] {
        if (focus) {
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QApplication::sendEvent(focus, &tab);
        }
    });
}

} // namespace kvr
