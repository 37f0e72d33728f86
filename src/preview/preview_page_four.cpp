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

constexpr int iHoja = 3;
constexpr int kFullRight = 11000;
constexpr int kValueWidth = 16;
constexpr int kDescriptionWidth = 40;

enum class Kind {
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
    Kind kind;
    const char* label = nullptr;
    int box = 0;
    const AnswerWords* words = nullptr;
    QString PreviewData::*member = nullptr; // the answer or the name, when not a box
    int amountBox = 0;
};

// Box 221 holds the legal basis of a non-taxability and box 820 the
// hydrocarbons answer: both print under what they hold.
const std::array<PageFourRow, 47> kPageFour{{
    {Kind::Section, "5.-  IDENTIFICACION"},
    {Kind::Group, "DATOS GENERALES"},
    {Kind::Answer, "Está acogido a Beneficios Tributarios", 0, &kYesNo, &PreviewData::sCasilla802},
    {Kind::Answer, "Está exonerado totalmente del Impuesto a la Renta por alguna norma legal", 0,
     &kYesNo, &PreviewData::sCasilla803},
    {Kind::Answer, "Cuenta con contratos o actividades de Hidrocarburos (Ley 26221)", 0, &kYesNo,
     &PreviewData::sCasilla820},
    {Kind::Value, "Base Legal de la Exoneración", 210},
    {Kind::Value, "Base Legal de la Inafectación", 221},
    {Kind::Answer, "Convenio de Estabilidad", 0, &kYesNo, &PreviewData::sCasilla804},
    {Kind::Value, "Número de Orden del Formulario con el que comunica el convenio", 224},
    {Kind::Answer, "Condición de domicilio", 0, &kDomicile, &PreviewData::sCasilla807},
    {Kind::Answer, "La presente declaración rectifica o sustituye a otra", 0, &kYesNo,
     &PreviewData::sNOrdenR},
    {Kind::Group, "REGIMEN DE LA AMAZONIA"},
    {Kind::Answer, "Acogimiento a la Ley de la Amazonía", 0, &kYesNoOrBlank,
     &PreviewData::sCasilla810},
    {Kind::Answer, "Contribuyente Ubicado en la Amazonía", 0, &kYesNoOrBlank,
     &PreviewData::sCasilla809},
    {Kind::Group, "Domicilio Fiscal"},
    {Kind::Answer,
     "Domicilio Fiscal ubicado en la Amazonía junto con su Administración y Contabilidad", 0,
     &kYesNoOrBlank, &PreviewData::sCasilla860},
    {Kind::Answer, "Zona a la que corresponde la ubicación de su domicilio", 0, &kZone,
     &PreviewData::sCasilla811},
    {Kind::Value, "Ubicación Geográfica de su Domicilio Fiscal", 812},
    {Kind::Location, "Descripción de Ubicación Geográfica de su Domicilio Fiscal", 812},
    {Kind::Group, "Registros Públicos"},
    {Kind::Value, "Oficina Registral", 280},
    {Kind::Value, "Tomo o Ficha", 281},
    {Kind::Value, "Folio", 282},
    {Kind::Value, "Asiento", 283},
    {Kind::Group, "Activos Fijos"},
    {Kind::Value, "Monto de Activos Fijos al 31/12/2006 ubicados en la Amazonía", 223},
    {Kind::Section, "6.-  INFORMACION COMPLEMENTARIA"},
    {Kind::Group, "INFORMACION GENERAL"},
    {Kind::Label, "Datos del Contador"},
    {Kind::Name, "Apellidos", 0, nullptr, &PreviewData::sCasilla815},
    {Kind::Name, "Nombres", 0, nullptr, &PreviewData::sCasilla814},
    {Kind::ZoneCode, "Código de zona de la colegiatura o registro", 209},
    {Kind::Value, "RUC", 208},
    {Kind::Value, "C. P. C.  Nro.", 211},
    {Kind::Value, "C. M. A.  Nro.", 212},
    {Kind::Group, "Datos del Representante Legal"},
    {Kind::Value, "Tipo de Documento", 225},
    {Kind::Value, "Número de Documento", 226},
    {Kind::Name, "Apellidos", 817},
    {Kind::Name, "Nombres", 818},
    {Kind::TwoRowGroup, "Inversión en la Amazonía"},
    {Kind::ListHeading},
    {Kind::Total, "TOTAL INVERSION", 230},
    {Kind::Beneficiary, "RUC principales beneficiarios y Monto invertido", 231, nullptr, nullptr,
     234},
    {Kind::Beneficiary, "RUC principales beneficiarios y Monto invertido", 232, nullptr, nullptr,
     235},
    {Kind::Group, "Ingresos Anuales Atribuidos"},
    {Kind::Value, "Total de ingresos anuales", 215},
}};

