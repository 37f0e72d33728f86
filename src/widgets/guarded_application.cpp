#include "guarded_application.h"

#include "desktop_habits.h"
#include "error.h"
#include "focus_return.h"

#include <cstdio>
#include <utility>

namespace kvr {

namespace {

void writeToStandardError(const QString& text) {
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

} // namespace

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {
    takeDesktopHabits();
    returnFocusOnClose();
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        report(std::current_exception());
        return false;
    }
}

void GuardedApplication::report(const std::exception_ptr& failure) {
    const QString text = numberedErrorText(escapedError(failure));
    // A failure raised while another is on screen (the box runs its own event
    // loop) goes to standard error rather than stacking boxes.
    if (!messages_ || reporting_) {
        writeToStandardError(title_ + QStringLiteral(": ") + text);
        return;
    }
    reporting_ = true;
    try {
        messages_->critical(text, title_);
    } catch (...) {
        writeToStandardError(title_ + QStringLiteral(": ") + text);
    }
    reporting_ = false;
}

GuardedApplication::ShowingErrors::ShowingErrors(GuardedApplication& app, Messages& messages,
                                                 QString title)
    : app_(app), previous_(std::exchange(app.messages_, &messages)),
      previousTitle_(std::exchange(app.title_, std::move(title))) {}

GuardedApplication::ShowingErrors::~ShowingErrors() {
    app_.messages_ = previous_;
    app_.title_ = std::move(previousTitle_);
}

} // namespace kvr
