#pragma once

#include "dialog_grid.h"

#include <QList>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

class QGridLayout;
class QScrollArea;
class QScrollBar;

namespace kvr::details {

// The widgets of a dialog's grid. The headings and the cells stand in one
// QGridLayout, a heading in the grid columns of the cells under it (a group
// heading spanning them), so a heading cannot drift from its column; the
// row captions stand in a column of their own whose rows are as high as the
// cells' rows. A panned grid keeps its captions fixed at the left and its
// headings and cells in a scroll area that only the pan bar moves: at 0 the
// left end shows, at the bar's maximum the right end; when the focus lands
// in a cell of the other block the bar moves to that block. A group heading
// of a panned grid shows its text over the part of its columns in view.
class DialogGridView : public QWidget {
    Q_OBJECT
public:
    // The widget of a control, owned by the window (nullptr: none).
    using MakeControl = std::function<QWidget*(const QString& control)>;

    DialogGridView(const DialogGrid& grid, const MakeControl& make, QWidget* parent);

    // The grid's controls that take the focus, in tab order.
    const QList<QWidget*>& focusChain() const { return focusChain_; }
    // Moves the pan bar where the rules have set it.
    void showPan(int value);

signals:
    // The pan bar moved (by the user, the focus or showPan).
    void panned(int value);

private:
    QWidget* place(const QString& control, QGridLayout* grid, int row, int column, int rows = 1,
                   int columns = 1);
    // A row's caption and cells on grid row `at`.
    void placeRow(const GridRow& row, int at, QWidget* captionsHost);
    void sizeRows(const std::vector<int>& columnWidths, int captionWidth);
    void buildPan();
    void scrollToPan(int value);
    void focusMoved(QWidget* now);

    const GridPan pan_;
    // The width of each column of cells, in pixels.
    std::vector<int> widths_;
    MakeControl make_;
    QGridLayout* captions_ = nullptr;
    QGridLayout* cells_ = nullptr;
    QWidget* cellsHost_ = nullptr;
    QScrollArea* area_ = nullptr;
    QScrollBar* bar_ = nullptr;
    // The grid column of each control placed in it.
    std::map<const QWidget*, int> columnOf_;
    std::map<QString, QWidget*> byName_;
    QList<QWidget*> focusChain_;
};

// Gives the widgets, in order, that tab order.
void chainFocus(const QList<QWidget*>& widgets);

// Sizes a window that holds a grid: its inner area in twips, widened where
// its cells need more (0: what its content asks), and at least as high as
// its width needs, since wrapped captions give a layout no least height of
// its own.
void fitGridWindow(QWidget& window, int widthTwips, int heightTwips);

} // namespace kvr::details
