#pragma once

#include "drawing_target.h"
#include "messages.h"
#include "preview_job.h"

#include <functional>
#include <vector>

// The preview's print job (pCargar): one pass over every page of the return,
// the same for the screen and for a print run; only the interpreter behind
// the job's sink differs.
namespace kvr {

using PreviewPageRoutine = std::function<void(PreviewJob&)>;

// The page routines the job runs, in order.
struct PreviewRoutines {
    // The return's own pages: pHoja1, pHoja2, then pHoja3, pHoja4 and pHoja5
    // as they are written.
    std::vector<PreviewPageRoutine> pages;
    // The annex pages drawn after the job's own "pNuevaHoja" when the job
    // includes the annexes (ReporteAnexos1, once written).
    std::vector<PreviewPageRoutine> annexPages;
    // What the pages read besides pConsulta's data, loaded before they run.
    std::function<void(PreviewJob&, db::Database&)> load = nullptr;
};

// The routines of the return as they stand.
PreviewRoutines returnRoutines();

// The assistant schedules printed after the annex pages, in order.
inline constexpr const char* kPreviewSchedules[] = {"317", "328", "417", "128"};

// Runs the job: loads the data (pConsulta) into `job`, draws the pages and,
// with `job.bAnexo`, a page break, the annex pages and the schedules of
// kPreviewSchedules (drawn by the return print-out's schedule printers into
// `output`, the interpreter's own output, from the page after the last one
// drawn); last "Fin". Traps nothing: an error ends the job at once.
void pCargar(PreviewJob& job, const PreviewRoutines& routines, db::Database& db, Messages& messages,
             DrawingTarget& output);

} // namespace kvr
