// Pages 1 and 2 of a return as the preview draws them: the drawing commands
// of each case folder byte for byte, and the command counts of each block.
#include "case_folder.h"
#include "preview_data.h"
#include "preview_fixture.h"
#include "preview_interpreter.h"
#include "preview_print_job.h"
#include "same_lines.h"
#include "text_file.h"

#include <QDir>
#include <gtest/gtest.h>
#include <vector>

namespace kvr::test {
namespace {

// The case folders: "job.txt" (ruc, razon, historico, correl, control),
// "rows.txt" (the stored return, "TABLE|column=value|...") and the expected
// commands of each page it states, "expected_page<n>.txt". "working" and
// "sent" are paid by cheque, "cash" in cash and states page 3 only.
struct PageCase {
    const char* name;
    std::vector<int> pages;
};
const char* const kCases[] = {"working", "sent"};
const PageCase kPageCases[] = {{"working", {1, 2, 3, 4}}, {"sent", {1, 2, 3, 4}}, {"cash", {3}}};

TEST(PreviewPages, EachCaseDrawsItsExpectedCommands) {
    const PreviewPageRoutine routines[] = {pHoja1, pHoja2, pHoja3, pHoja4};
    for (const PageCase& pc : kPageCases) {
        SCOPED_TRACE(pc.name);
        const QString name = QString::fromLatin1(pc.name);
        const CaseFolder c{QStringLiteral(KVR_PREVIEW_CASES_DIR "/") + name};
        ASSERT_FALSE(c.lines("rows.txt").isEmpty());
        PreviewFixture f;
        f.store(c.lines("rows.txt"));
        PreviewJob job = f.job(c.job("historico") == u"1", c.job("correl"));
        job.sRaSoc = c.job("razon");
        job.sControl = c.job("control");
        job.data = pConsulta(f.db, job.printed);
        job.db = &f.db;
        for (const int n : pc.pages) {
            f.sink.lines.clear();
            routines[n - 1](job);
            expectSameLines(c.lines(QStringLiteral("expected_page%1.txt").arg(n)), f.sink.lines,
                            name + QStringLiteral(" page %1").arg(n));
        }
    }
}

// A printer that takes the drawing and keeps nothing.
class NoPrinter final : public DrawingTarget {
public:
    void text(int, int, const QString&, bool, double, int page) override { drawnOn(page); }
    void frame(int, int, int, int, int page) override { drawnOn(page); }
    void pageBreak() override {}
    void tag(const QString&) override {}
};

// A print run of each case writes the preview's spool file: its three tags,
// then the drawing commands of pages 1 to 5 ("expected_spool.PRN").
TEST(PreviewPages, APrintRunOfEachCaseWritesItsSpoolFile) {
    for (const char* name : kCases) {
        SCOPED_TRACE(name);
        const CaseFolder c{QStringLiteral(KVR_PREVIEW_CASES_DIR "/") + QString::fromLatin1(name)};
        PreviewFixture f;
        f.store(c.lines("rows.txt"));
        ASSERT_TRUE(f.reportFolderMade());
        const SystemClock clock;
        NoPrinter printer;
        PreviewInterpreter interpreter(printer, f.spool(clock));
        PreviewJob job =
            previewJob(interpreter, f.util,
                       {kPreviewRuc, "2006", "0QZN", c.job("historico") == u"1", c.job("correl")});
        job.sRaSoc = c.job("razon");
        job.sControl = c.job("control");
        pCargar(job, returnRoutines(), f.db, f.messages, interpreter.output());
        ASSERT_FALSE(interpreter.spoolOpen());
        expectSameLines(c.lines("expected_spool.PRN"),
                        readTextLines(interpreter.spoolPath()).value_or(QStringList{}),
                        QString::fromLatin1(name) + " spool");
        EXPECT_EQ(printer.lastPage(), 4);
    }
}

int countOf(const QStringList& lines, const QString& verb) {
    int n = 0;
    for (const QString& line : lines) {
        n += line == verb || line.startsWith(verb + u'|') ? 1 : 0;
    }
    return n;
}

// The commands of page 1 from the line that starts with `first` up to the
// line before the one that starts with `next` (or the end).
QStringList stretch(const QStringList& lines, const QString& first, const QString& next = {}) {
    QStringList part;
    bool in = false;
    for (const QString& line : lines) {
        if (!next.isEmpty() && line.startsWith(next)) {
            break;
        }
        in = in || line.startsWith(first);
        if (in) {
            part << line;
        }
    }
    return part;
}

TEST(PreviewPages, AnEmptyReturnDrawsEveryBlockWithItsCommandCounts) {
    struct Case {
        bool historico;
        int headingCommands;
    };
    for (const Case& c : {Case{false, 24}, Case{true, 30}}) {
        SCOPED_TRACE(c.historico);
        ScriptedMessages messages;
        const cUtilitarios util{messages};
        RecordingSink sink;
        PreviewJob job = previewJob(sink, util, {kPreviewRuc, "2006", "0QZN", c.historico, "001"});

        pHoja1(job);
        const QStringList& page1 = sink.lines;
        ASSERT_FALSE(page1.isEmpty());
        EXPECT_EQ(page1.first(), "Cabecera|4");
        const QStringList heading = stretch(page1, "pPos|300|350|", "pPos|300|2540|");
        EXPECT_EQ(heading.size(), c.headingCommands);
        const QStringList titles = stretch(page1, "pPos|300|2540|", "pPos|2600|3080|");
        EXPECT_EQ(titles.size(), 4);
        const QStringList assets = stretch(page1, "pPos|2600|3080|ACTIVO|", "pPos|2600|9830|");
        EXPECT_EQ(assets.size(), 8 + 22 * 10);
        const QStringList liabilities = stretch(page1, "pPos|2600|9830|PASIVO|");
        EXPECT_EQ(liabilities.size(), 118);
        EXPECT_EQ(countOf(liabilities, "pPos"), 60);
        EXPECT_EQ(countOf(liabilities, "pCuadro"), 58);
        EXPECT_EQ(page1.size(), 1 + c.headingCommands + 4 + 228 + 118);
        EXPECT_EQ(page1.last(), "pCuadro|8900|13020|11000|13290|0|");

        sink.lines.clear();
        pHoja2(job);
        const QStringList& page2 = sink.lines;
        ASSERT_FALSE(page2.isEmpty());
        EXPECT_EQ(page2.first(), "pNuevaHoja");
        EXPECT_EQ(countOf(page2, "pNuevaHoja"), 1);
        EXPECT_EQ(countOf(page2, "pPos"), 148);
        EXPECT_EQ(countOf(page2, "pCuadro"), 146);
        EXPECT_EQ(page2.size(), 295);
        EXPECT_EQ(page2.last(), "pCuadro|6400|11910|8500|12180|1|");
    }
}

} // namespace
} // namespace kvr::test
