#pragma once

#include "return_print_job.h"

// The annexes of the return print-out, written after the return's pages when
// the chosen print-out includes them: the schedules behind the assistant
// boxes, the detail listings of single boxes and the mining and hydrocarbons
// annexes. Each starts on the page after `giPagina` and leaves `giPagina` at
// its own last page; each draws into the job's target, so any reader of the
// pages (the spool file, a preview, a test) can take them.
namespace kvr {

// The schedules of boxes 103, 105 and 108 with their "Otros" detail and the
// loss carry-forward table.
void pImprimeAsistentes103(ReturnPrintJob& job);
// The schedule of an assistant box: "317", "328", "417" (with 428 on the same
// page) or "128" (with 130 and the prior-year balance); any other text draws
// nothing.
void pImprimeAsistente(ReturnPrintJob& job, const QString& box);
// The fixed-asset schedules as the return preview numbers them ("VI.-" for
// 317, "VII.-" for 328) with the depreciation rate a whole number: "317",
// "328" or "417" (with 428); any other text draws nothing.
void pImprimeAsistenteActivosPrevia(ReturnPrintJob& job, const QString& box);
// The detail listing of a financial-statement box (301, 304, 303, 335, 337).
void pImprimeDetalleEF(ReturnPrintJob& job, int box);
// The detail listing of another box (103, 105, 125, 136, 123, 150).
void pImprimeDetalleOtros(ReturnPrintJob& job, int box);
// One page for each hydrocarbons or mining record.
void pImprimeHidrocarburos(ReturnPrintJob& job);
void pImprimeMineria(ReturnPrintJob& job);

// Every annex in the order the print-out gives them, from the page after
// `giPagina`.
void pImprimeAnexos(ReturnPrintJob& job);

} // namespace kvr
