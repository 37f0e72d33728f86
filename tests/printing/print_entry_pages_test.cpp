// The spool file of the return print-out across pages: a page that the
// writer breaks by itself opens with the list header, and the orientation
// tags of many landscape pages neither break a page nor silence the tags
// written after them.
#include "drawing_target.h"
#include "print_entry.h"
#include "session.h"
#include "spool_format.h"
#include "test_services.h"
#include "text_file.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kvr::test {
namespace {

class PrintEntryPages : public testing::Test {
protected:
    QTemporaryDir dir;
    TestServices testServices;
    Session session;

    PrintEntryPages() {
        session.config.gsDirRpt = dir.path();
        session.print.gsArchivo = QStringLiteral("00000001.PRN");
        session.print.gsRuc = QStringLiteral("20100070970");
        session.print.gsRazonSocial = QStringLiteral("EMPRESA DEMOSTRACION S.A.C.");
    }

    QStringList print(ReturnPrintOut printOut) {
        testServices.services.returnPrintOut = std::move(printOut);
        return readTextLines(writeReturnPrintOut(testServices.services, session))
            .value_or(QStringList{});
    }
};

TEST_F(PrintEntryPages, ThePageAfterAnAutomaticBreakOpensWithTheListHeader) {
    const QStringList l = print([](SpoolWriter& writer, Session&) {
        for (int i = 1; i <= 90; ++i) {
            writer.pEscribeSpool(QStringLiteral("linea %1").arg(i));
        }
        return 2;
    });
    const qsizetype pageBreak = l.indexOf(QStringLiteral("pNuevaHoja"));
    ASSERT_EQ(pageBreak, 84); // the font tag and the 83 lines of a page at width 104
    QStringList secondPage;
    for (qsizetype i = pageBreak + 1; i < l.size(); ++i) {
        const spool::Command c = spool::parseLine(l[i]);
        if (c.kind == spool::Command::Kind::Text) {
            EXPECT_EQ(c.page, 1) << l[i].toStdString();
            secondPage.append(c.text);
        }
    }
    // Three empty lines, the two title lines, the time, two empty lines, the
    // taxpayer, the headings between their rules, then the last seven lines.
    ASSERT_EQ(secondPage.size(), 12 + 7);
    EXPECT_TRUE(secondPage[3].startsWith(QStringLiteral("  VELKA     ")))
        << secondPage[3].toStdString();
    EXPECT_EQ(secondPage[3].mid(37, 21), QStringLiteral("KVR RENTA 2006 - 0QZN"));
    EXPECT_TRUE(secondPage[4].contains(
        QStringLiteral("REPORTE DE ERRORES DE TRANSFERENCIA - PERIODO /2006")));
    EXPECT_EQ(secondPage[4].mid(87, 5), QStringLiteral("Pag:2")); // columns 88 to 92
    EXPECT_EQ(secondPage[8],
              QStringLiteral("  CONTRIBUYENTE:  20100070970  EMPRESA DEMOSTRACION S.A.C.")
                  .leftJustified(110));
    EXPECT_EQ(secondPage[10],
              QString(20, u' ') +
                  QStringLiteral("PERIODO                  DESCRIPCION DEL ERROR  "));
    EXPECT_EQ(secondPage[12], QStringLiteral("linea 84"));
    EXPECT_EQ(l[pageBreak + 1 + 12], QStringLiteral("pPos|10|2275|linea 84|False|8|1|"));
}

TEST_F(PrintEntryPages, EveryLandscapePageKeepsItsTagAndTheClosingTagsStand) {
    constexpr int kPages = 100;
    const QStringList l = print([](SpoolWriter& writer, Session&) {
        SpoolTarget target(writer);
        for (int page = 0; page < kPages; ++page) {
            target.tag(QStringLiteral("<!Orientacion!>H<!/Orientacion!>"));
            target.text(400, 300, QStringLiteral("Hoja %1").arg(page + 1), false, 8, page);
            target.pageBreak();
        }
        target.tag(QStringLiteral("<!Orientacion!>V<!/Orientacion!>"));
        return kPages;
    });
    EXPECT_EQ(l.count(QStringLiteral("<!Orientacion!>H<!/Orientacion!>")), kPages);
    EXPECT_EQ(l.count(QStringLiteral("pNuevaHoja")), kPages);
    EXPECT_FALSE(l.join(u'\n').contains(QStringLiteral("VELKA")));
    ASSERT_GE(l.size(), 3);
    EXPECT_EQ(l[l.size() - 3], QStringLiteral("<!Orientacion!>V<!/Orientacion!>"));
    EXPECT_EQ(l[l.size() - 2], QStringLiteral("<!nHojas!>100<!/nHojas!>"));
    EXPECT_EQ(l.last(), QStringLiteral("<!Color!>&H00FFFFC0&<!/Color!>"));
}

} // namespace
} // namespace kvr::test
