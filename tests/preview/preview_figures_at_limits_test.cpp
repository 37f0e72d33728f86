// Amounts at the limits their entries take, drawn through every fitted cell
// of the preview's pages that hold them: each figure is drawn whole (its
// thousands separators may go) and stands clear of the texts of its line and
// of the rules of its cell; and the cells of page 5's listing at every length
// their columns take, each inside the column of its heading.
#include "clock.h"
#include "every_amount.h"
#include "figure_layout.h"
#include "listing_layout.h"
#include "listing_rows.h"
#include "page_five.h"
#include "payments_schedule_page.h"
#include "preview_fixture.h"
#include "preview_interpreter.h"
#include "preview_print_job.h"
#include "recording_target.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>

namespace kvr::test {
namespace {

const QString kPreviewKey =
    QStringLiteral("TIP_DOC_D=6|DOC_ID_D=20100066603|PERIODO=2006|FORMULARIO=0QZN|");

// The rows of the nine asset classes of a schedule, each with `columns`.
QStringList previewAssetClasses(const char* table, const char* box, const QString& columns) {
    QStringList rows;
    for (int n = 1; n <= 9; ++n) {
        rows << QStringLiteral("%1|%2semana=1|casilla=%3|claseact=%4|%5")
                    .arg(QString::fromLatin1(table), kPreviewKey, QString::fromLatin1(box))
                    .arg(n)
                    .arg(columns);
    }
    return rows;
}

// Every column of the payments on account at the assistant's ten digits, in
// each of the sixteen months box 128 counts.
QStringList previewPaymentMonths() {
    QStringList rows;
    for (int m = 1; m <= 16; ++m) {
        const QString period = m > 12 ? QStringLiteral("2007%1").arg(m - 12, 2, 10, QChar(u'0'))
                                      : QStringLiteral("2006%1").arg(m, 2, 10, QChar(u'0'));
        rows << QStringLiteral("ACTA|%1per_pag=%2|tipo_asist=4|saluti=9999999999|"
                               "compen=9999999999|pago_iean=9999999999|pago_iean_r=9999999999|"
                               "otrcre=9999999999|pago_r=9999999999|factor=1")
                    .arg(kPreviewKey, period);
    }
    return rows;
}

// The payments on account as the payments import may bring them: amounts of
// fifteen characters in January, of twelve (a negative one of ten digits)
// in every other month box 128 counts.
QStringList previewImportedPaymentMonths() {
    QStringList rows;
    for (int m = 1; m <= 16; ++m) {
        const QString period = m > 12 ? QStringLiteral("2007%1").arg(m - 12, 2, 10, QChar(u'0'))
                                      : QStringLiteral("2006%1").arg(m, 2, 10, QChar(u'0'));
        const QString amounts =
            m == 1 ? QStringLiteral("saluti=999999999999|compen=-9999999999|"
                                    "pago_iean=999999999999999|pago_iean_r=-99999999999999|"
                                    "otrcre=999999999999|pago_r=-99999999999")
                   : QStringLiteral("saluti=999999999999|compen=-9999999999|"
                                    "pago_iean=999999999999|pago_iean_r=-9999999999|"
                                    "otrcre=999999999999|pago_r=-99999999999");
        rows << QStringLiteral("ACTA|%1per_pag=%2|tipo_asist=4|%3")
                    .arg(kPreviewKey, period, amounts);
    }
    return rows;
}

// Two beneficiaries at the entry's twelve digits in each amount.
QStringList previewBeneficiaries() {
    QStringList rows;
    for (const char* name : {"UNO", "DOS"}) {
        rows << QStringLiteral("FMBWNODOMIC|%1Semana=0|Beneficiario=%2|tipo_doc=TAX ID|"
                               "nro_doc=%2|No_retencion=999999999999|retencion=999999999999|"
                               "mto_retenido=999999999999")
                    .arg(kPreviewKey, QString::fromLatin1(name));
    }
    return rows;
}

// Box 128's schedule of the payments on account.
QStringList drawSchedule128(PreviewFixture& f) {
    PreviewJob job = f.job();
    pAsistentePagos128(job, 9);
    return f.sink.lines;
}

struct PreviewPageCase {
    const char* name;
    QStringList rows;
    // Draws the pages; their drawing commands.
    std::function<QStringList(PreviewFixture&)> draw;
    QStringList figures; // each drawn whole, separators aside
};

QStringList drawSchedules(PreviewFixture& f) {
    RecordingTarget target;
    PreviewJob job = f.job();
    ReturnPrintJob schedules{f.db, target, f.util, f.messages, job.printed};
    schedules.giPagina = 8;
    for (const char* box : {"317", "328", "417"}) {
        xxxxxReporteAnexos(job, schedules, QString::fromLatin1(box));
    }
    return target.spoolLines();
}

std::vector<PreviewPageCase> previewPageCases() {
    return {
        {"schedules 317, 328, 417 and 428",
         previewAssetClasses("FMBWMOV_IME", "317",
                             "SaldoIni=99999999999|AdiCompMej=9999999999|AdiAportes=9999999999|"
                             "AdiCosto=9999999999|AdiIncMayorVal=9999999999|"
                             "AdiIncRevVol=9999999999|AdiOtras=9999999999|RetVentas=9999999999|"
                             "RetOtros=9999999999|SaldoFin=159999999993") +
             previewAssetClasses("FMBWMOVDA_IME", "328",
                                 "SaldoIni=99999999999|Deprec=100|CarDPSaldoIni=9999999999|"
                                 "CarDPCompMej=9999999999|CarDPCosto=9999999999|"
                                 "CarDPIncMayorVal=9999999999|CarDPIncRevVol=9999999999|"
                                 "CarDPOtras=9999999999|CarDPTotCarPer=59999999994|"
                                 "RetVentas=9999999999|SaldoFin=159999999993") +
             previewAssetClasses("FMBWMOV_IME", "417", "SaldoFin=139999999995") +
             previewAssetClasses("FMBWMOVDA_IME", "428", "SaldoFin=139999999995"),
         drawSchedules,
         {"99999999999", "9999999999", "(9999999999)", "159999999993", "59999999994",
          "1439999999937", "139999999995", "1259999999955"}},
        {"schedule 128",
         previewPaymentMonths(),
         drawSchedule128,
         {"9999999999", "59999999994", "959999999904"}},
        {"schedule 128 with imported amounts",
         previewImportedPaymentMonths(),
         drawSchedule128,
         {"999999999999", "-9999999999", "999999999999999", "-99999999999999", "-99999999999",
          "901890000000000", "2880000000000", "945090000000000"}},
        // A sent copy's control and order numbers, ten digits each, beside
        // their captions.
        {"the heading of a sent copy",
         {},
         [](PreviewFixture& f) {
             PreviewJob job = f.job(true, QStringLiteral("001"));
             job.sControl = QStringLiteral("9999999999");
             job.data.sNroOrden = QStringLiteral("9999999999");
             pHoja1(job);
             return f.sink.lines;
         },
         {"9999999999"}},
        {"page 5",
         previewBeneficiaries(),
         [](PreviewFixture& f) {
             PreviewJob job = f.job();
             job.data.noDomiciliados = fNoDomiciliados(f.db, f.util, job.printed);
             pHoja5(job);
             return f.sink.lines;
         },
         {"999999999999", "1999999999998"}},
    };
}

TEST(PreviewFiguresAtLimits, EachFigureIsDrawnWholeAndClearOfItsNeighbours) {
    for (const PreviewPageCase& c : previewPageCases()) {
        SCOPED_TRACE(c.name);
        PreviewFixture f;
        f.store(c.rows);
        expectWholeAndClear(c.draw(f), c.figures);
    }
}

// Every fitted cell of the preview, its pages, annex pages and schedules,
// holds each length of amount its entries take, positive and negative, clear
// of the rule or text at its left as it prints (96 twips a character) and of
// the one at its right as it shows (100).
TEST(PreviewFiguresAtLimits, EveryFittedCellIsClearOfBothNeighboursAtEveryLength) {
    forEveryAmountLength([](const QString& amount) {
        PreviewFixture f;
        f.store(everyAmountAs(amount));
        ASSERT_TRUE(f.reportFolderMade());
        // The pages as the preview's interpreter draws them, the schedules
        // after them.
        const SystemClock clock;
        RecordingTarget printer;
        PreviewInterpreter interpreter(printer, f.spool(clock));
        PreviewJob job = previewJob(interpreter, f.util, {kPreviewRuc, "2006", "0QZN", false, {}});
        job.bAnexo = true;
        pCargar(job, returnRoutines(), f.db, f.messages, interpreter.output());
        const QStringList lines = printer.spoolLines();
        ASSERT_GT(lines.size(), 500);
        EXPECT_EQ(PageLayout(lines).crowdedFigures(), QStringList{});
    });
}

// The preview's listing, page 5's non-domiciled beneficiaries, of a working
// return and of a sent copy, each cell at every length its column takes:
// the cell stands inside the column of the heading it stands under, clear of
// both of its rules, of the frames of its own line and of the texts beside
// it, as it prints (96 twips a character at the left) and as it shows (100
// at the right).
TEST(PreviewFiguresAtLimits, EveryListingCellStandsInsideItsHeadingsColumnAtEveryLength) {
    const struct {
        const char* name;
        const char* table;
        QString fixed;
        bool sent;
    } cases[] = {
        {"page 5 of a working return", "FMBWNODOMIC", QStringLiteral("Semana=0"), false},
        {"page 5 of a sent copy", "HFMBWNODOMIC", QStringLiteral("correl=001|Semana=0"), true},
    };
    const CellColumns columns = nonDomiciledCells();
    const int count = rowsFor(columns);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto drawn = [&](const QStringList& rows) {
            PreviewFixture f;
            f.store(catalogueNames("976"));
            f.store(rows);
            PreviewJob job = c.sent ? f.job(true, QStringLiteral("001")) : f.job();
            job.data.noDomiciliados = fNoDomiciliados(f.db, f.util, job.printed);
            pHoja5(job);
            return f.sink.lines;
        };
        const QStringList rows = listingRows(c.table, kPreviewKey, c.fixed, columns, count);
        EXPECT_EQ(misplacedCells(drawn({}), drawn(rows), kNonDomiciledHeadings, count),
                  QStringList{});
    }
}

} // namespace
} // namespace kvr::test
