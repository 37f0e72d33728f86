/*
 * Tests how a column caption is split into lines. headingLines should keep the caption's own line
 * breaks and put each caption on no more than kCaptionLines lines. captionLines should break at
 * blanks within a pixel width and put a word wider than that width on a line of its own.
 */
#include "caption_header.h"

#include <QApplication>
#include <QFontMetrics>
#include <gtest/gtest.h>

using namespace kvr;

namespace {

// Joins with single spaces, so wrapped lines can be compared with QString::simplified(), which
// turns each run of blanks and newlines into one space.
QString joined(const QStringList& lines) {
    return lines.join(u' ');
}

TEST(CaptionHeader, AHeadingKeepsItsWordsInAtMostThreeLinesAndItsOwnLineBreaks) {
    const QFontMetrics metrics(QApplication::font());
    struct Case {
        const char* caption;
        QStringList lines; // empty: any lines, at most three, holding the words in order
    };
    const std::vector<Case> cases{
        {"Marca", {"Marca"}},
        {"Informe Técnico Elaborado por ", {}},
        {"Saldos Iniciales\nDebe", {"Saldos Iniciales", "Debe"}},
        {"Movimimiento del\nEjercicio\nHaber", {"Movimimiento del", "Ejercicio", "Haber"}},
        {"Apellidos y nombres, denominación o razón social del que le alquila  o sub-alquila "
         "los bienes",
         {}},
        {"¿Es inútil ejercitar acción judicial por el hecho delictuoso?", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        const QString caption = QString::fromUtf8(c.caption);
        const QStringList lines = headingLines(caption, metrics);
        // A case with no expected lines is checked by shape only, because where it wraps depends
        // on the font.
        if (!c.lines.isEmpty()) {
            EXPECT_EQ(lines, c.lines);
            continue;
        }
        EXPECT_LE(lines.size(), kCaptionLines);
        EXPECT_GT(lines.size(), 1);
        // If the words are kept in order, the joined lines equal the simplified caption; for
        // example, the doubled blank in "alquila  o" becomes one space.
        EXPECT_EQ(joined(lines), caption.simplified());
    }
}

TEST(CaptionHeader, LinesBreakAtBlanksWithinTheWidthAndAWiderWordStandsAlone) {
    const QFontMetrics metrics(QApplication::font());
    // The width fits "Tipo de" exactly, so "Documento" must go to the next line.
    const int width = metrics.horizontalAdvance(QStringLiteral("Tipo de"));
    EXPECT_EQ(captionLines(QStringLiteral("Tipo de Documento"), metrics, width),
              (QStringList{"Tipo de", "Documento"}));
    // A width of one pixel is narrower than any word, so each word stands alone; the doubled blank
    // gives no empty line.
    EXPECT_EQ(captionLines(QStringLiteral("Tipo  de\nDocumento"), metrics, 1),
              (QStringList{"Tipo", "de", "Documento"}));
}

} // namespace
