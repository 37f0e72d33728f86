#include "identification_answers.h"
#include "return_print_job.h"
#include "vb_text.h"

#include <array>

// Section 6 fills page 4 (index 3): the identification of the return, one
// row a question. An answer row shows the stored answer as words, a value row
// the box's stored text as typed (codes and numbers without a number format),
// and the fiscal domicile's location code is followed by its names. When the
// return deducts donations the section goes on with their listing.
namespace kvr {

namespace {

constexpr int kIdentificationPage = 3;
constexpr int kDonationsBox = 819;
constexpr int kAnswerWidth = 16;
constexpr int kDescriptionX = 6700;
constexpr int kDescriptionWidth = 40;

enum class RowKind {
    Heading,     // the label in bold
    Answer,      // the label and the answer's words
    Value,       // the label, the box number and the stored text
    Description, // the label and the names of the location in the box
};

struct IdentificationRow {
    RowKind kind;
    const char* label;
    int box = 0;
    const AnswerWords* answer = nullptr;
};

const std::array<IdentificationRow, 34> kIdentificacion{{
    {RowKind::Heading, "DATOS GENERALES"},
    {RowKind::Answer, "Está exonerado totalmente del Impuesto a la Renta por alguna norma legal",
     803, &kYesNo},
    {RowKind::Value, "Base Legal de la Exoneración", 210},
    {RowKind::Value, "Otros-Especifique", 216},
    {RowKind::Answer, "Convenio de Estabilidad", 804, &kYesNo},
    {RowKind::Value, "Número de Orden del Formulario con el que comunica el convenio", 224},
    {RowKind::Answer, "Esta autorizado a llevar contabilidad en M.E. ?", 813, &kYesNo},
    {RowKind::Answer, "Esta autorizado a presentar su declaración de tributos en M.E. ?", 816,
     &kYesNo},
    {RowKind::Answer, "La presente declaración rectifica o sustituye a otra", 5, &kYesNo},
    {RowKind::Answer, "ITF por regularizar", 878, &kYesNo},
    {RowKind::Answer, "Balance de Comprobación", 821, &kYesNo},
    {RowKind::Answer, "Sistema de arrastre de pérdidas del ejercicio 2006", 880, &kSystem},
    {RowKind::Heading, "REGIMEN DE LA AMAZONIA"},
    {RowKind::Answer, "Acogimiento a la Ley de la Amazonía", 810, &kYesNoOrBlank},
    {RowKind::Answer, "Contribuyente Ubicado en la Amazonía", 809, &kYesNoOrBlank},
    {RowKind::Heading, "Domicilio Fiscal"},
    {RowKind::Answer,
     "Domicilio Fiscal ubicado en la Amazonía junto con su Administración y Contabilidad", 860,
     &kYesNoOrBlank},
    {RowKind::Answer, "Zona a la que corresponde la ubicación de su domicilio", 811, &kZone},
    {RowKind::Value, "Ubicación Geográfica de su Domicilio Fiscal", 812},
    {RowKind::Description, "Descripción de Ubicación Geográfica de su Domicilio Fiscal", 812},
    {RowKind::Heading, "Registros Públicos"},
    {RowKind::Value, "Oficina Registral", 280},
    {RowKind::Value, "Tomo o Ficha", 281},
    {RowKind::Value, "Folio", 282},
    {RowKind::Value, "Asiento", 283},
    {RowKind::Heading, "Activos Fijos"},
    {RowKind::Value, "Monto de Activos Fijos al 31/12/2006 ubicados en la Amazonía", 223},
    {RowKind::Heading, "BENEFICIOS TRIBUTARIOS"},
    {RowKind::Answer, "Está acogido a Beneficios Tributarios", 802, &kYesNo},
    {RowKind::Value, "Rubro del beneficio", 199},
    {RowKind::Value, "Otros-Especifique", 201},
    {RowKind::Heading, "DONACIONES"},
    {RowKind::Answer, "Está deduciendo gastos por concepto de donaciones ?", kDonationsBox,
     &kYesNo},
    {RowKind::Value, "Inf. Donaciones:", 227},
}};

void writeRow(const ReturnPrintJob& job, PrintPage& page, const IdentificationRow& row) {
    const QString label = QString::fromUtf8(row.label);
    const QString& stored = job.gaCasillas()[row.box];
    const ColumnSet& set = kFullWidth;
    switch (row.kind) {
    case RowKind::Heading:
        page.text(set.labelX, page.iYTexto(), label, true);
        page.cell(set.labelLeft, set.labelRight);
        break;
    case RowKind::Answer: {
        page.text(set.labelX, page.iYTexto(), label);
        page.cell(set.labelLeft, set.labelRight);
        if (const auto words = answerWords(*row.answer, stored)) {
            page.text(set.amountX, page.iYTexto(), job.util.AjustaNumero(*words, kAnswerWidth));
        }
        page.cell(set.amountLeft, set.amountRight);
        break;
    }
    case RowKind::Value:
        page.boxRow({row.box, row.label}, set, job.util.AjustaNumero(stored, kAnswerWidth));
        break;
    case RowKind::Description: {
        // The names are looked up before the row is written.
        const QString description = locationDescription(job.db, stored);
        page.text(set.labelX, page.iYTexto(), label);
        page.cell(set.labelLeft, set.labelRight);
        page.text(
            kDescriptionX, page.iYTexto(),
            job.util.AjustaNumero(vb::Left(description, kDescriptionWidth), kDescriptionWidth));
        break;
    }
    }
}

} // namespace

void pImprimeHoja4(ReturnPrintJob& job) {
    PrintPage page = job.page(kIdentificationPage);
    page.newPage(kIdentificationPage);
    page.sectionTitle(QStringLiteral("6.-  IDENTIFICACION"), kFullWidth);
    for (const IdentificationRow& row : kIdentificacion) {
        page.advance();
        writeRow(job, page, row);
    }
    job.giPagina = kIdentificationPage;
    if (job.gaCasillas()[kDonationsBox] == u"1") {
        pImprimeDonaciones(job);
    }
}

} // namespace kvr
