#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// A dialog drawn in pages: frames at one place, one of them shown at a time,
// turned by a vertical bar whose value is the page shown (the first page at
// the bar's minimum). Each page names the controls that stand on it in tab
// order; the window lays a row on the page of its control.
namespace kvr::details {

struct DialogPage {
    QString frame;        // the page's frame control ("fraAdicion01")
    QStringList controls; // the first takes the focus when the page is turned to
};

struct DialogPages {
    QString bar; // the page bar's name ("VScroll1")
    int minimum = 1;
    std::vector<DialogPage> pages;

    bool empty() const { return pages.empty(); }
    int maximum() const { return minimum + static_cast<int>(pages.size()) - 1; }
    // The page shown at a value of the bar; nullptr outside its range.
    const DialogPage* at(int value) const;
    // The value of the bar that shows the control's page; 0 when no page
    // holds it.
    int pageOf(const QString& control) const;
};

} // namespace kvr::details
