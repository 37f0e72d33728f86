#include "seed_data.h"

namespace kvr::upgrado {

std::vector<ReportName> reportNames() {
    // Codes under which the report spool files are registered. RPJ024 has two blanks before
    // "0QZN".
    return {
        {QStringLiteral("RPJ023"), QString::fromUtf8("Renta Persona Jurídica 2006 - Declaración")},
        {QStringLiteral("RPJ024"), QString::fromUtf8("Reporte de Envío 2006 -  0QZN")},
        {QStringLiteral("RPJ025"),
         QString::fromUtf8("Renta Persona Jurídica 2006 - Declaración y anexos")},
        {QStringLiteral("RPJ026"),
         QString::fromUtf8("0QZN - Errores Import. Detalle Casillas Est.Finan.")},
        {QStringLiteral("RPJ027"),
         QString::fromUtf8("0QZN - Errores Importacion de Detalle Socios.")},
    };
}

} // namespace kvr::upgrado
