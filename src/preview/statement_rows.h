#pragma once

#include "preview_job.h"
#include "printout_layout.h"

#include <QString>
#include <span>

// The row kinds of the preview's statement pages, drawn from tables: the
// block header, the statement row (historic and adjusted columns), the
// income row (historic column only), the framed band of a title, and the
// amount text of a box. Every row is a run of drawing commands handed to the
// job, each text before its own cell, texts 50 twips below the top of the
// cells.
namespace kvr {

inline constexpr int kStatementStep = 270;

// The running positions of a page routine: the y of the current line's
// texts and the y of the top of its cells.
struct RowCursor {
    int xLinea = 0;
    int xCuadro = 0;

    // A step adds the same amount to both.
    void step(int by = kStatementStep) {
        xLinea += by;
        xCuadro += by;
    }
};

// One row of a block: the box it shows (the historic box of a balance-sheet
// row; its adjusted box is 100 above), the y of its texts where the page lays
// the block out, and its label (the print-out's caption of the box when none
// is given). Rows stand where their y puts them relative to the block's
// first row, so a block is drawn wherever the cursor points.
struct StatementRow {
    int box;
    int y;
    const char* caption = nullptr;
};

// A row of the sections from page 3 on: its label (bold or not, at `labelX`
// in a cell from `labelLeft` to `labelRight`) and, for a box, the box-number
// and amount cells at the right end of the page; a row without a box (0) is
// its label alone. The label is the print-out's caption of the box when none
// is given.
struct SectionRow {
    int box = 0;
    const char* caption = nullptr;
    bool bold = false;
    int labelX = 300;
    int labelLeft = 150;
    int labelRight = 11000;
};

// A cell of the current line: its text at x, `dy` below the line's texts
// (no text when the text is null), then its frame from `left` to `right`,
// `height` high.
struct PageCell {
    int x;
    QString text;
    int left;
    int right;
    int dy = 0;
    int height = kStatementStep;
};

// The stored value of a box as its amount cell shows it: formatted
// "###,###,###,##0;(###,###,###,##0)" and fitted to 16 characters, 17 when
// the stored text reads as a number below zero.
QString amountOf(const PreviewJob& job, int box);

// The drawing commands of one page index, at a cursor.
class StatementPage {
public:
    StatementPage(PreviewJob& job, int iHoja, RowCursor& cursor)
        : job_(job), iHoja_(iHoja), cursor_(cursor) {}

    RowCursor& cursor() { return cursor_; }

    // A text in the body size unless a size is given.
    void text(int x, int y, const QString& text, bool bold = false, int size = 0);
    // A cell of the current line from x1 to x2, `height` twips high.
    void cell(int x1, int x2, int height = kStatementStep);
    // A title in a cell from 150 to `right`, then a step.
    void band(const QString& title, int right, bool bold = false, int size = 0);
    // The block header: the title, "Valor Histórico" and "Valor Ajustado"
    // in three cells two lines high, the closing date under both columns on
    // the second line; a step after each line.
    void blockHeader(const QString& title);
    // Statement rows (label, historic box and amount, adjusted box and
    // amount), a step after each.
    void statementRows(std::span<const StatementRow> rows);
    // Income rows (label, box and amount), a step after each.
    void incomeRows(std::span<const StatementRow> rows);
    // Cells of the current line, in order; the cursor stays.
    void cells(std::span<const PageCell> cells);
    // Section rows, each at the cursor, a step after each.
    void sectionRows(std::span<const SectionRow> rows);

private:
    // The cursor of each row in turn; a step after the last.
    template <typename DrawRow> void eachRow(std::span<const StatementRow> rows, DrawRow drawRow);
    // The box-number and amount cells of a box in one column.
    void boxColumn(int box, const ColumnSet& set);

    PreviewJob& job_;
    int iHoja_;
    RowCursor& cursor_;
};

} // namespace kvr
