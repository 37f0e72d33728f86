/*
 * Checks how the 36-character job argument is cut into fields by fixed position, which periods it
 * derives, which strings argumentRefusal accepts, and that joinSummaryArguments pads each field so
 * its text cuts back into the same fields.
 */
#include "summary_arguments.h"

#include <gtest/gtest.h>

namespace kvr::mendero {
namespace {

TEST(SummaryArguments, FieldsAreCutByPosition) {
    // Fields by offset: 0-1 tipoDoc, 2-16 the number with its trailing spaces kept, 17-20 form,
    // 21-26 period, 27 mark and 28-35 control. The trailing "xyz" past the 36th character is
    // dropped, and baseName joins the form, period, mark and control.
    const SummaryJobArguments job = cutSummaryArguments("0620100066603    0QZN200612A87654321xyz");
    EXPECT_EQ(job.tipoDoc, "06");
    EXPECT_EQ(job.numeroDoc, "20100066603    ");
    EXPECT_EQ(job.formulario, "0QZN");
    EXPECT_EQ(job.periodo, "200612");
    EXPECT_EQ(job.marca, "A");
    EXPECT_EQ(job.numControl, "87654321");
    EXPECT_EQ(job.baseName(), "0QZN200612A87654321");
    EXPECT_EQ(job.tipoDocValue(), 6);
}

TEST(SummaryArguments, AnAnnualPeriodStandsAsItsYear) {
    struct Case {
        QString periodo, stored, printed;
    };
    // A month of "00" marks an annual period, so "200600" is both stored and printed as "2006".
    // "200612" is stored whole and printed as month/year "12/2006".
    for (const Case& c : std::vector<Case>{{"200600", "2006", "2006"},
                                           {"200612", "200612", "12/2006"},
                                           {"200601", "200601", "01/2006"}}) {
        SCOPED_TRACE(c.periodo.toStdString());
        SummaryJobArguments job;
        job.periodo = c.periodo;
        EXPECT_EQ(job.storedPeriod(), c.stored);
        EXPECT_EQ(job.printedPeriod(), c.printed);
    }
}

TEST(SummaryArguments, AShortStringGivesShortFields) {
    // Five characters fill tipoDoc and only three characters of numeroDoc, so every later field
    // comes out empty and so does baseName.
    const SummaryJobArguments job = cutSummaryArguments("06201");
    EXPECT_EQ(job.numeroDoc, "201");
    EXPECT_EQ(job.formulario, "");
    EXPECT_EQ(job.baseName(), "");
}

TEST(SummaryArguments, WellFormedStringsAreAccepted) {
    // A type code padded with a space on either side, " 6" or "6 ", still passes.
    for (const QString& text : {QStringLiteral("0620100066603    0QZN200600112345678"),
                                QStringLiteral(" 620100066603    0QZN200600112345678"),
                                QStringLiteral("6 20100066603    0QZN200600112345678"),
                                QStringLiteral("07AB1234567890   0QZN200612Z00000000"),
                                // Characters after position 36 are ignored.
                                QStringLiteral("0620100066603    0QZN200600112345678 ../x")}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(argumentRefusal({text}), std::nullopt);
    }
}

TEST(SummaryArguments, AJoinedStringIsCutIntoTheSameFieldsAndIsAccepted) {
    SummaryJobArguments job;
    job.tipoDoc = "6";
    job.numeroDoc = "20100066603";
    job.formulario = "0QZN";
    job.periodo = "200612";
    job.marca = "E";
    job.numControl = "42";
    // Joining pads "6" to "06", fills the number with spaces to 15 characters and zero-fills "42"
    // to "00000042".
    const QString text = joinSummaryArguments(job);
    EXPECT_EQ(text, "0620100066603    0QZN200612E00000042");
    EXPECT_EQ(text.size(), kArgumentLength);
    EXPECT_EQ(argumentRefusal({text}), std::nullopt);
    const SummaryJobArguments cut = cutSummaryArguments(text);
    EXPECT_EQ(cut.tipoDoc, "06");
    EXPECT_EQ(cut.numeroDoc, "20100066603    ");
    EXPECT_EQ(cut.formulario, "0QZN");
    EXPECT_EQ(cut.periodo, "200612");
    EXPECT_EQ(cut.marca, "E");
    EXPECT_EQ(cut.numControl, "00000042");
}

} // namespace
} // namespace kvr::mendero
