#include "page_toolbar.h"

#include <QAction>
#include <QKeySequence>
#include <QToolBar>
#include <QToolButton>

namespace kvr {

void reachPageButtons(QToolBar& bar, QAction& previous, QAction& next) {
    previous.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    next.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    for (QAction* action : {&previous, &next}) {
        action->setShortcutContext(Qt::WindowShortcut);
    }
    for (QAction* action : bar.actions()) {
        if (auto* button = qobject_cast<QToolButton*>(bar.widgetForAction(action));
            button && !action->text().isEmpty()) {
            button->setFocusPolicy(Qt::StrongFocus);
        }
    }
}

} // namespace kvr
