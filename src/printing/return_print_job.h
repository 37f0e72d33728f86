#pragma once

#include "messages.h"
#include "printed_return.h"
#include "printout_layout.h"
#include "printout_values.h"
#include "spool_writer.h"
#include "utilitarios.h"

// One run of the return print-out: what the print chooser chose, what was
// loaded for it and where it is written. Everything a page printer reads
// lives here and is set afresh for each run; nothing is carried over from an
// earlier print-out.
namespace kvr {

struct ReturnPrintJob {
    db::Database& db;
    SpoolWriter& writer;
    const cUtilitarios& util;
    Messages& messages;
    PrintedReturn printed; // gsRuc, gsPeriodo, gsFormulario, gbHistorico, gsCorrel
    QString gsRazonSocial; // the taxpayer's name in the page header
    QString gsNumControl;  // a sent return's control number
    bool gbConAnexos = false;
    LoadedValues values;    // gaCasillas, gsNOrden
    FamilyCounts counts;    // listing pages and presence flags
    int giPagina = 0;       // the last page index written by the listings
    int giTotalPaginas = 0; // the page count, computed before the pages are written
    // The page index of the complementary information: 4, or the page after
    // the donations detail when the return prints one.
    int complementaryStart = 4;

    const BoxValues& gaCasillas() const { return values.gaCasillas; }
    // A page of this print-out, its cursor at the top.
    PrintPage page(int index) const { return {writer, util, values.gaCasillas, index}; }
};

// The page printers of the return, in the order the section driver calls them.
void pImprimeHoja1(ReturnPrintJob& job);
void pImprimeHoja2(ReturnPrintJob& job);
// The complementary information and the detail listings; leaves giPagina at
// the last page written.
void pImprimeComplementaria(ReturnPrintJob& job);

// Parts of the pages that other files write.
void pCabeceraHoja1(const ReturnPrintJob& job, PrintPage& page);
void pImprimeEstadoResultados(PrintPage& page);

} // namespace kvr
