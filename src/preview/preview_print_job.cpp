/*
 * Drives the preview's print job. pCargar loads the return's data into the job and runs the page
 * routines that returnRoutines lists. When the job includes annexes, it follows them with a page
 * break, the annex pages and the assistant schedules, which a ReturnPrintJob draws into the
 * interpreter's output.
 */
#include "preview_print_job.h"

#include "annex_pages.h"
#include "annex_printout.h"
#include "page_five.h"
#include "payments_schedule_page.h"

namespace kvr {

PreviewRoutines returnRoutines() {
    return {{pHoja1, pHoja2, pHoja3, pHoja4, pHoja5},
            {ReporteAnexos1},
            [](PreviewJob& job, db::Database& db) {
                // This runs after pConsulta has replaced job.data, so the flag it loads is not
                // overwritten.
                job.data.noDomiciliados = fNoDomiciliados(db, job.util, job.printed);
            }};
}

void xxxxxReporteAnexos(PreviewJob& job, ReturnPrintJob& schedules, const QString& xAnexos) {
    if (xAnexos == u"128") {
        // The counter moves here for 128, whose routine takes the page number to draw on.
        ++schedules.giPagina;
        pAsistentePagos128(job, schedules.giPagina);
        return;
    }
    pImprimeAsistenteActivosPrevia(schedules, xAnexos);
}

namespace {

// The schedules follow the last page drawn, one page each (417 shares its
// page with 428), drawn for the preview's own return into the interpreter's
// output.
void printSchedules(PreviewJob& job, db::Database& db, Messages& messages, DrawingTarget& output) {
    ReturnPrintJob schedules(db, output, job.util, messages, job.printed);
    schedules.gsRazonSocial = job.sRaSoc;
    schedules.gsNumControl = job.sControl;
    schedules.gbConAnexos = true;
    schedules.values.gaCasillas = job.data.sValorCasilla;
    // Seeds the counter with the last page drawn, so the schedules continue after the return and
    // annex pages.
    schedules.giPagina = output.lastPage();
    for (const char* box : kPreviewSchedules) {
        xxxxxReporteAnexos(job, schedules, QString::fromLatin1(box));
    }
}

} // namespace

void pCargar(PreviewJob& job, const PreviewRoutines& routines, db::Database& db, Messages& messages,
             DrawingTarget& output) {
    job.data = pConsulta(db, job.printed);
    job.db = &db;
    if (routines.load) {
        routines.load(job, db);
    }
    for (const PreviewPageRoutine& page : routines.pages) {
        page(job);
    }
    if (job.bAnexo) {
        job.draw(pNuevaHoja());
        for (const PreviewPageRoutine& page : routines.annexPages) {
            page(job);
        }
        printSchedules(job, db, messages, output);
    }
    job.draw(fin());
}

} // namespace kvr
