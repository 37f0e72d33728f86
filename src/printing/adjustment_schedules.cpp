/*
 * Builds these schedule pages from fixed concept tables. pImprimeAsistentes103 reads each
 * schedule's box range into a StoredBoxes. It then draws the schedule through the shared
 * writeAdjustment helpers: title, amount heading, one framed row per concept and a total row.
 * Those rows move the PrintPage cursor down. The loss table instead draws at fixed positions on a
 * page of its own. giPagina is the shared page counter: the caller picks the first page, each
 * newPage here increments it, and the Otros listings move it in between.
 */
#include "annex_printout.h"

#include "adjustment_concepts.h"

#include "vb_format.h"
#include "vb_number.h"

#include <algorithm>
#include <array>
#include <map>
#include <span>

// The schedules behind three boxes of the return: the additions (103) and
// deductions (105) made to determine the taxable income, concept by concept,
// and the tax loss of earlier years that can be offset (108). Every concept
// is printed whether or not the return stores a value for it; the amounts are
// the stored box rows and each total is the sum of the rows read, not the
// stored value of box 103, 105 or 108. The "Otros" detail of boxes 103 and
// 105 stands between the deductions and the losses.
namespace kvr {

namespace {

// A concept of a schedule; a row is two lines high at least.
using Concept = AdjustmentConcept;

// Boxes must run in ascending order from 520 to 546, because readSchedule and writeTotal take the
// first and last entry as the box range. Unused slots of each four-line array stay null and come
// after the set lines, which writeAdjustmentRow relies on when it counts them.
const std::array<Concept, 27> kAdiciones{{
    {520,
     {"Mayor depreciación como consecuencia de revaluaciones ", "voluntarias.",
      "Base Legal : Inc. I) del Artículo 44"}},
    {521,
     {"Depreciaciones de activo fijo en exceso.",
      "Base Legal : Inc f) del Artículo 37, 39 y 40 del TUO de la Ley ",
      "Imp. a la Renta y Artículo 22 del Reglamento"}},
    {522,
     {"Mermas y desmedros de existencias no sustentados.",
      "Base Legal:Inc f) del Artículo 37 del TUO de la Ley del Imp.a la Renta"}},
    {523, {"Adiciones por arrendamiento financiero.", "Base Legal : D.Leg 299 y modificatorias"}},
    {524,
     {"La amortización de llaves, marcas,patentes,procedimientos de ",
      "fabricación, juanillos y otros activos intangibles similares.",
      "Base Legal:Inc.g) del Artículo 44 del TUO de la Ley del Imp.a la Renta"}},
    {525,
     {"Agregados para lo señalado en el Artículo 63 en empresas de ", "construcción o similares.",
      "Base Legal : Artículo 63 del TUO de la Ley del Imp. a la Renta"}},
    {526,
     {"Gastos Personales y de sustento del contribuyente y sus famil.",
      "Base Legal:Inc.a) del Artículo 44 del TUO de la Ley del Imp.a la Renta"}},
    {527,
     {"El Impuesto a la Renta.",
      "Base Legal:Inc.b) del Artículo 44 del TUO de la Ley del Imp.a la Renta"}},
    {528,
     {"Multas, recargos, intereses moratorios y sanciones.",
      "Base Legal:Inc.c) del Artículo 44 del TUO de la Ley del Imp.a la Renta"}},
    {529,
     {"Donaciones y cualquier acto de liberalidad.",
      "Base Legal:Inc.d) del Artículo 44 del TUO de la Ley del Imp.a la Renta"}},
    {530,
     {"Sumas Invertidas en adquisición de bienes o mejoras de ",
      "carácter permanente cargado a gastos.",
      "Base Legal : Inc. e) del Artículo 44 y Artículo 41 ",
      "del TUO de la Ley del Imp. a la Renta"}},
    {531,
     {"Las asignaciones destinadas a la constitución de reservas o",
      "provisiones cuya deducción no admite la Ley del Imp.a la Renta",
      "Base Legal:Inc.f) del Artículo 44 del TUO de la Ley del Imp.a la Renta"}},
    {532,
     {"Parte que exceda el porcentaje usual de comisiones ",
      "mercantiles originadas en el exterior",
      "Base Legal:Inc.h) del Artículo 44 del TUO de la Ley del Imp.a la Renta"}},
    {533,
     {"Gastos cuya documentación sustentatoria no cumpla con los ",
      "requisitos y caract. establecidas en el Regl. de Comp. de Pago",
      "Base Legal:Inc j) del Artículo 44 del TUO de la Ley del Imp.a la Renta"}},
    {534,
     {"El Impuesto General a las Ventas que grava el retiro de bienes",
      "Base Legal:Inc k) del Artículo 44 del TUO de la Ley del Imp.a la Renta"}},
    {535,
     {"Impuesto a la Renta de Terceros asumido por el contribuyente.",
      "Base Legal : Artículo 47 del TUO de la Ley del Imp. a la Renta"}},
    {536,
     {"La parte de los intereses que no excede el monto de ",
      "los ingresos por intereses exonerados.",
      "Base Legal:Inc.a) del Artículo 37 del TUO de la Ley del Imp.a la Renta"}},
    {537,
     {"Castigos por deudas incobrables que incumplen con", "los requisitos legales.",
      "Base Legal : Inc. i) del Artículo 37 del TUO de la Ley del ",
      "Imp. a la Renta  e Inc. g) del Artículo 21 del Reglamento"}},
    {538,
     {"Provisiones por deudas de cobranza dudosa que incumplen con ", "los requisitos legales.",
      "Base Legal : Inc. i) del Artículo 37 del TUO de la Ley del  ",
      "Imp. a la Renta e Inc. f) del Artículo 21 del Reglamento"}},
    {539,
     {"Exceso de remuneraciones al Directorio(6% de la ", "utilidad comercial)",
      "Base Legal : Inc. m) del Artículo 37 del TUO de la Ley del Imp.",
      "a la Renta e Inc. l) del Artículo 21 del Reglamento"}},
    {540,
     {"Exceso de gastos de Representación (0.5% ingresos  brutos,", "límite 40 UIT)",
      "Base Legal : Inc. q) del Artículo 37 del TUO de la Ley del Imp. a la ",
      "Renta e Inc. m) del Artículo 21 del Reglamento"}},
    {541,
     {"Exceso de viáticos cargados a gastos.",
      "Base Legal : Inc. r) del Artículo 37 del TUO de la Ley del ",
      "Imp. a la Renta y  Artículo 21 del Reglamento"}},
    {542,
     {"Exceso de Gastos sustentados con boleta de venta.",
      "Base Legal : Artículo 37 del TUO de la Ley del Imp. a la Renta e ",
      "Inc. ñ) del Artículo 21 del Reglamento"}},
    {543,
     {"Gastos no devengados cargados a resultados.",
      "Base Legal:Inc.a) del Artículo 57 del TUO de la Ley del Imp.a la Renta"}},
    {544,
     {"Gastos de ejercicios anteriores.",
      "Base Legal:Inc.a) del Artículo 57 del TUO de la Ley del Imp.a la Renta"}},
    {545,
     {"Costos y/o Gastos pagados sin utilizar Medios de Pago. ",
      "Base Legal: artículo 8° de la Ley 28194"}},
    {546, {"Otros"}},
}};

// The same ascending rule holds here, so the deductions read and total boxes 547 to 554.
const std::array<Concept, 8> kDeducciones{{
    {547,
     {"Depreciaciones de activo fijo.", "Base Legal : Inc. f) del Artículo 37, 39 y 40  ",
      "del TUO de la Ley del Impuesto a la Renta y Artículo 22 del Reglamento"}},
    {548,
     {"Deducciones por arrendamiento financiero.",
      "Base Legal : Artículo 19 del D.Leg 299 y D.S. 559-84-EFC"}},
    {549,
     {"La amortización de llaves, marcas,patentes,procedimientos de",
      "fabricación,juanillos y otros activos intangibles similares.",
      "Base Legal :  Inc. g) del Artículo 44 del TUO de la Ley del Impuesto a la Renta",
      "e Inc. a) del Artículo 25 del Reglamento"}},
    {550,
     {"Deducciones  para lo señalado en el Artículo 63 ",
      "en empresas de construcción o similares.",
      "Base Legal : Artículo 63 del TUO de la Ley del Impuesto a la Renta ",
      "y Artículo 36 del Reglamento"}},
    {551,
     {"Dividendos percibidos.",
      "Base Legal:Inc.a) del Artículo 25 del TUO de la Ley del Impuesto a la Renta"}},
    {552,
     {"Ingresos financieros exonerados neto.",
      "Base Legal : Artículo 37 del TUO de la Ley del Impuesto a la Renta ",
      "e Inc. p) del Artículo 21 del Reglamento"}},
    {553,
     {"Deducciones por personal con discapacidad empleado.",
      "Base Legal: Inc. z) del Artículo 37 del TUO de la Ley del Impuesto a la Renta."}},
    {554, {"Otros"}},
}};

// The title, concepts and total label are read by writeAdjustmentTitle, writeConcepts and
// writeTotal respectively.
const AdjustmentSchedule kAsistente103{
    "I.-  ASISTENTE DE LA CASILLA 103 (Adiciones para determinar la Renta Imponible)", kAdiciones,
    "TOTAL ADICIONES"};
const AdjustmentSchedule kAsistente105{
    "II.-  ASISTENTE DE LA CASILLA 105 (Deducciones para determinar la Renta Imponible)",
    kDeducciones, "TOTAL DEDUCCIONES"};

// An amount cell: the amount as "###,###,###,##0" (a stored amount as the
// number it holds, "" staying ""), right-aligned to 16.
const QString kAmountMask = QStringLiteral("###,###,###,##0");

} // namespace

const AdjustmentSchedule& asistente103() {
    return kAsistente103;
}
const AdjustmentSchedule& asistente105() {
    return kAsistente105;
}

QString adjustmentAmountCell(const cUtilitarios& util, const QString& amount) {
    return util.AjustaNumero(vb::Format(amount, kAmountMask), 16);
}
// The double overload formats computed totals, while the string overload takes a stored row's
// text.
QString adjustmentAmountCell(const cUtilitarios& util, double amount) {
    return util.AjustaNumero(vb::Format(amount, kAmountMask), 16);
}

// Draws the bold title on the current line and frames it across the page. It then draws a flat
// frame (same y at both ends) one row below the frame's top as the rule, then steps one row.
void writeAdjustmentTitle(PrintPage& page, const char* title) {
    page.text(300, page.iYTexto(), QString::fromUtf8(title), true, 9);
    page.cell(150, 11000);
    const int rule = page.iYCuadro() + kRowHeight;
    page.frame(150, rule, 11000, rule);
    page.advance();
}

// The heading's cell, 8900 to 11000, is the same column that writeAdjustmentRow frames each amount
// in.
void writeAdjustmentAmountHeading(PrintPage& page) {
    page.text(9400, page.iYTexto(), QStringLiteral("    Monto"), true, 8);
    page.cell(8900, 11000);
    page.advance();
}

void writeAdjustmentRow(PrintPage& page, std::span<const char* const> lines,
                        const QString& amount) {
    // Counts the non-null lines. Because the tables fill lines from the front, the first count
    // entries are exactly the set ones, and lines[k] below never reads a null.
    const auto count = static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [](const char* line) { return line; }));
    for (int k = 0; k < count; ++k) {
        page.text(300, page.iYTexto() + k * kRowHeight, QString::fromUtf8(lines[k]));
    }
    // A row is at least two rows high, so Otros and a total label still get a two-row frame. For
    // example, box 520 has three lines, giving a cell three rows high and an advance of three
    // rows. Both cells and the advance share this height.
    const int rows = std::max(2, count);
    page.cell(150, 11000, rows);
    // The amount stands on the row's first line, 100 twips inside the amount cell drawn next.
    page.text(9000, page.iYTexto(), amount);
    page.cell(8900, 11000, rows);
    page.advance(rows);
}

