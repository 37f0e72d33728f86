// Page 5 with its continuation pages: the drawing commands for lists of 0,
// 13, 14 and 110 beneficiaries byte for byte, the pages they start and the
// totals of every beneficiary.
#include "case_folder.h"
#include "page_five.h"
#include "preview_fixture.h"
#include "same_lines.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <set>

namespace kvr::test {
namespace {

// `count` beneficiaries named in reverse of their number, so the page lists
// them in name order; beneficiary k has amounts 1000 k, 500 and 30 k.
QStringList beneficiaries(int count) {
    QStringList rows{QStringLiteral(
        "PARAM|Numero=976|Argumento=9249|Funcion=ESTADOS UNIDOS DE AMERICA|Correl_param=000")};
    for (int k = 1; k <= count; ++k) {
        rows << QStringLiteral("FMBWNODOMIC|TIP_DOC_D=6|DOC_ID_D=20100066603|Periodo=2006|"
                               "FORMULARIO=0QZN|Semana=0|tipo_doc=TAX ID|nro_doc=ID-%1|"
                               "Beneficiario=BENEFICIARIO %2|cod_pais=9249|direccion=CALLE %1|"
                               "No_retencion=%3|retencion=500|mto_retenido=%4")
                    .arg(k)
                    .arg(1000 - k)
                    .arg(1000 * k)
                    .arg(30 * k);
    }
    return rows;
}

std::set<int> pagesOf(const QStringList& lines) {
    std::set<int> pages;
    static const QRegularExpression page(QStringLiteral("\\|(\\d+)\\|$"));
    for (const QString& line : lines) {
        const auto m = page.match(line);
        if (m.hasMatch()) {
            pages.insert(m.captured(1).toInt());
        }
    }
    return pages;
}

TEST(PageFive, EachListLengthDrawsItsPagesAndTotals) {
    struct Case {
        int count;
        int iUltimaHoja;
        QString totals; // the totals row, page index included
    };
    const Case cases[] = {
        {0, 4,
         QStringLiteral("pPos|300|3320|TOTALES:|False|8|4|,"
                        "pPos|5300|3320|              0|False|8|4|,"
                        "pPos|7300|3320|              0|False|8|4|,"
                        "pPos|9400|3320|              0|False|8|4|")},
        {13, 4,
         QStringLiteral("pPos|300|10340|TOTALES:|False|8|4|,"
                        "pPos|5300|10340|         91,000|False|8|4|,"
                        "pPos|7300|10340|          6,500|False|8|4|,"
                        "pPos|9400|10340|          2,730|False|8|4|")},
        {14, 5,
         QStringLiteral("pPos|300|1430|TOTALES:|False|8|5|,"
                        "pPos|5300|1430|        105,000|False|8|5|,"
                        "pPos|7300|1430|          7,000|False|8|5|,"
                        "pPos|9400|1430|          3,150|False|8|5|")},
        {110, 9,
         QStringLiteral("pPos|300|1430|TOTALES:|False|8|9|,"
                        "pPos|5300|1430|      6,105,000|False|8|9|,"
                        "pPos|7300|1430|         55,000|False|8|9|,"
                        "pPos|9400|1430|        183,150|False|8|9|")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        PreviewFixture f;
        f.store(beneficiaries(c.count));
        PreviewJob job = f.job();
        job.data.noDomiciliados = fNoDomiciliados(f.db, f.util, job.printed);

        pHoja5(job);
        const QStringList& lines = f.sink.lines;
        const CaseFolder folder{QStringLiteral(KVR_PREVIEW_CASES_DIR "/page5")};
        expectSameLines(folder.lines(QStringLiteral("expected_%1.txt").arg(c.count)), lines,
                        QStringLiteral("page 5, %1 beneficiaries").arg(c.count));

        EXPECT_EQ(job.iUltimaHoja, c.iUltimaHoja);
        // One page break for each page drawn, and every page from 4 on has
        // drawing.
        EXPECT_EQ(lines.count(QStringLiteral("pNuevaHoja")), c.iUltimaHoja - 3);
        std::set<int> expectedPages;
        for (int p = 4; p <= c.iUltimaHoja; ++p) {
            expectedPages.insert(p);
        }
        EXPECT_EQ(pagesOf(lines), expectedPages);
        EXPECT_EQ(lines.mid(lines.size() - 4).join(u','), c.totals);
        // Every beneficiary is listed.
        for (int k = 1; k <= c.count; ++k) {
            EXPECT_EQ(lines.filter(QStringLiteral("|ID-%1 ").arg(k)).size(), 1) << k;
        }
    }
}

} // namespace
} // namespace kvr::test
