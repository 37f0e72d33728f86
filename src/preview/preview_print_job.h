#pragma once

#include "drawing_target.h"
#include "messages.h"
#include "preview_job.h"
#include "return_print_job.h"

#include <functional>
#include <vector>

// The preview's print job (pCargar): one pass over every page of the return,
// the same for the screen and for a print run; only the interpreter behind
// the job's sink differs.
namespace kvr {

using PreviewPageRoutine = std::function<void(PreviewJob&)>;

// The page routines the job runs, in order.
struct PreviewRoutines {
    // The return's own pages: pHoja1 to pHoja5.
    std::vector<PreviewPageRoutine> pages;
    // The annex pages drawn after the job's own "pNuevaHoja" when the job
    // includes the annexes: ReporteAnexos1.
    std::vector<PreviewPageRoutine> annexPages;
    // What the pages read besides pConsulta's data, loaded before they run.
    std::function<void(PreviewJob&, db::Database&)> load = nullptr;
};

// The routines of the return as they stand.
PreviewRoutines returnRoutines();

// The assistant schedules printed after the annex pages, in order.
inline constexpr const char* kPreviewSchedules[] = {"317", "328", "417", "128"};

// The schedule page of `xAnexos` on the page after `schedules.giPagina`,
// which moves to it: "317", "328" and "417" (with 428 below it) through the
// return print-out's fixed-asset schedules as the preview numbers them,
// "128" as the preview draws it; any other text draws nothing. `schedules`
// draws for the job's return into the interpreter's output.
void xxxxxReporteAnexos(PreviewJob& job, ReturnPrintJob& schedules, const QString& xAnexos);

// Runs the job: loads the data (pConsulta) into `job`, draws the pages and,
// with `job.bAnexo`, a page break, the annex pages and the schedules of
// kPreviewSchedules (xxxxxReporteAnexos into `output`, the interpreter's own
// output, from the page after the last one drawn); last "Fin". Traps
// nothing: an error ends the job at once.
void pCargar(PreviewJob& job, const PreviewRoutines& routines, db::Database& db, Messages& messages,
             DrawingTarget& output);

} // namespace kvr
