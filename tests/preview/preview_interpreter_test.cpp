/*
 * Tests PreviewInterpreter in its two modes. Built on a PreviewPageSet, it is the screen pass
 * ("Picprevia"): it files each command into per-page boxes and writes nothing. Built on a
 * DrawingTarget with SpoolSettings, it is a print run ("IMPRIMIR"): the Cabecera command opens a
 * numbered spool file in the RPT folder, every later command becomes one line there and one
 * drawing call on the printer, Fin closes the file, and a SPOOL row is registered. The fixture
 * provides a temporary database, a clock and a printer log. Further tests cover exact verb
 * matching, argument conversion errors, drawing before the header, and the tee and recorder
 * targets.
 */
#include "error_number.h"
#include "preview_interpreter.h"
#include "preview_targets.h"
#include "temp_database.h"
#include "text_file.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace kvr;

namespace {

// What the printer side of a run received, one line per element.
class PrinterLog final : public DrawingTarget {
public:
    // Through QString::arg, bold prints as 1 or 0 and a size of 8.0 prints as "8". An example line
    // is "text 300 1170 ABC 1 8 0".
    void text(int x, int y, const QString& text, bool bold, double size, int page) override {
        lines << QStringLiteral("text %1 %2 %3 %4 %5 %6")
                     .arg(x)
                     .arg(y)
                     .arg(text)
                     .arg(bold)
                     .arg(size)
                     .arg(page);
    }
    void frame(int x1, int y1, int x2, int y2, int page) override {
        lines << QStringLiteral("frame %1 %2 %3 %4 %5").arg(x1).arg(y1).arg(x2).arg(y2).arg(page);
    }
    void pageBreak() override { lines << QStringLiteral("break"); }
    // Tags are logged verbatim, so any tag that reached the printer would show up in the
    // comparisons.
    void tag(const QString& line) override { lines << line; }
    QStringList lines;
};

class Interpreter : public testing::Test {
protected:
    test::TempDatabase fixture;
    SystemClock clock;
    PrinterLog printer;

    // A print run writes its spool files under RPT in the database folder, so the folder has to
    // exist before the run.
    void SetUp() override { QDir(fixture.folder()).mkdir("RPT"); }

