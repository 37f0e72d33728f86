/*
 * Tests the validation rule catalogue and its identification (A) and reorganisation/ITAN (B)
 * groups. The catalogue tests pin rule ids in table order, the order in which the full check runs
 * the groups, and the silent order that silentSequence derives from each group. The masked-date
 * tests call ValidaPer_Ann and ValidaPer directly. The Rules fixture installs the form handlers
 * and loads a complete stored state. Each test then changes one answer at a time through the
 * fixture helpers, and compares the ids reported by ruleFails, in catalogue order, with the
 * expected list.
 */
#include "form_state_script.h"
#include "frm_qzn_handlers.h"
#include "return_control_names.h"
#include "validation_lookups.h"
#include "validation_run.h"

#include <QDate>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kvr::test {
namespace {

using namespace validation;

// Directory set at build time, from which applyFormState reads the named form state.
const QString kGolden = QStringLiteral(KVR_MENS_GOLDEN_DIR);

// This overload walks a group's own rule table; the one below walks the pointer list
// silentSequence returns. Both keep order, so comparisons also check order.
QStringList idsOf(const std::vector<Rule>& rules) {
    QStringList ids;
    for (const Rule& rule : rules) {
        ids << rule.id;
    }
    return ids;
}

QStringList idsOf(const std::vector<const Rule*>& rules) {
    QStringList ids;
    for (const Rule* rule : rules) {
        ids << rule->id;
    }
    return ids;
}

// Splits on single spaces with empty parts kept, so an empty string would give one empty id; tests
// expecting no failure compare with QStringList() instead.
QStringList split(const char* ids) {
    return QString::fromLatin1(ids).split(u' ');
}

// --- The catalogue ------------------------------------------------------------------------------

TEST(RulesCatalogue, IdentificationRulesAreA1ToA31InTableOrder) {
    // QStringList equality compares element by element, so a reordered table fails even with the
    // same ids.
    EXPECT_EQ(idsOf(identificationRules().rules),
              split("A1 A2 A3 A4 A5 A6 A7 A8 A9 A10 A11 A12 A13 A14 A15 A16 A17 A18 A19 A20 A21 "
                    "A22 A23 A24 A25 A26 A27 A28 A29 A30 A31"));
}

TEST(RulesCatalogue, ReorganisationRulesAreB1ToB22InTableOrder) {
    EXPECT_EQ(idsOf(reorganisationRules().rules),
              split("B1 B2 B3 B4 B5 B6 B7 B8 B9 B10 B11 B12 B13 B14 B15 B16 B17 B18 B19 B20 B21 "
                    "B22"));
}

TEST(RulesCatalogue, TheFullCheckRunsTheGroupsInOrder) {
    const std::vector<const RuleGroup*> groups = catalogueGroups();
    ASSERT_EQ(groups.size(), 4U);
    EXPECT_EQ(groups[0], &identificationRules());
    EXPECT_EQ(groups[1], &reorganisationRules());
    EXPECT_EQ(groups[2], &statementRules());
    EXPECT_EQ(groups[3], &taxAndComplementRules());
}

// Against table order, this sequence leaves out A6 and moves A29 to just after A25.
TEST(RulesCatalogue, SilentOrderAsksTheBenefitsOnceAndHydrocarbonsBeforeMining) {
    EXPECT_EQ(idsOf(silentSequence(identificationRules())),
              split("A1 A2 A3 A4 A5 A7 A8 A9 A10 A11 A12 A13 A14 A15 A16 A17 A18 A19 A20 A21 A22 "
                    "A23 A24 A25 A29 A26 A27 A28 A30 A31"));
    // Index 5 is A6, because the test above fixes the table order; its Silent::Absent is what
    // keeps it out of the sequence.
    EXPECT_EQ(identificationRules().rules[5].silent, Silent::Absent);
}

TEST(RulesCatalogue, SilentOrderSettlesTheItanPaymentsBeforeBox279) {
    // Against table order, only B11 moves, to between B6 and B7.
    EXPECT_EQ(idsOf(silentSequence(reorganisationRules())),
              split("B1 B2 B3 B4 B5 B6 B11 B7 B8 B9 B10 B12 B13 B14 B15 B16 B17 B18 B19 B20 B21 "
                    "B22"));
}

// Traced: silentOrder names only X3, so X3 comes first. X1, marked Same, follows in table order.
// X2, marked Absent, is dropped. Rules the order does not name are kept.
TEST(RulesCatalogue, SilentSequenceKeepsARuleTheOrderForgets) {
    RuleGroup group;
    group.rules = {{QStringLiteral("X1"), {}, {}, {}, Silent::Same, {}},
                   {QStringLiteral("X2"), {}, {}, {}, Silent::Absent, {}},
                   {QStringLiteral("X3"), {}, {}, {}, Silent::Same, {}}};
    group.silentOrder = {QStringLiteral("X3")};
    EXPECT_EQ(idsOf(silentSequence(group)), split("X3 X1"));
}

// --- Masked dates ---------------------------------------------------------------------------

TEST(MaskedDates, ValidaPerAnnKeepsTheYearAndAMonth) {
    // The year must equal the one passed, the month must be 01 to 12, and prompts fail. 31/02/2006
    // passes here, while B3 below refuses it.
    const std::vector<std::pair<const char*, bool>> cases{
        {"01/01/2006", true},  {"31/12/2006", true},  {"31/02/2006", true},  {"45/01/2006", true},
        {"31/12/2005", false}, {"01/01/2007", false}, {"15/13/2006", false}, {"32/12/2006", false},
        {"00/01/2006", false}, {"__/__/____", false}, {"15/__/2006", false}, {"15/00/2006", false},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ValidaPer_Ann(QString::fromLatin1(text), QStringLiteral("2006")), expected)
            << text;
    }
}

