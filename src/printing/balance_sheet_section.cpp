#include "return_print_job.h"

#include <array>

// Section 1 opens with the balance sheet at historical values: assets and
// liabilities below the header of page 1, equity at the top of page 2. Every
// row shows a box as stored; the print-out computes nothing.
namespace kvr {

namespace {

const std::array<BoxRow, 22> kActivo{{
    {300, "Caja y Bancos"},
    {301, "Clientes"},
    {302, "Cuentas por cobrar accionistas y personal"},
    {304, "Cuentas por cobrar diversas"},
    {303, "Provision de Cuentas por Cobranza Dudosa"},
    {305, "Mercaderías"},
    {306, "Productos terminados"},
    {307, "Subproductos, desechos y desperdicios"},
    {308, "Productos en proceso"},
    {310, "Materia prima y Auxiliares"},
    {311, "Envases y embalajes"},
    {313, "Suministros diversos"},
    {314, "Existencias por recibir"},
    {315, "Otras cuentas del activo corriente"},
    {316, "Valores"},
    {317, "Inmuebles, Maquinarias y Equipos"},
    {328, "Depreciación de Inmueble Maquinaria y Equipo"},
    {325, "Intangibles"},
    {326, "Amortización de Intangibles"},
    {327, "Cargas Diferidas"},
    {329, "Otras cuentas del activo no corriente"},
    {330, "TOTAL ACTIVO NETO"},
}};

const std::array<BoxRow, 11> kPasivo{{
    {331, "Sobregiros bancarios"},
    {332, "Tributos por pagar"},
    {333, "Remuneraciones y participaciones por pagar"},
    {335, "Proveedores"},
    {336, "Dividendos por pagar"},
    {337, "Cuentas por pagar diversas"},
    {338, "Beneficios sociales de los trabajadores"},
    {339, "Provisiones diversas"},
    {340, "Ganancias diferidas"},
    {341, "Otras cuentas del pasivo"},
    {342, "TOTAL PASIVO"},
}};

const std::array<BoxRow, 13> kPatrimonio{{
    {344, "Capital"},
    {345, "Accionariado laboral"},
    {346, "Capital adicional"},
    {347, "Excedente de revaluación"},
    {348, "Utilidades Reinvertidas - Ley 27394"},
    {349, "Reservas"},
    {350, "Otras cuentas del patrimonio neto"},
    {352, "Resultados acumulados positivo"},
    {353, "Resultados acumulados negativo"},
    {354, "Utilidad de ejercicio"},
    {355, "Pérdida del ejercicio"},
    {356, "TOTAL PATRIMONIO"},
    {358, "TOTAL PASIVO Y PATRIMONIO"},
}};

// A block's heading, two rows high: its title, then "Valor Histórico" over
// the box-number and amount columns with the closing date one row below;
// the cursor is left on the date's row.
void blockHeading(PrintPage& page, const QString& title) {
    page.text(2600, page.iYTexto(), title);
    page.cell(150, 6000, 2);
    page.text(6400, page.iYTexto(), QStringLiteral("Valor Histórico"));
    page.cell(6000, 8500, 2);
    page.advance();
    page.text(6500, page.iYTexto(), QStringLiteral("Al 31 Dic. de 2006"));
}

void pImprimePasivo(PrintPage& page) {
    blockHeading(page, QStringLiteral("PASIVO"));
    page.boxRows(kPasivo, kHalfWidth);
}

} // namespace

void pImprimeHoja1(ReturnPrintJob& job) {
    PrintPage page = job.page(0);
    pCabeceraHoja1(job, page);
    page.at(2540);
    page.sectionTitle(QStringLiteral("1.-  ESTADOS FINANCIEROS"), kHalfWidth);
    page.advance();
    page.text(300, page.iYTexto(), QStringLiteral("I.-Balance General "));
    page.cell(150, 8500);
    page.advance();
    blockHeading(page, QStringLiteral("ACTIVO"));
    page.boxRows(kActivo, kHalfWidth);
    page.advance(2);
    pImprimePasivo(page);
}

void pImprimeHoja2(ReturnPrintJob& job) {
    PrintPage page = job.page(1);
    page.newPage(1);
    blockHeading(page, QStringLiteral("PATRIMONIO"));
    page.boxRows(kPatrimonio, kHalfWidth);
    page.advance(2);
    pImprimeEstadoResultados(page);
}

} // namespace kvr
