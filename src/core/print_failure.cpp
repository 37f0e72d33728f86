/*
 * Turns a print Error into the text shown to the user: three known numbers get fixed messages, and
 * any other error shows its number in parentheses, followed by its description.
 */
#include "print_failure.h"

#include "vb_number.h"

namespace kvr {

QString printFailureText(const Error& error) {
    switch (error.number()) {
    case err::PrintCancelled:
        return QStringLiteral("La Impresión ha sido Cancelada.");
    case err::PrinterError:
        return kNoPrinterMessage;
    case err::InvalidPropertyValue:
        return QStringLiteral("No Existe Información a Imprimir.Verifique.");
    default:
        return QStringLiteral("Error Técnico : (") + vb::Str(error.number()) +
               QStringLiteral(") ") + error.description();
    }
}

} // namespace kvr
