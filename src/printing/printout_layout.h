#pragma once

#include "drawing_target.h"
#include "printout_values.h"
#include "utilitarios.h"

#include <QString>
#include <span>

// The layout grammar every page of the return print-out shares: positions in
// twips from the page's top-left corner, a row cursor 270 twips a row, cells
// that each draw their own frame, two column sets, and the amount field of a
// box. Pages are written as commands into the spool file; data texts go in
// as texts, never read as tags or page breaks.
namespace kvr {

inline constexpr int kRowHeight = 270;

// The cells of a data row: label, box number and amount.
struct ColumnSet {
    int labelX, labelLeft, labelRight;
    int boxX, boxLeft, boxRight;
    int amountX, amountLeft, amountRight;
};
// The financial statements of pages 1 and 2.
inline constexpr ColumnSet kHalfWidth{300, 150, 6000, 6050, 6000, 6400, 6500, 6400, 8500};
// The sections from page 3 on.
inline constexpr ColumnSet kFullWidth{300, 150, 11000, 8550, 8500, 8900, 9000, 8900, 11000};

// A box number as the form prints it, three digits ("028").
QString boxNumber(int box);
// The caption the form's catalogue gives a box; "" for a box it lacks.
QString printCaption(int box);

// A stored amount formatted "###,###,###,##0;(###,###,###,##0)" and
// right-aligned to 16 characters (17 when it is negative); a text that is no
// number stays as it is.
QString amountText(const cUtilitarios& util, const QString& stored);

// The box whose stored value a row shows, under the caption the form's
// catalogue gives it for the print-out (or a caption of its own).
struct BoxRow {
    int box;
    const char* caption = nullptr;
};

// One page being written: its index and the row cursor (iYTexto, the y of
// the row's texts, and iYCuadro, the top of its frames, 50 above).
class PrintPage {
public:
    PrintPage(DrawingTarget& target, const cUtilitarios& util, const BoxValues& values, int page);

    int page() const { return page_; }
    int iYTexto() const { return iYTexto_; }
    int iYCuadro() const { return iYCuadro_; }

    // Starts the next page: the page break, then the cursor at 350 / 300.
    void newPage(int page);
    // Sets the cursor: texts at `yTexto`, frames from 50 above.
    void at(int yTexto);
    // Moves the cursor down by `rows` rows (two leave one empty row).
    void advance(int rows = 1);

    // A text (bold or regular, in points) and a frame, anywhere on the page.
    void text(int x, int y, const QString& text, bool bold = false, double size = 8);
    void frame(int x1, int y1, int x2, int y2);
    // A cell of the current row, `rows` rows high.
    void cell(int left, int right, int rows = 1);

    // The section title: bold, size 9, at x 300, framed across the set.
    void sectionTitle(const QString& title, const ColumnSet& set);
    // A data row at the cursor: the caption, the box number ("300") and the
    // box's amount field, each with its cell.
    void boxRow(const BoxRow& row, const ColumnSet& set);
    // The same row with `value` in the amount cell, written as given.
    void boxRow(const BoxRow& row, const ColumnSet& set, const QString& value);
    // Each row after an advance of one row.
    void boxRows(std::span<const BoxRow> rows, const ColumnSet& set);

    // The stored value of a box formatted "###,###,###,##0;(###,###,###,##0)"
    // and right-aligned to 16 characters (17 when it is negative).
    QString amountField(int box) const;

private:
    DrawingTarget& target_;
    const cUtilitarios& util_;
    const BoxValues& values_;
    int page_;
    int iYTexto_ = 350;
    int iYCuadro_ = 300;
};

} // namespace kvr
