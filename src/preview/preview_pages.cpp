#include "page_one_heading.h"
#include "statement_rows.h"

#include <array>

// Pages 1 and 2 of the return: the heading, the adjusted balance sheet
// (assets and liabilities on page 1, equity on page 2) and the historic
// income statement. Each block is a table of rows; a row's y is where its
// texts stand on the page.
namespace kvr {

namespace {

const std::array<StatementRow, 22> kActivo{{
    {300, 3620}, {301, 3890}, {302, 4160}, {304, 4430}, {303, 4700}, {305, 4970},
    {306, 5240}, {307, 5510}, {308, 5780}, {310, 6050}, {311, 6320}, {313, 6590},
    {314, 6860}, {315, 7130}, {316, 7400}, {317, 7670}, {328, 7940}, {325, 8210},
    {326, 8480}, {327, 8750}, {329, 9020}, {330, 9290},
}};

const std::array<StatementRow, 11> kPasivo{{
    {331, 10370},
    {332, 10640},
    {333, 10910},
    {335, 11180},
    {336, 11450},
    {337, 11720},
    {338, 11990},
    {339, 12260},
    {340, 12530},
    {341, 12800},
    {342, 13070},
}};

const std::array<StatementRow, 13> kPatrimonio{{
    {344, 890},
    {345, 1160},
    {346, 1430},
    {347, 1700},
    {348, 1970},
    {349, 2240},
    {350, 2510},
    {352, 2780},
    {353, 3050},
    {354, 3320},
    {355, 3590},
    {356, 3860},
    {358, 4130},
}};

// Each result is a profit line and a loss line, each with its own box.
const std::array<StatementRow, 25> kEstadoResultados{{
    {461, 5480},  {462, 5750},  {463, 6020},  {464, 6290},  {466, 6560},
    {467, 6830},  {468, 7100},  {469, 7370},  {470, 7640},  {471, 7910},
    {472, 8180},  {473, 8450},  {475, 8720},  {476, 8990},  {477, 9260},
    {478, 9530},  {480, 9800},  {484, 10070}, {485, 10340}, {486, 10610},
    {487, 10880}, {489, 11150}, {490, 11420}, {492, 11690}, {493, 11960},
}};

constexpr int kFullRight = 11000;
constexpr int kIncomeRight = 8500;

// The heading of the income statement's one amount column, two lines high.
void incomeColumnHeading(StatementPage& page) {
    RowCursor& cursor = page.cursor();
    page.text(6900, cursor.xLinea, QStringLiteral("Importe"));
    page.cell(150, 6000, 2 * kStatementStep);
    page.cell(6000, kIncomeRight, 2 * kStatementStep);
    cursor.step();
    page.text(6250, cursor.xLinea, QStringLiteral("Al 31 Dic. de 2006"));
    cursor.step();
}

} // namespace

void pHoja1(PreviewJob& job) {
    RowCursor cursor = drawPageOneHeading(job);
    StatementPage page(job, 0, cursor);
    page.band(QStringLiteral("1.-  ESTADOS FINANCIEROS"), kFullRight, true, 9);
    page.band(QStringLiteral("I.-Balance General Ajustado "), kFullRight);
    page.blockHeader(QStringLiteral("ACTIVO"));
    page.statementRows(kActivo);
    cursor.step(); // one empty line before the liabilities
    pHoja1_1(job, cursor.xLinea, cursor.xCuadro);
}

void pHoja1_1(PreviewJob& job, int xLinea, int xCuadro) {
    RowCursor cursor{xLinea, xCuadro};
    StatementPage page(job, 0, cursor);
    page.blockHeader(QStringLiteral("PASIVO"));
    page.statementRows(kPasivo);
}

void pHoja2(PreviewJob& job) {
    constexpr int iHoja = 1;
    job.draw(pNuevaHoja());
    RowCursor cursor{350, 300};
    StatementPage page(job, iHoja, cursor);
    page.blockHeader(QStringLiteral("PATRIMONIO"));
    page.statementRows(kPatrimonio);
    cursor.step(); // one empty line before the income statement
    page.band(QStringLiteral("II.-Estado de Pérdidas y Ganancias-Valores Históricos"),
              kIncomeRight);
    incomeColumnHeading(page);
    page.incomeRows(kEstadoResultados);
}

} // namespace kvr
