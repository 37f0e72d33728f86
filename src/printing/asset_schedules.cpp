#include "annex_printout.h"
#include "fitted_amount.h"
#include "payment_schedules.h"
#include "schedule_amounts.h"

#include "vb_format.h"
#include "vb_number.h"

#include <QHash>
#include <array>
#include <cmath>
#include <span>

// The fixed-asset schedules behind boxes 317, 328, 417 and 428: a row for
// each of the nine asset classes with the columns of the box's assistant,
// and the closing balances totalled. Each schedule page starts fresh, so
// every position is a fixed number.
namespace kvr {

namespace {

// A command of a heading block: a text at (x, y) or, without a text, the
// frame (x, y)-(x2, y2).
struct Draw {
    int x;
    int y;
    const char* text = nullptr;
    int x2 = 0;
    int y2 = 0;
};
constexpr Draw caption(int x, int y, const char* text) {
    return {x, y, text};
}
constexpr Draw frame(int x1, int y1, int x2, int y2) {
    return {x1, y1, nullptr, x2, y2};
}

// An asset class (claseact 1 to 9, in row order): its row's top below the
// panel's first row, its height and its label lines.
struct AssetClass {
    int top;
    int height;
    std::array<const char*, 3> lines;
};
constexpr int kClassCount = 9;
const std::array<AssetClass, kClassCount> kAssetClasses{{
    {0, 540, {"Terrenos"}},
    {540, 540, {"Edificios y", "otras construc."}},
    {1080, 810, {"Maquinaria,", "Equipo y otras", "unid. de explot."}},
    {1890, 540, {"Unidades de", "Transporte"}},
    {2430, 540, {"Muebles y", "Enseres"}},
    {2970, 540, {"Equipos Diversos"}},
    {3510, 540, {"Unidades de", "Reemplazo"}},
    {4050, 540, {"Unidades", "por recibir"}},
    {4590, 540, {"Trabajos", "en curso"}},
}};
// The class whose first label line a panel may word differently.
constexpr int kMachineryClass = 2;
constexpr int kLabelX = 350;

// A retirement prints as its magnitude between parentheses, and not at all
// when the class has no value.
enum class Cell { Amount, Retirement };

// An amount column: the stored column, the x of its cell, the rule at the
// cell's left (50 twips right of the x in the columns that start there) and
// its mask.
struct AmountColumn {
    const char* name;
    int x;
    int left;
    Cell cell = Cell::Amount;
    const char* mask = kScheduleAmountMask;
};

struct Panel {
    std::array<std::span<const Draw>, 3> headings; // drawn one after the other
    int firstRow;                                  // the top of the first class's row
    std::span<const RowFrame> frames;
    std::span<const AmountColumn> amounts;
    const char* machineryLine = "Maquinaria,";
};

// The bold line under a schedule: the label, the total of the closing
// balances and the frame around them.
struct TotalLine {
    const char* label;
    int labelX;
    int amountX;
    int y;
    int right;
};

struct AssetSchedule {
    const char* table;
    const char* box;
    const char* title;
    const char* valuation; // the title's second line
    int valuationX;
    std::span<const Panel> panels;
    TotalLine total;
    int shift = 0; // drawn this far below its declared positions
};

// AssetSchedule 317 (and the first columns of 328).
const std::array<Draw, 6> kClassAndOpening{{
    caption(350, 1430, "Clase de Activo"),
    caption(350, 1700, "     Fijo"),
    frame(300, 1110, 2050, 2190),
    caption(2150, 1430, " Saldos inic."),
    caption(2150, 1700, "al 01/01/2006"),
    frame(2050, 1110, 3550, 2190),
}};
const std::array<Draw, 13> kAdditions317{{
    caption(5800, 1160, "ADICIONES"),
    frame(3550, 1110, 9550, 1380),
    caption(3650, 1700, "  Compras y  "),
    caption(3650, 1970, "   Mejoras  "),
    caption(5150, 1970, "   Aportes"),
    frame(5050, 1380, 6550, 2190),
    caption(6650, 1430, " Reorganiz. de Sociedades"),
    frame(6550, 1380, 9550, 1650),
    caption(6650, 1970, "    Costo"),
    frame(6550, 1650, 8050, 2190),
    caption(8150, 1700, " Incremento"),
    caption(8150, 1970, " Mayor valor"),
    frame(8050, 1650, 9550, 2190),
}};
// The second panel of 317 and 328 opens alike and closes alike.
const std::array<Draw, 12> kSecondPanelOpening{{
    caption(350, 8180, "Clase de Activo"),
    caption(350, 8450, "     Fijo"),
    frame(300, 7860, 2050, 8940),
    caption(2950, 7910, "ADICIONES"),
    frame(2050, 7860, 5050, 8130),
    frame(2050, 7860, 9550, 8130),
    caption(2150, 8180, "Incremento "),
    caption(2150, 8450, "por revaluac."),
    caption(2150, 8720, "voluntaria"),
    frame(2050, 8130, 3550, 8940),
    caption(3650, 8720, "    Otras"),
    frame(2050, 8130, 5050, 8940),
}};
const std::array<Draw, 4> kClosingBalance{{
    caption(8150, 8180, "  Saldos   "),
    caption(8150, 8450, " Finales al "),
    caption(8150, 8720, " 31/12/2006 "),
    frame(8050, 8130, 9550, 8940),
}};
const std::array<Draw, 5> kRetirements317{{
    caption(6100, 7910, "RETIROS"),
    frame(5050, 7860, 8050, 8130),
    caption(5150, 8720, "   Ventas"),
    caption(6650, 8720, "    Otros"),
    frame(6550, 8130, 8050, 8940),
}};
const std::array<RowFrame, 6> kRowFrames317{
    {{300, 2050}, {2050, 3550}, {3550, 5050}, {5050, 6550}, {5050, 8050}, {300, 9550}}};
const std::array<AmountColumn, 5> kAmounts317First{{
    {"SaldoIni", 2050, 2050},
    {"AdiCompMej", 3550, 3550},
    {"AdiAportes", 5050, 5050},
    {"AdiCosto", 6500, 6550},
    {"AdiIncMayorVal", 8050, 8050},
}};
const std::array<AmountColumn, 5> kAmounts317Second{{
    {"AdiIncRevVol", 2050, 2050},
    {"AdiOtras", 3550, 3550},
    {"RetVentas", 5050, 5050, Cell::Retirement},
    {"RetOtros", 6500, 6550, Cell::Retirement},
    {"SaldoFin", 8050, 8050},
}};
const std::array<Panel, 2> kPanels317{{
    {{kClassAndOpening, kAdditions317}, 2190, kRowFrames317, kAmounts317First},
    {{kSecondPanelOpening, kRetirements317, kClosingBalance},
     8940,
     kRowFrames317,
     kAmounts317Second,
     "Maquinaria"},
}};

// AssetSchedule 328.
const std::array<Draw, 16> kCharges328First{{
    caption(8000, 1160, "ADICIONES"),
    frame(6550, 1110, 11000, 1380),
    caption(3650, 1970, "  % Deprec."),
    frame(3550, 1110, 5050, 2190),
    caption(5150, 1730, "De Saldos "),
    caption(5150, 1970, "Iniciales "),
    frame(5050, 1110, 6550, 2190),
    caption(8150, 1430, " Reorganiz. de Sociedades"),
    caption(6650, 1700, "Compras  Mej."),
    caption(6650, 1970, "y Aportes"),
    frame(6550, 1380, 8050, 2190),
    frame(8050, 1380, 11000, 1650),
    caption(8150, 1700, "   Costo   "),
    frame(9550, 1650, 11000, 2190),
    caption(9650, 1700, " Incremento"),
    caption(9650, 1970, " Mayor valor"),
}};
const std::array<Draw, 7> kCharges328Second{{
    caption(5150, 8180, " Total"),
    caption(5150, 8450, "Cargos del"),
    caption(5150, 8720, " periodo"),
    caption(6650, 8180, " Retiros"),
    caption(6650, 8450, "por Ventas"),
    caption(6650, 8720, " y otros"),
    frame(6550, 8130, 8050, 8940),
}};
const std::array<RowFrame, 7> kRowFrames328First{{{300, 2050},
                                                  {2050, 3550},
                                                  {3550, 5050},
                                                  {5050, 6550},
                                                  {5050, 8050},
                                                  {5050, 9550},
                                                  {300, 11000}}};
const std::array<AmountColumn, 6> kAmounts328First{{
    {"SaldoIni", 2050, 2050},
    {"Deprec", 3550, 3550, Cell::Amount, "###,##0.00"},
    {"CarDPSaldoIni", 5050, 5050},
    {"CarDPCompMej", 6500, 6550},
    {"CarDPCosto", 8050, 8050},
    {"CarDPIncMayorVal", 9500, 9550},
}};
const std::array<AmountColumn, 5> kAmounts328Second{{
    {"CarDPIncRevVol", 2050, 2050},
    {"CarDPOtras", 3550, 3550},
    {"CarDPTotCarPer", 5050, 5050},
    {"RetVentas", 6500, 6550, Cell::Retirement},
    {"SaldoFin", 8050, 8050},
}};
const std::array<Panel, 2> kPanels328{{
    {{kClassAndOpening, kCharges328First}, 2190, kRowFrames328First, kAmounts328First},
    {{kSecondPanelOpening, kCharges328Second, kClosingBalance},
     8940,
     kRowFrames317,
     kAmounts328Second},
}};
const std::array<AmountColumn, 6> kAmounts328FirstWholeRate{{
    {"SaldoIni", 2050, 2050},
    {"Deprec", 3550, 3550},
    {"CarDPSaldoIni", 5050, 5050},
    {"CarDPCompMej", 6500, 6550},
    {"CarDPCosto", 8050, 8050},
    {"CarDPIncMayorVal", 9500, 9550},
}};
const std::array<Panel, 2> kPanels328WholeRate{{
    {{kClassAndOpening, kCharges328First}, 2190, kRowFrames328First, kAmounts328FirstWholeRate},
    kPanels328[1],
}};

// Schedules 417 and 428: the closing balance alone.
const std::array<Draw, 7> kClosingOnly{{
    caption(350, 1160, "Clase de Activo"),
    caption(350, 1430, "     Fijo"),
    frame(300, 1110, 2050, 1920),
    caption(2150, 1160, " Saldos"),
    caption(2150, 1430, "Finales al"),
    caption(2150, 1700, "31/12/2006"),
    frame(2050, 1110, 3550, 1920),
}};
const std::array<RowFrame, 2> kRowFramesClosing{{{300, 2050}, {2050, 3550}}};
const std::array<AmountColumn, 1> kAmountsClosing{{{"SaldoFin", 2050, 2050}}};
const std::array<Panel, 1> kPanelsClosing{{
    {{kClosingOnly}, 1920, kRowFramesClosing, kAmountsClosing},
}};

const AssetSchedule k317{
    "FMBWMOV_IME",
    "317",
    "III.-  ASISTENTE DE LA CASILLA 317 (MOVIMIENTO DE INMUEBLES, MAQUINARIA Y  EQUIPO)",
    "Valor Histórico al 31/12/2006",
    370,
    kPanels317,
    {"TOTAL Casilla 317", 4650, 7550, 14120, 9550}};
const AssetSchedule k328{
    "FMBWMOVDA_IME",
    "328",
    "IV.-  ASISTENTE DE LA CASILLA 328 (MOV. DE LA DEPREC. ACUMULADA INMUEBLES, "
    "MAQUINARIA Y  EQUIPO)",
    "Valor Histórico al 31/12/2006",
    370,
    kPanels328,
    {"TOTAL Casilla 328", 4650, 7550, 14120, 9550}};
const AssetSchedule k417{
    "FMBWMOV_IME",
    "417",
    "V.-  ASISTENTE DE LA CASILLA 417 (MOVIMIENTO DE INMUEBLES, MAQUINARIA Y  EQUIPO)",
    "Valor Ajustado al 31/12/2006",
    350,
    kPanelsClosing,
    {"TOTAL Cas. 417", 400, 1550, 7100, 3550}};
// AssetSchedule 428 stands below 417 on the same page: the same layout, lower.
const AssetSchedule k428{
    "FMBWMOVDA_IME",
    "428",
    "VI.-  ASISTENTE DE LA CASILLA 428 (MOV. DE LA DEPREC. ACUMULADA INMUEBLES, "
    "MAQUINARIA Y  EQUIPO)",
    "Valor Ajustado al 31/12/2006",
    350,
    kPanelsClosing,
    {"TOTAL Cas. 428", 400, 1550, 7100, 3550},
    7020};

// The preview numbers the first two schedules after its own annex pages, and
// shows the depreciation rate of 328 as a whole number.
AssetSchedule renumbered(AssetSchedule schedule, const char* title) {
    schedule.title = title;
    return schedule;
}
const AssetSchedule k317Preview = renumbered(
    k317, "VI.-  ASISTENTE DE LA CASILLA 317 (MOVIMIENTO DE INMUEBLES, MAQUINARIA Y  EQUIPO)");
const AssetSchedule k328Preview = [] {
    AssetSchedule schedule =
        renumbered(k328, "VII.-  ASISTENTE DE LA CASILLA 328 (MOV. DE LA DEPREC. "
                         "ACUMULADA INMUEBLES, MAQUINARIA Y  EQUIPO)");
    schedule.panels = kPanels328WholeRate;
    return schedule;
}();

// The schedules a box's page holds, one below the other.
struct SchedulePage {
    const char* box;
    std::span<const AssetSchedule* const> schedules;
};
const std::array<const AssetSchedule*, 1> kPage317{&k317};
const std::array<const AssetSchedule*, 1> kPage328{&k328};
const std::array<const AssetSchedule*, 2> kPage417{&k417, &k428};
const std::array<SchedulePage, 3> kSchedulePages{{
    {"317", kPage317},
    {"328", kPage328},
    {"417", kPage417},
}};
const std::array<const AssetSchedule*, 1> kPage317Preview{&k317Preview};
const std::array<const AssetSchedule*, 1> kPage328Preview{&k328Preview};
const std::array<SchedulePage, 3> kPreviewSchedulePages{{
    {"317", kPage317Preview},
    {"328", kPage328Preview},
    {"417", kPage417},
}};

// The display texts of a schedule, class by class, by column name; a class
// without a row has none.
using ClassTexts = std::array<QHash<QString, QString>, kClassCount>;

ClassTexts readSchedule(const ReturnPrintJob& job, const AssetSchedule& schedule) {
    ClassTexts texts;
    for (int n = 1; n <= kClassCount; ++n) {
        db::Query row = job.printed.rows(job.db, QString::fromLatin1(schedule.table),
                                         QStringLiteral(" AND CASILLA = ? AND CLASEACT = ?"),
                                         {QString::fromLatin1(schedule.box), QString::number(n)});
        if (!row.next()) {
            continue;
        }
        for (const Panel& panel : schedule.panels) {
            for (const AmountColumn& column : panel.amounts) {
                const QString name = QString::fromLatin1(column.name);
                texts[n - 1].insert(name, scheduleText(row.text(name), column.mask));
            }
        }
    }
    return texts;
}

// The sum of the closing balances.
double closingTotal(const ClassTexts& texts) {
    double total = 0;
    for (const auto& classTexts : texts) {
        total += readBack(classTexts.value(QStringLiteral("SaldoFin")));
    }
    return total;
}

// A retirement's magnitude, whole and without separators, between
// parentheses: "-500" and "500" both give "(500)", "0" gives "()".
QString retirementField(const cUtilitarios& util, const QString& display) {
    const double plain = vb::Val(vb::Format(display, QStringLiteral("##########")));
    return util.AjustaNumero(vb::Format(std::abs(plain), QStringLiteral("(##########)")),
                             kScheduleCellWidth);
}

class ScheduleWriter {
public:
    ScheduleWriter(PrintPage& page, const cUtilitarios& util, int shift)
        : page_(page), util_(util), shift_(shift) {}

