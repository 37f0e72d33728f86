// The tax regime questions of the return form: which boxes, lists, questions
// and tabs each answer opens or closes, the rate and tax of box 113 they give,
// and the other topics they answer "No" for.
#include "frm_qzn_rectification.h"
#include "frm_qzn_regime.h"
#include "opening_fixture.h"
#include "return_form_model.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

using namespace kvr;

namespace {

// The questions of other topics that the regime answers call; their handlers
// are stubs here that record each call.
const char* const kOtherTopics[] = {"OptReorganizacion", "OptDonaciones", "OptHidrocarburos",
                                    "OptMineria",        "OptITF",        "OptItan"};

using Call = std::pair<QString, int>;
using Calls = std::vector<Call>;

void recordOtherTopics(FrmQZNModel& form, Calls& calls) {
    for (const char* name : kOtherTopics) {
        const QString question = QString::fromLatin1(name);
        form.controls().option(question).onClick = [&calls, question](int index) {
            calls.emplace_back(question, index);
        };
    }
}

// The items of a list as the opening fills it: a blank item, then each code
// after its description fitted to 170 characters.
void fillList(ComboState& list, const QStringList& codes) {
    list.clear();
    list.addItem(QString(75, u' '));
    for (const QString& code : codes) {
        list.addItem(QStringLiteral("Descripción %1").arg(code).leftJustified(170, u' ') + code);
    }
}

void choose(ComboState& list, const QString& code) {
    for (int i = 0; i < list.count(); ++i) {
        if (list.items().at(i).trimmed().endsWith(code) && !code.isEmpty()) {
            list.setListIndex(i);
            return;
        }
    }
    list.setListIndex(0); // the blank item
}

// A return form without a database, with the regime handlers installed, the
// other topics recorded, the three lists filled and a taxable income of 10,000.
struct RegimeWorld {
    ScriptedMessages messages;
    cUtilitarios util{messages};
    FrmQZNModel form = returnFormModel({nullptr, &messages, &util});
    ControlRegistry& controls = form.controls();
    BoxStore& boxes = form.boxes();
    Calls calls;