class PageFour {
public:
    PageFour(PreviewJob& job, RowCursor& cursor) : job_(job), page_(job, iHoja, cursor) {}

    void draw(const PageFourRow& row) {
        const QString label = row.label ? QString::fromUtf8(row.label) : QString();
        const QString& stored =
            row.member ? job_.data.*row.member : job_.data.sValorCasilla[row.box];
        switch (row.kind) {
        case Kind::Section:
            heading(label, 9);
            break;
        case Kind::Group:
            heading(label, 0);
            break;
        case Kind::TwoRowGroup:
            at(300, label, true);
            page_.cell(150, kFullRight, 2 * kStatementStep);
            break;
        case Kind::Label:
            labelRow(label);
            break;
        case Kind::Answer:
            labelRow(label);
            cells({{9000, fit(answerWords(*row.words, stored).value_or(QString())), 8900,
                    kFullRight}});
            break;
        case Kind::Value:
            valueRow(label, row.box, fit(stored));
            break;
        case Kind::ZoneCode:
            valueRow(label, row.box,
                     fit(stored.isEmpty() ? stored : vb::Format(stored, QStringLiteral("0#"))));
            break;
        case Kind::Location: {
            const QString description = locationDescription(*job_.db, stored);
            labelRow(label);
            at(6700,
               job_.util.AjustaNumero(vb::Left(description, kDescriptionWidth), kDescriptionWidth));
            break;
        }
        case Kind::Name:
            labelRow(label);
            cells({{8950, fit(stored), 8900, kFullRight}});
            break;
        case Kind::ListHeading:
            cells({{7000, QStringLiteral("RUC"), 6000, 8500},
                   {9500, QStringLiteral("MONTO"), 8500, kFullRight}});
            break;
        case Kind::Total:
            cells({{300, label, 150, 6000},
                   {8550, boxNumber(row.box), 8500, 8900},
                   {9000, amountOf(job_, row.box), 8900, kFullRight}});
            break;
        case Kind::Beneficiary:
            cells({{300, label, 150, 6000},
                   {6050, boxNumber(row.box), 6000, 6400},
                   {6500, fit(stored), 6400, 8500},
                   {8550, boxNumber(row.amountBox), 8500, 8900},
                   {9000, amountOf(job_, row.amountBox), 8900, kFullRight}});
            break;
        }
    }

private:
    QString fit(const QString& text) const { return job_.util.AjustaNumero(text, kValueWidth); }
    void at(int x, const QString& text, bool bold = false, int size = 0) {
        page_.text(x, page_.cursor().xLinea, text, bold, size);
    }
    void cells(std::initializer_list<PageCell> cells) {
        page_.cells(std::span<const PageCell>(cells.begin(), cells.size()));
    }
    void heading(const QString& text, int size) {
        at(300, text, true, size);
        page_.cell(150, kFullRight);
    }
    void labelRow(const QString& label) { cells({{300, label, 150, kFullRight}}); }
    void valueRow(const QString& label, int box, const QString& value) {
        labelRow(label);
        cells({{8550, boxNumber(box), 8500, 8900}, {9000, value, 8900, kFullRight}});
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
