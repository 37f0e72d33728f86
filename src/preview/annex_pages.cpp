#include "annex_pages.h"

#include "adjustment_concepts.h"
#include "statement_rows.h"
#include "vb_format.h"
#include "vb_number.h"

#include <algorithm>

// The annex pages of boxes 103 and 105: every concept of each schedule with
// its caption and the amount the return stores for its box, and the sum of
// the concepts' amounts, which is what the return's boxes 103 and 105 hold.
namespace kvr {

namespace {

constexpr int kLeft = 150;
constexpr int kRight = 11000;
constexpr int kAmountLeft = 8900;
const QString kShownMask = QStringLiteral("#,###,###,##0");
const QString kCellMask = QStringLiteral("###,###,###,##0");

struct Annex {
    const char* title;
    std::span<const AdjustmentConcept> concepts;
    const char* totalLabel;
};

QString amountCell(const PreviewJob& job, const QString& amount) {
    return job.util.AjustaNumero(vb::Format(amount, kCellMask), 16);
}

// The annex's title across the page, then a rule under it.
void heading(StatementPage& page, const char* title) {
    page.text(300, page.cursor().xLinea, QString::fromUtf8(title), true, 9);
    page.cell(kLeft, kRight);
    page.cursor().step();
    page.cell(kLeft, kRight, 0);
}

void amountHeading(StatementPage& page) {
    page.text(9400, page.cursor().xLinea, QStringLiteral("    Monto"), true);
    page.cell(kAmountLeft, kRight);
    page.cursor().step();
}

// A row of caption lines framed across the page with its amount cell, at
// least two lines high.
void row(StatementPage& page, std::span<const char* const> lines, const QString& cell) {
    const auto count = static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [](const char* line) { return line; }));
    const int y = page.cursor().xLinea;
    for (int k = 0; k < count; ++k) {
        page.text(300, y + k * kStatementStep, QString::fromUtf8(lines[k]));
    }
    const int height = std::max(2, count) * kStatementStep;
    page.cell(kLeft, kRight, height);
    page.text(9000, y, cell);
    page.cell(kAmountLeft, kRight, height);
    page.cursor().step(height);
}

// The concepts' rows; `total` gains each stored amount as a whole number.
void concepts(StatementPage& page, const PreviewJob& job, std::span<const AdjustmentConcept> rows,
              double& total) {
    for (const AdjustmentConcept& c : rows) {
        const QString& stored = job.data.sValorCasilla[c.box];
        row(page, c.lines, amountCell(job, vb::Format(stored, kShownMask)));
        total += vb::Val(vb::Format(stored, QStringLiteral("#########0")));
    }
}

void totalRow(StatementPage& page, const PreviewJob& job, const char* label, double total) {
    const std::array<const char*, 1> lines{label};
    row(page, lines, job.util.AjustaNumero(vb::Format(total, kCellMask), 16));
}

const Annex kAnnex103{
    "I.-  ASISTENTE DE LA CASILLA 103 (Adiciones para determinar la Renta Imponible)",
    adicionesConcepts(), "TOTAL ADICIONES"};
const Annex kAnnex105{
    "II.-  ASISTENTE DE LA CASILLA 105 (Deducciones para determinar la Renta Imponible)",
    deduccionesConcepts(), "TOTAL DEDUCCIONES"};

} // namespace

void ReporteAnexos1(PreviewJob& job) {
    RowCursor cursor{350, 300};
    double additions = 0;
    {
        StatementPage first(job, job.iUltimaHoja + 1, cursor);
        heading(first, kAnnex103.title);
        amountHeading(first);
        concepts(first, job, kAnnex103.concepts.first(kAdicionesOnFirstPage), additions);
    }
    cursor = RowCursor{350, 300};
    job.draw(pNuevaHoja());
    StatementPage second(job, job.iUltimaHoja + 2, cursor);
    amountHeading(second);
    concepts(second, job, kAnnex103.concepts.subspan(kAdicionesOnFirstPage), additions);
    totalRow(second, job, kAnnex103.totalLabel, additions);

    double deductions = 0;
    heading(second, kAnnex105.title);
    amountHeading(second);
    concepts(second, job, kAnnex105.concepts, deductions);
    totalRow(second, job, kAnnex105.totalLabel, deductions);
}

} // namespace kvr
