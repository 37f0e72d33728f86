#pragma once

#include <QLabel>
#include <QRect>
#include <QString>
#include <QWidget>

namespace kvr::test {

// The label beside a box: on its row of the window, to its left, with the
// catalogue's caption.
inline const QLabel* captionBeside(const QWidget* box, const QString& text) {
    const QWidget* window = box->window();
    const auto onWindow = [window](const QWidget* widget) {
        return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
    };
    const QRect at = onWindow(box);
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        const QRect caption = onWindow(label);
        const bool sameRow = caption.top() < at.bottom() && at.top() < caption.bottom();
        if (label->isVisible() && label->text() == text && sameRow && caption.right() < at.left()) {
            return label;
        }
    }
    return nullptr;
}

} // namespace kvr::test
