#include "return_print_job.h"

#include <array>

// Page 3 of the return: the determination of the income tax (section 2), the
// credits against it (section 3), the tax debt and its payment (section 4,
// written by pImprimeDeudaTributaria) and the financial-transactions tax
// (section 5). Sections 2, 3 and 5 are the same rows on every return; only
// the payment form moves section 5 down, by two rows for a cheque.
namespace kvr {

namespace {

// A row of section 3 without a box: a caption that heads the credits below.
constexpr int kSubheading = 0;

const std::array<BoxRow, 11> kDeterminacion{{
    {100, "Utilidad antes de adiciones y deducciones"},
    {101, "Pérdida antes de adiciones y deducciones"},
    {103, "(+) Adiciones para determinar la renta imponible"},
    {105, "(-) Deducciones para determinar la renta imponible"},
    {106, "Renta neta del ejercicio"},
    {107, "Pérdida del ejercicio"},
    {108, "(-) Pérdidas netas compensables de ejercicios anteriores"},
    {150, "Inversión en la Amazonía"},
    {110, "Renta Neta Imponible"},
    {113, "Total Impuesto a la Renta"},
    {111, "Saldo de pérdidas no compensadas"},
}};

// The second subtotal's caption leaves its parenthesis open, as the form
// prints it.
const std::array<BoxRow, 17> kCreditos{{
    {kSubheading, "Créditos sin Devolución"},
    {123, "(-) Crédito por impuesto a la Renta de fuente extranjera"},
    {136, "(-) Crédito por reinversiones"},
    {134, "(-) Crédito por Inversión y/o Reinversión - Ley del Libro"},
    {126, "(-) Pago a cuenta del impuesto a la Renta acreditados contra el ITAN"},
    {125, "(-) Otros créditos sin derecho a devolución"},
    {504, "SUBTOTAL (Cas. 113 - (123+136+134+126+125))"},
    {kSubheading, "Créditos con devolución"},
    {127, "(-) Saldo a favor no aplicado del ejercicio anterior"},
    {128, "(-) Pagos a cuenta mensuales del ejercicio"},
    {130, "Retenc. 3era Categoría (Art. 73-B de la Ley del Impto a la Rta, 54-A del Reg.)"},
    {124, "Ley 28843 (No incluir monto compensado contra pagos a cta. de Rta.)"},
    {129, "(-) Otros créditos con derecho a devolución"},
    {506, "SUBTOTAL ( Cas 504 - Cas (127 + 128 + 130 + 124 + 129)"},
    {131, "Pagos del ITAN (No incluir monto compensado contra pagos a cta. de Rta.)"},
    {kSubheading, "Otros"},
    {279, "Saldo del ITAN no aplicado como crédito"},
}};

// The label of box 160 has two blanks before the rate.
const std::array<BoxRow, 6> kITF{{
    {155, "Monto total de pagos realizados en el ejercicio gravable"},
    {156, "Monto de pagos realiz. en el ejerc. gravable - utiliz. efect. o Medios de Pago"},
    {157, "Pago efectuados con otros medios de pago"},
    {158, "15% sobre el total de pagos realizados en el ejercicio gravable"},
    {159, "Base Imponible - Alícuota del Ejercicio - Exceso del 15% Total de Pagos"},
    {160, "ITF - Impuesto a Pagar - Base Imponible x  0.08 % x 2"},
}};

void pImprimeCreditos(PrintPage& page) {
    page.sectionTitle(QStringLiteral("3.-  DETERMINACION DE LA DEUDA TRIBUTARIA-CREDITOS CONTRA "
                                     "EL IMPUESTO A LA RENTA"),
                      kFullWidth);
    for (const BoxRow& row : kCreditos) {
        page.advance();
        if (row.box == kSubheading) {
            page.text(kFullWidth.labelX, page.iYTexto(), QString::fromUtf8(row.caption));
            page.cell(kFullWidth.labelLeft, kFullWidth.labelRight);
        } else {
            page.boxRow(row, kFullWidth);
        }
    }
}

} // namespace

void pImprimeHoja3(ReturnPrintJob& job) {
    PrintPage page = job.page(2);
    page.newPage(2);
    page.sectionTitle(QStringLiteral("2.-  DETERMINACION DEL IMPUESTO A LA RENTA"), kFullWidth);
    page.boxRows(kDeterminacion, kFullWidth);
    page.advance(2);
    pImprimeCreditos(page);
    pImprimeDeudaTributaria(job, page);
    page.advance(2);
    page.sectionTitle(QStringLiteral("5.-  ITF - IMPUESTO A LAS TRANSACCIONES FINANCIERAS"),
                      kFullWidth);
    page.boxRows(kITF, kFullWidth);
}

} // namespace kvr
