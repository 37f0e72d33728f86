/*
 * Tests the report spool. SpoolWriter turns raw lines, positioned texts and frames into
 * pipe-separated command lines, keeping the sheet (giHoja), line count and y position and calling
 * pageHeader when a page fills. spool::parse and parseLine read those lines back into commands,
 * holding numbers to what a page can hold. fRegistraSpool and ReportRegistration choose the next
 * report file name and sequence from the SPOOL table, and ReportRegistration ties the report file
 * to its row's commit. The writer tests call close() before reading the file back.
 */
#include "clock.h"
#include "error_number.h"
#include "list_report_header.h"
#include "report_registration.h"
#include "spool_format.h"
#include "spool_registration.h"
#include "spool_writer.h"
#include "temp_database.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kvr;

namespace {

class Spool : public testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath("00000001.PRN");

    // An unreadable file gives an empty list, so the failure shows in the comparisons rather than
    // in the read.
    QStringList lines() const { return readTextLines(path).value_or(QStringList()); }
};

TEST_F(Spool, WriterGoldenLines) {
    {
        SpoolWriter w(path);
        // A new writer starts on sheet 0 (see 575), so the caller sets sheet 1 itself.
        w.giHoja = 1;
        w.pEscribeSpool("<!font!>Courier New<!/font!>");
        // A raw line becomes pPos at x 10, with y going up 175 for each raw line: "ABC" at 175,
        // the empty line at 350. The font tag line passes through unchanged and moves nothing.
        w.pEscribeSpool("ABC");
        w.pEscribeSpool("");
        w.pEscribeTexto(10, 175, "ABC", 0, 8, 0);
        // In the bold argument, -1 writes True while 0 and 1 write False; the size 7.5 is written
        // as it was given, and the last argument becomes the last field.
        w.pEscribeTexto(300, 350, "TOTAL", -1, 8, 3);
        w.pEscribeTexto(300, 350, "x", 1, 7.5, 0);
        // The text "pNuevaHoja" is written as a bare command.
        w.pEscribeTexto(0, 0, "pNuevaHoja", 0, 0, 0);
        w.pEscribeCuadro(290, 2160, 2560, 2260, 0);
        // "A|B" is the third raw line, at y 525; its pipe becomes ¦ so that it cannot split the
        // fields.
        w.pEscribeSpool("A|B");
        w.giHoja = 2;
        // The golden list ends at A¦B, so neither tag line written on sheet 2 leaves a line in the
        // file.
        w.pEscribeSpool("<!nHojas!>1<!/nHojas!>"); // dropped after the first page
        w.pEscribeTexto(0, 0, "<!Color!>&H00FFFFC0&<!/Color!>", 0, 0, 0);
        EXPECT_EQ(w.giLineaPagina, 3); // the three raw lines: tag lines are not counted
        ASSERT_TRUE(w.close());
    }
    EXPECT_EQ(lines(), QStringList({"<!font!>Courier New<!/font!>", "pPos|10|175|ABC|False|8|0|",
                                    "pPos|10|350||False|8|0|", "pPos|10|175|ABC|False|8|0|",
                                    "pPos|300|350|TOTAL|True|8|3|", "pPos|300|350|x|False|7.5|0|",
                                    "pNuevaHoja", "pCuadro|290|2160|2560|2260|0|",
                                    "pPos|10|525|A¦B|False|8|0|"}));
}

TEST_F(Spool, FramesKeepEveryDigitAndSign) {
    {
        SpoolWriter w(path);
        // The int extremes and the 16-bit low end come out digit for digit; INT_MIN is spelt
        // -2147483647 - 1 because 2147483648 does not fit in an int.
        w.pEscribeCuadro(-2147483647 - 1, 2147483647, -1, 0, -32768);
        // pageBreak writes a bare pNuevaHoja; the byte comparison shows every line ends in CR LF.
        w.pageBreak();
        w.pEscribeCuadro(150, 300, 11000, 570, 12);
        ASSERT_TRUE(w.close());
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("pCuadro|-2147483648|2147483647|-1|0|-32768|\r\n"
                                         "pNuevaHoja\r\n"
                                         "pCuadro|150|300|11000|570|12|\r\n"));
}

