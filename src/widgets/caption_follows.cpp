#include "caption_follows.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>

namespace kvr {

namespace {

// Watches the fields of a row and shows or hides their caption (and line)
// as they are shown or hidden.
class CaptionFollower : public QObject {
public:
    CaptionFollower(QWidget& caption, QWidget* line, QList<QWidget*> fields)
        : QObject(&caption), caption_(caption), line_(line), fields_(std::move(fields)) {
        for (QWidget* field : std::as_const(fields_)) {
            field->installEventFilter(this);
        }
        follow();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) {
            follow();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void follow() {
        const bool shown = std::any_of(fields_.cbegin(), fields_.cend(),
                                       [](const QWidget* field) { return !field->isHidden(); });
        if (line_ && line_->isHidden() == shown) {
            line_->setHidden(!shown);
        }
        if (caption_.isHidden() == shown) {
            caption_.setHidden(!shown);
        }
    }

    QWidget& caption_;
    QWidget* line_;
    const QList<QWidget*> fields_;
};

} // namespace

void captionFollowsFields(QWidget& caption, QWidget* line, const QList<QWidget*>& fields) {
    new CaptionFollower(caption, line, fields); // owned by the caption
}

} // namespace kvr
