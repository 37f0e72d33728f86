#include "return_print_job.h"

#include <array>

// The income statement at historical values fills page 2 below the equity
// block. Each intermediate result is a pair of rows, one for a profit and
// one for a loss, each with its own box; the words "Utilidad" and "Pérdida"
// line up at the 38th character of their captions.
namespace kvr {

namespace {

const std::array<BoxRow, 25> kEstadoResultados{{
    {461, "Ventas Netas o ingresos por servicios"},
    {462, "(-) Descuentos, rebajas y bonificaciones concedidas"},
    {463, "Ventas Netas"},
    {464, "(-) Costo de Ventas"},
    {466, "Resultado Bruto                      Utilidad"},
    {467, "                                     Pérdida"},
    {468, "(-) Gastos de venta"},
    {469, "(-) Gastos de administración"},
    {470, "Resultado de operación               Utilidad"},
    {471, "                                     Pérdida"},
    {472, "(-) Gastos financieros"},
    {473, "(+) Ingresos financieros gravados"},
    {475, "(+) Otros ingresos gravados"},
    {476, "(+) Otros ingresos no gravados"},
    {477, "(+) Enajenación de valores y bienes del activo fijo"},
    {478, "(-) Costo enajenación de valores y bienes activo fijo"},
    {480, "(-) Gastos diversos"},
    {484, "Resultado antes de participaciones   Utilidad"},
    {485, "                                     Pérdida"},
    {486, "(-) Distribución legal de la renta"},
    {487, "Resultado antes del impuesto         Utilidad"},
    {489, "                                     Pérdida"},
    {490, "(-) Impuesto a la Renta"},
    {492, "Resultado del ejercicio              Utilidad"},
    {493, "                                     Pérdida"},
}};

} // namespace

void pImprimeEstadoResultados(PrintPage& page) {
    page.text(300, page.iYTexto(),
              QStringLiteral("II.-Estado de Pérdidas y Ganancias-Valores Históricos"));
    page.cell(150, 8500);
    page.advance();
    page.text(6900, page.iYTexto(), QStringLiteral("Importe"));
    page.cell(150, 6000, 2);
    page.cell(6000, 8500, 2);
    page.advance();
    page.text(6250, page.iYTexto(), QStringLiteral("Al 31 Dic. de 2006"));
    page.boxRows(kEstadoResultados, kHalfWidth);
}

} // namespace kvr
