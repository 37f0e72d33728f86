#include "return_print_job.h"

#include <array>
#include <span>

// Section 4 of page 3, the tax debt: the income tax ("Imp. Renta 3ra.") and
// the financial-transactions tax ("ITF") side by side, the balance and the
// taxpayer's choice between a refund and applying it, the debt rows and the
// payment form. A payment by cheque adds the cheque number and the bank, two
// rows more; a payment in cash only marks its cell.
namespace kvr {

namespace {

// The payment by cheque as the return's header row stores it, with the
// bank's short name.
struct ChequeTexts {
    QString numCheque;
    QString codBanco;
    QString nombreBanco;
};

// What a placed command writes.
enum class Put {
    Text,   // a literal text
    Frame,  // a frame `rows` rows high
    Amount, // the amount field of `box`
    Code,   // the stored text of `box`, fitted to 5 without a number format
    Cheque, // a text of the payment by cheque, fitted to 16 as stored
};

// One command of a block laid out cell by cell, in a row counted from the
// block's first. The blocks list their commands row by row, in the order
// the page has always drawn them.
struct Placed {
    Put put;
    int row;
    int x;         // a text's x, a frame's left edge
    int right = 0; // a frame's right edge
    int rows = 1;  // a frame's height in rows
    int below = 0; // a text's drop below the row's text line
    const char* text = nullptr;
    int box = 0;
    QString ChequeTexts::*field = nullptr;
};

constexpr Placed say(int row, int x, const char* text, int below = 0) {
    return {.put = Put::Text, .row = row, .x = x, .below = below, .text = text};
}
constexpr Placed frameAt(int row, int left, int right, int rows = 1) {
    return {.put = Put::Frame, .row = row, .x = left, .right = right, .rows = rows};
}
constexpr Placed amount(int row, int x, int box, int below = 0) {
    return {.put = Put::Amount, .row = row, .x = x, .below = below, .box = box};
}
constexpr Placed code(int row, int x, int box, int below = 0) {
    return {.put = Put::Code, .row = row, .x = x, .below = below, .box = box};
}
constexpr Placed cheque(int row, int x, QString ChequeTexts::*field) {
    return {.put = Put::Cheque, .row = row, .x = x, .field = field};
}

// The two-row cells hold their number and value between the two text lines.
constexpr int kBetweenRows = 100;

// The balance over three rows: for the taxpayer, the choice of box 137 (1
// refund, 2 application, the options listed beside it) and the balance of box
// 138; for the treasury, the income tax of box 139 and the ITF of box 161.
const std::array<Placed, 26> kSaldo{{
    say(0, 300, " SALDO POR"),
    frameAt(0, 150, 1500, 3),
    say(0, 1600, " A FAVOR DEL"),
    say(0, 3300, "1.- Devolución"),
    frameAt(0, 3200, 4950, 2),
    say(0, 5000, "137", kBetweenRows),
    frameAt(0, 3200, 5350, 2),
    code(0, 5200, 137, kBetweenRows),
    frameAt(0, 6400, 8500, 2),
    say(0, 6050, "138", kBetweenRows),
    frameAt(0, 5350, 6000, 2),
    amount(0, 6500, 138, kBetweenRows),
    frameAt(0, 6000, 11000, 2),
    frameAt(0, 8500, 8900, 2),
    say(1, 300, "REGULARIZAR"),
    say(1, 1600, "CONTRIBUYENTE"),
    say(1, 3300, "2.- Aplic. F. P."),
    say(2, 1600, " A FAVOR DEL FISCO"),
    frameAt(2, 1500, 6000),
    frameAt(2, 1500, 6400),
    say(2, 6050, "139"),
    frameAt(2, 8500, 8900),
    amount(2, 6500, 139),
    frameAt(2, 8900, 11000),
    say(2, 8550, "161"),
    amount(2, 9000, 161),
}};

const std::array<Placed, 8> kFormaDePago{{
    say(0, 300, "Forma de Pago"),
    frameAt(0, 150, 6000),
    frameAt(0, 6000, 6400),
    say(0, 6500, "EFECTIVO"),
    frameAt(0, 6400, 8500),
    frameAt(0, 8500, 8900),
    say(0, 9000, "CHEQUE"),
    frameAt(0, 8900, 11000),
}};

// Cash: the mark in the cell before "EFECTIVO".
const std::array<Placed, 1> kEfectivo{{say(0, 6050, " X ")}};

// Cheque: the mark in the cell before "CHEQUE", then the cheque number and
// the bank under the form's numbers of these fields, 012 and 015.
const std::array<Placed, 15> kCheque{{
    say(0, 8550, " X "),
    say(1, 300, "Número de Cheque"),
    frameAt(1, 150, 6000),
    say(1, 8550, "012"),
    frameAt(1, 8500, 8900),
    cheque(1, 9000, &ChequeTexts::numCheque),
    frameAt(1, 8900, 11000),
    say(2, 300, "Banco"),
    frameAt(2, 150, 6000),
    say(2, 6050, "015"),
    frameAt(2, 6000, 6400),
    cheque(2, 6500, &ChequeTexts::codBanco),
    frameAt(2, 6400, 8500),
    cheque(2, 9000, &ChequeTexts::nombreBanco),
    frameAt(2, 8500, 11000),
}};

// A row of the debt: the income-tax box and, where the ITF has one, its box.
struct DebtRow {
    const char* label;
    int renta;
    int itf;
    bool total; // the amount to pay: its label bold and further right
};
constexpr int kNoBox = 0;

const std::array<DebtRow, 7> kDeuda{{
    {"Actualización del saldo", 142, kNoBox, false},
    {"Total Deuda Tributaria", 505, 565, false},
    {"(-) Saldo a favor del exportador", 141, kNoBox, false},
    {"(-) Pagos realizados antes de presentar este formulario", 144, 163, false},
    {"(+) Interés moratorio", 145, 164, false},
    {"SALDO DE LA DEUDA TRIBUTARIA", 146, 165, false},
    {"IMPORTE A PAGAR", 180, 181, true},
}};

// Writes a block from the cursor's row down; the cursor is left on the
// block's last row.
void place(const ReturnPrintJob& job, PrintPage& page, std::span<const Placed> block,
           const ChequeTexts& texts = {}) {
    int row = 0;
    for (const Placed& c : block) {
        for (; row < c.row; ++row) {
            page.advance();
        }
        const int y = page.iYTexto() + c.below;
        switch (c.put) {
        case Put::Text:
            page.text(c.x, y, QString::fromUtf8(c.text));
            break;
        case Put::Frame:
            page.cell(c.x, c.right, c.rows);
            break;
        case Put::Amount:
            page.text(c.x, y, page.amountField(c.box));
            break;
        case Put::Code:
            page.text(c.x, y, job.util.AjustaNumero(job.gaCasillas()[c.box], 5));
            break;
        case Put::Cheque:
            page.text(c.x, y, job.util.AjustaNumero(texts.*c.field, 16));
            break;
        }
    }
}

// The debt rows under the two tax columns; the income-tax column's cells
// take their sides from two frames drawn over all the rows first.
void pImprimeDeuda(PrintPage& page) {
    page.cell(150, 6400, static_cast<int>(kDeuda.size()));
    page.cell(150, 6000, static_cast<int>(kDeuda.size()));
    bool first = true;
    for (const DebtRow& row : kDeuda) {
        if (!first) {
            page.advance();
        }
        first = false;
        const int y = page.iYTexto();
        page.text(row.total ? 3300 : 300, y, QString::fromUtf8(row.label), row.total);
        page.cell(150, 11000);
        page.text(6050, y, boxNumber(row.renta));
        page.cell(8500, 8900);
        page.text(6500, y, page.amountField(row.renta));
        page.cell(8900, 11000);
        if (row.itf != kNoBox) {
            page.text(8550, y, boxNumber(row.itf));
            page.text(9000, y, page.amountField(row.itf));
        }
    }
}

} // namespace

void pImprimeDeudaTributaria(const ReturnPrintJob& job, PrintPage& page) {
    page.advance(2);
    // The headings fall above the two amount columns in the fixed-pitch face.
    page.sectionTitle(QStringLiteral("4.- DEUDA TRIBUTARIA") + QString(40, u' ') +
                          QStringLiteral("Imp. Renta 3ra.") + QString(15, u' ') +
                          QStringLiteral("ITF"),
                      kFullWidth);
    page.advance();
    place(job, page, kSaldo);
    page.advance();
    pImprimeDeuda(page);
    page.advance();
    place(job, page, kFormaDePago);
    const BankCheque bank = fBancoCheque(job.db, job.printed);
    if (bank.codBanco.isEmpty()) {
        place(job, page, kEfectivo);
    } else {
        place(job, page, kCheque,
              {bank.numCheque, bank.codBanco, fNombreBanco(job.db, bank.codBanco)});
    }
}

} // namespace kvr
