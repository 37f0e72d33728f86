// The annex pages of boxes 103 and 105: the drawing commands of a return
// whose concepts add up to its boxes 103 and 105, byte for byte, and the
// totals and cells they show.
#include "annex_pages.h"
#include "case_folder.h"
#include "preview_fixture.h"
#include "same_lines.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// The text of the amount cell drawn after the row whose first text is
// `label` (the row's texts, its frame, then its amount).
QString cellAfter(const QStringList& lines, const QString& label) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].section(u'|', 3, 3) == label) {
            qsizetype k = i + 1;
            while (k < lines.size() && !lines[k].startsWith(u"pPos|9000|")) {
                ++k;
            }
            return k < lines.size() ? lines[k].section(u'|', 3, 3) : QString();
        }
    }
    return {};
}

TEST(AnnexPages, TheTotalsEqualBoxes103And105) {
    PreviewFixture f;
    PreviewJob job = f.job();
    job.iUltimaHoja = 4;
    const std::pair<int, const char*> stored[] = {
        {103, "1501300"}, {105, "1000"}, {520, "1500"}, {538, "1500000"},
        {546, "-200"},    {547, "700"},  {553, "0"},    {554, "300"},
    };
    for (const auto& [box, value] : stored) {
        job.data.sValorCasilla.set(box, QString::fromLatin1(value));
    }

    ReporteAnexos1(job);
    const QStringList& lines = f.sink.lines;
    const CaseFolder folder{QStringLiteral(KVR_PREVIEW_CASES_DIR "/annex")};
    expectSameLines(folder.lines(QStringLiteral("expected.txt")), lines, QStringLiteral("annex"));

    struct Cell {
        const char* label;
        const char* cell;
    };
    const Cell cells[] = {
        {"TOTAL ADICIONES", "       1,501,300"},
        {"TOTAL DEDUCCIONES", "           1,000"},
        {"Mayor depreciación como consecuencia de revaluaciones ", "           1,500"},
        {"Depreciaciones de activo fijo en exceso.", "                "},
        {"Deducciones por personal con discapacidad empleado.", "               0"},
    };
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(cellAfter(lines, QString::fromUtf8(c.label)), QString::fromLatin1(c.cell));
    }
    // The two pages follow the return's last page, the second after a break.
    EXPECT_EQ(lines.count(QStringLiteral("pNuevaHoja")), 1);
    EXPECT_TRUE(lines.first().endsWith(u"|5|"));
    EXPECT_TRUE(lines.last().endsWith(u"|6|"));
}

} // namespace
} // namespace kvr::test