TEST_F(Spool, APageBreakWritesTheListHeader) {
    // The fixed clock sets the header's date 09/03/2007 and time 08:05:07.
    const FixedClock fixed(QDateTime(QDate(2007, 3, 9), QTime(8, 5, 7)));
    SpoolWriter w(path);
    w.giHoja = 1;
    // A width of 104 gives 83 lines per page, so the 83rd raw line is the one that breaks.
    w.giAnchoReporte = 104;
    // After the break the writer calls pageHeader with itself, and pCabeceraErrores writes the
    // error-list header through it.
    w.pageHeader = [&fixed](SpoolWriter& writer) {
        pCabeceraErrores(writer, {"2006", "20100070970", "EMPRESA DEMO"}, fixed);
    };
    w.pEscribeSpool("<!font!>Courier New<!/font!>");
    // Line i lands at y = 175 × i, so "linea 83" is at 14525 just before the break.
    for (int i = 1; i <= 83; ++i) {
        w.pEscribeSpool(QString("linea %1").arg(i));
    }
    EXPECT_EQ(w.giHoja, 2); // the 83rd raw line broke the page
    // giPosY is 2100, 12 header lines × 175, so the next raw line "cuerpo" lands at 2275.
    EXPECT_EQ(w.giLineaPagina, 13);
    EXPECT_EQ(w.giPosY, 2100);
    w.pEscribeSpool("cuerpo");
    ASSERT_TRUE(w.close());

    const QStringList l = lines();
    // The font line, 83 body lines, pNuevaHoja, 12 header lines and "cuerpo".
    ASSERT_EQ(l.size(), 1 + 83 + 1 + 12 + 1);
    EXPECT_EQ(l[83], "pPos|10|14525|linea 83|False|8|0|");
    EXPECT_EQ(l[84], "pNuevaHoja");
    // text(i) reads l[i + 1], so text(87) is l[88], the fourth line after pNuevaHoja at l[84].
    auto text = [&](int i) { return spool::parseLine(l[i + 1]).text; };
    // On the new sheet the header starts again at y 175, with page field 1.
    EXPECT_EQ(spool::parseLine(l[85]).y, 175);
    EXPECT_EQ(spool::parseLine(l[85]).page, 1);
    const QString first = text(87);
    EXPECT_TRUE(first.startsWith("VELKA     ")) << first;
    EXPECT_EQ(first.mid(35, 21), "KVR RENTA 2006 - 0QZN");
    EXPECT_EQ(first.mid(100, 6), "RPJ023");
    const QString second = text(88);
    EXPECT_TRUE(second.startsWith("09/03/2007")) << second;
    EXPECT_TRUE(second.contains("REPORTE DE ERRORES DE TRANSFERENCIA - PERIODO /2006"));
    // The page number shown is the sheet, 2.
    EXPECT_EQ(second.mid(85, 5), "Pag:2"); // columns 86 to 90
    EXPECT_EQ(text(89).left(8), "08:05:07");
    EXPECT_EQ(text(92), QString("CONTRIBUYENTE:  20100070970  EMPRESA DEMO").leftJustified(110));
    EXPECT_EQ(text(93), QString(15, ' ') + QString(91, '_'));
    EXPECT_EQ(text(94), QString(20, ' ') + "PERIODO                  DESCRIPCION DEL ERROR  ");
    // Raw lines on sheet 2 carry page field 1, where those on sheet 1 carried 0.
    EXPECT_EQ(l.last(), "pPos|10|2275|cuerpo|False|8|1|");
}

