#include "complementary_listings.h"

#include "vb_format.h"
#include "vb_text.h"

#include <array>

// The complementary information that follows the return's own sections: a
// fixed block of questions and data (mining and hydrocarbons, reorganisation
// of companies, ITAN, section 7), one row each, then the detail listings on
// pages of their own.
namespace kvr {

namespace {

// A heading spans the row; a question shows its yes/no answer, a box row
// its box number and stored value, a name row the stored name.
enum class ComplementaryKind { Heading, Question, Box, Name };

struct ComplementaryRow {
    ComplementaryKind kind;
    const char* label;
    int box = 0;
    bool bold = false;
    double size = 8;
};

using enum ComplementaryKind;
const std::array<ComplementaryRow, 41> kBloqueFijo{{
    {Heading, "MINERIA E HIDROCARBUROS", 0, true},
    {Heading, "Minería D.S. 014-92-EM", 0, true},
    {Question, "¿Cuenta con concesiones mineras de labor general o transporte minero?", 822},
    {Box, "Cantidad de concesiones", 228},
    {Box, "Otras activiadades", 229},
    {Heading, "Hidrocarburos Ley 26221", 0, true},
    {Question, "¿Cuenta con Concesiones Mineras (D.S. 024-93-EM) ?", 820},
    {Box, "Cantidad de contratos", 275},
    {Box, "Cantidad de actividades relacionadas", 276},
    {Box, "Cantidad de otras actividades relacionadas", 277},
    {Heading, "REORGANIZACION DE SOCIEDADES", 0, true},
    {Question, "¿Ha participado en un proceso de reorganización de sociedades durante el 2006?",
     823},
    {Box, "Tipo de reorganización", 233},
    {Box, "Fecha de reorganización", 239},
    {Box, "Empresas participantes", 278},
    {Heading, "ITAN", 0, true},
    {Question, "¿ Ha presentado el Formulario Virtual - KVR DLP del ITAN ?", 824},
    {Question, "¿Presentó Anexo aprobado por el Reg. del ITAN ( D.S.N° 025-2005 EF)?", 825},
    {Question, "Los pagos del ITAN son utilizados como gasto", 826},
    {Question, "Los pagos del ITAN son utilizados como crédito", 828},
    {Heading, "7.-  INFORMACION COMPLEMENTARIA", 0, true, 9},
    {Heading, "INFORMACION GENERAL", 0, true},
    {Heading, "Datos del Contador"},
    {Name, "Apellidos", 815},
    {Name, "Nombres", 814},
    {Box, "Código de zona de la colegiatura o registro", 209},
    {Box, "RUC", 208},
    {Box, "C. P. C.  Nro.", 211},
    {Box, "C. M. A.  Nro.", 212},
    {Heading, "Datos del Representante Legal", 0, true},
    {Box, "Tipo de Documento", 225},
    {Box, "Número de Documento", 226},
    {Name, "Apellidos", 817},
    {Name, "Nombres", 818},
    {Heading, "Información de Personal discapacitado empleado", 0, true},
    {Box, "Número empleado de personal discapacitado", 289},
    {Box, "Total remuneración a discapacitados", 290},
    {Box, "Porcentaje de personal con discapacidad contratado", 291},
    {Heading, "Monto de ingresos anuales no considerados", 0, true},
    {Question,
     "¿Ha sido ud. parte de una asociación, entidad o contrato de colaboración empresarial ?", 808},
    {Box, "Total Ingresos Anuales", 215, true},
}};

constexpr int kFieldWidth = 16;
constexpr int kZoneBox = 209;
constexpr int kReorganisationDateBox = 239;

// The value a box row shows: the stored text, the zone code with two
// digits, the reorganisation date (stored yyyymmdd) as dd/mm/yyyy.
QString boxValue(const BoxValues& values, int box) {
    const QString& stored = values[box];
    if (box == kZoneBox) {
        return vb::Format(stored, QStringLiteral("0#"));
    }
    if (box == kReorganisationDateBox) {
        return vb::Mid(stored, 7, 2) + u'/' + vb::Mid(stored, 5, 2) + u'/' + vb::Left(stored, 4);
    }
    return stored;
}

void writeRow(PrintPage& page, const ReturnPrintJob& job, const ComplementaryRow& row) {
    const int y = page.iYTexto();
    page.text(300, y, QString::fromUtf8(row.label), row.bold, row.size);
    page.cell(150, 11000);
    const QString& stored = job.gaCasillas()[row.box];
    switch (row.kind) {
    case Heading:
        return;
    case Question:
        page.text(9000, y,
                  job.util.AjustaNumero(
                      stored == u"1" ? QStringLiteral("SI") : QStringLiteral("NO"), kFieldWidth));
        break;
    case Box:
        page.text(8550, y, QString::number(row.box));
        page.cell(8500, 8900);
        // A reorganisation without a date shows its frame only.
        if (row.box != kReorganisationDateBox || !stored.isEmpty()) {
            page.text(9000, y,
                      job.util.AjustaNumero(boxValue(job.gaCasillas(), row.box), kFieldWidth));
        }
        break;
    case Name:
        page.text(8950, y, job.util.AjustaNumero(stored, kFieldWidth));
        break;
    }
    page.cell(8900, 11000);
}

// The detail listings after the non-domiciled expenses, in the order they
// are printed; each is left out when its table has no rows.
const std::array<const DetailListing*, 10> kListados{{
    &kDistribucionUtilidades,
    &kPerdidasExtraordinarias,
    &kSocios,
    &kMermas,
    &kDesmedros,
    &kRegalias,
    &kOperacionesAdministradas,
    &kOperacionesTerceros,
    &kAlquileres,
    &kReorganizacion,
}};

} // namespace

void pImprimeComplementaria(ReturnPrintJob& job) {
    // Section 7 starts on the page after the last one of section 6: 4, or
    // the page after the donations detail.
    const int start = job.giPagina + 1;
    PrintPage page = job.page(start);
    page.newPage(start);
    for (const ComplementaryRow& row : kBloqueFijo) {
        writeRow(page, job, row);
        page.advance();
    }
    pImprimeNoDomiciliados(job, page);
    for (const DetailListing* listing : kListados) {
        pImprimeListado(job, page, *listing);
    }
    job.giPagina = page.page();
    // The vehicles close the section on landscape pages and leave giPagina
    // at their last page.
    if (job.counts.flags.gbHayVehiculos) {
        pImprimeListadoHorizontal(job, kVehiculos, page.page() + 1);
    }
}

} // namespace kvr
