// The help line of the return form: the formula of a computed box in blue,
// the rule of box 113, the general instruction in black.
#include "form_fixture.h"
#include "frm_qzn_activation.h"
#include "frm_qzn_help.h"
#include "return_control_names.h"
#include "return_form_model.h"

#include <gtest/gtest.h>

using namespace kvr;

namespace {

class HelpLine : public test::FormFixture {
protected:
    // The help under test, bound to the fixture's form; each test moves over boxes through it and
    // reads both help lines back from the fixture's controls.
    FrmQZNHelp help{form};

    QString first() const { return std::as_const(controls).field(ctl::TxtAyuda).text; }
    QString second() const { return std::as_const(controls).field(ctl::TxtAyuda1).text; }
    // Both help lines are painted in one color, so the sameness is checked here and each test
    // asserts the color only once.
    TextColor color() const {
        const TextColor c = std::as_const(controls).field(ctl::TxtAyuda).textColor;
        EXPECT_EQ(std::as_const(controls).field(ctl::TxtAyuda1).textColor, c);
        return c;
    }
};

// Shown in black over a box that has no formula, and also when the pointer moves over the form
// itself.
const QString kGeneral = "Anotar los importes en nuevos soles sin considerar céntimos.";

TEST_F(HelpLine, OverABoxItsFormulaOrTheGeneralInstruction) {
    struct Case {
        int box;
        QString first;
        QString second;
        TextColor color;
    };
    const TextColor blue = TextColor::Blue;
    // In this order: the second line of 138 keeps what 106 left there.
    const std::vector<Case> cases{
        {106, "c106 = c100 - c101 + c103 - c105", "(Si es negativo ‘0’)", blue},
        {138, "c138 = c504 - c127 - c128 - c129       (Si es positivo ‘0’)", "(Si es negativo ‘0’)",
         blue},
        {111,
         "c111 = (c106 ó c107) - Total saldo de Pérdidas al 31/12/2006              Si cas108 "
         ">= cas106",
         "c111 =  - (Total saldo de Pérdidas al 31/12/2006 - c108)                        Si "
         "cas108 < cas106",
         blue},
        {330, "c330=c300+c301+c302+c304-c303+c305+c306+c307+c308+c310+c311+c313+",
         "c314+c315+c316+c317-c328+c325-c326+c327+c329", blue},
        {565, "c565 = c161", "c314+c315+c316+c317-c328+c325-c326+c327+c329", blue},
        {100, "c100 = c487", "", blue},
        {489, "c489 = c484 - c485 - c486", "(Si es positivo ‘0’)", blue},
        {103, kGeneral, "", TextColor::Black}, // a box without a formula
        {300, kGeneral, "", TextColor::Black},
    };
    // The cases share one help object, so each move sees what the previous one left; a line that a
    // box does not write keeps its old text, as 565 shows by keeping the second line that 330
    // wrote.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        help.TxtValor_MouseMove(c.box);
        EXPECT_EQ(first(), c.first);
        EXPECT_EQ(second(), c.second);
        EXPECT_EQ(color(), c.color);
    }
}

TEST_F(HelpLine, Box113FollowsTheRegimeAnswersAndTheRate) {
    struct Case {
        const char* name;
        std::map<int, QString> stored; // the answers loaded with the return
        std::vector<std::pair<QLatin1StringView, int>> chosen;
        QString first;
    };
    const std::vector<Case> cases{
        {"ordinary, at 30", {}, {}, "c113 = c110 * 30 %"},
        {"loaded as exonerated, answer changed to No since",
         {{803, "1"}},
         {{ctl::OptTipoCont, 0}},
         "c113 = 0"},
        {"exonerated now", {}, {{ctl::OptTipoCont, 1}}, "c113 = 0"},
        {"stability agreement loaded", {{804, "1"}}, {}, ""},
        {"stability agreement chosen", {}, {{ctl::OptConvEstab, 1}}, ""},
        {"loaded as not domiciled", {{807, "0"}}, {}, ""},
        {"not domiciled chosen", {}, {{ctl::OptDomiciliado, 0}}, ""},
    };
    // Each case builds its own model, so answers and choices never carry over; the rate is fixed
    // at 30, which the ordinary case shows as "c113 = c110 * 30 %".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMessages quiet;
        cUtilitarios u{quiet};
        FrmQZNModel fresh = returnFormModel({nullptr, &quiet, &u});
        fresh.gsTasa = "30";
        fresh.loadedAnswers = c.stored;
        for (const auto& [pair, element] : c.chosen) {
            fresh.controls().option(pair).select(element);
        }
        // Filled beforehand so the expectation below proves that moving over box 113 clears the
        // second line.
        fresh.controls().field(ctl::TxtAyuda1).text = "left from before";
        // An exoneration either stored with the return or chosen now yields "c113 = 0"; a
        // stability agreement or a not-domiciled taxpayer, stored or chosen, leaves the first line
        // empty.
        FrmQZNHelp(fresh).TxtValor_MouseMove(113);
        EXPECT_EQ(fresh.controls().text(ctl::TxtAyuda), c.first);
        EXPECT_EQ(fresh.controls().text(ctl::TxtAyuda1), "");
        // The formula color holds even when the first line comes out empty.
        EXPECT_EQ(fresh.controls().field(ctl::TxtAyuda).textColor, TextColor::Blue);
    }
}

