/*
 * Draws page 5 of the return: a fixed block of heading texts and frames, then each non-domiciled
 * beneficiary as two lines of placed texts, with new pages when the list outgrows a page, and
 * finally a row of the three summed amounts. fNoDomiciliados prepares the entries from the
 * database beforehand, fitting each column's text and turning the summed columns into whole units;
 * pHoja5 only places them, moving a row cursor down one fixed line height at a time.
 */
#include "page_five.h"

#include "nondomiciled_columns.h"
#include "statement_rows.h"
#include "vb_format.h"

#include <array>

// Page 5 of the return and its continuation pages.
namespace kvr {

namespace {

// Zero-based index of page 5; it is the page argument of every heading piece and the starting
// value of iUltimaHoja.
constexpr int kPaginaCinco = 4;
// Beneficiaries on page 5, then on each continuation page.
constexpr int kEnPaginaCinco = 13;
constexpr int kPorContinuacion = 24;
// Line height in twips; each beneficiary takes two lines, and the totals row is two lines below
// the last one.
constexpr int kEntryLine = 270;

// A text (when `text` is set, at x1, y1) or a frame of the headings.
struct HeadingPiece {
    // A frame uses the corners (x1, y1) and (x2, y2) in twips; a text uses only x1 and y1.
    int x1, y1, x2, y2;
    const char* text = nullptr;
    bool bold = false;
};

const std::array<HeadingPiece, 35> kEncabezado{{
    {300, 350, 0, 0, "PERDIDA TRIBUTARIA COMPENSABLE DE EJERCICIOS ANTERIORES", true},
    {150, 300, 11000, 570},
    {200, 620, 0, 0, "   Año"},
    // The frames of the losses end where the block after them starts.
    {150, 570, 1350, 1110},
    {1700, 620, 0, 0, "Importe consignado"},
    {1700, 890, 0, 0, "en la DDJJ anual"},
    {1350, 570, 3800, 1110},
    {300, 1160, 0, 0, "GASTOS REALIZADOS CON NO DOMICILIADOS DEDUCIBLES DE LA RENTA NETA IMPONIBLE",
     true},
    {150, 1110, 11000, 1380},
    {700, 1430, 0, 0, "Beneficiario"},
    {150, 1380, 3350, 1920},
    {6500, 1430, 0, 0, "Domicilio"},
    {3350, 1380, 11000, 1920},
    {3350, 1650, 11000, 1920},
    {3350, 1650, 6500, 1920},
    {4400, 1700, 0, 0, "Pais"},
    {8100, 1700, 0, 0, "Dirección"},
    {1450, 1920, 9300, 2460},
    {1900, 1970, 0, 0, "Identificación Tributaria"},
    {1450, 1920, 5000, 2460},
    {5500, 1970, 0, 0, "Gastos y/o costo Anual (solo"},
    {6200, 2240, 0, 0, "mayores a 3 UIT)"},
    {9450, 2240, 0, 0, "Monto Retenido"},
    {1450, 2460, 9300, 3000},
    {1450, 2460, 3050, 3000},
    {2000, 2510, 0, 0, "Tipo"},
    {1750, 2780, 0, 0, "Documento"},
    {3350, 2510, 0, 0, "Nro. Documento"},
    {1450, 2460, 5000, 3000},
    {1450, 2460, 7200, 3000},
    {5450, 2510, 0, 0, "No Sujeto a"},
    {5450, 2780, 0, 0, "Retención S/."},
    {7700, 2510, 0, 0, "Sujeto a"},
    {7700, 2780, 0, 0, "Retención"},
    {9300, 1920, 11000, 3000},
}};
// Where the first beneficiary's lines follow the headings.
constexpr RowCursor kUnderHeadings{2780, 2730};
// Where a continuation page's first beneficiary's lines follow.
constexpr RowCursor kTopOfPage{350, 300};

// Whether the `n`-th beneficiary (from 1) starts a continuation page.
bool startsPage(int n) {
    // For example, n = 14 opens page 6 ((14 − 13 − 1) % 24 == 0) and n = 38 opens page 7, while n
    // = 13 and n = 37 do not.
    return n > kEnPaginaCinco && (n - kEnPaginaCinco - 1) % kPorContinuacion == 0;
}

// One PlacedText per column, at the column's x, holding cellText's text for this row.
std::vector<PlacedText> placed(const cUtilitarios& util, db::Database& db, const db::Query& row,
                               std::span<const ListingColumn> columns) {
    std::vector<PlacedText> texts;
    for (const ListingColumn& c : columns) {
        texts.push_back({c.x, cellText(util, db, row, c)});
    }
    return texts;
}

} // namespace

std::vector<NoDomiciliado> fNoDomiciliados(db::Database& db, const cUtilitarios& util,
                                           const PrintedReturn& printed) {
    std::vector<NoDomiciliado> list;
    db::Query rows = printed.rows(db, QStringLiteral("FMBWNODOMIC"),
                                  QStringLiteral(" ORDER BY BENEFICIARIO COLLATE NOCASE"));
    const std::span<const ListingColumn> second = nonDomiciledSecondLine();
    while (rows.next()) {
        NoDomiciliado entry{
            placed(util, db, rows, nonDomiciledFirstLine()), placed(util, db, rows, second), {}};
        // kNonDomiciledSummed gives each summed column's index among the second line's columns;
        // that column's name is read again from the row as raw text and turned into whole units.
        for (std::size_t i = 0; i < kNonDomiciledSummed.size(); ++i) {
            const QString column = QString::fromLatin1(second[kNonDomiciledSummed[i]].column);
            entry.montos.at(i) = nonDomiciledWholeUnits(rows.text(column));
        }
        list.push_back(std::move(entry));
    }
    return list;
}

void pHoja5(PreviewJob& job) {
    // Starts from page 5, so that each continuation page counts up from it.
    job.iUltimaHoja = kPaginaCinco;
    RowCursor cursor = kUnderHeadings;
    job.draw(pNuevaHoja());
    for (const HeadingPiece& item : kEncabezado) {
        if (item.text) {
            job.draw(pPos(item.x1, item.y1, QString::fromUtf8(item.text), item.bold, job.iTamLetra,
                          kPaginaCinco));
        } else {
            job.draw(pCuadro(item.x1, item.y1, item.x2, item.y2, kPaginaCinco));
        }
    }

    // The cursor is stepped before drawing, so the first line lands one line below kUnderHeadings;
    // texts carry job.iUltimaHoja, the page being filled.
    const auto line = [&](const std::vector<PlacedText>& texts) {
        cursor.step(kEntryLine);
        for (const PlacedText& t : texts) {
            job.draw(pPos(t.x, cursor.xLinea, t.text, false, job.iTamLetra, job.iUltimaHoja));
        }
    };
    std::array<double, 3> totals{};
    int n = 0;
    for (const NoDomiciliado& entry : job.data.noDomiciliados) {
        // Incrementing first makes n count from 1, as startsPage expects.
        if (startsPage(++n)) {
            job.draw(pNuevaHoja());
            ++job.iUltimaHoja;
            // A continuation page has no headings, so its lines start from the top cursor.
            cursor = kTopOfPage;
        }
        line(entry.linea1);
        line(entry.linea2);
        for (std::size_t i = 0; i < totals.size(); ++i) {
            totals.at(i) += entry.montos.at(i);
        }
    }

    // The totals go two lines below the last beneficiary, or below the headings when there is
    // none, on whatever page was filled last.
    cursor.step(2 * kEntryLine);
    const auto text = [&](int x, const QString& t) {
        job.draw(pPos(x, cursor.xLinea, t, false, job.iTamLetra, job.iUltimaHoja));
    };
    text(300, QStringLiteral("TOTALES:"));
    const std::span<const ListingColumn> second = nonDomiciledSecondLine();
    for (std::size_t i = 0; i < totals.size(); ++i) {
        // Each total is placed at its column's x from the second line, formatted with thousands
        // separators and passed through AjustaNumero with width 15.
        text(
            second[kNonDomiciledSummed[i]].x,
            job.util.AjustaNumero(vb::Format(totals.at(i), QStringLiteral("###,###,###,##0")), 15));
    }
}

} // namespace kvr
