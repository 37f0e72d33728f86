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
    {100},
    {101},
    {103},
    {105},
    {106},
    {107},
    {108},
    {150},
    {110},
    {113},
    {111},
}};

// The second subtotal's caption leaves its parenthesis open, as the form
// prints it.
const std::array<BoxRow, 17> kCreditBoxRows{{
    {kSubheading, "Créditos sin Devolución"},
    {123},
    {136},
    {134},
    {126},
    {125},
    {504},
    {kSubheading, "Créditos con devolución"},
    {127},
    {128},
    {130},
    {124},
    {129},
    {506},
    {131},
    {kSubheading, "Otros"},
    {279},
}};

// The label of box 160 has two blanks before the rate.
const std::array<BoxRow, 6> kITF{{
    {155},
    {156},
    {157},
    {158},
    {159},
    {160},
}};

void pImprimeCreditos(PrintPage& page) {
    page.sectionTitle(QStringLiteral("3.-  DETERMINACION DE LA DEUDA TRIBUTARIA-CREDITOS CONTRA "
                                     "EL IMPUESTO A LA RENTA"),
                      kFullWidth);
    for (const BoxRow& row : kCreditBoxRows) {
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
