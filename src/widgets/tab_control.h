#pragma once

#include <QTabWidget>

class QToolButton;

namespace kvr {

// The tab control of the programs' windows. Its bar keeps every tab shown
// within the mouse's reach, at every size of the window and after every
// route that changes the tab (a click, the arrows, an access key, a key on
// the bar, the wheel) or the tabs shown:
// - when the tabs shown are wider than the control, two arrows at the bar's
//   right end scroll them; the right arrow is enabled while a tab shown lies
//   beyond the arrows, the left one while a tab shown lies beyond the left
//   end, and each click brings the next tab that way whole into sight;
// - the tab chosen comes whole into sight whenever it changes, the control
//   is resized or shown, or the bar takes the focus;
// - the bar shows no blank part: the tabs start at its left end, and when
//   scrolled they reach the arrows;
// - the arrows are no Tab stop: the keyboard turns the tabs with the bar's
//   own keys (the arrows on the bar, Ctrl+Tab), so Tab and Shift+Tab pass
//   them by.
class TabControl final : public QTabWidget {
public:
    explicit TabControl(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class Bar;

    int arrowWidth() const;
    QRect barRow() const;
    int sightWidth() const;
    void barMoved();
    void placeBar(bool followCurrent);
    void scrollRight();
    void scrollLeft();

    Bar* bar_;
    QWidget* arrows_;
    QToolButton* left_;
    QToolButton* right_;
    // How far the bar is scrolled: the part of the tabs left of the control.
    int offset_ = 0;
    // Where the control last placed the bar.
    QRect placed_;
    bool placing_ = false;
    bool placeAgain_ = false;
};

} // namespace kvr
