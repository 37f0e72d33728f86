#include "nondomiciled_columns.h"

#include "error.h"
#include "param_lookups.h"
#include "vb_format.h"
#include "vb_number.h"

#include <array>

// The expenses with non-domiciled beneficiaries that the taxable income
// deducts: one beneficiary in two lines (name, country and address; then
// the document and the three amounts), in name order, and the totals of
// the three amounts after the last one. The heading stands on the first
// page only.
namespace kvr {

namespace {

// A text (when `text` is set, at x1, y1) or a frame of the heading.
struct HeadingItem {
    int x1, y1, x2, y2;
    const char* text;
    bool bold = false;
};

const std::array<HeadingItem, 28> kHeading{{
    {300, 350, 0, 0, "GASTOS REALIZADOS CON NO DOMICILIADOS DEDUCIBLES DE LA RENTA NETA IMPONIBLE",
     true},
    {150, 300, 11000, 570, nullptr},
    {700, 620, 0, 0, "Beneficiario"},
    {150, 570, 3350, 1110, nullptr},
    {6500, 620, 0, 0, "Domicilio"},
    {3350, 570, 11000, 1110, nullptr},
    {3350, 840, 11000, 1110, nullptr},
    {3350, 840, 6500, 1110, nullptr},
    {4400, 890, 0, 0, "Pais"},
    {8100, 890, 0, 0, "Dirección"},
    {1450, 1110, 9300, 2190, nullptr},
    {1900, 1160, 0, 0, "Identificación Tributaria"},
    {1450, 1110, 5000, 1650, nullptr},
    {5500, 1160, 0, 0, "Gastos y/o costo Anual (solo"},
    {6200, 1430, 0, 0, "mayores a 3 UIT)"},
    {9450, 1430, 0, 0, "Monto Retenido"},
    {1450, 1650, 9300, 2190, nullptr},
    {1450, 1650, 3050, 2190, nullptr},
    {2000, 1700, 0, 0, "Tipo"},
    {1750, 1970, 0, 0, "Documento"},
    {3350, 1700, 0, 0, "Nro. Documento"},
    {1450, 1650, 5000, 2190, nullptr},
    {1450, 1650, 7200, 2190, nullptr},
    {5450, 1700, 0, 0, "No Sujeto a"},
    {5450, 1970, 0, 0, "Retención S/."},
    {7700, 1700, 0, 0, "Sujeto a"},
    {7700, 1970, 0, 0, "Retención"},
    {9300, 1110, 11000, 2190, nullptr},
}};
// The text y of the last heading line.
constexpr int kHeadingEnd = 1970;
// A beneficiary takes two lines; a new page starts every 24 of them.
constexpr int kBeneficiariesPerPage = 24;

const std::array<ListingColumn, 3> kFirstLine{{
    {250, "Beneficiario", storedText, Fit::Texto, 25},
    {3400, "cod_pais", paramText<976, 27>, Fit::Texto, 25},
    {6700, "direccion", storedText, Fit::Texto, 30},
}};

const char* const kNondomiciledAmountMask = "###,###,###,###";
const std::array<ListingColumn, 5> kSecondLine{{
    {1500, "tipo_doc", storedText, Fit::Texto, 15},
    {3200, "nro_doc", storedText, Fit::Texto, 15},
    {5300, "No_retencion", maskedNumber, Fit::Numero, 15, kNondomiciledAmountMask},
    {7300, "retencion", maskedNumber, Fit::Numero, 15, kNondomiciledAmountMask},
    {9400, "mto_retenido", maskedNumber, Fit::Numero, 15, kNondomiciledAmountMask},
}};

void writeHeading(PrintPage& page) {
    for (const HeadingItem& item : kHeading) {
        if (item.text != nullptr) {
            page.text(item.x1, item.y1, QString::fromUtf8(item.text), item.bold);
        } else {
            page.frame(item.x1, item.y1, item.x2, item.y2);
        }
    }
}

} // namespace

std::span<const ListingColumn> nonDomiciledFirstLine() {
    return kFirstLine;
}
std::span<const ListingColumn> nonDomiciledSecondLine() {
    return kSecondLine;
}

double nonDomiciledWholeUnits(const QString& stored) {
    const QString whole = vb::Format(stored, QStringLiteral("##############0"));
    if (whole.isEmpty()) {
        return 0;
    }
    const std::optional<double> value = vb::ToNumber(whole);
    if (!value) {
        throw Error(err::TypeMismatch);
    }
    return *value;
}

void pImprimeNoDomiciliados(ReturnPrintJob& job, PrintPage& page) {
    page.newPage(page.page() + 1);
    writeHeading(page);
    page.at(kHeadingEnd);
    std::array<double, kNonDomiciledSummed.size()> sums{};
    db::Query rows = job.printed.rows(job.db, QStringLiteral("FMBWNODOMIC"),
                                      QStringLiteral(" ORDER BY BENEFICIARIO COLLATE NOCASE"));
    ListingColumns firstLine(kFirstLine);
    ListingColumns secondLine(kSecondLine);
    int count = 0;
    while (rows.next()) {
        if (++count % kBeneficiariesPerPage == 0) {
            page.newPage(page.page() + 1);
        }
        page.advance();
        firstLine.write(page, job, rows);
        page.advance();
        secondLine.write(page, job, rows);
        for (std::size_t i = 0; i < kNonDomiciledSummed.size(); ++i) {
            sums[i] +=
                nonDomiciledWholeUnits(secondLine.stored(rows, job.db, kNonDomiciledSummed[i]));
        }
    }
    page.advance(2);
    page.text(300, page.iYTexto(), QStringLiteral("TOTALES:"));
    for (std::size_t i = 0; i < kNonDomiciledSummed.size(); ++i) {
        page.text(
            kSecondLine.at(kNonDomiciledSummed[i]).x, page.iYTexto(),
            job.util.AjustaNumero(vb::Format(sums[i], QStringLiteral("###,###,###,##0")), 15));
    }
}

} // namespace kvr
