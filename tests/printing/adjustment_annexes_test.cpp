// The schedules of boxes 103, 105 and 108, the financial-statement box
// details and the other-items listings: their golden commands, the totals
// the schedules add up, where the "Otros" detail pages fall and which table
// each box lists.
#include "annex_cases.h"
#include "annex_printout.h"
#include "printed_ruc.h"
#include "recording_target.h"

#include <optional>
#include <utility>
#include <vector>

namespace kvr::test {
namespace {

// Pairs a case folder with the printer run for it.
struct GoldenCase {
    const char* name;
    AnnexPrinter printer;
};

// Every case folder, listed once.
const std::vector<GoldenCase>& goldenCases() {
    // Built once on first use. A case whose lambda calls several printers runs them in order on
    // one job, so each printer starts from the page index the previous one left.
    static const std::vector<GoldenCase> cases{
        {"schedules_without_detail", pImprimeAsistentes103},
        {"schedules_with_detail", pImprimeAsistentes103},
        {"statement_detail_two_pages", [](ReturnPrintJob& job) { pImprimeDetalleEF(job, 301); }},
        {"other_credits",
         [](ReturnPrintJob& job) {
             // The order is part of the golden file: box 136 is listed before box 125.
             pImprimeDetalleOtros(job, 136);
             pImprimeDetalleOtros(job, 125);
         }},
        {"other_foreign_tax", [](ReturnPrintJob& job) { pImprimeDetalleOtros(job, 123); }},
        {"other_investments", [](ReturnPrintJob& job) { pImprimeDetalleOtros(job, 150); }},
        {"sent_by_correl",
         [](ReturnPrintJob& job) {
             pImprimeAsistentes103(job);
             pImprimeDetalleEF(job, 304);
         }},
    };
    return cases;
}

// AnnexRun supplies expectCase. It stores the folder's return, prints into a spool file and
// compares both the lines and the last page index.
class AdjustmentAnnexes : public testing::Test, protected AnnexRun {};

TEST_F(AdjustmentAnnexes, EachCaseDrawsItsGoldenCommands) {
    for (const GoldenCase& c : goldenCases()) {
        expectCase(c.name, c.printer);
    }
}

// The page index each job starts from. The expected pages below are counted from it.
constexpr int kEntryPage = 5;

class AdjustmentTables : public testing::Test {
protected:
    UpgradedDatabase database;
    db::Database& db = database.db();
    TestServices testServices;
    RecordingTarget target;

    // Each call gives a fresh job on the shared database and target. The target's texts build up
    // across calls, so the loops clear them before each case.
    ReturnPrintJob job() {
        ReturnPrintJob j{db, target, testServices.services.util, testServices.messages,
                         PrintedReturn{kPrintedRuc, "2006", "0QZN", false, {}}};
        j.giPagina = kEntryPage;
        return j;
    }

    // The value is stored as text, just as given. This lets the cases store commas, signs and
    // empty strings.
    void storeBox(int box, const char* value) {
        db.execute("INSERT INTO DET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, Casilla, i_valor) "
                   "VALUES (6, ?, '2006', '0QZN', ?, ?)",
                   {kPrintedRuc, QString::number(box), QString::fromUtf8(value)});
    }
    // Credit rows of a box, numbered from 1, each of the amount `amount`.
    void credits(int box, int rows, const QString& amount = QStringLiteral("1000")) {
        // num_norma runs from 1 to `rows`, so each row of a box is distinct.
        for (int n = 1; n <= rows; ++n) {
            db.execute("INSERT INTO FMBWCREDITOS (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, "
                       "casilla, tip_norma, num_norma, anho_norma, art_norma, mto_credito) "
                       "VALUES (6, ?, '2006', '0QZN', ?, 1, ?, '2006', '1', ?)",
                       {kPrintedRuc, QString::number(box), QString::number(n), amount});
        }
    }