TEST(MaskedDates, ValidaPerRunsFrom1850ToToday) {
    // The day taken as today is passed in, so the upper bound does not follow the clock: that day
    // passes and the next one fails.
    const QDate today(2026, 12, 12);
    const std::vector<std::pair<const char*, bool>> cases{
        {"01/01/1850", true},  {"31/12/1849", false}, {"12/12/2026", true},
        {"13/12/2026", false}, {"__/01/2000", false}, {"15/13/2000", false},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ValidaPer(QString::fromLatin1(text), today), expected) << text;
    }
}

// --- Rules over a form state ----------------------------------------------------------------

// A stored return over a real database whose identification is complete; the
// tests change one answer at a time and read which rules fail.
class Rules : public testing::Test, public ReturnWorld {
protected:
    void SetUp() override {
        installFrmQZNHandlers(form);
        applyFormState(*this, kGolden, QStringLiteral("complete"));
    }
    // The ids of the failing rules of both groups.
    QStringList failing() {
        // The context is built afresh on each call, so it sees whatever the helpers changed since
        // the last call.
        RuleContext ctx = contextOf(form);
        QStringList ids;
        // Only the A and B groups are run, A before B, each in table order; this is why an
        // expectation such as "A1 A3" or "B16 B20" lists ids in that order.
        for (const RuleGroup* group : {&identificationRules(), &reorganisationRules()}) {
            for (const Rule& rule : group->rules) {
                if (ruleFails(rule, ctx)) {
                    ids << rule.id;
                }
            }
        }
        return ids;
    }
    // An index of -1 leaves the pair unanswered, as the tests below use to make questions such as
    // B1 fail.
    void option(QLatin1StringView pair, int index) { controls.option(pair).preset(index); }
    void field(QLatin1StringView name, const QString& text) { controls.field(name).text = text; }
    void combo(QLatin1StringView name, const QString& text) {
        ComboState& c = controls.combo(name);
        // The click handler is cleared first so that setting the list index runs none of the
        // form's reaction. The text is then appended and the last item selected, so the selection
        // is always the text just added, whatever items the combo held.
        c.onClick = nullptr;
        c.addItem(text);
        c.setListIndex(c.count() - 1);
    }
};

