// What the opening derives from the mining and hydrocarbons working rows,
// and derives again when an industry's answer changes: the hidden totals,
// the REI flag and box 142.
#include "frm_qzn_handlers.h"
#include "insert_row.h"
#include "opening_fixture.h"
#include "return_control_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

using namespace kvr;
using kvr::test::insertBox;
using kvr::test::insertFamilyRow;
using kvr::test::kRuc;

namespace {

using Text = std::optional<QString>;

struct MiningRow {
    Text reiPositive;
    Text reiNegative;
    Text update; // mto_act_saldo
    Text favourTreasury = std::nullopt;
    Text favourTaxpayer = std::nullopt;
    Text itanNotApplied = std::nullopt;
};

struct HydrocarbonRow {
    Text reiPositive;
    Text reiNegative;
    Text tax;
};

// The hidden totals, box 142 and the REI flag as the form shows them.
struct Shown {
    const char* favourTreasury;
    const char* favourTaxpayer;
    const char* itanNotApplied;
    const char* hydrocarbonTax;
    const char* box142;
    bool enabled;
    BoxColor color;
    bool reinvestment;
};

void expectShown(const test::ReturnWorld& world, const Shown& e) {
    const ControlRegistry& controls = world.controls;
    EXPECT_EQ(controls.field(ctl::txtSaldoFavorFisco).text, QString(e.favourTreasury));
    EXPECT_EQ(controls.field(ctl::txtSaldoFavorContrib).text, QString(e.favourTaxpayer));
    EXPECT_EQ(controls.field(ctl::txtTotalSaldoItanNoAplicado).text, QString(e.itanNotApplied));
    EXPECT_EQ(controls.field(ctl::txtTotalHidrocar).text, QString(e.hydrocarbonTax));
    const Box& box = std::as_const(world.boxes).box(142);
    EXPECT_EQ(box.text, QString(e.box142));
    EXPECT_EQ(box.enabled, e.enabled);
    EXPECT_TRUE(box.locked);
    EXPECT_EQ(box.color, e.color);
    EXPECT_EQ(world.form.gbHayReinversion, e.reinvestment);
    EXPECT_TRUE(world.messages.shown().empty());
}

// One mining statement and one hydrocarbons statement, both with REI amounts.
void storeOneStatementOfEach(db::Database& db) {
    insertFamilyRow(db, "FQZNMINERIA", kRuc, 1,
                    {{"mto_rei_positi", "5"},
                     {"mto_act_saldo", "1500"},
                     {"mto_sld_fa_fis", "700"},
                     {"mto_sld_fa_con", "800"},
                     {"mto_sld_itan_na", "900"}});
    insertFamilyRow(db, "FQZNHIDROCAR", kRuc, 2,
                    {{"mto_rei_positi", "5"}, {"mto_imp_renta", "4000"}});
}

struct Figures {
    const char* name;
    std::vector<MiningRow> mining;
    std::vector<HydrocarbonRow> hydrocarbons;
    Shown expected;
};

const std::vector<Figures> kFigures{
    {"no statements", {}, {}, {"0", "0", "0", "0", "", false, BoxColor::Grey, false}},
    {"mining rows with REI amounts: the updates of those rows",
     {{"0", std::nullopt, "150", "1500", "-2000", "3000"},
      {std::nullopt, "5", "250", "250", std::nullopt, "1000"},
      {std::nullopt, std::nullopt, "900", std::nullopt, std::nullopt, std::nullopt}},
     {},
     {"1,750", "-2,000", "4000", "0", "400",
      true, // as the box was
      BoxColor::Grey, true}},
    {"REI amounts whose updates add to nothing",
     {{"1", std::nullopt, std::nullopt}, {"", "2", "0"}},
     {},
     {"0", "0", "0", "0", "", true, BoxColor::Grey, true}},
    {"empty REI texts carry no REI amounts",
     {{"", "", "500"}},
     {},
     {"0", "0", "0", "0", "", false, BoxColor::Grey, false}},
    {"hydrocarbons rows with REI amounts: the box shown, locked, without a value",
     {},
     {{"1", std::nullopt, "5000"}, {std::nullopt, std::nullopt, "2500"}},
     {"0", "0", "0", "7,500", "", true, BoxColor::White, true}},
    {"both",
     {{"3", std::nullopt, "1234567"}},
     {{std::nullopt, "4", "-300"}},
     {"0", "0", "0", "-300", "1,234,567", true, BoxColor::White, true}},
    {"an update beyond a whole number of 32 bits is left out",
     {{"1", std::nullopt, "2147483000"}, {"1", std::nullopt, "1000"}, {"1", std::nullopt, "600"}},
     {},
     {"0", "0", "0", "0", "2,147,483,600", true, BoxColor::Grey, true}},
    {"halves to even after each row",
     {{"1", std::nullopt, "0.5"}, {"1", std::nullopt, "1.5"}, {"1", std::nullopt, "2.5"}},
     {},
     {"0", "0", "0", "0", "4", true, BoxColor::Grey, true}},
};

TEST(AnnexFigures, TotalsAndBox142) {
    for (const Figures& f : kFigures) {
        SCOPED_TRACE(f.name);
        test::ReturnWorld world;
        db::Database& db = world.db();
        insertBox(db, "142", "999"); // what the stored boxes gave box 142
        // Both industries answered Yes (the form has no handlers here to
        // withdraw one): their rows count.
        insertBox(db, "822", "1");
        insertBox(db, "820", "1");
        int n = 1;
        for (const MiningRow& r : f.mining) {
            insertFamilyRow(db, "FQZNMINERIA", kRuc, n++,
                            {{"mto_rei_positi", test::nullableText(r.reiPositive)},
                             {"mto_rei_negati", test::nullableText(r.reiNegative)},
                             {"mto_act_saldo", test::nullableText(r.update)},
                             {"mto_sld_fa_fis", test::nullableText(r.favourTreasury)},
                             {"mto_sld_fa_con", test::nullableText(r.favourTaxpayer)},
                             {"mto_sld_itan_na", test::nullableText(r.itanNotApplied)}});
        }
        for (const HydrocarbonRow& r : f.hydrocarbons) {
            insertFamilyRow(db, "FQZNHIDROCAR", kRuc, n++,
                            {{"mto_rei_positi", test::nullableText(r.reiPositive)},
                             {"mto_rei_negati", test::nullableText(r.reiNegative)},
                             {"mto_imp_renta", test::nullableText(r.tax)}});
        }
        ASSERT_TRUE(world.openStored());
        expectShown(world, f.expected);
    }
}

// The rows of an industry the return does not answer Yes are dropped by its
// save: the opening counts nothing of them, so box 142 is not stored from them.
TEST(AnnexFigures, RowsOfAnIndustryNotAnsweredYesCountNothing) {
    for (const char* answer : {"", "0"}) {
        SCOPED_TRACE(answer);
        test::ReturnWorld world;
        db::Database& db = world.db();
        insertBox(db, "142", "999");
        insertBox(db, "822", answer);
        insertBox(db, "820", answer);
        storeOneStatementOfEach(db);
        ASSERT_TRUE(world.openStored());
        const ControlRegistry& controls = world.controls;
        for (const QLatin1StringView total :
             {ctl::txtSaldoFavorFisco, ctl::txtSaldoFavorContrib, ctl::txtTotalSaldoItanNoAplicado,
              ctl::txtTotalHidrocar}) {
            EXPECT_EQ(controls.field(total).text, "0") << total.data();
        }
        const Box& box = std::as_const(world.boxes).box(142);
        EXPECT_EQ(box.text, "");
        EXPECT_FALSE(box.enabled);
        EXPECT_FALSE(world.form.gbHayReinversion);
    }
}

// An answer given after the opening: the figures count the rows of the
// industry now answered Yes, as opening the return stored with that answer
// does, and nothing of an industry no longer answered Yes.
struct AnswerCase {
    const char* name;
    const char* mining;                                    // stored answer (box 822)
    const char* hydrocarbons;                              // stored answer (box 820)
    std::vector<std::pair<QLatin1StringView, int>> clicks; // question, element
    Shown shown;
};

TEST(AnnexFigures, TheFiguresFollowTheIndustryAnswered) {
    const Shown mining{"700", "800", "900", "0", "1,500", true, BoxColor::Grey, true};
    const Shown hydrocarbons{"0", "0", "0", "4,000", "", true, BoxColor::White, true};
    const Shown neither{"0", "0", "0", "0", "", false, BoxColor::Grey, false};
    const std::vector<AnswerCase> cases{
        // What the opening shows of the rows stored with a Yes, and then
        // each answer given afterwards.
        {"mining stored Yes", "1", "", {}, mining},
        {"hydrocarbons stored Yes", "", "1", {}, hydrocarbons},
        {"mining answered Yes counts its rows", "0", "0", {{ctl::OptMineria, 1}}, mining},
        {"hydrocarbons answered Yes counts its rows",
         "0",
         "0",
         {{ctl::OptHidrocarburos, 1}},
         hydrocarbons},
        {"mining answered No counts nothing", "1", "", {{ctl::OptMineria, 0}}, neither},
        {"from mining to hydrocarbons",
         "1",
         "",
         {{ctl::OptMineria, 0}, {ctl::OptHidrocarburos, 1}},
         hydrocarbons},
        {"from hydrocarbons to mining",
         "",
         "1",
         {{ctl::OptHidrocarburos, 0}, {ctl::OptMineria, 1}},
         mining},
        {"the stability agreement answered again leaves neither industry answered",
         "1",
         "",
         {{ctl::OptConvEstab, 0}},
         neither},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::ReturnWorld world;
        installFrmQZNHandlers(world.form);
        db::Database& db = world.db();
        // A domiciled company under a stability agreement, where the
        // industry questions are asked.
        insertBox(db, "807", "1");
        insertBox(db, "804", "1");
        insertBox(db, "822", c.mining);
        insertBox(db, "820", c.hydrocarbons);
        storeOneStatementOfEach(db);
        ASSERT_TRUE(world.openStored());
        for (const auto& [question, element] : c.clicks) {
            OptionPair& pair = world.controls.option(question);
            ASSERT_TRUE(pair.enabled.at(static_cast<std::size_t>(element))) << question.data();
            pair.select(element);
        }
        EXPECT_EQ(world.form.list(ctl::grdMineria).rowCount(), 1);
        EXPECT_EQ(world.form.list(ctl::grdHidrocarburos).rowCount(), 1);
        expectShown(world, c.shown);
    }
}

} // namespace
