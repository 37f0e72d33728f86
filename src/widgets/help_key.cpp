#include "help_key.h"

#include <QShortcut>
#include <QWidget>

namespace kvr {

void onHelpKey(QWidget& window, std::function<void()> show) {
    auto* key = new QShortcut(QKeySequence(Qt::Key_F1), &window); // owned by the window
    QObject::connect(key, &QShortcut::activated, &window, std::move(show));
}

} // namespace kvr