    // The settings carry report code RPJ010, the ruc and the user "ana". The SPOOL row checked
    // later must contain these values.
    PreviewInterpreter::SpoolSettings spool() {
        return {fixture.db(), clock, "RPJ010", "20100066603", "ana", fixture.folder() + "RPT"};
    }
    int spoolRows() { return fixture.db().scalar("SELECT count(*) FROM SPOOL").toInt(); }
    // An unreadable file gives one "<unreadable>" line, so comparisons fail visibly instead of
    // matching an empty list.
    QStringList spoolLines(const PreviewInterpreter& run) {
        return readTextLines(run.spoolPath()).value_or(QStringList{"<unreadable>"});
    }
};

// Boxes always run one past the highest page drawn. The set starts with one box, a text on page 0
// makes two, and pages 1 to 4 make six, with box 5 as the empty spare. pagesDrawn counts the pages
// that have content: 5 here, then 6 after the frame.
TEST_F(Interpreter, TextsLoadOneSparePageBoxAfterTheLastPage) {
    PreviewPageSet pages;
    PreviewInterpreter screen(pages);
    EXPECT_EQ(screen.sModoImpresion(), "Picprevia");
    EXPECT_EQ(pages.boxCount(), 1);
    screen.pImpritext(pPos(300, 1170, "ABC", true, 8, 0));
    EXPECT_EQ(pages.boxCount(), 2);
    for (int page = 1; page <= 4; ++page) {
        screen.pImpritext(pPos(300, 400, "x", false, 8, page));
    }
    EXPECT_EQ(pages.boxCount(), 6);
    EXPECT_TRUE(pages.box(5).empty());
    EXPECT_EQ(pages.pagesDrawn(), 5);

    // A rectangle on the spare box right after a text on the page before.
    screen.pImpritext(pCuadro(300, 1000, 11000, 1500, 5));
    ASSERT_EQ(pages.box(5).size(), 1u);
    EXPECT_EQ(pages.box(5)[0].x2, 11000);
    EXPECT_EQ(pages.pagesDrawn(), 6);

    const spool::Command& first = pages.box(0)[0];
    EXPECT_EQ(first.text, "ABC");
    EXPECT_TRUE(first.bold);
    EXPECT_EQ(first.size, 8);
    EXPECT_EQ(first.y, 1170);
}

// The screen pass, even with a header and Fin, gets no spool name, no SPOOL row and no file in
// RPT.
TEST_F(Interpreter, TheScreenPassRegistersAndWritesNothing) {
    PreviewPageSet pages;
    PreviewInterpreter screen(pages);
    for (const PreviewCommand& c : {cabecera(4), pPos(300, 1170, "ABC", true, 8, 0),
                                    pCuadro(1, 2, 3, 4, 0), pNuevaHoja(), fin()}) {
        screen.pImpritext(c);
    }
    EXPECT_EQ(spoolRows(), 0);
    EXPECT_TRUE(QDir(fixture.folder() + "RPT").isEmpty());
    EXPECT_TRUE(screen.spoolName().isEmpty());
}

// cabecera(4) writes three tag lines. Each command is then written with "|" between its fields and
// a trailing "|", with bold as "TRUE" or "False". The printer gets texts, frames and breaks but
// not the tags. The first run is numbered 00000001.PRN, with sequence 000001.
TEST_F(Interpreter, APrintRunWritesThePreviewsLinesAndDrawsOnThePrinter) {
    PreviewInterpreter run(printer, spool());
    EXPECT_EQ(run.sModoImpresion(), "IMPRIMIR");
    for (const PreviewCommand& c :
         {cabecera(4), pPos(300, 1170, "ABC", true, 8, 0), pPos(300, 1170, "ABC", false, 8, 0),
          pCuadro(300, 1000, 11000, 1500, 2), pNuevaHoja(), pPos(-5, 20, "a|b", false, 9, 1)}) {
        run.pImpritext(c);
    }
    EXPECT_TRUE(run.spoolOpen());
    run.pImpritext(fin());
    EXPECT_FALSE(run.spoolOpen());
    EXPECT_EQ(run.spoolName(), "00000001.PRN");
    EXPECT_EQ(
        spoolLines(run),
        (QStringList{"<!nHojas!>4<!/nHojas!>", "<!Color!> &H00FFFFC0&<!/Color!>",
                     "<!Orientacion!> V<!/Orientacion!>", "pPos|300|1170|ABC|TRUE|8|0|",
                     "pPos|300|1170|ABC|False|8|0|", "pCuadro|300|1000|11000|1500|2|", "pNuevaHoja",
                     // a "|" would end the field: it is written as "¦"
                     "pPos|-5|20|a¦b|False|9|1|"}));
    EXPECT_EQ(printer.lines,
              (QStringList{"text 300 1170 ABC 1 8 0", "text 300 1170 ABC 0 8 0",
                           "frame 300 1000 11000 1500 2", "break", "text -5 20 a|b 0 9 1"}));
    db::Query row = fixture.db().query(
        "SELECT CodRep, Secuencia, Archivo, Usuario, TIP_DOC_D, Doc_id_d FROM SPOOL");
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.value(0).toString(), "RPJ010");
    EXPECT_EQ(row.value(1).toString(), "000001");
    EXPECT_EQ(row.value(2).toString(), "00000001.PRN");
    EXPECT_EQ(row.value(3).toString(), "ana");
    EXPECT_EQ(row.value(4).toInt(), 6);
    EXPECT_EQ(row.value(5).toString(), "20100066603");

    // A second run registers and writes a second file.
    PreviewInterpreter second(printer, spool());
    // The header takes the text "x" as given and writes it into the count tag.
    second.pImpritext(cabecera("x"));
    second.pImpritext(fin());
    EXPECT_EQ(second.spoolName(), "00000002.PRN");
    EXPECT_EQ(spoolLines(second).value(0), "<!nHojas!>x<!/nHojas!>");
}

// Verbs must match exactly, including case and spaces. The lowercase "fin" does not close the
// spool, and no variant draws anything or stores a box.
TEST_F(Interpreter, VerbsAreComparedExactly) {
    PreviewPageSet pages;
    PreviewInterpreter screen(pages);
    PreviewInterpreter run(printer, spool());
    run.pImpritext(cabecera(4));
    for (const char* verb :
         {"pPos ", "ppos", "PPOS", "pcuadro", "Pnuevahoja", "fin", "cabecera", ""}) {
        SCOPED_TRACE(verb);
        const PreviewCommand c{QString::fromLatin1(verb), {300, 1170, "ABC", true, 8, 0}};
        screen.pImpritext(c);
        run.pImpritext(c);
    }
    EXPECT_TRUE(pages.box(0).empty());
    EXPECT_TRUE(printer.lines.isEmpty());
    EXPECT_TRUE(run.spoolOpen());
    run.pImpritext(fin());
    // The three lines are only the tags that cabecera(4) wrote.
    EXPECT_EQ(spoolLines(run).size(), 3);
}

