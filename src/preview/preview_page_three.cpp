#include "preview_data.h"
#include "statement_rows.h"

#include <array>

// Page 3 of the return: the determination of the income tax (section 2), the
// credits against it (section 3) and the tax debt with the refund choice and
// the form of payment (section 4). Every row but the payment's is drawn
// whatever the values; a cheque adds its number and its bank.
namespace kvr {

namespace {

constexpr int iHoja = 2;
constexpr int kSectionTitleSize = 9;
constexpr int kPageThreeRight = 11000;
constexpr int kChoiceWidth = 5;
constexpr int kPaymentWidth = 16;

const std::array<SectionRow, 11> kDeterminacion{{
    {100, "Utilidad antes del impuesto"},
    {101, "Pérdida del ejercicio"},
    {103, "(+) Adiciones para determinar la renta imponible"},
    {105, "(-) Deducciones para determinar la renta imponible"},
    {106, "Renta neta del ejercicio"},
    {107, "Pérdida del ejercicio"},
    {108, "(-) Pérdida tributaria compensable de ejercicios anteriores"},
    {150, "Inversión en la Amazonía"},
    {110, "Renta Neta Imponible"},
    {111, "Pérdida tributaria del ejercicio"},
    {113, "Impuesto a la Renta"},
}};

// Boxes 124 and 129 close the credits with refund on rows of their own,
// under the print-out's captions.
const std::array<SectionRow, 11> kCreditos{{
    {0, "Créditos sin devolución"},
    {123, "(-) Crédito por impuesto a la Renta de fuente extranjera"},
    {136, "(-) Crédito por reinversiones"},
    {125, "(-) Otros créditos sin derecho a devolución"},
    {504, "SUBTOTAL (Cas. 113 - (123+136+125))"},
    {0, "Créditos con devolución"},
    {127, "(-) Saldo a favor del ejercicio anterior"},
    {128, "(-) Pagos a cuenta mensuales del ejercicio"},
    {130, "(-) Otros créditos con derecho a devolución"},
    {124},
    {129},
}};

// The balance in favour of the tax administration continues the refund
// block's first column, so its label stands in the second.
const std::array<SectionRow, 8> kDeuda{{
    {139, " A FAVOR DEL FISCO", false, 1600, 1500, 8500},
    {140, "(+) Actualización del saldo"},
    {505, "Total Deuda Tributaria (Cas. 139 + 140)"},
    {141, "(-) Saldo a favor del exportador"},
    {144, "(-) Pagos realizados antes de presentar este formulario"},
    {145, "(+) Interés moratorio"},
    {146, "SALDO DE LA DEUDA TRIBUTARIA (Cas. 505 - 141 - 144 + 145)"},
    {180, "IMPORTE A PAGAR", true, 3300},
}};

// A section title across the page, bold in size 9.
void sectionTitle(StatementPage& page, const char* title) {
    page.band(QString::fromUtf8(title), kPageThreeRight, true, kSectionTitleSize);
}

// "SALDO POR REGULARIZAR" in two lines: the balance in favour of the
// taxpayer with the refund choice (box 137, fitted to 5 without a number
// format) and the amount (box 138) on two lines, then the second line's
// texts. The cursor ends on the debt rows, below the two-line cells.
void refundChoice(StatementPage& page, const PreviewJob& job) {
    constexpr int kLower = 100; // the two-line cells' texts
    constexpr int kTwoLines = 2 * kStatementStep;
    const std::array<PageCell, 7> block{{
        {300, QStringLiteral(" SALDO POR"), 150, 1500, 0, 3 * kStatementStep},
        {1600, QStringLiteral(" A FAVOR DEL"), 1500, 3200, 0, kTwoLines},
        {3300, QStringLiteral("1.- Devolución"), 3200, 7200, 0, kTwoLines},
        {7250, boxNumber(137), 7200, 7600, kLower, kTwoLines},
        {7550, job.util.AjustaNumero(job.data.sValorCasilla[137], kChoiceWidth), 7600, 8500, kLower,
         kTwoLines},
        {8550, boxNumber(138), 8500, 8900, kLower, kTwoLines},
        {9000, amountOf(job, 138), 8900, kPageThreeRight, kLower, kTwoLines},
    }};
    page.cells(block);
    RowCursor& cursor = page.cursor();
    cursor.xLinea += kStatementStep;
    page.text(300, cursor.xLinea, QStringLiteral("REGULARIZAR"));
    page.text(1600, cursor.xLinea, QStringLiteral("CONTRIBUYENTE"));
    page.text(3300, cursor.xLinea, QStringLiteral("2.- Aplicación contra futuros pagos"));
    cursor.xLinea += kStatementStep;
    cursor.xCuadro += kTwoLines;
}

// "Forma de Pago" with the cash and cheque marks; a cheque (a bank recorded
// in the return's header) adds its number and its bank.
void formaDePago(StatementPage& page, PreviewJob& job) {
    const QString none;
    const std::array<PageCell, 5> row{{
        {300, QStringLiteral("Forma de Pago"), 150, 6000},
        {0, none, 6000, 6400},
        {6500, QStringLiteral("EFECTIVO"), 6400, 8500},
        {0, none, 8500, 8900},
        {9000, QStringLiteral("CHEQUE"), 8900, kPageThreeRight},
    }};
    page.cells(row);
    RowCursor& cursor = page.cursor();
    const QString mark = QStringLiteral(" X ");
    if (!fCargaPago(*job.db, job.printed, job.data)) {
        page.text(6050, cursor.xLinea, mark);
        return;
    }
    page.text(8550, cursor.xLinea, mark);
    cursor.step();
    const std::array<PageCell, 3> cheque{{
        {300, QStringLiteral("Número de Cheque"), 150, 6000},
        {8550, QStringLiteral("012"), 8500, 8900},
        {9000, job.util.AjustaNumero(job.data.sNroCheque, kPaymentWidth), 8900, kPageThreeRight},
    }};
    page.cells(cheque);
    cursor.step();
    const std::array<PageCell, 3> bank{{
        {300, QStringLiteral("Banco"), 150, 6000},
        {6050, QStringLiteral("015"), 6000, 6400},
        {6500, job.util.AjustaNumero(job.data.sCodBanco, kPaymentWidth), 6400, 8500},
    }};
    page.cells(bank);
    const std::array<PageCell, 1> name{{
        {9000, job.util.AjustaNumero(GetBanco(*job.db, job.data.sCodBanco), kPaymentWidth), 8500,
         kPageThreeRight},
    }};
    page.cells(name);
}

} // namespace

void pHoja3(PreviewJob& job) {
    job.draw(pNuevaHoja());
    RowCursor cursor{350, 300};
    StatementPage page(job, iHoja, cursor);
    sectionTitle(page, "2.-  DETERMINACION DEL IMPUESTO A LA RENTA");
    page.sectionRows(kDeterminacion);
    cursor.step();
    sectionTitle(
        page, "3.-  DETERMINACION DE LA DEUDA TRIBUTARIA-CREDITOS CONTRA EL IMPUESTO A LA RENTA");
    page.sectionRows(kCreditos);
    cursor.step();
    sectionTitle(page, "4.- DEUDA TRIBUTARIA");
    refundChoice(page, job);
    page.sectionRows(kDeuda);
    formaDePago(page, job);
}

} // namespace kvr