namespace {

using Schedule = AdjustmentSchedule;

// A text (when `text` is set, at x1, y1) or a frame of a fixed block.
struct Drawn {
    // Frame entries give both corners. Text entries leave x2 and y2 at zero and are told apart
    // from frames only by a non-null text.
    int x1, y1, x2, y2;
    const char* text = nullptr;
    bool bold = false;
    // Texts are size 8 unless set; the title uses 9.
    double size = 8;
};

// The heading of the loss carry-forward table, on a page of its own.
const std::array<Drawn, 8> kCabecera108{{
    {300, 350, 0, 0,
     "V.-  ASISTENTE DE LA CASILLA 108 (Pérdida Tributaria compensable de ejercicios anteriores)",
     true, 9},
    {150, 300, 10000, 570},
    {3400, 570, 10000, 840},
    {3600, 620, 0, 0, "Saldo de pérdidas al 31/12/2006", true},
    {150, 570, 10000, 570},
    {7200, 620, 0, 0, "Compensación de Pérdidas", true},
    {150, 570, 10000, 840},
    {7000, 570, 10000, 840},
}};

// A year of the loss table: the loss balance left and the loss offset.
struct LossYear {
    const char* year;
    int balanceBox;
    int offsetBox;
};
// Balance boxes 881 to 884 and offset boxes 885 to 888 each form one contiguous range, which the
// Total line sums with StoredBoxes::total.
const std::array<LossYear, 4> kLossYears{{
    {"2002", 881, 885},
    {"2003", 882, 886},
    {"2004", 883, 887},
    {"2005", 884, 888},
}};
// The first year's line sits at 890, just below the heading frames that end at 840. Each later
// line is one kRowHeight lower.
constexpr int kLossRowsY = 890;
constexpr int kLossLabelX = 300;
// These columns fall inside the heading's two columns, which start at 3400 and 7000.
constexpr int kBalanceX = 5150;
constexpr int kOffsetX = 8100;

// The stored rows of a range of boxes: each box's amount as
// "#,###,###,##0" ("" when the box has no row) and its amounts read back
// as whole numbers for the totals.
class StoredBoxes {
public:
    StoredBoxes(ReturnPrintJob& job, int first, int last) {
        // The filter begins with AND, so it is added to the conditions job.printed.rows builds.
        // VAL(CASILLA) makes the box text compare as a number.
        db::Query rows = job.printed.rows(
            job.db, QStringLiteral("DET"),
            QStringLiteral(" AND VAL(CASILLA) >= ? AND VAL(CASILLA) <= ?"), {first, last});
        while (rows.next()) {
            const int box = static_cast<int>(vb::Val(rows.text(QStringLiteral("Casilla"))));
            const QString stored = rows.text(QStringLiteral("i_valor"));
            // A box with several rows keeps the text of the last one read here, while its sum on
            // the next line adds all of them.
            amounts_[box] = vb::Format(stored, QStringLiteral("#,###,###,##0"));
            // The stored text is printed with a whole-number mask without separators, then read
            // back with Val, so the sum adds plain numbers.
            sums_[box] += vb::Val(vb::Format(stored, QStringLiteral("#########0")));
        }
    }

