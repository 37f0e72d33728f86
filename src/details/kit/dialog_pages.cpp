/*
 * Maps the page bar's values to pages: value minus minimum is the page's index, so with minimum 1,
 * value 3 is the third page.
 */
#include "dialog_pages.h"

namespace kvr::details {

const DialogPage* DialogPages::at(int value) const {
    const int index = value - minimum;
    // Below minimum or past the last page gives nullptr. With minimum 1 and three pages, value 4
    // falls here.
    if (index < 0 || index >= static_cast<int>(pages.size())) {
        return nullptr;
    }
    return &pages[static_cast<std::size_t>(index)];
}

int DialogPages::pageOf(const QString& control) const {
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (pages[i].controls.contains(control)) {
            return minimum + static_cast<int>(i);
        }
    }
    // 0 also stands for a page when minimum is 0.
    return 0;
}

} // namespace kvr::details
