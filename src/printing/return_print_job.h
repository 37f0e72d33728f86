#pragma once

#include "doc_type_names.h"
#include "drawing_target.h"
#include "messages.h"
#include "printed_return.h"
#include "printout_layout.h"
#include "printout_values.h"
#include "utilitarios.h"

#include <optional>

// One run of the return print-out: what the print chooser chose, what was
// loaded for it and where it is written. Everything a page printer reads
// lives here and is set afresh for each run; nothing is carried over from an
// earlier print-out.
namespace kvr {

struct ReturnPrintJob {
    ReturnPrintJob(db::Database& database, DrawingTarget& drawing, const cUtilitarios& utilitarios,
                   Messages& messageBoxes, PrintedReturn chosen)
        : db(database), target(drawing), util(utilitarios), messages(messageBoxes),
          printed(std::move(chosen)) {}

    db::Database& db;
    DrawingTarget& target; // where the pages are drawn
    const cUtilitarios& util;
    Messages& messages;
    PrintedReturn printed; // gsRuc, gsPeriodo, gsFormulario, gbHistorico, gsCorrel
    QString gsRazonSocial; // the taxpayer's name in the page header
    QString gsNumControl;  // a sent return's control number
    bool gbConAnexos = false;
    LoadedValues values; // gaCasillas, gsNOrden
    FamilyCounts counts; // which detail families have rows
    int giPagina = 0;    // the last page index written; what follows starts on the next

    const BoxValues& gaCasillas() const { return values.gaCasillas; }
    // The document types' names, read on the first use in this run.
    const DocTypeNames& docTypes() const {
        if (!docTypeNames_) {
            docTypeNames_.emplace(db);
        }
        return *docTypeNames_;
    }
    // A page of this print-out, its cursor at the top.
    PrintPage page(int index) const { return {target, util, values.gaCasillas, index}; }

private:
    mutable std::optional<DocTypeNames> docTypeNames_;
};

// The page printers of the return, in the order the section driver calls them.
void pImprimeHoja1(ReturnPrintJob& job);
void pImprimeHoja2(ReturnPrintJob& job);
// Sections 2 to 5 (index 2).
void pImprimeHoja3(ReturnPrintJob& job);
// Section 6 (index 3), then the donations from index 4 when box 819 is "1";
// leaves giPagina at the last page index it wrote.
void pImprimeHoja4(ReturnPrintJob& job);
// The complementary information and the detail listings; leaves giPagina at
// the last page written.
void pImprimeComplementaria(ReturnPrintJob& job);

// Parts of the pages that other files write.
void pCabeceraHoja1(const ReturnPrintJob& job, PrintPage& page);
void pImprimeEstadoResultados(PrintPage& page);
void pImprimeDonaciones(ReturnPrintJob& job);
void pImprimeDeudaTributaria(const ReturnPrintJob& job, PrintPage& page);

} // namespace kvr