    // A box without a row gives an empty string, so its concept still prints, with a blank amount.
    QString amount(int box) const {
        const auto found = amounts_.find(box);
        return found == amounts_.end() ? QString() : found->second;
    }
    // The sum of the rows of boxes `first` to `last`.
    double total(int first, int last) const {
        double sum = 0;
        for (auto it = sums_.lower_bound(first); it != sums_.end() && it->first <= last; ++it) {
            sum += it->second;
        }
        return sum;
    }

private:
    std::map<int, QString> amounts_;
    std::map<int, double> sums_;
};

void writeConcepts(PrintPage& page, const cUtilitarios& util, const StoredBoxes& stored,
                   std::span<const Concept> concepts) {
    for (const Concept& c : concepts) {
        writeAdjustmentRow(page, c.lines, adjustmentAmountCell(util, stored.amount(c.box)));
    }
}

void writeTotal(PrintPage& page, const cUtilitarios& util, const Schedule& schedule,
                const StoredBoxes& stored) {
    // A one-entry caption list, so the total row takes the two-row minimum height.
    const std::array<const char*, 1> label{schedule.totalLabel};
    // The range is the schedule's first to last concept box, the same range readSchedule read, so
    // the total covers every row behind the amounts shown above it.
    writeAdjustmentRow(page, label,
                       adjustmentAmountCell(util, stored.total(schedule.concepts.front().box,
                                                               schedule.concepts.back().box)));
}

StoredBoxes readSchedule(ReturnPrintJob& job, const Schedule& schedule) {
    return {job, schedule.concepts.front().box, schedule.concepts.back().box};
}

// The loss carry-forward table: the balance and the offset of each year
// and their totals; no frames below the heading.
void writeLosses(PrintPage& page, const cUtilitarios& util, const StoredBoxes& stored) {
    // The heading and the lines below use absolute positions rather than the page cursor, so the
    // caller starts a new page before calling this.
    for (const Drawn& d : kCabecera108) {
        if (d.text) {
            page.text(d.x1, d.y1, QString::fromUtf8(d.text), d.bold, d.size);
        } else {
            page.frame(d.x1, d.y1, d.x2, d.y2);
        }
    }
    int y = kLossRowsY;
    // Each call draws one line at y and then moves y down a row. It is used for the four year
    // lines and then the Total line.
    const auto line = [&](const QString& label, const QString& balance, const QString& offset) {
        page.text(kLossLabelX, y, label);
        page.text(kBalanceX, y, balance);
        page.text(kOffsetX, y, offset);
        y += kRowHeight;
    };
    for (const LossYear& year : kLossYears) {
        line(QString::fromLatin1(year.year),
             adjustmentAmountCell(util, stored.amount(year.balanceBox)),
             adjustmentAmountCell(util, stored.amount(year.offsetBox)));
    }
    // Each column totals its own box range, 881 to 884 and 885 to 888, so balances and offsets
    // never mix even though one StoredBoxes holds all eight boxes.
    line(QStringLiteral("Total"),
         adjustmentAmountCell(
             util, stored.total(kLossYears.front().balanceBox, kLossYears.back().balanceBox)),
         adjustmentAmountCell(
             util, stored.total(kLossYears.front().offsetBox, kLossYears.back().offsetBox)));
}

} // namespace

