#pragma once

// The captions of a window as a person reads them: a caption stands beside
// a field that is shown, never alone. For the window tests (QtWidgets).
#include <QLabel>
#include <QStringList>
#include <QWidget>

namespace kvr::test {

// The widget shows a field: it is shown, and when it is a line of fields (a
// plain widget holding them), one of them is.
inline bool showsAField(const QWidget& widget, const QWidget& window) {
    if (!widget.isVisibleTo(&window)) {
        return false;
    }
    if (widget.metaObject() != &QWidget::staticMetaObject) {
        return true;
    }
    for (const QWidget* field : widget.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (showsAField(*field, window)) {
            return true;
        }
    }
    return false;
}

// The captions the window shows beside no field shown: a label shown whose
// buddy (its field, or its line of fields) shows none.
inline QStringList captionsWithoutField(const QWidget& window) {
    QStringList alone;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->window() == &window && label->isVisibleTo(&window) && label->buddy() &&
            !showsAField(*label->buddy(), window)) {
            alone << label->text();
        }
    }
    return alone;
}

} // namespace kvr::test
