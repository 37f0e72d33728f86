/*
 * Fills mendero's own argument structure from the values of a send and lets mendero join the
 * fields, so the string follows mendero's layout rather than one built here.
 */
#include "summary_job.h"

#include "summary_arguments.h"

namespace kvr::host {

QString summaryJobArguments(const QString& ruc, const QString& formulario, const QString& periodo,
                            const QString& marker, const QString& control) {
    mendero::SummaryJobArguments job;
    job.tipoDoc = QStringLiteral("06");
    job.numeroDoc = ruc;
    job.formulario = formulario;
    // An annual period ("2006") stands as its year and month "00".
    job.periodo = periodo.size() == 4 ? periodo + QStringLiteral("00") : periodo;
    job.marca = marker;
    job.numControl = control;
    // Widths and padding of the fields come from joinSummaryArguments.
    return mendero::joinSummaryArguments(job);
}

} // namespace kvr::host
