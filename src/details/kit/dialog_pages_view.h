#pragma once

#include "dialog_pages.h"

#include <QWidget>
#include <map>

class QFormLayout;
class QScrollBar;

namespace kvr::details {

// The widgets of a dialog drawn in pages: one widget per page, named after
// its frame control and holding the rows of its page, all at one place (the
// form's binder shows the page the rules show and hides the others), and the
// page bar beside them, named as the dialog names it. The tab order walks the
// fields of the page shown only, since the fields of a hidden page are hidden
// with it. The bar is a Tab stop whose arrows, PageUp, PageDown, Home and End
// turn the pages; it is made last (addBar), so that it is the window's last
// stop: Enter, which moves from field to field and on to the buttons, never
// stops there, and Shift+Tab from a page's first field reaches it.
class DialogPagesView : public QWidget {
    Q_OBJECT
public:
    DialogPagesView(const DialogPages& pages, QWidget* parent);

    // The rows of the page shown at a value of the bar.
    QFormLayout& rows(int value);
    // Gives the captions of the pages' rows and of `other` one width, so that
    // the fields of every page stand in one column with those of `other`.
    void alignCaptions(QFormLayout& other);
    // Adds the page bar, once the window has made its other controls.
    void addBar();
    // Moves the bar to the page the rules show.
    void showPage(int value);

signals:
    // The bar moved (by the user or showPage).
    void turned(int value);

private:
    DialogPages pages_;
    std::map<int, QFormLayout*> rows_;
    QScrollBar* bar_ = nullptr;
};

} // namespace kvr::details
