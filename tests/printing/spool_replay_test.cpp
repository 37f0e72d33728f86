/*
 * Tests how spool files are read and replayed. readSpoolFile and spool::parse turn lines into
 * commands, and layoutPreview groups them into one box per page, or per page of a requested range,
 * for the viewer. replayToPrinter and drawCommand send the commands to a PageCanvas.
 * RecordingCanvas turns those calls into text lines for comparison, and the last test also drives
 * a QPainter over an image and a PDF QPrinter.
 */
#include "five_pages.h"
#include "painter_canvas.h"
#include "recording_canvas.h"
#include "spool_replay.h"
#include "text_file.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kvr;

namespace {

// The texts of a preview box, in order; other kinds of command are left out.
QStringList texts(const std::vector<spool::Command>& box) {
    QStringList out;
    for (const auto& c : box) {
        if (c.kind == spool::Command::Kind::Text) {
            out << c.text;
        }
    }
    return out;
}

TEST(SpoolReplay, TheViewerReadsOnlyAFileAndItsLinesAsCommands) {
    QTemporaryDir dir;
    const QString file = dir.filePath("R.PRN");
    ASSERT_TRUE(writeTextLines(file, {"pPos|100|200|uno|0|8|0|", "pNuevaHoja", "<!np!>"}));
    // A missing file and a folder both give no commands at all.
    EXPECT_FALSE(readSpoolFile(dir.filePath("FALTA.PRN")));
    EXPECT_FALSE(readSpoolFile(dir.path()));
    const auto commands = readSpoolFile(file);
    ASSERT_TRUE(commands);
    ASSERT_EQ(commands->size(), 3u);
    EXPECT_EQ(commands->at(0).kind, spool::Command::Kind::Text);
    EXPECT_EQ(commands->at(0).text, "uno");
    EXPECT_EQ(commands->at(1).kind, spool::Command::Kind::NewPage);
    // Each line gives one command: the "<!np!>" tag is kept as Ignored, not dropped.
    EXPECT_EQ(commands->at(2).kind, spool::Command::Kind::Ignored);
}

TEST(SpoolReplay, PreviewBoxesFollowThePagesOrTheRange) {
    const auto commands = spool::parse(test::fivePageReport());
    // An empty range lays out every page, and boxes count from 0, so box 2 is the third page.
    const PreviewPages all = layoutPreview(commands, {});
    ASSERT_EQ(all.boxes.size(), 5u);
    EXPECT_EQ(texts(all.boxes[2]), QStringList{"pagina 3"});
    EXPECT_TRUE(all.hasColor);
    EXPECT_EQ(all.color, 0x00FFFFC0u);

    // The range is inclusive and counts pages from 1: pages 3 to 5 give three boxes, the first
    // reading "pagina 3".
    const PreviewPages range = layoutPreview(commands, {true, 3, 5});
    ASSERT_EQ(range.boxes.size(), 3u);
    EXPECT_EQ(texts(range.boxes[0]), QStringList{"pagina 3"});
    EXPECT_EQ(texts(range.boxes[2]), QStringList{"pagina 5"});

    EXPECT_EQ(layoutPreview(commands, {true, 1, 1}).boxes.size(), 1u);
    // A range past the fifth page, and a file that draws nothing, each still give one empty box.
    const PreviewPages beyond = layoutPreview(commands, {true, 7, 9});
    ASSERT_EQ(beyond.boxes.size(), 1u);
    EXPECT_TRUE(beyond.boxes[0].empty());
    const PreviewPages nothing = layoutPreview(spool::parse({"<!font!>Courier New<!/font!>"}), {});
    ASSERT_EQ(nothing.boxes.size(), 1u);
    EXPECT_FALSE(nothing.hasColor);
}

TEST(SpoolReplay, PrintingARangeIssuesOnlyItsPagesAndBreaks) {
    const auto commands = spool::parse(test::fivePageReport());
    test::RecordingCanvas printer;
    // Only pages 2 and 3 are issued, each ending in newPage, and the replay closes with "landscape
    // 0".
    replayToPrinter(commands, {true, 2, 3}, printer);
    EXPECT_EQ(printer.calls, QStringList({"text 300 350 8 [pagina 2]", "rect 720 720 5000 3000",
                                          "newPage", "text 300 350 8 [pagina 3]",
                                          "rect 720 720 5000 3000", "newPage", "landscape 0"}));

    test::RecordingCanvas whole;
    QStringList lines = test::fivePageReport();
    // The orientation tag added at index 3 shows up as the third call, "landscape 1".
    lines.insert(3, "<!Orientacion!>H<!/Orientacion!>");
    replayToPrinter(spool::parse(lines), {}, whole);
    EXPECT_EQ(whole.calls.count("newPage"), 5);
    EXPECT_EQ(whole.calls.at(2), "landscape 1");
    EXPECT_EQ(whole.calls.last(), "landscape 0"); // back to portrait at the end
}

// One character per row, only the rows that lie on a page: a row more than
// 18000 twips from the origin is off every page.
TEST(SpoolReplay, VerticalTextDrawsTheRowsThatLieOnThePage) {
    struct Case {
        const char* name;
        int y;
        int size;
        QString text;
        QStringList calls;
    };
    // At 72 points rows are 1440 twips apart, so from y 100 they fall at 100, 1540 and on to
    // 17380. The next row would be at 18820, past 18000, so the rows stop at M. At 8 points rows
    // are 160 apart: from -20000, N at -17920 is the first row in reach. At 32767 points only the
    // first row lies on the page, and size 0 puts all three at 500.
    const std::vector<Case> cases{
        {"the largest size a file can ask, long text",
         100,
         32767,
         QString(4000, u'A'),
         {"text 50 100 32767 [A]"}},
        {"72 points: rows an inch apart down the page",
         100,
         72,
         "ABCDEFGHIJKLMNOP",
         {"text 50 100 72 [A]", "text 50 1540 72 [B]", "text 50 2980 72 [C]", "text 50 4420 72 [D]",
          "text 50 5860 72 [E]", "text 50 7300 72 [F]", "text 50 8740 72 [G]",
          "text 50 10180 72 [H]", "text 50 11620 72 [I]", "text 50 13060 72 [J]",
          "text 50 14500 72 [K]", "text 50 15940 72 [L]", "text 50 17380 72 [M]"}},
        {"starting above the page, coming down to it",
         -20000,
         8,
         "ABCDEFGHIJKLMNOPQRST",
         {"text 50 -17920 8 [N]", "text 50 -17760 8 [O]", "text 50 -17600 8 [P]",
          "text 50 -17440 8 [Q]", "text 50 -17280 8 [R]", "text 50 -17120 8 [S]",
          "text 50 -16960 8 [T]"}},
        {"starting below the page", 20000, 8, "ABC", {}},
        {"size 0: every character on one spot",
         500,
         0,
         "ABC",
         {"text 50 500 0 [A]", "text 50 500 0 [B]", "text 50 500 0 [C]"}}};
    for (const Case& c : cases) {
        test::RecordingCanvas canvas;
        canvas.verticalText(50, c.y, c.text, false, c.size);
        EXPECT_EQ(canvas.calls, c.calls) << c.name;
    }
}

// A vertical line asking for 32767 points with a long text, as a damaged or
// hand-made file may hold: read at 72 points, it draws its first 13 rows on
// the preview and on the printer alike.
TEST(SpoolReplay, AHugeVerticalLineIsDrawnWithinThePage) {
    // The replay draws this line at 72 points, so its rows match the 72-point case above: 13 rows
    // from 100 to 17380 in steps of 1440.
    const QString line = "pPosVerti|100|100|" + QString(4000, u'V') + "|False|32767|0|";
    const auto commands = spool::parse({line, "pNuevaHoja"});
    QStringList rows;
    for (int y = 100; y <= 17380; y += 1440) {
        rows << QString("text 100 %1 72 [V]").arg(y);
    }
    ASSERT_EQ(rows.size(), 13);

    const PreviewPages pages = layoutPreview(commands, {});
    ASSERT_EQ(pages.boxes.size(), 1u);
    // Drawing the box command by command on the preview must give the same calls as the printer
    // path, which adds only the closing newPage and "landscape 0".
    test::RecordingCanvas screen;
    for (const spool::Command& c : pages.boxes[0]) {
        drawCommand(c, screen);
    }
    EXPECT_EQ(screen.calls, rows);

    test::RecordingCanvas printer;
    replayToPrinter(commands, {}, printer);
    EXPECT_EQ(printer.calls, (rows + QStringList{"newPage", "landscape 0"}));

    // The real painters: a preview page box and a PDF printer.
    QImage box(1200, 1000, QImage::Format_RGB32);
    box.fill(Qt::white);
    // The copy is taken before painting, so the comparison below shows that pixels changed.
    const QImage blank = box.copy();
    {
        QPainter painter(&box);
        PainterCanvas canvas(painter);
        for (const spool::Command& c : pages.boxes[0]) {
            drawCommand(c, canvas);
        }
    }
    EXPECT_NE(box, blank); // the characters were drawn
    QTemporaryDir dir;
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(dir.filePath("vertical.pdf"));
    QPainter painter;
    ASSERT_TRUE(painter.begin(&pdf));
    PrinterCanvas canvas(pdf, painter);
    replayToPrinter(commands, {}, canvas);
    // The PDF file is completed when the painter ends, so its size is checked only after end()
    // succeeds.
    ASSERT_TRUE(painter.end());
    EXPECT_GT(QFileInfo(dir.filePath("vertical.pdf")).size(), 0);
}

} // namespace