TEST_F(Rules, CompleteStatePassesEveryRule) {
    EXPECT_EQ(failing(), QStringList());
}

TEST_F(Rules, TelephoneLengths) {
    // The table shows A1 for one to five characters, A3 for five or six characters starting with
    // 9, A2 for eight characters not starting with 9, and no failure for an empty field.
    const std::vector<std::pair<const char*, const char*>> cases{
        {"", ""},         {"1", "A1"},     {"12345", "A1"}, {"91234", "A1 A3"}, {"123456", ""},
        {"912345", "A3"}, {"1234567", ""}, {"9123456", ""}, {"12345678", "A2"}, {"91234567", ""},
    };
    for (const auto& [telephone, expected] : cases) {
        field(ctl::TxtTelefono, QString::fromLatin1(telephone));
        const QString want = QString::fromLatin1(expected);
        EXPECT_EQ(failing(), want.isEmpty() ? QStringList() : want.split(u' ')) << telephone;
    }
}

TEST_F(Rules, RectificationOfTheItfAloneMakesNoIncomeTaxRule) {
    // Answering Si alone fails A4. With ChkITF ticked, A4 passes, and even unanswered activity and
    // reorganisation questions fail nothing, since an ITF-only rectification does not ask them.
    option(ctl::OptRectifica, 1);
    EXPECT_EQ(failing(), split("A4"));
    controls.check(ctl::ChkITF).preset(1);
    option(ctl::OptActEco, -1);
    option(ctl::OptReorganizacion, -1);
    EXPECT_EQ(failing(), QStringList());
    // A grey ChkRenta is not 0 (A4 passes) but does not open the income tax either.
    controls.check(ctl::ChkITF).preset(0);
    controls.check(ctl::ChkRenta).preset(2);
    EXPECT_EQ(failing(), QStringList());
}

TEST_F(Rules, QuestionWithItsOptionClosedIsNotAsked) {
    option(ctl::OptTipoCont, -1);
    EXPECT_EQ(failing(), split("A7"));
    // Closing the second button of the pair is enough to stop A7 from being made, even with the
    // question unanswered.
    controls.option(ctl::OptTipoCont).enabled[1] = false;
    EXPECT_EQ(failing(), QStringList());
}

// Only rows of kRuc count: fifty of them plus one row of another taxpayer pass, and a fifty-first
// row of kRuc fails A15. A blank box 227 fails A14 instead.
TEST_F(Rules, DonationsCountAtMostFiftyRowsOfTheReturn) {
    option(ctl::OptDonaciones, 1);
    boxes.setText(227, QStringLiteral("12,500"));
    boxes.box(227).enabled = true;
    for (int n = 1; n <= 50; ++n) {
        insertFamilyRow(db(), QStringLiteral("TMPFQZNDONAC"), kRuc, n);
    }
    insertFamilyRow(db(), QStringLiteral("TMPFQZNDONAC"), kOtherRuc, 1);
    EXPECT_EQ(failing(), QStringList());
    insertFamilyRow(db(), QStringLiteral("TMPFQZNDONAC"), kRuc, 51);
    EXPECT_EQ(failing(), split("A15"));
    // Box 227 closed: the count is not made.
    boxes.box(227).enabled = false;
    EXPECT_EQ(failing(), QStringList());
    boxes.box(227).enabled = true;
    boxes.setText(227, QStringLiteral(" "));
    EXPECT_EQ(failing(), split("A14"));
}