    RegimeWorld() {
        FrmQZNRegime::install(form);
        recordOtherTopics(form, calls);
        fillList(controls.combo("cboBaseLegalExonera"), {"1", "2", "3", "4"});
        fillList(controls.combo("cboBaseLegalInafecta"), {"1", "2", "3", "4", "5", "6"});
        fillList(controls.combo("cboBeneficiosTrib"), {"1", "2", "3", "4", "5", "6", "7", "9"});
        boxes.setText(110, "10,000");
        form.AlgunCambio = false;
    }
    void answer(const char* question, int index) { controls.option(question).select(index); }
    void benefit(const QString& code) {
        answer("OptBeneficiosTrib", 1);
        choose(controls.combo("cboBeneficiosTrib"), code);
    }
    bool locked(const char* question) {
        const OptionPair& p = controls.option(question);
        return !p.enabled[0] && !p.enabled[1];
    }
    bool unlocked(const char* question) {
        const OptionPair& p = controls.option(question);
        return p.enabled[0] && p.enabled[1];
    }
};

enum class Tax { Locked, Typeable };
enum class Tab { Open, Withdrawn };

struct RegimeCase {
    const char* name;
    std::function<void(RegimeWorld&)> answers;
    QString gsTasa;
    QString b113;
    Tax state;
    std::vector<int> open;
    std::vector<int> closed;
    Tab amazon;
};

TEST(Regime, AnswersGiveTheRateTheBoxesAndTheAmazonTab) {
    // clang-format off
    const std::vector<RegimeCase> cases{
        // name, answers, gsTasa, box 113, its state, boxes open, boxes closed, Amazon tab
        {"domiciled, nothing else answered", [](RegimeWorld&) {},
         "30", "3,000", Tax::Typeable, {144}, {201, 216, 222, 224}, Tab::Open},
        {"exonerated", [](RegimeWorld& w) { w.answer("OptTipoCont", 1); },
         "0", "0", Tax::Locked, {}, {201, 216, 222, 224}, Tab::Withdrawn},
        {"exonerated, legal base Otros (4)", [](RegimeWorld& w) {
             w.answer("OptTipoCont", 1);
             choose(w.controls.combo("cboBaseLegalExonera"), "4"); },
         "0", "0", Tax::Locked, {216}, {201, 222, 224}, Tab::Withdrawn},
        {"exonerated, legal base 2", [](RegimeWorld& w) {
             w.answer("OptTipoCont", 1);
             choose(w.controls.combo("cboBaseLegalExonera"), "2"); },
         "0", "0", Tax::Locked, {}, {201, 216, 222, 224}, Tab::Withdrawn},
        {"exonerated, then No", [](RegimeWorld& w) {
             w.answer("OptTipoCont", 1);
             w.answer("OptTipoCont", 0); },
         "30", "3,000", Tax::Locked, {}, {201, 216, 222, 224}, Tab::Withdrawn},
        {"non-taxable", [](RegimeWorld& w) { w.answer("OptInafectacion", 1); },
         "0", "0", Tax::Locked, {}, {144, 201, 215, 216, 222, 224, 289, 290, 291}, Tab::Withdrawn},
        {"non-taxable, legal base Otros (6)", [](RegimeWorld& w) {
             w.answer("OptInafectacion", 1);
             choose(w.controls.combo("cboBaseLegalInafecta"), "6"); },
         "0", "0", Tax::Locked, {222}, {144, 201, 216, 224}, Tab::Withdrawn},
        {"non-taxable, then No", [](RegimeWorld& w) {
             w.answer("OptInafectacion", 1);
             w.answer("OptInafectacion", 0); },
         "30", "3,000", Tax::Locked, {144, 289, 290, 291}, {201, 216, 222, 224}, Tab::Withdrawn},
        {"benefit 1", [](RegimeWorld& w) { w.benefit("1"); },
         "15", "1,500", Tax::Locked, {}, {201}, Tab::Withdrawn},
        {"benefit 2", [](RegimeWorld& w) { w.benefit("2"); },
         "15", "1,500", Tax::Locked, {}, {201}, Tab::Withdrawn},
        {"benefit 3", [](RegimeWorld& w) { w.benefit("3"); },
         "10", "1,000", Tax::Locked, {}, {201}, Tab::Open},
        {"benefit 4", [](RegimeWorld& w) { w.benefit("4"); },
         "30", "3,000", Tax::Typeable, {}, {201}, Tab::Open},
        {"benefit Otros (9): the user types the tax", [](RegimeWorld& w) { w.benefit("9"); },
         "30", "3,000", Tax::Typeable, {201}, {}, Tab::Open},
        {"benefit Otros, then the blank item", [](RegimeWorld& w) {
             w.benefit("9");
             choose(w.controls.combo("cboBeneficiosTrib"), ""); },
         "30", "3,000", Tax::Typeable, {}, {201}, Tab::Open},
        {"benefit 1, then Yes applied again", [](RegimeWorld& w) {
             w.benefit("1");
             FrmQZNRegime(w.form).OptBeneficiosTrib_Click(1); },
         "15", "1,500", Tax::Locked, {}, {201}, Tab::Withdrawn},
        {"benefit answered Yes, none chosen", [](RegimeWorld& w) { w.answer("OptBeneficiosTrib", 1); },
         "30", "3,000", Tax::Typeable, {}, {201}, Tab::Open},
        {"benefit answered No", [](RegimeWorld& w) { w.answer("OptBeneficiosTrib", 0); },
         "30", "3,000", Tax::Typeable, {}, {201}, Tab::Open},
        {"agreements: the tax is the user's", [](RegimeWorld& w) { w.answer("OptConvEstab", 1); },
         "30", "", Tax::Typeable, {224}, {201}, Tab::Withdrawn},
        {"agreements, exonerated first", [](RegimeWorld& w) {
             w.answer("OptTipoCont", 1);
             FrmQZNRegime(w.form).OptConvEstab_Click(1); },
         "0", "0", Tax::Locked, {224}, {201}, Tab::Withdrawn},
        {"agreements, then No: box 113 follows the answers again", [](RegimeWorld& w) {
             w.answer("OptConvEstab", 1);
             w.answer("OptConvEstab", 0); },
         "30", "3,000", Tax::Typeable, {}, {201, 224}, Tab::Open},
        {"agreements, then No, then benefit Yes: no Otros box before a benefit is chosen",
         [](RegimeWorld& w) {
             w.answer("OptConvEstab", 1);
             w.answer("OptConvEstab", 0);
             w.answer("OptBeneficiosTrib", 1); },
         "30", "3,000", Tax::Typeable, {}, {201, 224}, Tab::Open},
        {"agreements, then No, then benefit 1: box 201 stays closed", [](RegimeWorld& w) {
             w.answer("OptConvEstab", 1);
             w.answer("OptConvEstab", 0);
             w.benefit("1"); },
         "15", "1,500", Tax::Locked, {}, {201, 224}, Tab::Withdrawn},
        {"agreements deselected by the non-taxable No: box 113 follows the answers",
         [](RegimeWorld& w) {
             w.answer("OptTipoCont", 1);
             w.answer("OptTipoCont", 0);
             w.answer("OptConvEstab", 1);
             w.boxes.setText(113, "5,000");
             w.answer("OptInafectacion", 0); },
         "30", "3,000", Tax::Typeable, {}, {201, 222}, Tab::Withdrawn},
        {"not domiciled: the tax is the user's", [](RegimeWorld& w) { w.answer("OptDomiciliado", 0); },
         "30", "", Tax::Typeable, {}, {201, 216, 224}, Tab::Withdrawn},
        {"Amazon zone 2 with the fiscal domicile there", [](RegimeWorld& w) {
             w.answer("OptUbicAmazonia", 1);
             w.answer("OptDomFiscal", 1);
             w.answer("OptZona", 1);
             w.answer("OptBeneficiosTrib", 0); },
         "5", "500", Tax::Locked, {}, {201}, Tab::Open},
        {"Amazon zone 1, law answered Yes", [](RegimeWorld& w) {
             w.answer("OptLeyAmazonia", 1);
             w.answer("OptDomFiscal", 1);
             w.answer("OptZona", 0);
             w.answer("OptBeneficiosTrib", 0); },
         "10", "1,000", Tax::Locked, {}, {201}, Tab::Open},
        {"Amazon questions both No", [](RegimeWorld& w) {
             w.answer("OptLeyAmazonia", 0);
             w.answer("OptUbicAmazonia", 0);
             w.answer("OptBeneficiosTrib", 0); },
         "30", "3,000", Tax::Locked, {}, {201}, Tab::Open},
        {"benefit 2 before the Amazon zone", [](RegimeWorld& w) {
             w.answer("OptUbicAmazonia", 1);
             w.answer("OptDomFiscal", 1);
             w.answer("OptZona", 1);
             w.benefit("2"); },
         "15", "1,500", Tax::Locked, {}, {201}, Tab::Withdrawn},
    };
    // clang-format on
    for (const RegimeCase& c : cases) {
        SCOPED_TRACE(c.name);
        RegimeWorld w;
        c.answers(w);
        EXPECT_EQ(w.form.gsTasa, c.gsTasa);
        EXPECT_EQ(w.boxes.text(113), c.b113);
        const Box& tax = std::as_const(w.boxes).box(113);
        EXPECT_TRUE(tax.enabled);
        EXPECT_EQ(tax.locked, c.state == Tax::Locked);
        EXPECT_EQ(tax.color, c.state == Tax::Locked ? BoxColor::Grey : BoxColor::White);
        for (const int n : c.open) {
            const Box& b = std::as_const(w.boxes).box(n);
            EXPECT_TRUE(b.enabled) << "box " << n;
            EXPECT_EQ(b.color, BoxColor::White) << "box " << n;
        }
        for (const int n : c.closed) {
            const Box& b = std::as_const(w.boxes).box(n);
            EXPECT_FALSE(b.enabled) << "box " << n;
            EXPECT_EQ(b.color, BoxColor::Grey) << "box " << n;
            EXPECT_EQ(b.text, "") << "box " << n;
        }
        const TabState& identification = std::as_const(w.controls).tabs("SSTab2");
        const bool open = c.amazon == Tab::Open;
        EXPECT_EQ(identification.isEnabled(3), open);
        EXPECT_EQ(identification.isVisible(3), open);
    }
}

// A question that another answer leaves unanswered no longer holds its
// former answer: the rate of box 113 reads the answers the form shows.
TEST(Regime, AQuestionLeftUnansweredLosesItsAnswerText) {
    RegimeWorld w;
    w.answer("OptConvEstab", 1);
    ASSERT_EQ(w.form.storedAnswer(804), "1");
    w.answer("OptTipoCont", 1);
    EXPECT_EQ(w.form.storedAnswer(804), "");
    EXPECT_EQ(w.form.storedAnswer(217), "");
    w.answer("OptTipoCont", 0);
    EXPECT_EQ(w.form.storedAnswer(803), "0");
    w.answer("OptInafectacion", 1);
    EXPECT_EQ(w.form.storedAnswer(803), "");
    EXPECT_EQ(w.form.storedAnswer(217), "1");
    // Not domiciled: the exoneration and agreement questions lose theirs.
    RegimeWorld n;
    n.answer("OptConvEstab", 1);
    n.answer("OptDomiciliado", 0);
    EXPECT_EQ(n.form.storedAnswer(804), "");
    EXPECT_EQ(n.form.storedAnswer(803), "");
    EXPECT_EQ(n.form.storedAnswer(807), "0");
}

TEST(Regime, ExoneratedAnswersNoForTheRegimeQuestionsAndTheTopicsItExcludes) {
    RegimeWorld w;
    w.answer("OptTipoCont", 1);
    EXPECT_EQ(w.form.storedAnswer(803), "1");
    EXPECT_TRUE(w.controls.combo("cboBaseLegalExonera").enabled);
    EXPECT_TRUE(w.controls.field("Label1_28").enabled);
    for (const char* q :
         {"OptInafectacion", "OptDonaciones", "OptConvEstab", "OptBeneficiosTrib"}) {
        EXPECT_EQ(w.controls.option(q).value(), -1) << q;
        EXPECT_TRUE(w.locked(q)) << q;
    }
    EXPECT_FALSE(w.controls.field("Label1_39").enabled);
    EXPECT_FALSE(w.controls.frame("Frame14").enabled);
    EXPECT_FALSE(w.controls.frame("Frame15").enabled);
    EXPECT_FALSE(w.controls.frame("FrameArrastre2005").visible);
    // The agreement's No answers hydrocarbons and mining No.
    const Calls expected{{"OptDonaciones", 0}, {"OptHidrocarburos", 0}, {"OptMineria", 0}};
    EXPECT_EQ(w.calls, expected);
    EXPECT_TRUE(w.form.AlgunCambio);

    // No: the questions come back unanswered, the legal base goes.
    choose(w.controls.combo("cboBaseLegalExonera"), "4");
    w.calls.clear();
    w.answer("OptTipoCont", 0);
    EXPECT_EQ(w.form.storedAnswer(803), "0");
    EXPECT_FALSE(w.controls.combo("cboBaseLegalExonera").enabled);
    EXPECT_EQ(w.controls.combo("cboBaseLegalExonera").listIndex(), -1);
    EXPECT_FALSE(w.boxes.box(216).enabled);
    EXPECT_FALSE(w.controls.field("Label1_15").enabled);
    for (const char* q :
         {"OptInafectacion", "OptDonaciones", "OptConvEstab", "OptBeneficiosTrib"}) {
        EXPECT_TRUE(w.unlocked(q)) << q;
    }
    EXPECT_TRUE(w.controls.field("Label1_39").enabled);
    EXPECT_TRUE(w.calls.empty());
}

TEST(Regime, NonTaxableClosesTheIncomeTaxTheDebtAndTheTopicsItExcludes) {
    for (const bool rentals : {false, true}) {
        SCOPED_TRACE(rentals ? "rentals answered Si" : "rentals answered No");
        RegimeWorld w;
        w.controls.option("OptAlquileres").preset(rentals ? 1 : 0);
        w.controls.option("OptIngAnual").preset(1);
        for (const int n : {138, 139, 146, 180, 289}) {
            w.boxes.setText(n, "700");
        }
        w.calls.clear();

        w.answer("OptInafectacion", 1);

        EXPECT_EQ(w.form.storedAnswer(217), "1");
        for (const int n : {137, 138, 139, 505, 146, 180, 289}) {
            EXPECT_EQ(w.boxes.text(n), "") << "box " << n;
        }
        EXPECT_TRUE(w.controls.combo("cboBaseLegalInafecta").enabled);
        const TabState& main = std::as_const(w.controls).tabs("SSTab1");
        for (const int tab : {2, 3, 4}) {
            EXPECT_FALSE(main.isVisible(tab)) << "SSTab1 tab " << tab;
        }
        const TabState& identification = std::as_const(w.controls).tabs("SSTab2");
        EXPECT_FALSE(identification.isVisible(3));
        EXPECT_FALSE(identification.isVisible(4));
        const TabState& complementary = std::as_const(w.controls).tabs("SSTab4");
        for (const int tab : {1, 2, 3, 4, 7, 8, 9}) {
            EXPECT_FALSE(complementary.isVisible(tab)) << "SSTab4 tab " << tab;
        }
        EXPECT_EQ(complementary.isVisible(6), rentals);
        EXPECT_TRUE(w.controls.option("OptITF").isSelected(0));
        EXPECT_TRUE(w.locked("OptITF"));
        for (const char* q :
             {"OptTipoCont", "OptDonaciones", "OptConvEstab", "OptBeneficiosTrib", "OptIngAnual"}) {
            EXPECT_EQ(w.controls.option(q).value(), -1) << q;
            EXPECT_TRUE(w.locked(q)) << q;
        }
        EXPECT_FALSE(w.controls.frame("Frame45").enabled);
        EXPECT_FALSE(w.controls.frame("Frame5").enabled);
        // Each topic that a non-taxable return does not have is answered No,
        // by its handler and then by selecting its No.
        const Calls expected{{"OptReorganizacion", 0},
                             {"OptReorganizacion", 0},
                             {"OptItan", 0},
                             {"OptDonaciones", 0},
                             {"OptHidrocarburos", 0},
                             {"OptMineria", 0},
                             {"OptITF", 0},
                             {"OptITF", 0}};
        EXPECT_EQ(w.calls, expected);
        EXPECT_TRUE(w.form.AlgunCambio);

        // No opens them again.
        w.answer("OptInafectacion", 0);
        EXPECT_EQ(w.form.storedAnswer(217), "0");
        EXPECT_FALSE(w.controls.combo("cboBaseLegalInafecta").enabled);
        for (const int tab : {2, 3, 4}) {
            EXPECT_TRUE(main.isVisible(tab)) << "SSTab1 tab " << tab;
        }
        EXPECT_TRUE(identification.isVisible(4));
        for (const int tab : {1, 2, 3, 4, 7, 8, 9}) {
            EXPECT_TRUE(complementary.isVisible(tab)) << "SSTab4 tab " << tab;
        }
        EXPECT_EQ(complementary.isVisible(6), rentals);
        for (const char* q : {"OptTipoCont", "OptDonaciones", "OptConvEstab", "OptBeneficiosTrib",
                              "OptITF", "OptIngAnual"}) {
            EXPECT_TRUE(w.unlocked(q)) << q;
        }
        EXPECT_TRUE(w.controls.frame("Frame45").enabled);
        EXPECT_TRUE(w.controls.frame("Frame5").enabled);
        // Box 215 is the joint-venture question's to open.
        EXPECT_FALSE(w.boxes.box(215).enabled);
    }
}

TEST(Regime, AgreementsOpenTheirBoxAndTheMiningTabAndNoClosesThem) {
    RegimeWorld w;
    w.controls.option("OptHidrocarburos").preset(1);
    w.answer("OptConvEstab", 1);
    EXPECT_EQ(w.form.storedAnswer(804), "1");
    EXPECT_TRUE(w.boxes.box(224).enabled);
    for (const int n : {46, 30, 31}) {
        EXPECT_TRUE(w.controls.field(QStringLiteral("Label1_%1").arg(n)).enabled) << n;
    }
    EXPECT_TRUE(w.controls.frame("Frame16").enabled);
    EXPECT_TRUE(w.controls.frame("Frame32").enabled);
    EXPECT_TRUE(w.unlocked("OptContMonExt"));
    EXPECT_TRUE(w.unlocked("OptHidrocarburos"));
    EXPECT_EQ(w.controls.option("OptHidrocarburos").value(), -1);
    EXPECT_TRUE(w.locked("OptMineria"));
    const TabState& identification = std::as_const(w.controls).tabs("SSTab2");
    const TabState& statements = std::as_const(w.controls).tabs("SSTab3");
    EXPECT_TRUE(identification.isEnabled(2) && identification.isVisible(2));
    EXPECT_FALSE(statements.isEnabled(4));
    EXPECT_FALSE(statements.isEnabled(5));
    EXPECT_EQ(w.controls.option("OptBeneficiosTrib").value(), -1);
    EXPECT_TRUE(w.locked("OptBeneficiosTrib"));
    EXPECT_TRUE(w.calls.empty());

    w.boxes.setText(224, "123");
    w.answer("OptConvEstab", 0);
    EXPECT_EQ(w.form.storedAnswer(804), "0");
    EXPECT_EQ(w.boxes.text(224), "");
    EXPECT_FALSE(w.boxes.box(224).enabled);
    for (const char* q : {"OptContMonExt", "OptDecPagMonExt", "OptHidrocarburos", "OptMineria"}) {
        EXPECT_TRUE(w.locked(q)) << q;
        EXPECT_EQ(w.controls.option(q).value(), -1) << q;
    }
    EXPECT_FALSE(identification.isEnabled(2) || identification.isVisible(2));
    EXPECT_TRUE(identification.isEnabled(3) && identification.isVisible(3));
    // Domiciled: the benefit question is offered again with its list, but
    // nothing is chosen in the list, so its "Otros" box stays closed.
    EXPECT_TRUE(w.unlocked("OptBeneficiosTrib"));
    EXPECT_TRUE(w.controls.combo("cboBeneficiosTrib").enabled);
    EXPECT_FALSE(w.controls.field("Label1_36").enabled);
    EXPECT_FALSE(w.boxes.box(201).enabled);
    const Calls expected{{"OptHidrocarburos", 0}, {"OptMineria", 0}};
    EXPECT_EQ(w.calls, expected);
}

TEST(Regime, NotDomiciledLocksTheRegimeQuestionsAndReorganisation) {
    RegimeWorld w;
    w.controls.option("OptReorganizacion").preset(1);
    w.controls.option("OptContMonExt").preset(1);
    w.answer("OptDomiciliado", 0);
    EXPECT_EQ(w.form.storedAnswer(807), "0");
    for (const char* q :
         {"OptTipoCont", "OptConvEstab", "OptBeneficiosTrib", "OptReorganizacion"}) {
        EXPECT_EQ(w.controls.option(q).value(), -1) << q;
        EXPECT_TRUE(w.locked(q)) << q;
    }
    EXPECT_EQ(w.controls.option("OptContMonExt").value(), -1);
    // The non-taxable question keeps its answer, locked.
    EXPECT_TRUE(w.controls.option("OptInafectacion").isSelected(0));
    EXPECT_TRUE(w.locked("OptInafectacion"));
    for (const char* frame : {"Frame12", "Frame14", "Frame15", "Frame40"}) {
        EXPECT_FALSE(w.controls.frame(frame).enabled) << frame;
    }
    for (const int n : {4, 6, 7, 47, 48, 49, 50}) {
        EXPECT_FALSE(w.controls.field(QStringLiteral("Label1_%1").arg(n)).enabled) << n;
    }
    // The non-taxable No leaves the agreement question unanswered, so its No
    // then runs and answers hydrocarbons and mining No.
    const Calls expected{{"OptHidrocarburos", 0}, {"OptMineria", 0}, {"OptReorganizacion", 0}};
    EXPECT_EQ(w.calls, expected);
}

TEST(Regime, DomiciledOpensTheQuestionsAndAppliesTheReorganisationAnswerAgain) {
    for (const int reorganisation : {-1, 0, 1}) {
        SCOPED_TRACE(reorganisation);
        RegimeWorld w;
        w.answer("OptDomiciliado", 0);
        w.calls.clear();
        w.controls.option("OptReorganizacion").preset(reorganisation);
        w.controls.option("OptTipoCont").preset(0);
        w.controls.option("OptBeneficiosTrib").preset(0);

        w.answer("OptDomiciliado", 1);

        EXPECT_EQ(w.form.storedAnswer(807), "1");
        for (const char* q :
             {"OptTipoCont", "OptConvEstab", "OptBeneficiosTrib", "OptInafectacion"}) {
            EXPECT_TRUE(w.unlocked(q)) << q;
        }
        EXPECT_TRUE(w.unlocked("OptReorganizacion"));
        EXPECT_TRUE(w.controls.frame("Frame40").enabled);
        const Calls expected = reorganisation < 0
                                   ? Calls{}
                                   : Calls{{QStringLiteral("OptReorganizacion"), reorganisation}};
        EXPECT_EQ(w.calls, expected);
        // Domiciled and No to the three questions: the Amazon tab is offered.
        const TabState& identification = std::as_const(w.controls).tabs("SSTab2");
        EXPECT_TRUE(identification.isEnabled(3) && identification.isVisible(3));
    }
}

TEST(Regime, ListsOpenTheirOtherBoxOnlyForOtros) {
    struct ListCase {
        const char* list;
        QString other;
        int box;
        int label;
    };
    for (const ListCase& c : {ListCase{"cboBaseLegalExonera", "4", 216, 15},
                              ListCase{"cboBaseLegalInafecta", "6", 222, 34},
                              ListCase{"cboBeneficiosTrib", "9", 201, 36}}) {
        SCOPED_TRACE(c.list);
        RegimeWorld w;
        ComboState& list = w.controls.combo(c.list);
        const QString label = QStringLiteral("Label1_%1").arg(c.label);
        choose(list, c.other);
        EXPECT_TRUE(w.boxes.box(c.box).enabled);
        EXPECT_TRUE(w.controls.field(label).enabled);
        w.boxes.setText(c.box, "TEXTO");
        choose(list, "1");
        EXPECT_FALSE(w.boxes.box(c.box).enabled);
        EXPECT_EQ(w.boxes.text(c.box), "");
        EXPECT_FALSE(w.controls.field(label).enabled);
        choose(list, c.other);
        choose(list, "");
        EXPECT_FALSE(w.boxes.box(c.box).enabled);
    }
}

TEST(Regime, TypedTextInTheListsSwitchesTheirLabels) {
    RegimeWorld w;
    ComboState& bases = w.controls.combo("cboBaseLegalExonera");
    choose(bases, "4");
    choose(bases, "1");
    bases.onClick = {};
    // The change handler switches the label alone.
    bases.setListIndex(4);
    FrmQZNRegime(w.form).cboBaseLegalExonera_Change();
    EXPECT_TRUE(w.controls.field("Label1_15").enabled);
    EXPECT_FALSE(w.boxes.box(216).enabled);

    ComboState& benefits = w.controls.combo("cboBeneficiosTrib");
    benefits.onClick = {};
    struct ChangeCase {
        QString code;
        bool amazon;
        bool box201;
    };
    for (const ChangeCase& c : {ChangeCase{"3", true, false}, ChangeCase{"1", false, false},
                                ChangeCase{"4", false, false}, ChangeCase{"9", false, true}}) {
        SCOPED_TRACE(c.code.toStdString());
        w.controls.tabs("SSTab2").enabled[3] = !c.amazon;
        w.controls.tabs("SSTab2").visible[3] = !c.amazon;
        choose(benefits, c.code);
        FrmQZNRegime(w.form).cboBeneficiosTrib_Change();
        EXPECT_EQ(w.controls.tabs("SSTab2").isEnabled(3), c.amazon);
        EXPECT_EQ(w.controls.tabs("SSTab2").isVisible(3), c.amazon);
        EXPECT_EQ(w.boxes.box(201).enabled, c.box201);
        EXPECT_TRUE(w.form.AlgunCambio);
    }
}

TEST(Regime, AnotherIndexOnlyRecalculates) {
    RegimeWorld w;
    w.boxes.setText(113, "1");
    FrmQZNRegime(w.form).OptTipoCont_Click(2);
    EXPECT_EQ(w.boxes.text(113), "3,000");
    EXPECT_EQ(w.form.storedAnswer(803), "");
    EXPECT_TRUE(w.form.AlgunCambio);
    EXPECT_TRUE(w.calls.empty());
}

// --- Opening a return ---------------------------------------------------------

class RegimeOpening : public test::OpeningFixture {
protected:
    Calls calls;
    void SetUp() override {
        FrmQZNRegime::install(form);
        FrmQZNRectification::install(form);
        for (const char* name :
             {"OptReorganizacion", "OptDonaciones", "OptHidrocarburos", "OptMineria"}) {
            const QString question = QString::fromLatin1(name);
            controls.option(question).onClick = [this, question](int index) {
                calls.emplace_back(question, index);
            };
        }
    }
    void store(const std::vector<std::pair<const char*, const char*>>& stored) {
        for (const auto& [casilla, valor] : stored) {
            test::insertBox(db(), casilla, valor);
        }
    }
};

TEST_F(RegimeOpening, ANewReturnHasTheBenefitsOtherBoxClosed) {
    ASSERT_TRUE(openNew());
    EXPECT_FALSE(boxes.box(201).enabled);
    EXPECT_EQ(boxes.box(201).color, BoxColor::Grey);
}

TEST_F(RegimeOpening, AStoredReturnWithoutABenefitHasTheOtherBoxClosedAndRatesFromTheList) {
    store({{"110", "10000"},
           {"113", "3000"},
           {"804", "0"},
           {"803", "0"},
           {"217", "0"},
           {"807", "1"}});
    ASSERT_TRUE(openStored());
    EXPECT_FALSE(boxes.box(201).enabled);
    EXPECT_FALSE(form.AlgunCambio);
    // A benefit chosen afterwards takes its own rate, not the user's.
    controls.option("OptBeneficiosTrib").select(1);
    ComboState& benefits = controls.combo("cboBeneficiosTrib");
    ASSERT_GT(benefits.count(), 1);
    choose(benefits, "1");
    EXPECT_EQ(form.gsTasa, "15");
    EXPECT_EQ(boxes.text(113), "1,500");
    EXPECT_TRUE(boxes.box(113).locked);
}

TEST_F(RegimeOpening, TheOpeningKeepsTheStoredTaxOfAnAgreement) {
    store({{"110", "10000"}, {"113", "5000"}, {"804", "1"}, {"224", "0000012345"}});
    ASSERT_TRUE(openStored());
    EXPECT_TRUE(controls.option("OptConvEstab").isSelected(1));
    EXPECT_EQ(boxes.text(113), "5,000");
    EXPECT_FALSE(boxes.box(113).locked);
    EXPECT_TRUE(boxes.box(224).enabled);
    EXPECT_EQ(boxes.text(224), "0000012345");
    EXPECT_FALSE(form.AlgunCambio);
}

TEST_F(RegimeOpening, ANotDomiciledReturnOpensWithItsStoredTaxForTyping) {
    store({{"110", "10000"}, {"113", "7000"}, {"807", "0"}, {"217", "0"}});
    ASSERT_TRUE(openStored());
    EXPECT_EQ(boxes.text(113), "7,000");
    EXPECT_TRUE(boxes.box(113).enabled);
    EXPECT_FALSE(boxes.box(113).locked);
    for (const char* q : {"OptTipoCont", "OptConvEstab", "OptBeneficiosTrib"}) {
        EXPECT_EQ(controls.option(q).value(), -1) << q;
    }
    EXPECT_TRUE(controls.option("OptInafectacion").isSelected(0));
    EXPECT_FALSE(controls.option("OptInafectacion").enabled[1]);
    EXPECT_FALSE(form.AlgunCambio);
}

TEST_F(RegimeOpening, AnExoneratedReturnOpensExoneratedWithItsLegalBase) {
    store({{"110", "10000"}, {"113", "0"}, {"803", "1"}, {"210", "4"}, {"216", "LEY 1"}});
    ASSERT_TRUE(openStored());
    EXPECT_TRUE(controls.option("OptTipoCont").isSelected(1));
    EXPECT_EQ(form.gsTasa, "0");
    EXPECT_EQ(boxes.text(113), "0");
    EXPECT_TRUE(controls.combo("cboBaseLegalExonera").enabled);
    EXPECT_TRUE(boxes.box(216).enabled);
    EXPECT_EQ(boxes.text(216), "LEY 1");
    EXPECT_FALSE(boxes.box(201).enabled);
    EXPECT_EQ(controls.option("OptConvEstab").value(), -1);
}

} // namespace
