#pragma once

#include "db_database.h"
#include "stored_rows.h"
#include "value_list.h"

#include <QAbstractTableModel>
#include <utility>
#include <vector>

namespace kvr {

// A column of a read-only grid: the query field it shows, its caption, and
// either a value list (stored value -> text), a number picture, or the date
// picture "dd/mm/yyyy". A hidden column keeps its place, so the columns keep
// their numbers whichever are shown. Numbers stand at the right of their
// cells: a column with a number picture, or one marked as a number that is
// shown as stored (an amount without a picture).
struct GridColumn {
    QString field;
    QString caption;
    QString picture;
    ValueList values;
    bool visible = true;
    bool number = false;
    // The width the column keeps at the least, in digits of the grid's font
    // (0: its heading and cells alone size it).
    int leastDigits = 0;
    // A stored value the column shows as an empty cell (none when null).
    QVariant blank = {};

    // Shown at the right of the cell: a number, by its picture or its mark.
    bool rightAligned() const;
};

// A pane of a grid: the columns from its first one up to the first of the
// next pane (or the last column), shown side by side under its caption.
struct GridPane {
    QString caption;
    int firstColumn = 0;
};

// What a grid draws besides its columns and rows: the title over it, the
// captions of its panes over their columns, and a footer row under its rows
// that shows the footers.
struct GridDesign {
    QString title;
    std::vector<GridPane> panes;
    bool footerRow = false;
};

// The shared read-only grid model: the rows of one query (read whole when
// loaded and kept compactly, see StoredRows), shown through the columns'
// value lists and pictures, with footers and a current row.
class QueryTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit QueryTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void setColumns(std::vector<GridColumn> columns);
    void setDesign(GridDesign design) { design_ = std::move(design); }
    const GridDesign& design() const { return design_; }
    GridColumn& column(int index) { return columns_[static_cast<std::size_t>(index)]; }
    const GridColumn& column(int index) const { return columns_[static_cast<std::size_t>(index)]; }
    int columnIndex(const QString& field) const;
    // The length the table of the last loaded query declares for a column's
    // field, a text of at most so many characters (TEXT(40)); 0 before a
    // load, and for a field the query computes or of another type.
    int declaredLength(int column) const;

    // Reads every row of the query; the current row becomes the first (-1 when
    // none) and is announced unless there was none before and is none after.
    // A query that fails raises its Error and leaves the rows as they were.
    void load(db::Database& db, const QString& sql, const db::Params& params = {});
    // Reads the rows of the last loaded query again (the list's data changed);
    // nothing while no query was loaded.
    void refresh(db::Database& db);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The stored value of a field of a row (any field of the query, shown or not).
    QVariant value(int row, const QString& field) const;
    // The first row whose `fields` hold `values` (Null matching Null); -1
    // when no row does.
    int findRow(const QStringList& fields, const QVariantList& values) const;
    // The text a cell shows. A stored number that no text can show (infinity)
    // raises Error 6 here; the grid itself shows such a cell empty.
    QString displayText(int row, int column) const;

    int currentRow() const { return currentRow_; }
    // A row outside the rows makes none current; only a change is announced.
    void setCurrentRow(int row);

    // A footer's text; only a change is announced.
    void setFooter(int column, const QString& text);
    QString footer(int column) const;

signals:
    void currentRowChanged(int row);
    void footersChanged();

private:
    std::vector<GridColumn> columns_;
    StoredRows rows_;
    std::vector<QString> footers_;
    std::vector<int> lengths_;
    GridDesign design_;
    int currentRow_ = -1;
    bool loaded_ = false;
    QString sql_;
    db::Params params_;
};

} // namespace kvr