// The return print-out writes an orientation tag at each landscape page: at
// its width of 104 the 83rd tag must neither break the page nor silence the
// tags that follow (page count and colour).
TEST_F(Spool, TagLinesNeverFillAPage) {
    {
        SpoolWriter w(path);
        w.giHoja = 1;
        w.giAnchoReporte = 104;
        int headers = 0;
        w.pageHeader = [&headers](SpoolWriter&) { ++headers; };
        for (int i = 0; i < 100; ++i) {
            // None of these 100 tags counts toward the 83-line limit, so no header is called and
            // the line count stays at 0.
            w.pEscribeSpool("<!Orientacion!>H<!/Orientacion!>");
        }
        w.pEscribeSpool("<!nHojas!>100<!/nHojas!>");
        w.pEscribeSpool("<!Color!>&H00FFFFC0&<!/Color!>");
        EXPECT_EQ(headers, 0);
        EXPECT_EQ(w.giHoja, 1);
        EXPECT_EQ(w.giLineaPagina, 0);
        ASSERT_TRUE(w.close());
    }
    const QStringList l = lines();
    // The 100 orientation tags, then nHojas and Color, all kept because they were written on sheet
    // 1.
    ASSERT_EQ(l.size(), 102);
    EXPECT_FALSE(l.contains("pNuevaHoja"));
    EXPECT_EQ(l[99], "<!Orientacion!>H<!/Orientacion!>");
    EXPECT_EQ(l[100], "<!nHojas!>100<!/nHojas!>");
    EXPECT_EQ(l[101], "<!Color!>&H00FFFFC0&<!/Color!>");
}

TEST_F(Spool, PageLimitsFollowTheWidthAndEachReportStartsFresh) {
    for (const auto& [width, limit] :
         std::vector<std::pair<int, int>>{{0, 85}, {82, 85}, {83, 83}, {150, 64}}) {
        // Each new writer starts with all three counters at zero, so nothing carries over from the
        // previous writer on the same path.
        SpoolWriter w(path);
        EXPECT_EQ(w.giLineaPagina, 0);
        EXPECT_EQ(w.giHoja, 0);
        EXPECT_EQ(w.giPosY, 0);
        w.giHoja = 1;
        w.giAnchoReporte = static_cast<int16_t>(width);
        int breaks = 0;
        w.pageHeader = [&](SpoolWriter&) { ++breaks; };
        // limit − 1 lines fit without a header, and the limit-th line breaks.
        for (int i = 1; i < limit; ++i) {
            w.pEscribeSpool("x");
        }
        EXPECT_EQ(breaks, 0) << width;
        w.pEscribeSpool("x");
        EXPECT_EQ(breaks, 1) << width;
    }
}

TEST_F(Spool, WhatTheWriterWritesTheParserReadsBack) {
    {
        SpoolWriter w(path);
        w.giHoja = 1;
        w.pEscribeSpool("<!font!>Courier New<!/font!>");
        // Bold -1 reads back as true; the pipe reads back as ¦, because the parser does not undo
        // the writer's swap.
        w.pEscribeTexto(400, 300, "Ñandú | 2006", -1, 10, 0);
        w.pEscribeCuadro(300, 720, 10000, 1270, 0);
        w.pEscribeTexto(0, 0, "pNuevaHoja", 0, 0, 0);
        w.pEscribeTexto(0, 0, "<!Orientacion!>H<!/Orientacion!>", 0, 0, 0);
        // A negative y and the blanks around the text survive the round trip.
        w.pEscribeTexto(150, -20, "  con blancos  ", 0, 8, 1);
        w.pEscribeTexto(0, 0, "<!nHojas!>2<!/nHojas!>", 0, 0, 0);
        w.pEscribeTexto(0, 0, "<!Color!>&H00FFFFC0&<!/Color!>", 0, 0, 0);
        ASSERT_TRUE(w.close());
    }
    using K = spool::Command::Kind;
    const auto commands = spool::parse(lines());
    // One command for each written line: the 8 writes give 8 commands.
    ASSERT_EQ(commands.size(), 8u);
    EXPECT_EQ(commands[0].kind, K::Font);
    EXPECT_EQ(commands[0].text, "Courier New");
    EXPECT_EQ(commands[1].kind, K::Text);
    EXPECT_EQ(commands[1].text, QString::fromUtf8("Ñandú ¦ 2006"));
    EXPECT_TRUE(commands[1].bold);
    EXPECT_EQ(commands[1].size, 10);
    EXPECT_EQ(commands[2].kind, K::Box);
    EXPECT_EQ(std::vector<int>({commands[2].x, commands[2].y, commands[2].x2, commands[2].y2}),
              std::vector<int>({300, 720, 10000, 1270}));
    EXPECT_EQ(commands[3].kind, K::NewPage);
    EXPECT_EQ(commands[4].kind, K::Orientation);
    EXPECT_EQ(commands[4].text, "H");
    EXPECT_EQ(commands[5].text, "  con blancos  "); // texts keep their blanks
    EXPECT_EQ(commands[5].y, -20);
    EXPECT_EQ(commands[5].page, 1);
    EXPECT_EQ(commands[6].kind, K::PageCount);
    EXPECT_EQ(commands[7].kind, K::Color);
    // The &H…& colour is read as hexadecimal.
    EXPECT_EQ(commands[7].color, 0x00FFFFC0u);
}

