#pragma once

#include "preview_command.h"
#include "preview_data.h"
#include "printed_return.h"
#include "utilitarios.h"

// One pass of the preview's print job: the return shown, the data its pages
// print and where their commands go. The page routines read only this.
namespace kvr {

struct PreviewJob {
    CommandSink& sink; // pImpritext
    const cUtilitarios& util;
    PrintedReturn printed;      // sRuc, sPeriodo, sFormulario, bHistorico, sCorrel
    QString sRaSoc;             // the taxpayer's name in the page-1 heading
    QString sControl;           // a sent return's control number
    bool bAnexo = false;        // the annex pages and the schedules follow the pages
    PreviewData data;           // what pConsulta and fCargaPago loaded
    int iTamLetra = 8;          // the body texts' size in points
    int iUltimaHoja = 0;        // the last page of the return's own pages
    db::Database* db = nullptr; // the return's database, for the pages' lookups

    void draw(const PreviewCommand& command) { sink.pImpritext(command); }
};

// The page routines in the order the print job calls them.
void pHoja1(PreviewJob& job); // "Cabecera", the heading block and the balance sheet
// The liabilities block of page 1, its header's texts at `xLinea` and its
// cells from `xCuadro`; the caller's positions are only read.
void pHoja1_1(PreviewJob& job, int xLinea, int xCuadro);
void pHoja2(PreviewJob& job); // the equity block and the income statement
void pHoja3(PreviewJob& job); // the tax, its credits, the debt and the payment
void pHoja4(PreviewJob& job); // the identification and the complementary information

} // namespace kvr
