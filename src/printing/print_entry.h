#pragma once

#include "error.h"
#include "messages.h"
#include "session.h"
#include "spool_writer.h"

#include <functional>

namespace kvr {

// Writes the return print-out of the print job into the spool writer and
// returns its page count. The return print-out installs itself here.
using ReturnPrintOut = std::function<int(SpoolWriter& writer, Session& session)>;
void setReturnPrintOut(ReturnPrintOut printOut);

// The print entry: writes the return print-out into gsDirRpt/gsArchivo
// (width 104, page index 0, page 1, two-blank margin, the font tag first, the
// page-count and colour tags last) and sets giPaginas. Failures are shown in
// boxes titled "Impresión"; false when nothing was written.
bool pImprimeReporte(Session& session, Messages& messages);

// The text a print failure shows: "La Impresión ha sido Cancelada." (20545),
// the no-printer text (482), "No Existe Información a Imprimir.Verifique."
// (380), else "Error Técnico : (" + number + ") " + description.
QString printFailureText(const Error& error);

} // namespace kvr