TEST(SpoolParser, TokensFieldsAndOddLines) {
    using K = spool::Command::Kind;
    // The bold field reads true for "true" and for "-1".
    EXPECT_EQ(spool::parseLine("pPos|10|175|x|true|8|0|").bold, true);
    EXPECT_EQ(spool::parseLine("pPos|10|175|x|-1|8|0|").bold, true);
    EXPECT_EQ(spool::parseLine("pPos|10|175|x|False|8|0|").bold, false);
    // Decimals round half to even: 10.5 gives 10 and 11.5 gives 12.
    EXPECT_EQ(spool::parseLine("pPos|10.5|175|x|False|11.5|0|").x, 10); // halves to even
    EXPECT_EQ(spool::parseLine("pPos|10.5|175|x|False|11.5|0|").size, 12);
    EXPECT_EQ(spool::parseLine("pPosVerti|10|175|x|False|8|0|").kind, K::VerticalText);
    // Tags the parser does not use, empty lines and lines without separators read as Ignored
    // instead of failing.
    EXPECT_EQ(spool::parseLine("<!fontsize!>8<!/fontsize!>").kind, K::Ignored);
    EXPECT_EQ(spool::parseLine("<!bold!>").kind, K::Ignored);
    EXPECT_EQ(spool::parseLine("").kind, K::Ignored);
    EXPECT_EQ(spool::parseLine("basura sin separadores").kind, K::Ignored);
    // Missing trailing fields read as 0.
    EXPECT_EQ(spool::parseLine("pCuadro|1|2").y2, 0); // missing fields read 0
    EXPECT_EQ(spool::parseLine("<!Color!>&H80000005&<!/Color!>").color, 0x80000005u);
}

// A line and the numbers read from it: x, y, x2, y2, size, page.
struct ReadCase {
    const char* line;
    std::vector<int> read;
};

// All six numbers are compared at once, and a failure names the line.
void expectReadAs(const std::vector<ReadCase>& cases) {
    for (const ReadCase& c : cases) {
        const spool::Command command = spool::parseLine(c.line);
        EXPECT_EQ(std::vector<int>(
                      {command.x, command.y, command.x2, command.y2, command.size, command.page}),
                  c.read)
            << c.line;
    }
}

TEST(SpoolParser, PositionsAndSizesAreHeldToWhatAPageHolds) {
    // x and y are held to ±18000 and size to 0..72. A page outside 16 bits reads 0: 32767 stays,
    // 40000 becomes 0. A pCuadro's fifth field goes into page and its size stays 0. Even 1e400,
    // which overflows a double, is held to the limits.
    const std::vector<ReadCase> cases{
        {"pPos|40000|-40000|x|False|32767|0|", {18000, -18000, 0, 0, 72, 0}},
        {"pPosVerti|1e400|-1e400|x|False|1e400|3|", {18000, -18000, 0, 0, 72, 3}},
        {"pPos|18000.4|-17999|x|False|-5|0|", {18000, -17999, 0, 0, 0, 0}},
        {"pPos|10|175|x|False|72.4|32767|", {10, 175, 0, 0, 72, 32767}},
        {"pPos|10|175|x|False|13|40000|", {10, 175, 0, 0, 13, 0}}, // no such page: 0
        {"pCuadro|-99999|20000|290|2260|1|", {-18000, 18000, 290, 2260, 0, 1}},
        {"pCuadro|290|2160|2560|2260|0|", {290, 2160, 2560, 2260, 0, 0}}};
    expectReadAs(cases);
}

