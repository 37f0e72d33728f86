// The stored boxes: where a stored value shows on the form, writing one box
// as its DET row, and loading every stored box of a return.
#include "box_catalog.h"
#include "box_list.h"
#include "error_number.h"
#include "opening_fixture.h"
#include "return_control_names.h"
#include "return_form_model.h"
#include "stored_boxes.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

using namespace kvr;
using kvr::test::kRuc;

namespace {

// --- Where a stored value shows -----------------------------------------------

// The stored box shown alone: the boxes' change handling is off, so only the
// place of the box changes.
class ShownAlone : public testing::Test {
protected:
    ShownAlone() { form.boxes().setChangeHandler({}); }
    ScriptedMessages messages;
    cUtilitarios util{messages};
    ReturnExchange exchange;
    FrmQZNModel form = returnFormModel({nullptr, &messages, &util, QStringLiteral("2006"),
                                        QStringLiteral("0QZN"), QString(), &exchange, nullptr});
};

struct BoxShown {
    const char* casilla;
    const char* valor;
    int box;
    const char* text;
};

TEST_F(ShownAlone, NumberBoxesInTheirFormats) {
    const BoxShown cases[] = {
        {"105", "-5000", 105, "(5,000)"},     // a deduction, always in parentheses
        {"105", "5000", 105, "(5,000)"},      //
        {"101", "0", 101, "(0)"},             //
        {"330", "-5000", 330, "(5,000)"},     // may be negative: negatives in parentheses
        {"330", "5000", 330, "5,000"},        //
        {"110", "-5000", 110, "-5,000"},      // every other box: grouped, a minus sign
        {"110", "1234567", 110, "1,234,567"}, //
        {"208", "0", 208, ""},                // a number without grouping, 0 empty
        {"208", "20100070970", 208, "20100070970"},
        {"225", "06", 225, "06"},             // codes and texts as stored
        {"291", "12.50", 291, "12.50"},       //
        {"201", "ABC", 201, "ABC"},           //
        {"201", "27037", 201, "27037"},       // a text of digits stays too
        {"216", "0045", 216, "0045"},         //
        {"222", "1E3", 222, "1E3"},           //
        {"113", "0", 113, "0"},               // the tax: grouped, 0 shows "0"
        {"113", "1234567", 113, "1,234,567"}, //
        {"137", "2", 137, "2"},               //
        {"565", "-20", 565, "(20)"},          //
        {"146", "1500", 146, "1,500"},        // the balance owed, as calculated
        {"227", "1500", 227, "1,500"},        // the donations' total, as its list gives it
        {"279", "600", 279, "(600)"},         //
        {"  142 ", "150", 142, "150"},        // the box number is read trimmed
    };
    for (const BoxShown& c : cases) {
        MuestraCasilla(form, c.casilla, c.valor);
        EXPECT_EQ(form.boxes().text(c.box), c.text) << c.casilla << " = " << c.valor;
    }
}

TEST_F(ShownAlone, AnswerTextsFieldsAndPaymentType) {
    MuestraCasilla(form, "113", "1500");
    MuestraCasilla(form, "137", "1");
    MuestraCasilla(form, "803", "1");
    MuestraCasilla(form, "217", " 0 ");
    MuestraCasilla(form, "28", "4412345");
    MuestraCasilla(form, "223", "150000");
    MuestraCasilla(form, "239", "20060315");
    MuestraCasilla(form, "280", "LIMA");
    MuestraCasilla(form, "283", "A-12");
    MuestraCasilla(form, "599", "C");
    MuestraCasilla(form, "812", "160101");
    MuestraCasilla(form, "814", "PEREZ");
    MuestraCasilla(form, "818", "JUAN");
    EXPECT_EQ(form.storedAnswer(113), "1500");
    EXPECT_EQ(form.sCasilla137, "1");
    EXPECT_EQ(form.storedAnswer(803), "1");
    EXPECT_EQ(form.storedAnswer(217), " 0 ");
    const ControlRegistry& controls = form.controls();
    EXPECT_EQ(controls.field(ctl::TxtTelefono).text, "4412345");
    EXPECT_EQ(controls.field(ctl::TxtActFijAmazonia).text, "150000");
    EXPECT_EQ(controls.field(ctl::mkeFechaReorganiza).text, "15/03/2006");
    EXPECT_EQ(controls.field(ctl::TxtOfReg).text, "LIMA");
    EXPECT_EQ(controls.field(ctl::TxtAsiento).text, "A-12");
    EXPECT_EQ(form.payment().TipoPago, "C");
    EXPECT_EQ(exchange.gsUbigeo, "160101");
    EXPECT_EQ(controls.field(ctl::TxtUbigeo).text, "160101");
    EXPECT_EQ(controls.field(ctl::TxtNombreN).text, "PEREZ");
    EXPECT_EQ(controls.field(ctl::txtNombreRL).text, "JUAN");
}

TEST_F(ShownAlone, RectificationAnswer) {
    struct Case {
        const char* valor;
        int option;
        int renta;
        int itf;
    };
    const Case cases[] = {
        {"0", 0, 0, 0},  {"10", 1, 1, 0}, {"01", 1, 0, 1},
        {"11", 1, 1, 1}, {"1", 1, 1, 0}, // no second character: the ITF stays unchecked
        {"", 1, 0, 0},                   // nothing readable: both unchecked
    };
    for (const Case& c : cases) {
        ScriptedMessages messages;
        cUtilitarios util{messages};
        FrmQZNModel fresh = returnFormModel({nullptr, &messages, &util});
        MuestraCasilla(fresh, "871", c.valor);
        EXPECT_EQ(fresh.controls().option(ctl::OptRectifica).value(), c.option) << c.valor;
        EXPECT_EQ(fresh.controls().check(ctl::ChkRenta).value(), c.renta) << c.valor;
        EXPECT_EQ(fresh.controls().check(ctl::ChkITF).value(), c.itf) << c.valor;
    }
}

TEST_F(ShownAlone, BoxesKeptNowhereAreLeftOut) {
    // Boxes for the print-out and the assistants only, and boxes the form has
    // no place for (119, 508, 999): nothing changes and nothing fails.
    for (const char* casilla : {"520", "881", "119", "508", "999", "0", "abc"}) {
        EXPECT_NO_THROW(MuestraCasilla(form, casilla, "1500")) << casilla;
    }
    EXPECT_TRUE(form.boxes().takeChanged().empty());
}

TEST_F(ShownAlone, ReorganisationDateThatIsNoDate) {
    MuestraCasilla(form, "239", "2006031");
    EXPECT_EQ(form.controls().field(ctl::mkeFechaReorganiza).text, "__/__/____");
}

TEST(BoxList, TheBoxesOfTheSentViewAndTheSave) {
    EXPECT_EQ(test::kBoxList.size(), 145u);
    EXPECT_EQ(aListaCasillas(), test::kBoxList);
}

// --- Writing one box -----------------------------------------------------------

class WrittenBox : public test::OpeningFixture {};

TEST_F(WrittenBox, StoredInTheBoxesOwnForm) {
    struct Case {
        const char* casilla;
        const char* valor;
        const char* stored;
        const char* kind;
    };
    const Case cases[] = {
        {"110", "1,234", "1234", "01"},    //
        {"105", "(5,000)", "-5000", "01"}, //
        {"225", "06", "06", "01"},         // a code as typed
        {"226", "A-1234", "A-1234", "01"}, //
        {"812", "160101", "160101", "01"}, //
        {"015", "0012", "0012", "01"},     // box 15 as a code only with its zero
        {"291", "12.5", "12.50", "01"},    //
        {"180", "1,500", "1500", "05"},    // the payment boxes
        {"181", "(0)", "0", "05"},         //
        {"113", "61,500", "61500", "01"},  //
        {"201", "OTRO BENEFICIO", "OTRO BENEFICIO", "01"},
        // The texts, codes and numbers of documents as typed, also when a
        // number reader would take them for a number.
        {"201", "1E3", "1E3", "01"},
        {"216", "2D2", "2D2", "01"},
        {"222", "0045", "0045", "01"},
        {"028", "012345", "012345", "01"},         // the telephone
        {"280", "0101", "0101", "01"},             // the registry data
        {"281", "000123", "000123", "01"},         //
        {"282", "1E5", "1E5", "01"},               //
        {"283", "12D4", "12D4", "01"},             //
        {"801", "00077 S.A.", "00077 S.A.", "01"}, // the names
        {"814", "0101", "0101", "01"},             //
        {"815", "00077", "00077", "01"},           //
        {"817", "1E5", "1E5", "01"},               //
        {"818", "12D4", "12D4", "01"},             //
        {"012", "00012345", "00012345", "01"},     // the cheque
        {"002", "20100070970", "20100070970", "01"},
        {"199", "09", "09", "01"}, // the codes of the lists
        {"210", "04", "04", "01"}, //
        {"233", "01", "01", "01"}, //
        {"599", "C", "C", "01"},   // the payment type
        // The amounts keep the number format.
        {"223", "0150000", "150000", "01"}, // the Amazon's fixed assets
        {"208", "020100070970", "20100070970", "01"},
        {"300", "1E3", "1000", "01"},
        // A box shown in parentheses stores its amount negative, also when a
        // calculation wrote it plain; the others keep their sign.
        {"279", "1500", "-1500", "01"},
        {"279", "(1,500)", "-1500", "01"},
        {"131", "4500", "-4500", "01"},
        {"127", "0", "0", "01"},
        {"146", "1,500", "1500", "01"},
        {"227", "1,500", "1500", "01"}, // the donations' total, as its list hands it back
        {"330", "(1,500)", "-1500", "01"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(GrabaCasilla(form, c.casilla, c.valor, kRuc, " 2006 ")) << c.casilla;
        EXPECT_EQ(rows("SELECT i_valor, idcasilla, TIP_DOC_D, PERIODO, FORMULARIO FROM DET "
                       "WHERE DOC_ID_D = ? AND Casilla = ?",
                       {kRuc, c.casilla}),
                  QStringList{QStringLiteral("%1|%2|6|2006|0QZN").arg(c.stored, c.kind)})
            << c.casilla;
    }
    EXPECT_EQ(boxes.text(291), "12.50"); // the box shows what was stored
}

// The boxes of the form whose keys take letters hold texts: typed digits are
// kept as typed too. Box 227 takes letters as well, but it is read-only and
// shows the total of its list, an amount.
TEST_F(WrittenBox, EveryBoxTypedWithLettersStoresItsTextAsTyped) {
    std::vector<int> typedWithLetters;
    for (const BoxDef& def : boxCatalog()) {
        if (def.keys == KeyRule::Digits || def.keys == KeyRule::RefundChoice ||
            def.keys == KeyRule::Percentage || def.locked) {
            continue;
        }
        typedWithLetters.push_back(def.number);
        const QString casilla = QString::number(def.number);
        EXPECT_TRUE(GrabaCasilla(form, casilla, "0045", kRuc, "2006")) << def.number;
        EXPECT_EQ(rows("SELECT i_valor FROM DET WHERE Casilla = ?", {casilla}), QStringList{"0045"})
            << def.number;
    }
    EXPECT_EQ(typedWithLetters, (std::vector<int>{201, 211, 212, 216, 222, 225, 226}));
}

TEST_F(WrittenBox, EmptyBoxesWriteNothing) {
    test::insertBox(db(), "208", "20100070970");
    for (const QString& valor : {QString(), QString(""), QString("   "), QString("\t"),
                                 QString("\n"), QString("\r"), QString("________")}) {
        EXPECT_FALSE(GrabaCasilla(form, "208", valor, kRuc, "2006"));
    }
    EXPECT_EQ(rows("SELECT i_valor FROM DET WHERE Casilla = '208'"), QStringList{"20100070970"});
}

TEST_F(WrittenBox, RewrittenInPlaceWithItsControlCode) {
    GrabaCasilla(form, "110", "100", kRuc, "2006");
    GrabaCasilla(form, "110", "2,500", kRuc, "2006");
    // The code of 6|20100070970|2006|0QZN|110|2500: the key half sums the
    // numbers (6 + 20100070970 + 2006 + 110 + 2500 = 20100075592), the data
    // half weighs "01" by position (48 * 1 + 49 * 2 = 146).
    EXPECT_EQ(rows("SELECT i_valor, cNumero FROM DET WHERE Casilla = '110'"),
              QStringList{"2500|592146"});
}

TEST_F(WrittenBox, ARucThatIsNoRucReachesNoStatement) {
    for (const QString& ruc : {QString("2010007097"), QString("2010007097' OR ''='"),
                               QString("201000709701"), QString()}) {
        EXPECT_EQ(test::errorNumberOf([&] { GrabaCasilla(form, "110", "100", ruc, "2006"); }),
                  err::InvalidCall)
            << ruc;
    }
    EXPECT_EQ(count("DET"), 0);
}

// Every box the save stores, shown with an amount as the form shows it, saved,
// shown again as the opening shows its stored value and saved once more: the
// same text comes back and the same value is stored twice. How each box shows
// an amount, by what it holds: a deduction, credit or loss always in
// parentheses; a total or balance that may fall below zero with its negatives
// in parentheses; the accountant's RUC as digits; the percentage with two
// decimals; the refund choice; texts and codes as typed; every other amount
// grouped with a minus sign. Box 227 totals the donations its list hands back.
TEST_F(WrittenBox, EveryStoredBoxReopensAsItShowedAndStoresTheSameAgain) {
    const std::vector<int> parenthesised = boxNumbers(
        "101, 105, 107, 108, 111, 123-131, 134, 136, 138, 141, 144, 150, 163, 279, 303, 326, 328, "
        "353, 355, 462, 464, 467-469, 471, 472, 478, 480, 485, 486, 489, 490, 493");
    const std::vector<int> signedTotals = boxNumbers("146, 330, 342, 356, 358, 505, 506, 565");
    const std::vector<int> asTyped = boxNumbers("201, 209, 211, 212, 216, 222, 224-226");
    const auto in = [](const std::vector<int>& list, int n) {
        return std::find(list.begin(), list.end(), n) != list.end();
    };
    struct Shown {
        QString text;
        QString stored;
    };
    int checked = 0;
    for (const int n : aListaCasillas()) {
        std::vector<Shown> shown;
        if (in(parenthesised, n)) {
            shown = {{"(1,500)", "-1500"}, {"(0)", "0"}, {"(999,999,999,999)", "-999999999999"}};
        } else if (in(signedTotals, n)) {
            shown = {{"1,500", "1500"}, {"0", "0"}, {"999,999,999,999", "999999999999"}};
            if (n != 146) { // the debt balance is never below zero
                shown.push_back({"(1,500)", "-1500"});
            }
        } else if (in(asTyped, n)) {
            shown = {{"0045", "0045"}};
        } else if (n == 208) {
            shown = {{"20100070970", "20100070970"}};
        } else if (n == 291) {
            shown = {{"12.50", "12.50"}};
        } else if (n == 137) {
            shown = {{"1", "1"}, {"2", "2"}};
        } else {
            shown = {{"1,500", "1500"},
                     {"0", "0"},
                     {"999,999,999,999", "999999999999"},
                     {"-1,500", "-1500"}};
        }
        const QString casilla = QString::number(n);
        for (const Shown& s : shown) {
            const auto stored = [&] {
                return rows("SELECT i_valor FROM DET WHERE Casilla = ?", {casilla}).join(u',');
            };
            ASSERT_TRUE(GrabaCasilla(form, casilla, s.text, kRuc, "2006")) << n;
            EXPECT_EQ(stored(), s.stored) << n << " showing " << s.text.toStdString();
            ScriptedMessages quiet;
            cUtilitarios util{quiet};
            FrmQZNModel reopened = returnFormModel({nullptr, &quiet, &util});
            reopened.boxes().setChangeHandler({});
            reopened.bCargando = true; // as the opening shows its stored boxes
            MuestraCasilla(reopened, casilla, stored());
            EXPECT_EQ(reopened.boxes().text(n), s.text)
                << n << " stored " << s.stored.toStdString();
            ASSERT_TRUE(GrabaCasilla(form, casilla, reopened.boxes().text(n), kRuc, "2006")) << n;
            EXPECT_EQ(stored(), s.stored) << n << " saved again";
            ++checked;
        }
    }
    EXPECT_GT(checked, 400);
}

// --- Loading every stored box ------------------------------------------------

class LoadedBoxes : public test::OpeningFixture {};

TEST_F(LoadedBoxes, FalseWithoutBoxesButTheHeaderIsRead) {
    test::insertRow(db(), "CAB",
                    {{"TIP_DOC_D", 6},
                     {"DOC_ID_D", kRuc},
                     {"PERIODO", "2006"},
                     {"FORMULARIO", "0QZN"},
                     {"bcolibrad", "011"},
                     {"nrocheque", " 00123 "}});
    form.sRuc = kRuc;
    controls.text(ctl::txtNumRUC) = kRuc;
    EXPECT_FALSE(CargaCasillas(form));
    EXPECT_EQ(form.payment().CodBanco, "011");
    EXPECT_EQ(form.payment().NumCheque, "00123");
}

TEST_F(LoadedBoxes, NullBankKeepsItNullChequeEmpties) {
    test::insertRow(db(), "CAB",
                    {{"TIP_DOC_D", 6},
                     {"DOC_ID_D", kRuc},
                     {"PERIODO", "2006"},
                     {"FORMULARIO", "0QZN"},
                     {"bcolibrad", QVariant()},
                     {"nrocheque", QVariant()}});
    test::insertBox(db(), "876", "100");
    form.sRuc = kRuc;
    form.payment().CodBanco = "003";
    form.payment().NumCheque = "999";
    controls.text(ctl::txtNumRUC) = kRuc;
    EXPECT_TRUE(CargaCasillas(form));
    EXPECT_EQ(form.payment().CodBanco, "003");
    EXPECT_EQ(form.payment().NumCheque, "");
    EXPECT_EQ(boxes.text(876), "100");
}

TEST_F(LoadedBoxes, AStoredBoxShownWithoutItsRecalculation) {
    // With the change handling off the stored box 105 of -5000 shows as the
    // stored value put on the form; its deduction lines are not read.
    boxes.setChangeHandler({});
    test::insertBox(db(), "105", "-5000");
    test::insertBox(db(), "330", "-5000");
    test::insertBox(db(), "110", "-5000");
    form.sRuc = kRuc;
    EXPECT_TRUE(CargaCasillas(form));
    EXPECT_EQ(boxes.text(105), "(5,000)");
    EXPECT_EQ(boxes.text(330), "(5,000)");
    EXPECT_EQ(boxes.text(110), "-5,000");
}

TEST_F(LoadedBoxes, SentCopyByItsCorrelative) {
    boxes.setChangeHandler({});
    test::insertBox(db(), "876", "100");
    test::insertBox(db(), "876", "200", kRuc, "001");
    test::insertBox(db(), "876", "300", kRuc, "002");
    form.sRuc = kRuc;
    form.bHistorico = true;
    form.sCorrel = "002";
    EXPECT_TRUE(CargaCasillas(form));
    EXPECT_EQ(boxes.text(876), "300");
}

TEST_F(LoadedBoxes, InBoxOrder) {
    // Stored in another order and under texts whose order is not the boxes'
    // ("100" before "4"); shown by ascending box number (28 is the phone
    // field, not a number box).
    test::insertBox(db(), "877", "7");
    test::insertBox(db(), "100", "1");
    test::insertBox(db(), "4", "3");
    test::insertBox(db(), "28", "555");
    form.sRuc = kRuc;
    std::vector<int> order;
    boxes.setChangeHandler([&](int n) { order.push_back(n); });
    form.bCargando = true;
    CargaCasillas(form);
    EXPECT_EQ(order, (std::vector<int>{4, 100, 877}));
}

} // namespace
