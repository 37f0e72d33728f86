#pragma once

#include "messages.h"

#include <QApplication>
#include <QString>
#include <exception>

namespace kvr {

// The application object of a windowed program that must never end on an
// error: a failure that escapes an event handler (a menu command, a toolbar
// button, a dialog's button, a key or mouse handler, a timer) is caught where
// Qt delivers the event, shown as "Error Número : n" and its description (see
// escapedError for failures that are not a kvr::Error), and the event loop
// goes on; the window that was in use stays open.
//
// It is the last net, not the way commands report their failures: a command
// that writes runs through runCommand, which rolls back and shows the error
// itself. A failure that reaches the net has unwound through Qt's own
// frames, which were built without exception support and so skip their
// clean-ups; the program goes on, but that command's widget may be left as
// the failure found it.
//
// It takes the habits every window shares (takeDesktopHabits) and gives
// the focus back to the window a closing window closes onto
// (returnFocusOnClose).
class GuardedApplication final : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows escaped failures through the messages service for as long as it
    // lives, titled as given; before and after, they go to standard error.
    class ShowingErrors {
    public:
        ShowingErrors(GuardedApplication& app, Messages& messages, QString title);
        ~ShowingErrors();
        ShowingErrors(const ShowingErrors&) = delete;
        ShowingErrors& operator=(const ShowingErrors&) = delete;

    private:
        GuardedApplication& app_;
        Messages* previous_;
        QString previousTitle_;
    };

private:
    void report(const std::exception_ptr& failure);

    Messages* messages_ = nullptr;
    QString title_;
    bool reporting_ = false; // a failure is being shown
};

} // namespace kvr
