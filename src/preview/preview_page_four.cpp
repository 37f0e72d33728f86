#include "identification_answers.h"
#include "statement_rows.h"
#include "vb_format.h"
#include "vb_text.h"

#include <array>

// Page 4 of the return: the identification (section 5) and the
// complementary information (section 6), one table of rows drawn whatever
// the values. Answers show as words, other values as stored, fitted to 16,
// except the zone code of box 209 ("0#") and the investment amounts.
namespace kvr {

namespace {

constexpr int kPageFourSheet = 3;
constexpr int kPageFourRight = 11000;
constexpr int kPageFourValueWidth = 16;
constexpr int kDescriptionWidth = 40;

enum class RowKind {
    Section,     // the heading, bold in size 9
    Group,       // a heading in bold
    TwoRowGroup, // a heading in bold, its frame two rows high
    Label,       // a label alone
    Answer,      // the label and the answer's words
    Value,       // the label, the box number and the stored text
    ZoneCode,    // a value row of a number of at least two digits
    Location,    // the label and the names of the location in box 812
    Name,        // the label and a name
    ListHeading, // "RUC" and "MONTO" over the beneficiaries
    Total,       // the label, the box number and the box's amount
    Beneficiary, // the label, a RUC box and an amount box
};

struct PageFourRow {
    RowKind kind;
    const char* label = nullptr;
    int box = 0;
    const AnswerWords* words = nullptr;
    QString PreviewData::*member = nullptr; // the answer or the name, when not a box
    int amountBox = 0;
};

// Box 221 holds the legal basis of a non-taxability and box 820 the
// hydrocarbons answer: both print under what they hold.
const std::array<PageFourRow, 47> kPageFour{{
    {RowKind::Section, "5.-  IDENTIFICACION"},
    {RowKind::Group, "DATOS GENERALES"},
    {RowKind::Answer, "Está acogido a Beneficios Tributarios", 0, &kYesNo,
     &PreviewData::sCasilla802},
    {RowKind::Answer, "Está exonerado totalmente del Impuesto a la Renta por alguna norma legal", 0,
     &kYesNo, &PreviewData::sCasilla803},
    {RowKind::Answer, "Cuenta con contratos o actividades de Hidrocarburos (Ley 26221)", 0, &kYesNo,
     &PreviewData::sCasilla820},
    {RowKind::Value, "Base Legal de la Exoneración", 210},
    {RowKind::Value, "Base Legal de la Inafectación", 221},
    {RowKind::Answer, "Convenio de Estabilidad", 0, &kYesNo, &PreviewData::sCasilla804},
    {RowKind::Value, "Número de Orden del Formulario con el que comunica el convenio", 224},
    {RowKind::Answer, "Condición de domicilio", 0, &kDomicile, &PreviewData::sCasilla807},
    {RowKind::Answer, "La presente declaración rectifica o sustituye a otra", 0, &kYesNo,
     &PreviewData::sNOrdenR},
    {RowKind::Group, "REGIMEN DE LA AMAZONIA"},
    {RowKind::Answer, "Acogimiento a la Ley de la Amazonía", 0, &kYesNoOrBlank,
     &PreviewData::sCasilla810},
    {RowKind::Answer, "Contribuyente Ubicado en la Amazonía", 0, &kYesNoOrBlank,
     &PreviewData::sCasilla809},
    {RowKind::Group, "Domicilio Fiscal"},
    {RowKind::Answer,
     "Domicilio Fiscal ubicado en la Amazonía junto con su Administración y Contabilidad", 0,
     &kYesNoOrBlank, &PreviewData::sCasilla860},
    {RowKind::Answer, "Zona a la que corresponde la ubicación de su domicilio", 0, &kZone,
     &PreviewData::sCasilla811},
    {RowKind::Value, "Ubicación Geográfica de su Domicilio Fiscal", 812},
    {RowKind::Location, "Descripción de Ubicación Geográfica de su Domicilio Fiscal", 812},
    {RowKind::Group, "Registros Públicos"},
    {RowKind::Value, "Oficina Registral", 280},
    {RowKind::Value, "Tomo o Ficha", 281},
    {RowKind::Value, "Folio", 282},
    {RowKind::Value, "Asiento", 283},
    {RowKind::Group, "Activos Fijos"},
    {RowKind::Value, "Monto de Activos Fijos al 31/12/2006 ubicados en la Amazonía", 223},
    {RowKind::Section, "6.-  INFORMACION COMPLEMENTARIA"},
    {RowKind::Group, "INFORMACION GENERAL"},
    {RowKind::Label, "Datos del Contador"},
    {RowKind::Name, "Apellidos", 0, nullptr, &PreviewData::sCasilla815},
    {RowKind::Name, "Nombres", 0, nullptr, &PreviewData::sCasilla814},
    {RowKind::ZoneCode, "Código de zona de la colegiatura o registro", 209},
    {RowKind::Value, "RUC", 208},
    {RowKind::Value, "C. P. C.  Nro.", 211},
    {RowKind::Value, "C. M. A.  Nro.", 212},
    {RowKind::Group, "Datos del Representante Legal"},
    {RowKind::Value, "Tipo de Documento", 225},
    {RowKind::Value, "Número de Documento", 226},
    {RowKind::Name, "Apellidos", 817},
    {RowKind::Name, "Nombres", 818},
    {RowKind::TwoRowGroup, "Inversión en la Amazonía"},
    {RowKind::ListHeading},
    {RowKind::Total, "TOTAL INVERSION", 230},
    {RowKind::Beneficiary, "RUC principales beneficiarios y Monto invertido", 231, nullptr, nullptr,
     234},
    {RowKind::Beneficiary, "RUC principales beneficiarios y Monto invertido", 232, nullptr, nullptr,
     235},
    {RowKind::Group, "Ingresos Anuales Atribuidos"},
    {RowKind::Value, "Total de ingresos anuales", 215},
}};

class PageFour {
public:
    PageFour(PreviewJob& job, RowCursor& cursor) : job_(job), page_(job, kPageFourSheet, cursor) {}

