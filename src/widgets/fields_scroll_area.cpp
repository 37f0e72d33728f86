#include "fields_scroll_area.h"

#include <QApplication>
#include <QScrollArea>

namespace kvr {

namespace {

// The room left round a control brought into sight, as the toolkit leaves.
constexpr int kMargin = 50;

// Scrolls the area so that the whole control stands in sight, with room
// round it where the page has it. (The toolkit's own call brings only a text
// field's cursor into sight, and leaves the field cut at the viewport's edge.)
void bringWholeIntoSight(QScrollArea& area, const QWidget& control) {
    const QRect at(control.mapTo(area.widget(), QPoint(0, 0)), control.size());
    area.ensureVisible(at.center().x(), at.center().y(), at.width() / 2 + kMargin,
                       at.height() / 2 + kMargin);
}

} // namespace

void holdFieldsInSight(QScrollArea& area) {
    area.setFocusPolicy(Qt::NoFocus);
    QObject::connect(qApp, &QApplication::focusChanged, &area, [&area](QWidget*, QWidget* now) {
        if (now && area.widget() && area.widget()->isAncestorOf(now)) {
            bringWholeIntoSight(area, *now);
        }
    });
}

} // namespace kvr
