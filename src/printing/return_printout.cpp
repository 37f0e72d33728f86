#include "return_printout.h"

#include "error.h"

#include <array>

namespace kvr {

namespace {

// The boxes whose detail listings the annexes print, as the page count adds them.
constexpr std::array<int, 11> kAnnexedBoxes{301, 304, 303, 335, 337, 150, 123, 125, 136, 103, 105};

using PagePrinter = void (*)(ReturnPrintJob&);
// The pages of the return, always written, in this order.
constexpr std::array<PagePrinter, 5> kReturnPages{pImprimeHoja1, pImprimeHoja2, pImprimeHoja3,
                                                  pImprimeHoja4, pImprimeComplementaria};

QString sectionFailureText(const Error& e) {
    return e.number() == 482 || e.number() == 484 ? QStringLiteral("Error - ") + e.description()
                                                  : e.description();
}

} // namespace

ReturnPrintJob returnPrintJob(SpoolWriter& writer, Session& session, AppServices& services) {
    const PrintedReturn printed{session.print.gsRuc, session.exchange.gsPeriodo,
                                session.exchange.gsFormulario, session.exchange.gbDeclEnviada,
                                session.print.gsCorrel};
    return ReturnPrintJob{session.db(),
                          writer,
                          services.util,
                          services.messages,
                          printed,
                          session.print.gsRazonSocial,
                          session.print.gsNumControl,
                          session.print.gbConAnexos,
                          {},
                          {},
                          0,
                          0};
}

int pCuentaPaginas(ReturnPrintJob& job) {
    job.counts = countFamilies(job.db, job.printed);
    int total = job.counts.pages;
    if (job.gbConAnexos) {
        total += 12;
        for (const int box : kAnnexedBoxes) {
            total += fCuentaDetalle(job.db, job.printed, box);
        }
        total += fCuentaHidrocarburos(job.db, job.printed) + fCuentaMineria(job.db, job.printed) +
                 fCuentaCasilla278(job.db, job.printed);
    } else {
        total += 7;
    }
    job.giTotalPaginas = total;
    pImprimeSecciones(job);
    return total;
}

void pImprimeSecciones(ReturnPrintJob& job) {
    try {
        job.values = pCargaValores(job.db, job.printed);
        job.giPagina = 0;
        for (const PagePrinter printer : kReturnPages) {
            printer(job);
        }
        if (job.gbConAnexos) {
            // The annexes begin on a page of their own, in portrait.
            ++job.giPagina;
            job.writer.pageBreak();
            job.writer.pEscribeSpool(QStringLiteral("<!Orientacion!>V<!/Orientacion!>"));
        }
    } catch (const Error& e) {
        job.messages.critical(sectionFailureText(e), kProgramTitle);
    }
}

void setReturnPrintOut(AppServices& services) {
    services.returnPrintOut = [&services](SpoolWriter& writer, Session& session) {
        ReturnPrintJob job = returnPrintJob(writer, session, services);
        return pCuentaPaginas(job);
    };
}

} // namespace kvr