    void draw(const PageFourRow& row) {
        const QString label = row.label ? QString::fromUtf8(row.label) : QString();
        const QString& stored =
            row.member ? job_.data.*row.member : job_.data.sValorCasilla[row.box];
        switch (row.kind) {
        case RowKind::Section:
            heading(label, 9);
            break;
        case RowKind::Group:
            heading(label, 0);
            break;
        case RowKind::TwoRowGroup:
            at(300, label, true);
            page_.cell(150, kPageFourRight, 2 * kStatementStep);
            break;
        case RowKind::Label:
            labelRow(label);
            break;
        case RowKind::Answer:
            labelRow(label);
            cells({{9000, fit(answerWords(*row.words, stored).value_or(QString())), 8900,
                    kPageFourRight}});
            break;
        case RowKind::Value:
            valueRow(label, row.box, fit(stored));
            break;
        case RowKind::ZoneCode:
            valueRow(label, row.box,
                     fit(stored.isEmpty() ? stored : vb::Format(stored, QStringLiteral("0#"))));
            break;
        case RowKind::Location: {
            const QString description = locationDescription(*job_.db, stored);
            labelRow(label);
            at(6700,
               job_.util.AjustaNumero(vb::Left(description, kDescriptionWidth), kDescriptionWidth));
            break;
        }
        case RowKind::Name:
            labelRow(label);
            cells({{8950, fit(stored), 8900, kPageFourRight}});
            break;
        case RowKind::ListHeading:
            cells({{7000, QStringLiteral("RUC"), 6000, 8500},
                   {9500, QStringLiteral("MONTO"), 8500, kPageFourRight}});
            break;
        case RowKind::Total:
            cells({{300, label, 150, 6000},
                   {8550, boxNumber(row.box), 8500, 8900},
                   {9000, amountOf(job_, row.box), 8900, kPageFourRight}});
            break;
        case RowKind::Beneficiary:
            cells({{300, label, 150, 6000},
                   {6050, boxNumber(row.box), 6000, 6400},
                   {6500, fit(stored), 6400, 8500},
                   {8550, boxNumber(row.amountBox), 8500, 8900},
                   {9000, amountOf(job_, row.amountBox), 8900, kPageFourRight}});
            break;
        }
    }

private:
    QString fit(const QString& text) const {
        return job_.util.AjustaNumero(text, kPageFourValueWidth);
    }
    void at(int x, const QString& text, bool bold = false, int size = 0) {
        page_.text(x, page_.cursor().xLinea, text, bold, size);
    }
    void cells(std::initializer_list<PageCell> cells) {
        page_.cells(std::span<const PageCell>(cells.begin(), cells.size()));
    }
    void heading(const QString& text, int size) {
        at(300, text, true, size);
        page_.cell(150, kPageFourRight);
    }
    void labelRow(const QString& label) { cells({{300, label, 150, kPageFourRight}}); }
    void valueRow(const QString& label, int box, const QString& value) {
        labelRow(label);
        cells({{8550, boxNumber(box), 8500, 8900}, {9000, value, 8900, kPageFourRight}});
    }

    PreviewJob& job_;
    StatementPage page_;
};

} // namespace

void pHoja4(PreviewJob& job) {
    job.draw(pNuevaHoja());
    RowCursor cursor{350, 300};
    PageFour page(job, cursor);
    for (const PageFourRow& row : kPageFour) {
        page.draw(row);
        cursor.step();
    }
}

} // namespace kvr