TEST_F(Rules, AgreementOrderNumberHasEightToTenCharacters) {
    option(ctl::OptConvEstab, 1);
    option(ctl::OptMineria, 0);
    option(ctl::OptHidrocarburos, 0);
    // Lengths 8 to 10 pass, while 7, 11 and eight spaces fail like an empty number.
    const std::vector<std::pair<QString, bool>> cases{
        {QString(), false},
        {QStringLiteral("1234567"), false},
        {QStringLiteral("12345678"), true},
        {QStringLiteral("123456789"), true},
        {QStringLiteral("1234567890"), true},
        {QStringLiteral("12345678901"), false},
        {QString(8, u' '), false},
    };
    for (const auto& [number, passes] : cases) {
        boxes.setText(224, number);
        EXPECT_EQ(failing(), passes ? QStringList() : split("A17")) << number.toStdString();
    }
}

TEST_F(Rules, BenefitOtherNeedsItsBox201) {
    option(ctl::OptBeneficiosTrib, 1);
    // An all-blank benefit fails A21. Choosing Otros then needs box 201 filled, or A22 fails.
    combo(ctl::cboBeneficiosTrib, QString(75, u' '));
    EXPECT_EQ(failing(), split("A21"));
    combo(ctl::cboBeneficiosTrib,
          QStringLiteral("Otros") + QString(165, u' ') + QStringLiteral("9"));
    boxes.setText(201, QString());
    boxes.box(201).enabled = true;
    EXPECT_EQ(failing(), split("A22"));
    boxes.setText(201, QStringLiteral("Ley especial"));
    EXPECT_EQ(failing(), QStringList());
}

// The failures show the nesting: nothing is asked without the agreement, and A23 to A26 and A29
// each fail alone for one unanswered or emptied item.
TEST_F(Rules, MiningAndHydrocarbonsOnlyUnderAnAgreement) {
    option(ctl::OptMineria, -1);
    option(ctl::OptHidrocarburos, 1);
    boxes.setText(275, QString());
    EXPECT_EQ(failing(), QStringList()); // no stability agreement
    option(ctl::OptConvEstab, 1);
    boxes.setText(224, QStringLiteral("12345678"));
    EXPECT_EQ(failing(), split("A29")); // 275 empty: A30 and A31 are not made
    option(ctl::OptHidrocarburos, -1);
    EXPECT_EQ(failing(), split("A23"));
    option(ctl::OptHidrocarburos, 0);
    EXPECT_EQ(failing(), split("A24"));
    option(ctl::OptMineria, 0);
    option(ctl::OptHidrocarburos, -1);
    EXPECT_EQ(failing(), split("A25"));
    option(ctl::OptMineria, 1);
    option(ctl::OptHidrocarburos, 0);
    boxes.setText(228, QString());
    EXPECT_EQ(failing(), split("A26"));
}

// --- Reorganisation and ITAN ----------------------------------------------------------------

TEST_F(Rules, ReorganisationAnsweredNoNeedsNoDate) {
    // B1 fails while the question is unanswered, unless its No button is closed. Answered No, the
    // empty date prompt fails nothing.
    option(ctl::OptReorganizacion, -1);
    EXPECT_EQ(failing(), split("B1"));
    controls.option(ctl::OptReorganizacion).enabled[0] = false;
    EXPECT_EQ(failing(), QStringList());
    option(ctl::OptReorganizacion, 0);
    field(ctl::mkeFechaReorganiza, QStringLiteral("__/__/____"));
    EXPECT_EQ(failing(), QStringList());
}