// Plain whole numbers and every other spelling of a number read alike: signs,
// leading zeros and blanks, ten digits and more, decimals and exponents.
TEST(SpoolParser, NumbersReadTheSameHoweverTheyAreSpelt) {
    // "12abc" reads its leading 12, while a lone "-" and an empty field read 0. "&H10" is
    // hexadecimal 16, and 7.5 rounds to even, 8. -32769 falls outside 16 bits and reads 0, while
    // -32768 and a frame's -1 stay.
    const std::vector<ReadCase> cases{
        {"pPos|-0|0007|x|False|008|-0|", {0, 7, 0, 0, 8, 0}},
        {"pPos|+15| 25|x|False|8 |2|", {15, 25, 0, 0, 8, 2}},
        {"pPos|1234567890|-9999999999|x|False|9|1|", {18000, -18000, 0, 0, 9, 1}},
        {"pPos|999999999|-999999999|x|False|1000000000|-32768|", {18000, -18000, 0, 0, 72, -32768}},
        {"pPos|1e3|2.5E2|x|False|7.5|&H10|", {1000, 250, 0, 0, 8, 16}},
        {"pPos|-|12abc|x|False||-32769|", {0, 12, 0, 0, 0, 0}},
        {"pCuadro|-150|-0300|0150|3e2|-1|", {-150, -300, 150, 300, 0, -1}}};
    expectReadAs(cases);
    // Bold is compared ignoring case after the blanks are trimmed; "1" is true and an empty field
    // is false.
    for (const auto& [field, bold] : std::vector<std::pair<const char*, bool>>{{"False", false},
                                                                               {"FALSE", false},
                                                                               {" False ", false},
                                                                               {"True", true},
                                                                               {" TRUE", true},
                                                                               {"1", true},
                                                                               {"0", false},
                                                                               {"", false}}) {
        EXPECT_EQ(spool::parseLine(QStringLiteral("pPos|1|2|x|%1|8|0|").arg(field)).bold, bold)
            << field;
    }
}

TEST(SpoolRegistration, NumbersAreTakenNumericallyAndRowsAdded) {
    test::TempDatabase fixture;
    db::Database& db = fixture.db();
    const SystemClock clock;
    // With SPOOL empty, both the file number and the sequence start at 1, and the user is stored
    // in the row.
    EXPECT_EQ(fRegistraSpool(db, "RPJ023", 6, "20100070970", "ana", clock), "00000001.PRN");
    EXPECT_EQ(db.scalar("SELECT Secuencia FROM SPOOL").toString(), "000001");
    EXPECT_EQ(db.scalar("SELECT Usuario FROM SPOOL").toString(), "ana");
    db.execute("DELETE FROM SPOOL");
    db.execute("INSERT INTO SPOOL (CodRep, Secuencia, Archivo) VALUES ('RPJ023', '000004', "
               "'00000017.PRN'), "
               "('RPJ025', '000002', '00000018.PRN')");
    // The file number follows the highest over all rows (18 gives 19), while the sequence follows
    // the highest for the same CodRep: RPJ023's 4 gives 5, and RPJ025's 2 is not counted.
    EXPECT_EQ(fRegistraSpool(db, "RPJ023", 6, "20100070970", "ana", clock), "00000019.PRN");
    EXPECT_EQ(db.scalar("SELECT Secuencia FROM SPOOL WHERE Archivo = '00000019.PRN'").toString(),
              "000005");
    // Widths that an older writer did not pad still count as numbers.
    db.execute(
        "INSERT INTO SPOOL (CodRep, Secuencia, Archivo) VALUES ('RPJ026', '99', '00000099.PRN'), "
        "('RPJ026', '100', '00000100.PRN')");
    // '99' and '100' are compared as numbers (in text order '99' would be highest), so both the
    // file and the sequence become 101.
    EXPECT_EQ(fRegistraSpool(db, "RPJ026", 6, "1", "ana", clock), "00000101.PRN");
    EXPECT_EQ(db.scalar("SELECT Secuencia FROM SPOOL WHERE Archivo = '00000101.PRN'").toString(),
              "000101");
}