// Number texts with spaces convert, as do "-1" as a boolean and "False". A non-number gives
// TypeMismatch, 40000 gives Overflow, and a missing sixth argument or page -1 gives
// SubscriptOutOfRange. A Null text ends the job with error 94.
TEST_F(Interpreter, ArgumentsConvertOrEndTheJob) {
    struct Case {
        const char* what;
        PreviewCommand command;
        int error; // 0: draws
    };
    const std::vector<Case> cases{
        {"texts of numbers", {"pPos", {"300", " 1170 ", 7, "-1", 8.4, "0"}}, 0},
        {"a boolean as text", {"pPos", {1, 2, "t", "False", 8, 0}}, 0},
        {"x not a number", {"pPos", {"abc", 2, "t", true, 8, 0}}, err::TypeMismatch},
        {"bold not a boolean", {"pPos", {1, 2, "t", "si", 8, 0}}, err::TypeMismatch},
        {"y past 16 bits", {"pPos", {1, 40000, "t", true, 8, 0}}, err::Overflow},
        {"a missing page index", {"pPos", {1, 2, "t", true, 8}}, err::SubscriptOutOfRange},
        {"a rectangle's corner", {"pCuadro", {1, 2, "x", 4, 0}}, err::TypeMismatch},
        {"a Null text", {"pPos", {1, 2, QVariant::fromValue(nullptr), true, 8, 0}}, 94},
        {"a rectangle on page -1", {"pCuadro", {1, 2, 3, 4, -1}}, err::SubscriptOutOfRange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PreviewPageSet pages;
        PreviewInterpreter screen(pages);
        if (c.error == 0) {
            screen.pImpritext(c.command);
            EXPECT_EQ(pages.box(0).size(), 1u);
        } else {
            // errorNumberOf runs the call and returns the error number it ended with.
            EXPECT_EQ(test::errorNumberOf([&] { screen.pImpritext(c.command); }), c.error);
        }
    }
    // The converted values themselves: 7 becomes the text "7", "-1" becomes bold true, and 8.4 is
    // stored as size 8.
    PreviewPageSet pages;
    PreviewInterpreter screen(pages);
    screen.pImpritext({"pPos", {"300", " 1170 ", 7, "-1", 8.4, "0"}});
    EXPECT_EQ(pages.box(0)[0].text, "7");
    EXPECT_TRUE(pages.box(0)[0].bold);
    EXPECT_EQ(pages.box(0)[0].size, 8);
}

// Before Cabecera there is no spool file, so a text or a page break fails with error 52 and no
// SPOOL row is registered.
TEST_F(Interpreter, DrawingBeforeTheHeaderOfAPrintRunHasNoFile) {
    PreviewInterpreter run(printer, spool());
    EXPECT_EQ(test::errorNumberOf([&] { run.pImpritext(pPos(1, 2, "t", true, 8, 0)); }), 52);
    EXPECT_EQ(test::errorNumberOf([&] { run.pImpritext(pNuevaHoja()); }), 52);
    EXPECT_EQ(spoolRows(), 0);
}

// The tee forwards each call to both page sets, and lastPage gives the highest page drawn. The
// recorder keeps the arguments exactly as passed, and fin()'s verb is "Fin".
TEST(PreviewTargets, TheTeeDrawsOnBothAndTheRecorderKeepsTheCommands) {
    PreviewPageSet first;
    PreviewPageSet second;
    TeeTarget tee(first, second);
    tee.text(1, 2, "a", false, 8, 1);
    tee.frame(1, 2, 3, 4, 1);
    EXPECT_EQ(first.box(1).size(), 2u);
    EXPECT_EQ(second.box(1).size(), 2u);
    EXPECT_EQ(tee.lastPage(), 1);

    CommandRecorder recorder;
    recorder.pImpritext(pPos(1, 2, "a", true, 8, 0));
    recorder.pImpritext(fin());
    ASSERT_EQ(recorder.commands.size(), 2u);
    EXPECT_EQ(recorder.commands[0].args, (QVariantList{1, 2, "a", true, 8, 0}));
    EXPECT_EQ(recorder.commands[1].verb, "Fin");
}

} // namespace
