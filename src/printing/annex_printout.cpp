/*
 * Prints every annex in a fixed order. First come the 103/105/108 schedules and the 317, 328 and
 * 128 assistants. Then comes the detail listing of each listed box that has detail rows, then the
 * hydrocarbons and mining pages when records exist.
 */
#include "annex_printout.h"

#include <array>

namespace kvr {

namespace {

constexpr std::array<int, 5> kStatementBoxes{301, 304, 303, 335, 337};
constexpr std::array<int, 4> kOtherBoxes{150, 123, 136, 125};

} // namespace

void pImprimeAnexos(ReturnPrintJob& job) {
    // The annexes begin on a page of their own, in portrait.
    ++job.giPagina;
    job.target.pageBreak();
    job.target.tag(QStringLiteral("<!Orientacion!>V<!/Orientacion!>"));
    pImprimeAsistentes103(job);
    for (const char* box : {"317", "328", "128"}) {
        pImprimeAsistente(job, QString::fromLatin1(box));
    }
    // Listings follow the array order and print only for boxes with detail rows.
    for (const int box : kStatementBoxes) {
        if (fCuentaDetalle(job.db, job.printed, box) > 0) {
            pImprimeDetalleEF(job, box);
        }
    }
    for (const int box : kOtherBoxes) {
        if (fCuentaDetalle(job.db, job.printed, box) > 0) {
            pImprimeDetalleOtros(job, box);
        }
    }
    if (fCuentaHidrocarburos(job.db, job.printed) > 0) {
        pImprimeHidrocarburos(job);
    }
    if (fCuentaMineria(job.db, job.printed) > 0) {
        pImprimeMineria(job);
    }
}

} // namespace kvr
