#pragma once

#include <QWidget>

class QScrollBar;
class QTableView;

namespace kvr {

class ColumnStrip;
class QueryTableModel;

// A list's grid (set up by showListGrid) with what its design draws around
// it: its title over it, the captions of its panes over their columns, and
// its footer row under its rows. The footer row stays in sight while the
// rows scroll and scrolls sideways with the columns; the grid's sideways
// scroll bar then stands under it. The strips are shown, hidden, enabled and
// disabled with the grid. The grid takes whatever height the frame is given.
class ListGridFrame : public QWidget {
    Q_OBJECT
public:
    ListGridFrame(QTableView& grid, const QueryTableModel& rows, QWidget* parent = nullptr);

    // Null when the design draws no such row.
    ColumnStrip* title() const { return title_; }
    ColumnStrip* paneCaptions() const { return panes_; }
    ColumnStrip* footers() const { return footers_; }
    // The sideways scroll bar under the footer row; null without one.
    QScrollBar* sidewaysBar() const { return sideways_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void takeOverSidewaysBar();

    QTableView& grid_;
    ColumnStrip* title_ = nullptr;
    ColumnStrip* panes_ = nullptr;
    ColumnStrip* footers_ = nullptr;
    QScrollBar* sideways_ = nullptr;
};

} // namespace kvr