TEST_F(Rules, ReorganisationDateAndCompanies) {
    option(ctl::OptReorganizacion, 1);
    combo(ctl::cboTipoReorganizacion,
          QStringLiteral("Fusión") + QString(20, u' ') + QStringLiteral("01"));
    boxes.setText(278, QStringLiteral("2"));
    // B3 fails for the bare prompt, a half-typed month, month 13, a year other than 2006, and
    // 31/02/2006, which ValidaPer_Ann let through above.
    const std::vector<std::pair<const char*, bool>>
        dates{
            {"31/12/2006", true},  {"01/01/2006", true},  {"__/__/____", false},
            {"15/0_/2006", false}, {"15/13/2006", false}, {"15/01/2007", false},
            {"31/02/2006", false}, // inside the year's text bounds, but no such day
        };
    for (const auto& [date, passes] : dates) {
        field(ctl::mkeFechaReorganiza, QString::fromLatin1(date));
        EXPECT_EQ(failing(), passes ? QStringList() : split("B3")) << date;
    }
    field(ctl::mkeFechaReorganiza, QStringLiteral("31/12/2006"));
    // Box 278 fails B4 when it holds 0 or nothing, while 1 and 00 both pass.
    for (const auto& [count, passes] :
         std::vector<std::pair<QString, bool>>{{QStringLiteral("0"), false},
                                               {QString(), false},
                                               {QStringLiteral("1"), true},
                                               {QStringLiteral("00"), true}}) {
        boxes.setText(278, count);
        EXPECT_EQ(failing(), passes ? QStringList() : split("B4")) << count.toStdString();
    }
}

struct Box279Case {
    const char* box506;
    const char* box131;
    const char* box279;
    const char* failing; // "" none
};

TEST_F(Rules, Box279AgainstBoxes506And131) {
    // With 1,000 in box 506, box 279 fails B8 at 400 against 1,500 in box 131, and fails B9 at 200
    // against 800. With box 506 empty, 700 in box 131 and an empty box 279 fail B10.
    const std::vector<Box279Case> cases{
        {"", "", "", ""},
        {"1,000", "1,500", "500", ""},
        {"1,000", "(1,500)", "(500)", ""},
        {"1,000", "1,500", "400", "B8"},
        {"1,000", "800", "", ""},
        {"1,000", "800", "0", ""},
        {"1,000", "800", "200", "B9"},
        {"0", "700", "700", ""},
        {"(50)", "700", "(700)", ""},
        {"", "700", "", "B10"},
        {"", "", "abc", ""}, // not a number: reads 0
    };
    for (const Box279Case& c : cases) {
        boxes.setText(506, QString::fromLatin1(c.box506));
        boxes.setText(131, QString::fromLatin1(c.box131));
        boxes.setText(279, QString::fromLatin1(c.box279));
        const QString want = QString::fromLatin1(c.failing);
        EXPECT_EQ(failing(), want.isEmpty() ? QStringList() : QStringList{want})
            << c.box506 << " / " << c.box131 << " / " << c.box279;
    }
    // With mining the box is not checked.
    boxes.setText(131, QStringLiteral("700"));
    option(ctl::OptMineria, 1);
    EXPECT_EQ(failing(), QStringList());
}

TEST_F(Rules, ItanAnnexAndItsPayments) {
    // Opening both buttons with the question unanswered fails B6. Answered No, box 279 must read 0
    // (B7). Answered Si, one payment check is needed (B11); grey counts, and mining does not lift
    // B11.
    controls.option(ctl::OptItanAnexo).enabled = {true, true};
    EXPECT_EQ(failing(), split("B6"));
    option(ctl::OptItanAnexo, 0);
    EXPECT_EQ(failing(), split("B7"));
    boxes.setText(279, QStringLiteral("0"));
    EXPECT_EQ(failing(), QStringList());
    option(ctl::OptItanAnexo, 1);
    EXPECT_EQ(failing(), split("B11"));
    controls.check(ctl::chkItanPagos[1]).preset(2); // grey counts as checked
    EXPECT_EQ(failing(), QStringList());
    // B11 is made with mining too.
    controls.check(ctl::chkItanPagos[1]).preset(0);
    option(ctl::OptMineria, 1);
    EXPECT_EQ(failing(), split("B11"));
}