void pImprimeAsistentes103(ReturnPrintJob& job) {
    // The page break and the portrait tag of the first page are the
    // caller's: the additions start on the page it left in giPagina.
    PrintPage page = job.page(job.giPagina);
    const std::span<const Concept> additions = kAsistente103.concepts;

    // The additions are read once, before drawing, so both of their pages and their total come
    // from the same rows.
    const StoredBoxes added = readSchedule(job, kAsistente103);
    writeAdjustmentTitle(page, kAsistente103.title);
    writeAdjustmentAmountHeading(page);
    // The first 19 concepts, boxes 520 to 538, fill the first page.
    writeConcepts(page, job.util, added, additions.first(kAdicionesOnFirstPage));
    // The additions go on on the next page under the amount heading alone.
    page.newPage(++job.giPagina);
    writeAdjustmentAmountHeading(page);
    // The remaining eight, boxes 539 to 546, follow on the second page, with the total row after
    // them.
    writeConcepts(page, job.util, added, additions.subspan(kAdicionesOnFirstPage));
    writeTotal(page, job.util, kAsistente103, added);

    // The deductions follow one row lower on the same page.
    const StoredBoxes deducted = readSchedule(job, kAsistente105);
    // Leaves one empty row between the additions' total and the deductions title.
    page.advance();
    writeAdjustmentTitle(page, kAsistente105.title);
    writeAdjustmentAmountHeading(page);
    writeConcepts(page, job.util, deducted, kAsistente105.concepts);
    writeTotal(page, job.util, kAsistente105, deducted);

    // One read spans boxes 881 to 888, balances and offsets together; writeLosses separates them
    // by range.
    const StoredBoxes losses(job, kLossYears.front().balanceBox, kLossYears.back().offsetBox);
    // An Otros listing prints only when fCuentaDetalle finds rows for it, and it moves giPagina
    // past its own pages.
    for (const int box : {103, 105}) {
        if (fCuentaDetalle(job.db, job.printed, box) > 0) {
            pImprimeDetalleOtros(job, box);
        }
    }
    // Incrementing after the listings puts the loss table on the page after the last one used,
    // whether or not any listing printed.
    page.newPage(++job.giPagina);
    writeLosses(page, job.util, losses);
}

} // namespace kvr
