#include "inconsistencies_printer.h"

#include "busy_cursor.h"
#include "error.h"
#include "inconsistencies_printout.h"
#include "painter_canvas.h"
#include "print_entry.h"
#include "print_target.h"

#include <QPainter>

namespace kvr {

void pImprimeInconsistencias(AppServices& services, const QString& path) {
    const BusyCursor hourglass;
    try {
        const std::unique_ptr<PrintTarget> printer = openPrintTarget();
        if (!printer) {
            throw Error(err::PrinterError);
        }
        PrinterCanvas canvas(printer->device(), printer->begin());
        printInconsistencies(path, canvas, services.clock);
        printer->finish();
    } catch (const Error& e) {
        services.messages.critical(printFailureText(e), QStringLiteral("Impresión"));
    }
}

} // namespace kvr
