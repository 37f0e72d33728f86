#pragma once

#include "error.h"

#include <QString>

namespace kvr {

// Error numbers of a print that failed.
namespace err {
inline constexpr int InvalidPropertyValue = 380; // a value the printer refuses; nothing to print
inline constexpr int PrinterError = 482;         // no printer, or the printer failed
inline constexpr int PrintCancelled = 20545;     // the user cancelled the print
} // namespace err

// The message shown when no printer is available.
inline const QString kNoPrinterMessage =
    QStringLiteral("No existe una impresora seleccionada.Verifique.");

// The text a print failure shows: "La Impresión ha sido Cancelada." (20545),
// the no-printer text (482), "No Existe Información a Imprimir.Verifique."
// (380), else "Error Técnico : (" + number + ") " + description.
QString printFailureText(const Error& error);

} // namespace kvr
