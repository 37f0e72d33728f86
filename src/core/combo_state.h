#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace kvr {

// A combo box as the forms' rules see it: the exact item texts (codes are
// read back by position), the selected index and the selection handler that
// runs whenever the index is set in code, as the original's Click did.
class ComboState {
public:
    void clear();
    void addItem(const QString& text) { items_ << text; }
    const QStringList& items() const { return items_; }
    int count() const { return static_cast<int>(items_.size()); }

    int listIndex() const { return listIndex_; }
    // Selects an item (-1 for none) and runs the selection handler.
    void setListIndex(int index);
    // The selected item's text; "" when none is selected.
    QString text() const;

    std::function<void()> onClick;
    bool enabled = true;
    bool visible = true;
    // The user cannot change the selection (the list does not open), while
    // the combo still takes the focus; the program still selects.
    bool locked = false;
    // The width asked for the open list, in characters: the window makes it
    // its font's average letter width times (dropWidth - 2); 0 leaves it as
    // wide as the combo.
    int dropWidth = 0;
    // The characters of each item, from its start, that the window shows
    // (the blanks ending them dropped); 0 shows the whole item. An item may
    // carry past them what the rules read back (a code, a length).
    int shownLength = 0;
    // The characters of the chosen item, from its start, that the closed
    // combo shows (the blanks ending them dropped), drawn about as wide as
    // they are: a list that shows the code chosen, its open list the whole
    // items. 0: the closed combo shows the chosen item as its list does.
    int closedLength = 0;
    // The items as the window shows them.
    QStringList shownItems() const;

private:
    QStringList items_;
    int listIndex_ = -1;
};

} // namespace kvr