TEST_F(Rules, NotSubjectToIncomeTaxSkipsReorganisationButNotDomicile) {
    option(ctl::OptInafectacion, 1);
    combo(ctl::cboBaseLegalInafecta, QStringLiteral("Ley"));
    boxes.box(222).enabled = false;
    option(ctl::OptReorganizacion, -1);
    option(ctl::OptItan, -1);
    option(ctl::OptDomiciliado, -1);
    // With inafectación answered Si, the unanswered reorganisation and ITAN questions are not
    // asked, while the unanswered domicile condition still fails B12.
    EXPECT_EQ(failing(), split("B12"));
}

TEST_F(Rules, AmazonRegime) {
    option(ctl::OptUbicAmazonia, 1);
    option(ctl::OptLeyAmazonia, -1);
    option(ctl::OptDomFiscal, 1);
    for (const QLatin1StringView name :
         {ctl::TxtOfReg, ctl::TxtFicha, ctl::TxtFolio, ctl::TxtAsiento, ctl::TxtActFijAmazonia}) {
        field(name, QStringLiteral("x"));
    }
    // With the registry fields filled, only the unanswered Amazon law question fails, as B17.
    EXPECT_EQ(failing(), split("B17"));
    option(ctl::OptZona, 1);
    field(ctl::TxtUbigeo, QStringLiteral("  "));
    // Zone 1 with a blank ubigeo fails B13, and a filled ubigeo passes.
    EXPECT_EQ(failing(), split("B13"));
    field(ctl::TxtUbigeo, QStringLiteral("150101"));
    EXPECT_EQ(failing(), QStringList());
    // A closed domicile button leaves the zone unasked.
    option(ctl::OptZona, -1);
    controls.option(ctl::OptDomFiscal).enabled[0] = false;
    EXPECT_EQ(failing(), QStringList());
    // The fiscal domicile outside the region asks no registry data.
    option(ctl::OptDomFiscal, 0);
    field(ctl::TxtFolio, QString());
    EXPECT_EQ(failing(), QStringList());
    option(ctl::OptDomFiscal, -1);
    // With the fiscal domicile unanswered, B16 fails, and B20 fails alongside it.
    EXPECT_EQ(failing(), split("B16 B20"));
    // The Amazon tab closed: no Amazon rule, the domicile condition still.
    controls.tabs(ctl::SSTab2).enabled[3] = false;
    option(ctl::OptUbicAmazonia, -1);
    option(ctl::OptDomiciliado, -1);
    EXPECT_EQ(failing(), split("B12"));
}

// The Amazon questions belong to the income tax: a rectification of the ITF
// alone asks none of them, even with the region claimed and answers missing.
TEST_F(Rules, AmazonRegimeIsAskedOnlyUnderTheIncomeTax) {
    option(ctl::OptUbicAmazonia, 1);
    option(ctl::OptDomFiscal, -1);
    option(ctl::OptZona, 1);
    field(ctl::TxtUbigeo, QString());
    for (const QLatin1StringView name :
         {ctl::TxtOfReg, ctl::TxtFicha, ctl::TxtFolio, ctl::TxtAsiento, ctl::TxtActFijAmazonia}) {
        field(name, QStringLiteral("x"));
    }
    // These are the same B13 and B16 failures as above; an ITF-only rectification then clears
    // both.
    EXPECT_EQ(failing(), split("B13 B16"));
    option(ctl::OptRectifica, 1);
    controls.check(ctl::ChkITF).preset(1);
    EXPECT_EQ(failing(), QStringList());
}

// B14 follows Frame21: with the frame disabled, the unanswered location question is not asked.
TEST_F(Rules, LocatedQuestionFollowsItsFrame) {
    option(ctl::OptUbicAmazonia, -1);
    EXPECT_EQ(failing(), split("B14"));
    controls.frame(ctl::Frame21).enabled = false;
    EXPECT_EQ(failing(), QStringList());
}

} // namespace
} // namespace kvr::test
