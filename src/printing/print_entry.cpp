/*
 * Writes the return print-out to a spool file under the report directory and turns its failures
 * into a message box. writeReturnPrintOut holds the busy scope, resolves the confined file path,
 * sets the writer's page state, writes the list header and the font tag, lets the installed
 * print-out draw, then adds the page-count and colour tags before closing. pImprimeReporte catches
 * the thrown Error, shows it and returns false.
 */
#include "print_entry.h"

#include "list_report_header.h"
#include "paths.h"

namespace kvr {

namespace {

constexpr int kNothingToPrint = err::InvalidPropertyValue;

} // namespace

QString writeReturnPrintOut(AppServices& services, Session& session) {
    const BusyScope busy(services.busy);
    if (!services.returnPrintOut) {
        throw Error(kNothingToPrint);
    }
    const auto path = paths::confinedFile(session.config.gsDirRpt, session.print.gsArchivo);
    // No path from confinedFile is reported as a missing file, before anything is opened.
    if (!path) {
        throw Error(err::FileNotFound);
    }
    // Written whole or not at all: whatever stops the print-out leaves no
    // file of that name, and an earlier one as it was.
    SpoolWriter writer(*path);
    if (!writer.isOpen()) {
        throw writer.failure();
    }
    writer.giAnchoReporte = 104;
    writer.giPagina = 0;
    writer.giLineaPagina = 0;
    writer.giHoja = 1;
    writer.gsMargen = QStringLiteral("  ");
    openPagesWithListHeader(
        writer, {session.exchange.gsPeriodo, session.print.gsRuc, session.print.gsRazonSocial},
        services.clock);
    writer.pEscribeSpool(QStringLiteral("<!font!>Courier New<!/font!>"));
    const int pages = services.returnPrintOut(writer, session);
    // A print-out that reports 0 pages is still counted as one sheet, so pages 0 writes
    // "<!nHojas!>1".
    writer.pEscribeTexto(0, 0, QStringLiteral("<!nHojas!>%1<!/nHojas!>").arg(std::max(pages, 1)), 0,
                         0, 0);
    writer.pEscribeTexto(0, 0, QStringLiteral("<!Color!>&H00FFFFC0&<!/Color!>"), 0, 0, 0);
    if (!writer.close()) {
        throw writer.failure();
    }
    // Set only after close succeeds, so a failed print leaves the session's earlier page count as
    // it was.
    session.print.giPaginas = std::max(pages, 1);
    return *path;
}

bool pImprimeReporte(AppServices& services, Session& session) {
    try {
        writeReturnPrintOut(services, session);
        return true;
    } catch (const Error& e) {
        showPrintFailure(services.messages, e);
        return false;
    }
}

void showPrintFailure(Messages& messages, const Error& error) {
    messages.critical(printFailureText(error), QStringLiteral("Impresión"));
}

} // namespace kvr
