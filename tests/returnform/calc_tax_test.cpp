/*
 * Checks the form model's income-tax calculations through a fixture that supplies its form, boxes
 * and controls. Each table-driven test writes box texts, runs one calculation and compares the
 * boxes it yields, with amounts written with thousands separators and negatives in parentheses.
 * Writing a box through setText also runs the form's recalculation, so boxes 110 and 113 follow
 * their inputs without an explicit call. The rate test builds a fresh model per case, applies the
 * taxpayer's answers through two helpers that mimic the identification controls, then seeds box
 * 113 with a marker state to show which display state Calcular113 applied or left alone.
 */
#include "form_fixture.h"
#include "frm_qzn_model.h"
#include "return_control_names.h"
#include "return_form_model.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

using namespace kvr;

namespace {

using TextsInOrder = std::vector<std::pair<int, QString>>;

// The fixture's form and boxes are shared by all cases of a test, so each case writes every input
// box it relies on, an empty text rather than nothing.
class IncomeTax : public test::FormFixture {
protected:
    // Writes in the listed order through setText, so any recalculation a write triggers sees only
    // the boxes written before it.
    void write(const TextsInOrder& texts) {
        for (const auto& [n, text] : texts) {
            boxes.setText(n, text);
        }
    }
};

// Net income or loss of the year: boxes 100, 101, 103 and 105 into 106 and 107.
struct NetCase {
    QString b100, b101, b103, b105;
    QString b106, b107;
};

// Box 106 takes 100 + 101 + 103 + 105 when positive and 107 the loss: 1,000 + 200 - 300 = 900
// gives 900 and (0); 500 - 2,500 = -2,000 gives 0 and (2,000); 1234567 comes back separated; four
// empty boxes leave both results empty.
TEST_F(IncomeTax, NetIncomeOrLossOfTheYear) {
    const std::vector<NetCase> cases{
        {"", "", "", "", "", ""},
        {"0", "", "", "", "0", "(0)"},
        {"1,000", "", "200", "(300)", "900", "(0)"},
        {"", "(5,000)", "", "", "0", "(5,000)"},
        {"1,000", "(1,000)", "", "", "0", "(0)"},
        {"500", "", "", "(2,500)", "0", "(2,000)"},
        {"1234567", "", "1,000", "", "1,235,567", "(0)"},
    };
    for (const NetCase& c : cases) {
        SCOPED_TRACE(qPrintable(c.b100 + "|" + c.b101 + "|" + c.b103 + "|" + c.b105));
        write({{100, c.b100}, {101, c.b101}, {103, c.b103}, {105, c.b105}});
        form.Calcular106y107();
        EXPECT_EQ(boxes.text(106), c.b106);
        EXPECT_EQ(boxes.text(107), c.b107);
    }
}

// Taxable income: box 106 less the losses compensated (108) and the Amazon
// investment (150), never negative.
struct TaxableCase {
    QString b106, b108, b150;
    QString b110;
};

// Box 110 is 106 less the sizes of 108 and 150, with or without parentheses: 10,000 - 3,000 -
// 2,000 = 5,000 both ways, while 1,000 - 1,500 stops at 0; all empty gives an empty 110, but a
// lone 0 in 150 gives 0.
TEST_F(IncomeTax, TaxableIncomeIsNeverNegative) {
    const std::vector<TaxableCase> cases{
        {"", "", "", ""},
        {"", "", "0", "0"},
        {"1,000", "(1,500)", "", "0"},
        {"10,000", "(3,000)", "(2,000)", "5,000"},
        {"10,000", "3,000", "2,000", "5,000"},
        {"2,500", "(2,500)", "", "0"},
    };
    for (const TaxableCase& c : cases) {
        SCOPED_TRACE(qPrintable(c.b106 + "|" + c.b108 + "|" + c.b150));
        write({{106, c.b106}, {108, c.b108}, {150, c.b150}});
        form.Calcular110y111();
        EXPECT_EQ(boxes.text(110), c.b110);
    }
}

// Balance of losses still to carry forward: boxes 106, 107, 108 and the
// total balance of earlier years into box 111.
struct CarryCase {
    QString b106, b107, b108, totalSaldo;
    QString b111;
};

// A loss of 2,000 raises an earlier balance of 3000 to (5,000), while income with 3,000
// compensated in 108 lowers 5000 to (2,000) and 3000 to (0).
TEST_F(IncomeTax, BalanceOfLossesToCarryForward) {
    const std::vector<CarryCase> cases{
        {"0", "(2,000)", "", "3000", "(5,000)"},     // a loss year adds to the balance
        {"10,000", "(0)", "(3,000)", "3000", "(0)"}, // income used the whole balance
        {"10,000", "(0)", "(3,000)", "5000", "(2,000)"},
        {"0", "(0)", "", "4000", "(4,000)"}, // neither income nor loss
        {"", "", "", "4000", ""},            // nothing to compute
        {"10,000", "(0)", "", "", "(0)"},    // no balance of earlier years
        {"0", "(2,000)", "", "", "(2,000)"},
        {"", "", "(500)", "1000", "(0)"}, // only box 108: no test applies
    };
    for (const CarryCase& c : cases) {
        SCOPED_TRACE(qPrintable(c.b106 + "|" + c.b107 + "|" + c.b108 + "|" + c.totalSaldo));
        // Set before the boxes are written, so any recalculation a write triggers already sees
        // this case's balance and not the previous one.
        controls.text(ctl::TxtTotalSaldo) = c.totalSaldo;
        write({{106, c.b106}, {107, c.b107}, {108, c.b108}});
        form.Calcular110y111();
        EXPECT_EQ(boxes.text(111), c.b111);
    }
}

// With tab 3 of SSTab2 disabled the general rate applies: writing 106 and 108 alone yields 110 =
// 10,000 - 3,000 = 7,000 and 113 = 30% of it, 2,100.
TEST_F(IncomeTax, TaxableIncomeRunsTheTaxAtTheEnd) {
    controls.tabs(ctl::SSTab2).enabled[3] = false;
    write({{106, "10,000"}, {108, "(3,000)"}});
    EXPECT_EQ(boxes.text(110), "7,000");
    EXPECT_EQ(boxes.text(113), "2,100");
    EXPECT_EQ(form.gsTasa, "30");
}

// The rate of box 113 and the display state it leaves.
enum class State113 { Unchanged, Locked, Typeable };

// Unchanged means the seeded disabled, unlocked, white box survives; Locked means enabled, locked
// and grey; Typeable means enabled, unlocked and white.
struct RateCase {
    const char* name;
    std::function<void(FrmQZNModel&)> answers;
    QString b110;
    QString gsTasa;
    QString b113;
    State113 state;
};

// Picks a benefit as the list would: answers Yes to the benefit question, appends an item of
// "BENEFICIO" padded to 65 characters followed by the code right-aligned in 10, so the code sits
// in the last ten of 75 characters, and selects that item.
void benefit(FrmQZNModel& form, const QString& code) {
    form.controls().option(ctl::OptBeneficiosTrib).select(1);
    ComboState& combo = form.controls().combo(ctl::cboBeneficiosTrib);
    combo.addItem(QStringLiteral("BENEFICIO").leftJustified(65, ' ') +
                  code.rightJustified(10, ' '));
    combo.setListIndex(combo.count() - 1);
    // The benefit list opens box 201 only for "Otros - Especifique" (code 9).
    if (code == u"9") {
        form.boxes().open(201);
    } else {
        form.boxes().close(201, true);
    }
}

// Enables tab 3 and answers the four questions; a negative value leaves a question unanswered, so
// amazon(f, 1, -1, 1, -1) answers location and domicile but neither law nor zone.
void amazon(FrmQZNModel& form, int ubicacion, int ley, int domicilio, int zona) {
    ControlRegistry& c = form.controls();
    c.tabs(ctl::SSTab2).enabled[3] = true;
    for (const auto& [name, value] : {std::pair{ctl::OptUbicAmazonia, ubicacion},
                                      {ctl::OptLeyAmazonia, ley},
                                      {ctl::OptDomFiscal, domicilio},
                                      {ctl::OptZona, zona}}) {
        if (value >= 0) {
            c.option(name).select(value);
        }
    }
}

// The amounts trace the rounding: 30% of 100,001 is 30,000.3, giving 30,000; 30% of 15 is 4.5,
// giving 5; 15% of 10 is 1.5, giving 2; 10% of -25 is -2.5, giving -3; 5% of 10,010 is 500.5,
// giving 501. Cases that keep the user's text show the seeded 777.
TEST_F(IncomeTax, RateAndTaxByTheTaxpayersRegime) {
    auto none = [](FrmQZNModel&) {};
    const std::vector<RateCase> cases{
        {"general rate", none, "100,001", "30", "30,000", State113::Unchanged},
        {"general, half up", none, "15", "30", "5", State113::Unchanged},
        {"general, empty income", none, "", "30", "0", State113::Unchanged},
        {"exempt", [](FrmQZNModel& f) { f.controls().option(ctl::OptTipoCont).select(1); },
         "50,000", "0", "0", State113::Locked},
        {"exempt as stored", [](FrmQZNModel& f) { f.sCasilla[803] = "1"; }, "50,000", "0", "0",
         State113::Locked},
        {"not subject", [](FrmQZNModel& f) { f.controls().option(ctl::OptInafectacion).select(1); },
         "50,000", "0", "0", State113::Locked},
        {"not subject as stored", [](FrmQZNModel& f) { f.sCasilla[217] = "1"; }, "50,000", "0", "0",
         State113::Locked},
        {"exempt before agreement",
         [](FrmQZNModel& f) {
             f.controls().option(ctl::OptTipoCont).select(1);
             f.controls().option(ctl::OptConvEstab).select(1);
         },
         "50,000", "0", "0", State113::Locked},
        {"stability agreement",
         [](FrmQZNModel& f) { f.controls().option(ctl::OptConvEstab).select(1); }, "50,000", "30",
         "777", State113::Typeable},
        {"agreement as stored", [](FrmQZNModel& f) { f.sCasilla[804] = "1"; }, "50,000", "30",
         "777", State113::Typeable},
        {"agreement, sent return",
         [](FrmQZNModel& f) {
             f.controls().option(ctl::OptConvEstab).select(1);
             f.bHistorico = true;
         },
         "50,000", "30", "777", State113::Unchanged},
        {"other benefit", [](FrmQZNModel& f) { benefit(f, "9"); }, "50,000", "30", "777",
         State113::Typeable},
        {"not domiciled",
         [](FrmQZNModel& f) { f.controls().option(ctl::OptDomiciliado).select(0); }, "50,000", "30",
         "777", State113::Typeable},
        {"not domiciled, sent return",
         [](FrmQZNModel& f) {
             f.sCasilla[807] = "0";
             f.bHistorico = true;
         },
         "50,000", "30", "777", State113::Typeable},
        {"benefit 1", [](FrmQZNModel& f) { benefit(f, "1"); }, "1,001", "15", "150",
         State113::Locked},
        {"benefit 2, half up", [](FrmQZNModel& f) { benefit(f, "2"); }, "10", "15", "2",
         State113::Locked},
        {"benefit 3, half up", [](FrmQZNModel& f) { benefit(f, "3"); }, "25", "10", "3",
         State113::Locked},
        {"benefit 3, negative half away from zero", [](FrmQZNModel& f) { benefit(f, "3"); }, "-25",
         "10", "-3", State113::Locked},
        {"benefit 4: Amazon tab off", [](FrmQZNModel& f) { benefit(f, "4"); }, "1,000", "30", "300",
         State113::Unchanged},
        {"Amazon both No", [](FrmQZNModel& f) { amazon(f, 0, 0, -1, -1); }, "1,000", "30", "300",
         State113::Locked},
        {"Amazon commerce, zone 2",
         [](FrmQZNModel& f) {
             f.controls().option(ctl::OptDomiciliado).select(1);
             amazon(f, 1, -1, 1, 1);
         },
         "10,010", "5", "501", State113::Locked},
        {"Amazon activities, zone 1", [](FrmQZNModel& f) { amazon(f, -1, 1, 1, 0); }, "10,005",
         "10", "1,001", State113::Locked},
        {"Amazon, no zone", [](FrmQZNModel& f) { amazon(f, 1, -1, 1, -1); }, "1,000", "30", "300",
         State113::Unchanged},
        {"Amazon, domicile No", [](FrmQZNModel& f) { amazon(f, 1, -1, 0, -1); }, "1,000", "30",
         "300", State113::Locked},
        {"Amazon, domicile unanswered", [](FrmQZNModel& f) { amazon(f, 1, -1, -1, -1); }, "1,000",
         "30", "300", State113::Unchanged},
        {"Amazon, incomplete answers", [](FrmQZNModel& f) { amazon(f, 0, -1, 1, 1); }, "1,000",
         "30", "300", State113::Unchanged},
    };
    for (const RateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh model with no database, so one case's answers and stored boxes never reach the
        // next.
        FrmQZNModel f = returnFormModel({nullptr, &messages, &util});
        f.controls().tabs(ctl::SSTab2).enabled[3] = false;
        c.answers(f);
        // Written before 113 is seeded, since a write to 110 can recompute 113 and would overwrite
        // the marker.
        f.boxes().setText(110, c.b110);
        // The user's text and an unusual display state, to see what is kept.
        f.boxes().setText(113, "777");
        Box& box113 = f.boxes().box(113);
        box113.enabled = false;
        box113.locked = false;
        box113.color = BoxColor::White;
        f.gsTasa = "?";

        f.Calcular113();

        EXPECT_EQ(f.gsTasa, c.gsTasa);
        EXPECT_EQ(f.boxes().text(113), c.b113);
        switch (c.state) {
        case State113::Unchanged:
            EXPECT_FALSE(box113.enabled);
            EXPECT_FALSE(box113.locked);
            EXPECT_EQ(box113.color, BoxColor::White);
            break;
        case State113::Locked:
            EXPECT_TRUE(box113.enabled);
            EXPECT_TRUE(box113.locked);
            EXPECT_EQ(box113.color, BoxColor::Grey);
            break;
        case State113::Typeable:
            EXPECT_TRUE(box113.enabled);
            EXPECT_FALSE(box113.locked);
            EXPECT_EQ(box113.color, BoxColor::White);
            break;
        }
    }
}

// No explicit call: each write to 110 recomputes 113, 1.5 rounding to 2, and once the exempt
// answer is selected, writing 7 yields 0 tax at a 0 rate.
TEST_F(IncomeTax, TaxFollowsTheTaxableIncome) {
    controls.tabs(ctl::SSTab2).enabled[3] = false;
    boxes.setText(110, "100,001");
    EXPECT_EQ(boxes.text(113), "30,000");
    boxes.setText(110, "5");
    EXPECT_EQ(boxes.text(113), "2"); // 1.5, half away from zero
    controls.option(ctl::OptTipoCont).select(1);
    boxes.setText(110, "7");
    EXPECT_EQ(boxes.text(113), "0");
    EXPECT_EQ(form.gsTasa, "0");
}

} // namespace
