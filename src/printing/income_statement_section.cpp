#include "return_print_job.h"

#include <array>

// The income statement at historical values fills page 2 below the equity
// block. Each intermediate result is a pair of rows, one for a profit and
// one for a loss, each with its own box; the words "Utilidad" and "Pérdida"
// line up at the 38th character of their captions.
namespace kvr {

namespace {

const std::array<BoxRow, 25> kEstadoResultados{{
    {461}, {462}, {463}, {464}, {466}, {467}, {468}, {469}, {470}, {471}, {472}, {473}, {475},
    {476}, {477}, {478}, {480}, {484}, {485}, {486}, {487}, {489}, {490}, {492}, {493},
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
