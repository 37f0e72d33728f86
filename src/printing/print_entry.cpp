#include "print_entry.h"

#include "list_report_header.h"
#include "paths.h"

#include <QFile>
#include <QScopeGuard>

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
    if (!path) {
        throw Error(err::FileNotFound);
    }
    SpoolWriter writer(*path);
    if (!writer.isOpen()) {
        throw Error(err::FileNotFound);
    }
    // Until the last line is safely written the file is unfinished: whatever
    // stops the print-out removes it.
    bool finished = false;
    const auto removeUnfinished = qScopeGuard([&] {
        if (!finished) {
            writer.close();
            QFile::remove(*path);
        }
    });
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
    writer.pEscribeTexto(0, 0, QStringLiteral("<!nHojas!>%1<!/nHojas!>").arg(std::max(pages, 1)), 0,
                         0, 0);
    writer.pEscribeTexto(0, 0, QStringLiteral("<!Color!>&H00FFFFC0&<!/Color!>"), 0, 0, 0);
    if (!writer.close()) {
        throw Error(err::FileNotFound,
                    QStringLiteral("No se pudo escribir el archivo del reporte."));
    }
    finished = true;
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
