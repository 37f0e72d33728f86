#pragma once

#include <QRect>
#include <QString>
#include <QWidget>
#include <vector>

class QTableView;

namespace kvr {

class QueryTableModel;

// A row of cells drawn as header sections beside a list's grid, in line with
// its columns: the grid's title across it, the captions of the grid's panes
// over their columns (each at the left of the part of its pane in sight), or
// the footers under each column (at the side its column's cells stand). The
// cells follow the columns' widths and the grid's sideways scrolling; the
// part beside the row selector and beside the vertical scroll bar is drawn
// as an empty section.
class ColumnStrip : public QWidget {
    Q_OBJECT
public:
    enum class Content { Title, PaneCaptions, Footers };

    ColumnStrip(QTableView& grid, const QueryTableModel& rows, Content content,
                QWidget* parent = nullptr);

    struct Cell {
        QRect rect; // in the strip; outside columnsArea() when scrolled out of sight
        QString text;
        Qt::Alignment alignment;
    };
    // The cells as they are drawn now, left to right.
    std::vector<Cell> cells() const;
    // The part of the strip in line with the grid's cells (its viewport):
    // the column cells are drawn only there.
    QRect columnsArea() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Where the grid's columns start in the strip, and how wide its viewport is.
    int columnsLeft() const;
    std::vector<Cell> columnCells() const;
    std::vector<Cell> paneCells() const;

    QTableView& grid_;
    const QueryTableModel& rows_;
    Content content_;
};

} // namespace kvr
