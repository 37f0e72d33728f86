#include "return_printout.h"

#include "annex_printout.h"
#include "error.h"

#include <array>

namespace kvr {

namespace {

using PagePrinter = void (*)(ReturnPrintJob&);
// The pages of the return, always written, in this order.
constexpr std::array<PagePrinter, 5> kReturnPages{pImprimeHoja1, pImprimeHoja2, pImprimeHoja3,
                                                  pImprimeHoja4, pImprimeComplementaria};

QString sectionFailureText(const Error& e) {
    return e.number() == 482 || e.number() == 484 ? QStringLiteral("Error - ") + e.description()
                                                  : e.description();
}

} // namespace

PrintedReturn chosenReturn(const Session& session) {
    return PrintedReturn{session.print.gsRuc, session.exchange.gsPeriodo,
                         session.exchange.gsFormulario, session.exchange.gbDeclEnviada,
                         session.print.gsCorrel};
}

ReturnPrintJob returnPrintJob(db::Database& db, DrawingTarget& target, Session& session,
                              AppServices& services) {
    ReturnPrintJob job{db, target, services.util, services.messages, chosenReturn(session)};
    job.gsRazonSocial = session.print.gsRazonSocial;
    job.gsNumControl = session.print.gsNumControl;
    job.gbConAnexos = session.print.gbConAnexos;
    return job;
}

int pCuentaPaginas(ReturnPrintJob& job) {
    job.counts = countFamilies(job.db, job.printed);
    pImprimeSecciones(job);
    // The count is the pages written, so the viewer and the page range see
    // every page there is and no empty one.
    return job.target.lastPage() + 1;
}

void pImprimeSecciones(ReturnPrintJob& job) {
    try {
        job.values = pCargaValores(job.db, job.printed);
        job.giPagina = 0;
        for (const PagePrinter printer : kReturnPages) {
            printer(job);
        }
        if (job.gbConAnexos) {
            pImprimeAnexos(job);
        }
    } catch (const Error& e) {
        job.messages.critical(sectionFailureText(e), kProgramTitle);
    }
}

void setReturnPrintOut(AppServices& services) {
    services.returnPrintOut = [&services](SpoolWriter& writer, Session& session) {
        SpoolTarget target(writer);
        const ReturnSource source(session.db(), chosenReturn(session));
        ReturnPrintJob job = returnPrintJob(source.db(), target, session, services);
        return pCuentaPaginas(job);
    };
}

} // namespace kvr
