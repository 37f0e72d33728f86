#include "annex_printout.h"
#include "detail_listing.h"
#include "vb_text.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

// The hydrocarbons and mining annexes: one page for each exploration block
// or concession of the return, a framed form of label and value rows (the
// agreement, the record's balance sheet, its income statement and tax and,
// for mining, its credits and final balances). Both annexes share the kinds
// of row, their positions and the one loop that writes them; they differ in
// the title, a few rows and how a missing agreement date shows.
namespace kvr {

namespace {

// The row's label and its frame across the page.
constexpr int kAnnexLabelX = 300;
constexpr int kRowLeft = 150;
constexpr int kRowRight = 8500;
// The value cell at the right end of the row.
constexpr int kValueX = 6500;
constexpr int kValueLeft = 6400;
constexpr int kValueWidth = 16;
// The description, which has no cell of its own.
constexpr int kAnnexDescriptionX = 4700;
constexpr int kAnnexDescriptionWidth = 30;

// How a row shows the value of its column.
enum class Shown {
    Heading,     // the label alone
    Number,      // the block or concession number, as stored
    Description, // its first 30 characters, left of the value cell
    Date,        // dd/mm/yyyy
    Term,        // as stored
    Amount,      // through the amount mask; nothing at all when Null
};

struct AnnexRow {
    const char* label;
    const char* column = "";
    Shown shown = Shown::Heading;
    int linesBefore = 1; // rows below the previous one
};

struct MiningAnnex {
    const char* table;
    const char* title;
    std::span<const std::span<const AnnexRow>> parts; // the rows in page order
    // A Null date or term still writes its (empty) value text.
    bool emptyTextForNullDate;
};

const std::array<AnnexRow, 1> kNumeroLote{{
    {"N° de Lote en Exploración y/o Explotación", "nro_lote", Shown::Number},
}};

const std::array<AnnexRow, 1> kNumeroConcesion{{
    {"N° de Código de Concesión o U.E.A.", "nro_concesion", Shown::Number},
}};

// The agreement, the balance sheet and the income statement down to the
// result before tax.
const std::array<AnnexRow, 18> kConvenioYResultados{{
    {"Descripción de la actividad relacionada:", "des_activ_rel", Shown::Description},
    {"Fecha de firma del convenio", "fec_firma_conv", Shown::Date},
    {"Fecha de vigencia del convenio", "fec_vigen_conv", Shown::Date},
    {"Plazo de duración del convenio (Años)", "num_plazo_dura", Shown::Term},
    {"I.-BALANCE GENERAL"},
    {"Total Activo", "mto_tot_activo", Shown::Amount},
    {"Total Pasivo", "mto_tot_pasivo", Shown::Amount},
    {"Total Patrimonio", "mto_tot_patrim", Shown::Amount},
    {"II.-ESTADO GANANCIAS Y PERDIDAS"},
    {"Ventas Netas", "mto_vtas_netas", Shown::Amount},
    {"Costo de Ventas", "mto_cost_vntas", Shown::Amount},
    {"Otros Ingresos", "mto_otros_ingr", Shown::Amount},
    {"REI del ejercicio positivo", "mto_rei_positi", Shown::Amount},
    {"REI del ejercicio negativo", "mto_rei_negati", Shown::Amount},
    {"Otros Gastos", "mto_otros_gast", Shown::Amount},
    {"Distribución Legal de la renta", "mto_dis_le_rta", Shown::Amount},
    {"Resultado antes de Impto. (Utilidad)", "mto_res_utilid", Shown::Amount},
    {"Resultado antes de Impto. (Pérdida)", "mto_res_perdid", Shown::Amount},
}};

const std::array<AnnexRow, 1> kOtrosContratos{{
    {"Pérdida de otros contratos o actividades", "mto_per_ot_cnt", Shown::Amount},
}};

// From the additions to the applied rate.
const std::array<AnnexRow, 8> kRentaImponible{{
    {"Adiciones", "mto_adiciones", Shown::Amount},
    {"Deducciones", "mto_deduccione", Shown::Amount},
    {"Total renta imponible", "mto_tot_renta", Shown::Amount},
    {"Total pérdida", "mto_tot_perdida", Shown::Amount},
    {"Pérdida de ejercicios anteriores", "mto_per_ejer_a", Shown::Amount},
    {"Inversiones en la Amazonía", "mto_inv_amazon", Shown::Amount},
    {"Renta Neta imponible", "mto_rta_neta_im", Shown::Amount},
    {"Tasa del Impto. a la Renta aplicada", "tasa_imp_renta", Shown::Amount},
}};

// The form of the hydrocarbons annex has always spelt these two captions so.
const std::array<AnnexRow, 2> kImpuestoHidrocarburos{{
    {"Impueto Minimo a la Renta", "mto_imp_min_renta", Shown::Amount},
    {"Impueto a la Renta", "mto_imp_renta", Shown::Amount},
}};

const std::array<AnnexRow, 2> kImpuestoMineria{{
    {"Impuesto Mínimo a la Renta", "mto_imp_min_renta", Shown::Amount},
    {"Impuesto a la Renta", "mto_imp_renta", Shown::Amount},
}};

// The credits against the tax and the final balances, with the update of
// the balance one empty row below.
const std::array<AnnexRow, 10> kCreditosYSaldos{{
    {"Otros créditos s/der. Devolución", "mto_crd_sd_dev", Shown::Amount},
    {"Saldo a favor del ejercicio anterior", "mto_sld_ej_ant", Shown::Amount},
    {"Pagos a cuenta", "mto_pag_cuenta", Shown::Amount},
    {"Otros créditos c/der. Devolución", "mto_crd_cd_dev", Shown::Amount},
    {"Sub - Total", "mto_sub_total", Shown::Amount},
    {"Pagos ITAN contra Imp. de Regularización", "mto_pagos_itan", Shown::Amount},
    {"Saldo del ITAN No Aplicado", "mto_sld_itan_na", Shown::Amount},
    {"Saldo a favor del Fisco", "mto_sld_fa_fis", Shown::Amount},
    {"Saldo a favor del Contribuyente", "mto_sld_fa_con", Shown::Amount},
    {"Actualización del Saldo", "mto_act_saldo", Shown::Amount, 2},
}};

const std::array<std::span<const AnnexRow>, 5> kHidrocarburosRows{
    kNumeroLote, kConvenioYResultados, kOtrosContratos, kRentaImponible, kImpuestoHidrocarburos};

const std::array<std::span<const AnnexRow>, 5> kMineriaRows{
    kNumeroConcesion, kConvenioYResultados, kRentaImponible, kImpuestoMineria, kCreditosYSaldos};

const MiningAnnex kHidrocarburos{"FQZNHIDROCAR", "Anexo de Hidrocarburos", kHidrocarburosRows,
                                 true};
const MiningAnnex kMineria{"FQZNMINERIA", "Anexo de Minería", kMineriaRows, false};

// The value text of a row for the record's cell of its column, none when
// the row shows nothing.
std::optional<QString> valueText(const ReturnPrintJob& job, const ListingCell& cell,
                                 const AnnexRow& row, const MiningAnnex& annex) {
    const QString stored = cell.value();
    switch (row.shown) {
    case Shown::Heading:
        return std::nullopt;
    case Shown::Number:
        return job.util.AjustaNumero(stored, kValueWidth);
    case Shown::Description:
        return job.util.AjustaTexto(vb::Left(stored, kAnnexDescriptionWidth),
                                    kAnnexDescriptionWidth);
    case Shown::Date:
    case Shown::Term:
        if (cell.isNull() && !annex.emptyTextForNullDate) {
            return std::nullopt;
        }
        return job.util.AjustaNumero(row.shown == Shown::Date ? dayMonthYearText(cell) : stored,
                                     kValueWidth);
    case Shown::Amount:
        if (cell.isNull()) {
            return std::nullopt;
        }
        return amountText(job.util, stored);
    }
    return std::nullopt;
}

// One row one or more rows below the previous: the label, the frame across
// the row, then the value and its cell where the row has them. `index` is
// the position of the row's column in the record's query.
void writeRow(PrintPage& page, const ReturnPrintJob& job, const db::Query& record,
              const AnnexRow& row, int index, const MiningAnnex& annex) {
    page.advance(row.linesBefore);
    page.text(kAnnexLabelX, page.iYTexto(), QString::fromUtf8(row.label));
    page.cell(kRowLeft, kRowRight);
    if (row.shown == Shown::Heading) {
        return;
    }
    const ListingCell cell{record, job.db, row.column, index, {}};
    if (const std::optional<QString> value = valueText(job, cell, row, annex)) {
        page.text(row.shown == Shown::Description ? kAnnexDescriptionX : kValueX, page.iYTexto(),
                  *value);
    }
    if (row.shown != Shown::Description) {
        page.cell(kValueLeft, kRowRight);
    }
}

// The position in the records' query of each row's column, in page order
// (-1 for a heading, or a column the query lacks).
std::vector<int> columnIndexes(const db::Query& records, const MiningAnnex& annex) {
    std::vector<int> indexes;
    for (const std::span<const AnnexRow> part : annex.parts) {
        for (const AnnexRow& row : part) {
            indexes.push_back(row.shown == Shown::Heading
                                  ? -1
                                  : records.indexOf(QString::fromLatin1(row.column)));
        }
    }
    return indexes;
}

// A new page with the annex's title on its first line.
void startPage(PrintPage& page, const MiningAnnex& annex) {
    page.newPage(page.page() + 1);
    page.text(kAnnexLabelX, page.iYTexto(), QString::fromUtf8(annex.title));
}

// The annex from the page after `giPagina`, one page for each record in the
// order the store gives them; `giPagina` is left at the last page only once
// every record is written.
void pImprimeAnexoMinero(ReturnPrintJob& job, const MiningAnnex& annex) {
    PrintPage page = job.page(job.giPagina);
    startPage(page, annex);
    db::Query records = job.printed.rows(job.db, QString::fromLatin1(annex.table));
    std::vector<int> indexes; // found at the first record
    bool first = true;
    while (records.next()) {
        if (first) {
            indexes = columnIndexes(records, annex);
        } else {
            startPage(page, annex);
        }
        first = false;
        auto index = indexes.cbegin();
        for (const std::span<const AnnexRow> part : annex.parts) {
            for (const AnnexRow& row : part) {
                writeRow(page, job, records, row, *index++, annex);
            }
        }
    }
    job.giPagina = page.page();
}

} // namespace

void pImprimeHidrocarburos(ReturnPrintJob& job) {
    pImprimeAnexoMinero(job, kHidrocarburos);
}

void pImprimeMineria(ReturnPrintJob& job) {
    pImprimeAnexoMinero(job, kMineria);
}

} // namespace kvr