    void titleBlock(const AssetSchedule& schedule) {
        page_.text(350, 620 + shift_, QString::fromUtf8(schedule.title), true);
        frame(300, 570, 11000, 840);
        page_.text(schedule.valuationX, 890 + shift_, QString::fromUtf8(schedule.valuation), true);
        frame(300, 840, 11000, 1110);
    }

    void panel(const Panel& panel, const ClassTexts& texts) {
        for (const std::span<const Draw> part : panel.headings) {
            for (const Draw& command : part) {
                if (command.text) {
                    page_.text(command.x, command.y + shift_, QString::fromUtf8(command.text));
                } else {
                    frame(command.x, command.y, command.x2, command.y2);
                }
            }
        }
        const int first = panel.firstRow + shift_;
        for (int n = 0; n < kClassCount; ++n) {
            const AssetClass& assetClass = kAssetClasses[n];
            for (int line = 0; line < 3 && assetClass.lines[line]; ++line) {
                const char* text = n == kMachineryClass && line == 0 ? panel.machineryLine
                                                                     : assetClass.lines[line];
                page_.text(kLabelX, first + assetClass.top + 50 + line * kRowHeight,
                           QString::fromUtf8(text));
            }
        }
        for (int n = 0; n < kClassCount; ++n) {
            const AssetClass& assetClass = kAssetClasses[n];
            const int top = first + assetClass.top;
            for (const RowFrame& cell : panel.frames) {
                page_.frame(cell.left, top, cell.right, top + assetClass.height);
            }
            // The amounts stand on the row's last label line (the second for
            // a one-line label).
            const int y = top + assetClass.height - 220;
            for (const AmountColumn& column : panel.amounts) {
                const QString display = texts[n].value(QString::fromLatin1(column.name));
                if (column.cell == Cell::Amount) {
                    page_.text(
                        column.x, y,
                        fitAmount(util_, display, kScheduleCellWidth, column.x, column.left));
                } else if (!display.isEmpty()) {
                    page_.text(column.x, y, retirementField(util_, display));
                }
            }
        }
    }