// A row whose sequence or file name is empty or not digits (written by
// another program, or damaged) is passed over: the next numbers come from the
// other rows, and every later report is registered.
TEST(SpoolRegistration, RowsWhoseNumberIsNoNumberArePassedOver) {
    struct Case {
        const char* secuencia;
        const char* archivo;
    };
    // Sequences with letters, blanks, signs or no text, and file names that are not eight digits
    // before .PRN, such as 0000099.PRN or 9E9.PRN.
    const std::vector<Case> cases{{"A1", "00000003.PRN"},     {"", "00000003.PRN"},
                                  {"   ", "00000003.PRN"},    {"00004x", "00000003.PRN"},
                                  {"-9", "00000003.PRN"},     {"000001", "ABCDEFGH.PRN"},
                                  {"000001", "0000099.PRN"},  {"000001", ""},
                                  {"000001", "1234567Z.PRN"}, {"000001", "9E9.PRN"}};
    const SystemClock clock;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.secuencia) + " / " + c.archivo);
        test::TempDatabase fixture;
        db::Database& db = fixture.db();
        db.execute("INSERT INTO SPOOL (CodRep, Secuencia, Archivo) VALUES ('RPJ023', '000004', "
                   "'00000017.PRN'), ('RPJ023', ?, ?)",
                   {QString::fromLatin1(c.secuencia), QString::fromLatin1(c.archivo)});
        // Only the sound row (sequence 4, file 17) counts, which gives 18 and 000005.
        EXPECT_EQ(fRegistraSpool(db, "RPJ023", 6, "20100070970", "ana", clock), "00000018.PRN");
        EXPECT_EQ(
            db.scalar("SELECT Secuencia FROM SPOOL WHERE Archivo = '00000018.PRN'").toString(),
            "000005");
        EXPECT_EQ(db.scalar("SELECT count(*) FROM SPOOL").toInt(), 3); // the damaged row stays
    }
}

// A registration keeps its report only with its row: dropped before its
// commit, the report it placed goes with the rolled-back row; committed,
// both stay. A file that took the report's name after the run placed its
// own is not the run's, and stays. A registration inside another
// transaction, whose commit is not its own, is refused.
TEST(ReportRegistration, RemovesOnlyTheReportItPlacedAndOnlyWhenItsRowDidNotLand) {
    const SystemClock clock;
    const struct {
        const char* name;
        bool commit;
        bool replacedSince;
        bool reportStays;
        int rows;
    } cases[] = {
        {"dropped before its commit", false, false, false, 0},
        {"committed", true, false, true, 1},
        {"dropped, another file at its name since", false, true, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDatabase fixture;
        db::Database& db = fixture.db();
        QTemporaryDir rpt;
        QString report;
        {
            // The registration lives until the closing brace; leaving that scope without commit is
            // what rolls back the row and the report.
            ReportRegistration registration(db);
            report = rpt.filePath(
                registration.registerReport({"RPJ023", 6, "20100070970", "ana"}, clock));
            ASSERT_TRUE(writeTextLines(report, {"reporte"}));
            // placed records the file, so its removal is tied to this row.
            registration.placed(report);
            // A different file is renamed onto the report's name after placed, so the file at that
            // name is no longer the one placed, and it stays.
            if (c.replacedSince) {
                ASSERT_TRUE(writeTextLines(rpt.filePath("otro"), {"otro"}));
                ASSERT_TRUE(QFile::remove(report));
                ASSERT_TRUE(QFile::rename(rpt.filePath("otro"), report));
            }
            if (c.commit) {
                registration.commit();
                EXPECT_TRUE(registration.landed());
            }
        }
        // Checked after the registration is destroyed, when any removal has already happened.
        EXPECT_EQ(QFile::exists(report), c.reportStays);
        EXPECT_EQ(db.scalar("SELECT count(*) FROM SPOOL").toInt(), c.rows);
    }

    test::TempDatabase fixture;
    // With an outer transaction already open, building a registration raises InternalError.
    db::Transaction outer(fixture.db());
    EXPECT_EQ(test::errorNumberOf([&] { ReportRegistration inside(fixture.db()); }),
              err::InternalError);
}

} // namespace
