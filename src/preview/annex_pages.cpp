#include "annex_pages.h"

#include "adjustment_concepts.h"
#include "preview_targets.h"
#include "vb_format.h"
#include "vb_number.h"

// The annex pages of boxes 103 and 105, drawn by the return print-out's
// schedule rows: every concept with its caption and the amount the return
// stores for its box, and the sum of the concepts' amounts, which is what
// the return's boxes 103 and 105 hold.
namespace kvr {

namespace {

// The concepts' rows; `total` gains each stored amount as a whole number.
void concepts(PrintPage& page, const PreviewJob& job, std::span<const AdjustmentConcept> rows,
              double& total) {
    for (const AdjustmentConcept& c : rows) {
        const QString& stored = job.data.sValorCasilla[c.box];
        writeAdjustmentRow(
            page, c.lines,
            adjustmentAmountCell(job.util, vb::Format(stored, QStringLiteral("#,###,###,##0"))));
        total += vb::Val(vb::Format(stored, QStringLiteral("#########0")));
    }
}

void totalRow(PrintPage& page, const PreviewJob& job, const char* label, double total) {
    const std::array<const char*, 1> lines{label};
    writeAdjustmentRow(page, lines, adjustmentAmountCell(job.util, total));
}

} // namespace

void ReporteAnexos1(PreviewJob& job) {
    CommandTarget target(job.sink);
    PrintPage page(target, job.util, job.data.sValorCasilla, job.iUltimaHoja + 1);
    const AdjustmentSchedule& additions = asistente103();
    double added = 0;
    writeAdjustmentTitle(page, additions.title);
    writeAdjustmentAmountHeading(page);
    concepts(page, job, additions.concepts.first(kAdicionesOnFirstPage), added);
    page.newPage(job.iUltimaHoja + 2);
    writeAdjustmentAmountHeading(page);
    concepts(page, job, additions.concepts.subspan(kAdicionesOnFirstPage), added);
    totalRow(page, job, additions.totalLabel, added);

    // The deductions follow right under the additions' total.
    const AdjustmentSchedule& deductions = asistente105();
    double deducted = 0;
    writeAdjustmentTitle(page, deductions.title);
    writeAdjustmentAmountHeading(page);
    concepts(page, job, deductions.concepts, deducted);
    totalRow(page, job, deductions.totalLabel, deducted);
}

} // namespace kvr
