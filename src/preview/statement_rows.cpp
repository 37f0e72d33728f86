/*
 * Draws the return's statement rows onto a page through the job: each text becomes a pPos command
 * and each cell a pCuadro command, both carrying the page index. A shared RowCursor holds the text
 * line (xLinea) and the cell top (xCuadro). The band, header and row methods step it, so callers
 * chain them and read it for what follows.
 */
#include "statement_rows.h"

#include "printout_layout.h"

namespace kvr {

namespace {

// The label and the historic column are the print-out's half-width rows;
// the adjusted column takes the box and amount cells of its full-width rows.
constexpr const ColumnSet& kHistoric = kHalfWidth;
constexpr const ColumnSet& kAdjusted = kFullWidth;
constexpr int kLabelX = kHistoric.labelX;
constexpr int kLabelLeft = kHistoric.labelLeft;
constexpr int kLabelRight = kHistoric.labelRight;
constexpr int kHistoricRight = kHistoric.amountRight;
constexpr int kAdjustedRight = kAdjusted.amountRight;
// For example, box 300's adjusted value is in box 400.
constexpr int kAdjustedBox = 100; // the adjusted box of a historic box
const QString kClosingDate = QStringLiteral("Al 31 Dic. de 2006");

template <typename Row> QString labelOf(const Row& row) {
    // Rows with no caption take the print-out's caption of their box.
    return row.caption ? QString::fromUtf8(row.caption) : printCaption(row.box);
}

} // namespace

QString amountOf(const PreviewJob& job, int box) {
    return amountText(job.util, job.data.sValorCasilla[box]);
}

void StatementPage::text(int x, int y, const QString& text, bool bold, int size) {
    // A size of 0 falls back to the job's letter size.
    job_.draw(pPos(x, y, text, bold, size == 0 ? job_.iTamLetra : size, iHoja_));
}

void StatementPage::cell(int x1, int x2, int height) {
    job_.draw(pCuadro(x1, cursor_.xCuadro, x2, cursor_.xCuadro + height, iHoja_));
}

void StatementPage::band(const QString& title, int right, bool bold, int size) {
    text(kLabelX, cursor_.xLinea, title, bold, size);
    cell(kLabelLeft, right);
    cursor_.step();
}

void StatementPage::blockHeader(const QString& title) {
    constexpr int kTwoLines = 2 * kStatementStep;
    text(2600, cursor_.xLinea, title);
    cell(kLabelLeft, kLabelRight, kTwoLines);
    text(6400, cursor_.xLinea, QStringLiteral("Valor Histórico"));
    cell(kLabelRight, kHistoricRight, kTwoLines);
    text(9000, cursor_.xLinea, QStringLiteral("Valor Ajustado"));
    cell(kHistoricRight, kAdjustedRight, kTwoLines);
    cursor_.step();
    text(6250, cursor_.xLinea, kClosingDate);
    text(8750, cursor_.xLinea, kClosingDate);
    cursor_.step();
}

template <typename DrawRow>
void StatementPage::eachRow(std::span<const StatementRow> rows, DrawRow drawRow) {
    // An empty table draws nothing and leaves the cursor where it was.
    if (rows.empty()) {
        return;
    }
    // Each row is placed from the start by its y minus the first row's y, so in the assets table
    // box 301 (3890) is stepped 270 from box 300 (3620).
    const RowCursor start = cursor_;
    for (const StatementRow& row : rows) {
        cursor_ = start;
        cursor_.step(row.y - rows.front().y);
        text(kLabelX, cursor_.xLinea, labelOf(row));
        cell(kLabelLeft, kLabelRight);
        drawRow(row);
    }
    // The cursor ends one step below the last row.
    cursor_.step();
}

void StatementPage::boxColumn(int box, const ColumnSet& set) {
    text(set.boxX, cursor_.xLinea, boxNumber(box));
    cell(set.boxLeft, set.boxRight);
    text(set.amountX, cursor_.xLinea, amountOf(job_, box));
    cell(set.amountLeft, set.amountRight);
}

void StatementPage::statementRows(std::span<const StatementRow> rows) {
    eachRow(rows, [this](const StatementRow& row) {
        boxColumn(row.box, kHistoric);
        boxColumn(row.box + kAdjustedBox, kAdjusted);
    });
}

void StatementPage::incomeRows(std::span<const StatementRow> rows) {
    eachRow(rows, [this](const StatementRow& row) { boxColumn(row.box, kHistoric); });
}

void StatementPage::cells(std::span<const PageCell> cells) {
    for (const PageCell& c : cells) {
        // A null text draws only the cell; an empty but non-null text is still drawn.
        if (!c.text.isNull()) {
            text(c.x, cursor_.xLinea + c.dy, c.text);
        }
        cell(c.left, c.right, c.height);
    }
}

void StatementPage::sectionRows(std::span<const SectionRow> rows) {
    for (const SectionRow& row : rows) {
        text(row.labelX, cursor_.xLinea, labelOf(row), row.bold);
        cell(row.labelLeft, row.labelRight);
        // Box 0 marks a subheading row: it gets a label only, with no box or amount cells.
        if (row.box != 0) {
            boxColumn(row.box, kFullWidth);
        }
        cursor_.step();
    }
}

} // namespace kvr
