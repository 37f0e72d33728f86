#include "return_print_job.h"

#include <array>

// Section 1 opens with the balance sheet at historical values: assets and
// liabilities below the header of page 1, equity at the top of page 2. Every
// row shows a box as stored; the print-out computes nothing.
namespace kvr {

namespace {

const std::array<BoxRow, 22> kActivo{{
    {300}, {301}, {302}, {304}, {303}, {305}, {306}, {307}, {308}, {310}, {311},
    {313}, {314}, {315}, {316}, {317}, {328}, {325}, {326}, {327}, {329}, {330},
}};

const std::array<BoxRow, 11> kPasivo{{
    {331},
    {332},
    {333},
    {335},
    {336},
    {337},
    {338},
    {339},
    {340},
    {341},
    {342},
}};

const std::array<BoxRow, 13> kPatrimonio{{
    {344},
    {345},
    {346},
    {347},
    {348},
    {349},
    {350},
    {352},
    {353},
    {354},
    {355},
    {356},
    {358},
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
