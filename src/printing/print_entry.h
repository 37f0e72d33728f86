#pragma once

#include "app_services.h"
#include "error.h"
#include "print_failure.h"
#include "session.h"

namespace kvr {

// Writes the return print-out that the services hold into gsDirRpt/gsArchivo
// (width 104, page index 0, page 1, two-blank margin, the font tag first, the
// page-count and colour tags last) and sets giPaginas; returns the file's
// path. Raises the failure (380 when no print-out is installed; a file that
// cannot be written is told with its cause, fileWriteFailure); the file is
// written whole or not at all, so a failed print leaves no file behind and
// an earlier file of that name as it was.
QString writeReturnPrintOut(AppServices& services, Session& session);

// The print entry: writeReturnPrintOut with its failures shown in boxes
// titled "Impresión"; false when nothing was written.
bool pImprimeReporte(AppServices& services, Session& session);

// Shows a print failure as the print entry does: printFailureText, titled
// "Impresión", critical icon.
void showPrintFailure(Messages& messages, const Error& error);

} // namespace kvr