    // The text drawn at (x, y) on `page`, trimmed; nullopt when none is.
    std::optional<QString> textAt(int x, int y, int page) const {
        // Returns the first match only. Trimming drops the padding that right-aligns amounts.
        for (const DrawnText& p : target.texts) {
            if (p.x == x && p.y == y && p.page == page) {
                return p.text.trimmed();
            }
        }
        return std::nullopt;
    }
    // Where a text is drawn.
    std::vector<DrawnText> placesOf(const QString& text) const {
        std::vector<DrawnText> found;
        for (const DrawnText& p : target.texts) {
            if (p.text == text) {
                found.push_back(p);
            }
        }
        return found;
    }
    // The amount of the row whose caption is `label`.
    QString amountBeside(const QString& label) const {
        // Requires exactly one drawing of the caption. The amount is read at x 9000 on the
        // caption's own line and page. It is "?" when nothing stands there, and empty when the
        // caption is missing.
        const std::vector<DrawnText> rows = placesOf(label);
        EXPECT_EQ(rows.size(), 1u) << label.toStdString();
        return rows.empty() ? QString()
                            : textAt(9000, rows.front().y, rows.front().page).value_or("?");
    }
};

// The totals are the sums of the stored rows of each range, read back as
// whole numbers; the stored values of boxes 103, 105 and 108 play no part.
TEST_F(AdjustmentTables, TheTotalsAreTheSumsOfTheStoredRows) {
    // The expected texts of one case. The totals are read from the lines captioned TOTAL ADICIONES
    // and TOTAL DEDUCCIONES, and the balance and offset cells from the loss table two pages after
    // the entry page.
    struct Case {
        const char* what;
        std::vector<std::pair<int, const char*>> stored;
        const char* box530; // the cell of box 530
        const char* adiciones;
        const char* deducciones;
        const char* saldo;        // boxes 881 to 884
        const char* compensacion; // boxes 885 to 888
    };
    // Worked sums. In the second case, 1500 (box 520) plus −200 (box 546) gives additions of
    // 1,300, and box 547 alone gives deductions of 10. In the third case, 2,000,000 + 1,234 =
    // 2,001,234. In the fifth, 1+2+3+4 = 10 and 10+20+30+40 = 100. The box 530 cell shows the
    // stored text itself, "-1,500" included, and is empty when nothing or "" is stored.
    const std::vector<Case> cases{
        {"no stored rows", {}, "", "0", "0", "0", "0"},
        {"the stored boxes 103, 105 and 108 are not the totals",
         {{103, "999"},
          {105, "888"},
          {108, "777"},
          {520, "1500"},
          {546, "-200"},
          {547, "10"},
          {881, "100"},
          {885, "50"}},
         "",
         "1,300",
         "10",
         "100",
         "50"},
        {"amounts stored as text with commas",
         {{530, "2,000,000"}, {531, "1,234"}, {554, "3,500"}, {884, "1,000"}, {888, "250"}},
         "2,000,000",
         "2,001,234",
         "3,500",
         "1,000",
         "250"},
        {"an empty stored amount counts 0 and shows no digits",
         {{530, ""}, {521, "75"}, {548, ""}, {882, ""}, {886, "0"}},
         "",
         "75",
         "0",
         "0",
         "0"},
        {"balances and offsets each add to their own column",
         {{881, "1"},
          {882, "2"},
          {883, "3"},
          {884, "4"},
          {885, "10"},
          {886, "20"},
          {887, "30"},
          {888, "40"}},
         "",
         "0",
         "0",
         "10",
         "100"},
        {"a negative amount lowers the total",
         {{530, "-1,500"}, {546, "500"}},
         "-1,500",
         "-1,000",
         "0",
         "0",
         "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties DET so that each case sees only its own stored boxes.
        db.execute("DELETE FROM DET");
        target.texts.clear();
        for (const auto& [box, value] : c.stored) {
            storeBox(box, value);
        }
        ReturnPrintJob j = job();
        pImprimeAsistentes103(j);
        // Box 530's own cell is at (9000, 7370) on the entry page.
        EXPECT_EQ(textAt(9000, 7370, kEntryPage), QString::fromUtf8(c.box530));
        EXPECT_EQ(amountBeside("TOTAL ADICIONES"), QString::fromUtf8(c.adiciones));
        EXPECT_EQ(amountBeside("TOTAL DEDUCCIONES"), QString::fromUtf8(c.deducciones));
        // With no credit rows the loss table stands two pages after the entry page. The run also
        // ends there.
        EXPECT_EQ(textAt(5150, 1970, kEntryPage + 2), QString::fromUtf8(c.saldo));
        EXPECT_EQ(textAt(8100, 1970, kEntryPage + 2), QString::fromUtf8(c.compensacion));
        EXPECT_EQ(j.giPagina, kEntryPage + 2);
    }
}

// The "Otros" detail of box 103 (III) and then of box 105 (IV) stands
// between the deductions and the loss table, each only when its box has
// detail rows; the loss table is on the page after the last of them.
TEST_F(AdjustmentTables, TheOtrosDetailPagesComeBeforeTheLossTable) {
    // Titles of the two detail pages and of the loss table. They are looked up by exact text.
    const QString iii = QStringLiteral(
        "III.-  DETALLE DEL RUBRO OTROS DEL ASISTENTE DE LA CASILLA 103 (Adiciones para "
        "determinar la Renta Imponible)");
    const QString iv = QStringLiteral(
        "IV.-  DETALLE DEL RUBRO OTROS DEL ASISTENTE DE LA CASILLA 105 (Deducciones para "
        "determinar la Renta Imponible)");
    const QString v = QStringLiteral("V.-  ASISTENTE DE LA CASILLA 108 (Pérdida Tributaria "
                                     "compensable de ejercicios anteriores)");
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> detailRows; // box, rows
        std::vector<int> pagesIII;
        std::vector<int> pagesIV;
        int pageV;
    };
    // Base layout: entry page 5, loss table on 7. Each detail page pushes the loss table one page
    // later. Rows of box 125 do not count. The 51 rows of box 103 need two pages, and the title is
    // drawn on each of them.
    const std::vector<Case> cases{
        {"no detail rows", {}, {}, {}, 7},
        {"rows of box 125 only", {{125, 3}}, {}, {}, 7},
        {"rows of box 105 only", {{105, 1}}, {}, {7}, 8},
        {"rows of both boxes", {{105, 2}, {103, 1}}, {7}, {8}, 9},
        {"51 rows of box 103", {{103, 51}}, {7, 8}, {}, 9},
    };
    // The page of every drawing of a title, in drawing order.
    const auto pagesOf = [&](const QString& title) {
        std::vector<int> pages;
        for (const DrawnText& p : placesOf(title)) {
            pages.push_back(p.page);
        }
        return pages;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the credit rows are reset. DET stays empty in this test.
        db.execute("DELETE FROM FMBWCREDITOS");
        target.texts.clear();
        for (const auto& [box, rows] : c.detailRows) {
            credits(box, rows);
        }
        ReturnPrintJob j = job();
        pImprimeAsistentes103(j);
        EXPECT_EQ(pagesOf(iii), c.pagesIII);
        EXPECT_EQ(pagesOf(iv), c.pagesIV);
        EXPECT_EQ(pagesOf(v), std::vector<int>{c.pageV});
        // The job ends on the page of the loss table.
        EXPECT_EQ(j.giPagina, c.pageV);
    }
}

// Each box lists the rows of its own table and box only, under its heading.
TEST_F(AdjustmentTables, EachBoxListsItsOwnTable) {
    // Each credit's amount is its own box number. That way a listed row shows which box it came
    // from.
    for (const int box : {103, 105, 125, 136}) {
        credits(box, 1, QString::number(box));
    }
    // Box 123 reads FMBWRTAFTEEXT, and boxes 150 and 278 read FMBWDETVAR.
    db.execute("INSERT INTO FMBWRTAFTEEXT (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, casilla, "
               "cod_pais, mto_impuesto) VALUES (6, ?, '2006', '0QZN', 123, 'CL', '123')",
               {kPrintedRuc});
    for (const int box : {150, 278}) {
        db.execute("INSERT INTO FMBWDETVAR (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, Casilla, "
                   "nro_ruc, des_razon, monto) VALUES (6, ?, '2006', '0QZN', ?, '20111111111', "
                   "'EMPRESA', ?)",
                   {kPrintedRuc, QString::number(box), QString::number(box)});
    }
    struct Case {
        int box;
        const char* title;
        int titleY;
        const char* firstHeading;
        int headingY;
        int firstRowY;
    };
    // Boxes 103 and 105 get numbered "Otros" pages with the title at 350, the heading at 620 and
    // the first row at 1160. The other listings put "Anexo Casilla" at 80, the heading at 350 and
    // the row at 890. In both, the first row is 540 below the heading.
    const std::vector<Case> cases{
        {103,
         "III.-  DETALLE DEL RUBRO OTROS DEL ASISTENTE DE LA CASILLA 103 (Adiciones para "
         "determinar la Renta Imponible)",
         350, "Tipo de norma", 620, 1160},
        {105,
         "IV.-  DETALLE DEL RUBRO OTROS DEL ASISTENTE DE LA CASILLA 105 (Deducciones para "
         "determinar la Renta Imponible)",
         350, "Tipo de norma", 620, 1160},
        {125, "Anexo Casilla  125", 80, "Tipo de norma", 350, 890},
        {136, "Anexo Casilla  136", 80, "Tipo de norma", 350, 890},
        {123, "Anexo Casilla  123", 80, "Nombre del país", 350, 890},
        {150, "Anexo Casilla  150", 80, "Número de RUC", 350, 890},
        {278, "Anexo Casilla  278", 80, "Número de RUC", 350, 890},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        target.texts.clear();
        ReturnPrintJob j = job();
        pImprimeDetalleOtros(j, c.box);
        // Each listing takes exactly one page after the entry page.
        const int page = kEntryPage + 1;
        EXPECT_EQ(j.giPagina, page);
        const std::vector<DrawnText> titles = placesOf(QString::fromUtf8(c.title));
        ASSERT_EQ(titles.size(), 1u);
        EXPECT_EQ(titles.front().y, c.titleY);
        EXPECT_EQ(textAt(250, c.headingY, page), QString::fromUtf8(c.firstHeading));
        // One row, the box's own: its amount is the box number.
        EXPECT_EQ(textAt(9400, c.firstRowY, page), QString::number(c.box));
        // Nothing stands one row lower, so the rows stored for the other boxes and tables are not
        // listed.
        EXPECT_FALSE(textAt(9400, c.firstRowY + kRowHeight, page).has_value());
    }
}

} // namespace
} // namespace kvr::test
