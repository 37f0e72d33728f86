#include "fields_scroll_area.h"

#include <QApplication>
#include <QScrollArea>

namespace kvr {

void holdFieldsInSight(QScrollArea& area) {
    area.setFocusPolicy(Qt::NoFocus);
    QObject::connect(qApp, &QApplication::focusChanged, &area, [&area](QWidget*, QWidget* now) {
        if (now && area.widget() && area.widget()->isAncestorOf(now)) {
            area.ensureWidgetVisible(now);
        }
    });
}

} // namespace kvr