TEST_F(HelpLine, TheComplementaryTabHasItsOwnInstruction) {
    help.TxtValor_MouseMove(106);
    // Moving over the form itself replaces the formula shown for 106 with the general instruction
    // in black and empties the second line.
    help.Form_MouseMove();
    EXPECT_EQ(first(), kGeneral);
    EXPECT_EQ(second(), "");
    EXPECT_EQ(color(), TextColor::Black);
    // With this tab at index 5, box 208 shows that tab's own two-line instruction instead of the
    // general one.
    controls.tabs(ctl::SSTab1).current = 5;
    help.TxtValor_MouseMove(208);
    EXPECT_EQ(first(), "El registro de esta información es de caracter obligatorio");
    EXPECT_EQ(second(), "en los conceptos que le correspondan.");
    EXPECT_EQ(color(), TextColor::Black);
    help.TxtValor_MouseMove(160);
    EXPECT_EQ(color(), TextColor::Black); // no formula for 160 either
}

TEST_F(HelpLine, ClickAndActivationWriteTheStatusBarAndChooseTheFocus) {
    StatusPanels panels;
    FrmQZNActivation activation{form};
    // With no taxpayer chosen, the click writes the mode, period and form code but leaves the
    // taxpayer number empty.
    activation.Form_Click(panels);
    EXPECT_EQ(panels.ModoBarra, 1);
    EXPECT_EQ(panels.PanelRuc, "");
    EXPECT_EQ(panels.PanelPeriodo, "2006");
    EXPECT_EQ(panels.PanelFormulario, "0QZN");
    // Form_Activate returns the name of the control that should take the focus.
    EXPECT_EQ(activation.Form_Activate(panels, ""), ctl::CmbRuc); // a new return
    // Once a new return has adopted its taxpayer (and been saved), its name
    // is the one shown beside the list.
    form.sRuc = "20100070970";
    // The leading blanks of the name field are trimmed before the name reaches the panel.
    controls.field(ctl::TxtRazon).text = "   EMPRESA DOS S.A.";
    activation.Form_Activate(panels, "");
    EXPECT_EQ(panels.PanelRuc, "20100070970");
    EXPECT_EQ(panels.PanelRazon, "EMPRESA DOS S.A.");

    // With iAccion 1 the click writes the number and name from the form's own fields, not from the
    // name field set above.
    form.iAccion = 1;
    form.sRuc = "20100070970";
    form.sRazon = "EMPRESA UNO S.A.";
    activation.Form_Click(panels);
    EXPECT_EQ(panels.PanelRuc, "20100070970");
    EXPECT_EQ(panels.PanelRazon, "EMPRESA UNO S.A.");
    // Blanks the panels so the focus event below must write them again.
    panels.pBarraEstado("", "", "", "");
    activation.Form_GotFocus(panels); // the form taking the focus writes it alike
    EXPECT_EQ(panels.PanelRuc, "20100070970");
    EXPECT_EQ(panels.PanelRazon, "EMPRESA UNO S.A.");
    EXPECT_EQ(panels.PanelPeriodo, "2006");
    panels.PanelRuc.clear();
    // The number panel is emptied first, so its value afterwards proves Activate wrote it again.
    EXPECT_EQ(activation.Form_Activate(panels, ""), ctl::TxtTelefono); // a stored return
    EXPECT_EQ(panels.PanelRuc, "20100070970");

    form.bHistorico = true; // a sent return: the telephone is closed
    controls.field(ctl::TxtTelefono).enabled = false;
    // With the telephone field disabled, the focus goes to the first order-number box instead.
    EXPECT_EQ(activation.Form_Activate(panels, ""), ctl::TxtNumOrdenE[0]);
    form.AlgunCambio = true; // a changed return keeps its status bar and focus
    panels.PanelRuc.clear();
    // A changed return gets no control to focus, and the emptied panel stays empty.
    EXPECT_EQ(activation.Form_Activate(panels, ""), "");
    EXPECT_EQ(panels.PanelRuc, "");
}

} // namespace