    void totalLine(const TotalLine& line, double total) {
        const int y = line.y + shift_;
        const QString label =
            util_.AjustaNumero(QString::fromLatin1(line.label), kScheduleCellWidth);
        page_.text(line.labelX, y, label, true);
        // The total stands clear of its label, which may reach under it.
        page_.text(line.amountX, y,
                   scheduleTotal(util_, total, line.amountX, textEnd(line.labelX, label)), true);
        page_.frame(300, y - 50, line.right, y + kRowHeight - 50);
    }

private:
    void frame(int x1, int y1, int x2, int y2) { page_.frame(x1, y1 + shift_, x2, y2 + shift_); }

    PrintPage& page_;
    const cUtilitarios& util_;
    int shift_;
};

// A schedule is read whole, then drawn: title, panel by panel, total.
void printSchedule(ReturnPrintJob& job, PrintPage& page, const AssetSchedule& schedule) {
    const ClassTexts texts = readSchedule(job, schedule);
    ScheduleWriter writer(page, job.util, schedule.shift);
    writer.titleBlock(schedule);
    for (const Panel& panel : schedule.panels) {
        writer.panel(panel, texts);
    }
    writer.totalLine(schedule.total, closingTotal(texts));
}

// The page of `box` among `pages`, each of its schedules one below the
// other; a box without a page draws nothing.
void printSchedulePage(ReturnPrintJob& job, std::span<const SchedulePage> pages,
                       const QString& box) {
    for (const SchedulePage& schedulePage : pages) {
        if (box == QLatin1StringView(schedulePage.box)) {
            PrintPage page = startSchedulePage(job);
            for (const AssetSchedule* schedule : schedulePage.schedules) {
                printSchedule(job, page, *schedule);
            }
            return;
        }
    }
}

} // namespace

void pImprimeAsistente(ReturnPrintJob& job, const QString& box) {
    if (box == u"128") {
        pImprimeAsistente128(job);
        return;
    }
    printSchedulePage(job, kSchedulePages, box);
}

void pImprimeAsistenteActivosPrevia(ReturnPrintJob& job, const QString& box) {
    printSchedulePage(job, kPreviewSchedulePages, box);
}

} // namespace kvr
