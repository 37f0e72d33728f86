/*
 * Writes the return form's two help lines as the pointer moves: each box's help rule picks a blue
 * formula line or the general black instruction, which the complementary-information tab replaces
 * with its own two lines.
 */
#include "frm_qzn_help.h"

#include "box_catalog.h"
#include "return_control_names.h"

namespace kvr {

const QString FrmQZNHelp::kGeneral =
    QStringLiteral("Anotar los importes en nuevos soles sin considerar céntimos.");
const QString FrmQZNHelp::kComplementary1 =
    QStringLiteral("El registro de esta información es de caracter obligatorio");
const QString FrmQZNHelp::kComplementary2 = QStringLiteral("en los conceptos que le correspondan.");

// Both lines take the colour, but a null second leaves the second line's text as it was, so a
// formula can keep what an earlier move wrote there.
void FrmQZNHelp::write(const QString& first, const QString* second, TextColor color) {
    ControlRegistry& controls = form().controls();
    Box& line1 = controls.field(ctl::TxtAyuda);
    Box& line2 = controls.field(ctl::TxtAyuda1);
    line1.textColor = color;
    line2.textColor = color;
    line1.text = first;
    if (second) {
        line2.text = *second;
    }
}

void FrmQZNHelp::TxtValor_MouseMove(int box) {
    const BoxDef* def = findBox(box);
    if (!def) {
        return;
    }
    const HelpLine& help = def->help;
    switch (help.rule) {
    case HelpRule::General:
        Form_MouseMove();
        return;
    case HelpRule::Formula:
        write(help.first, help.keepsSecond ? nullptr : &help.second, TextColor::Blue);
        return;
    case HelpRule::Tax113: {
        // Exonerated, under a stability agreement or not domiciled, as the
        // return was loaded or as answered now: no rate applies; otherwise
        // the income times the rate in force.
        const FrmQZNModel& f = form();
        const ControlRegistry& controls = f.controls();
        const QString none;
        // Answer 803 or option 1 of OptTipoCont gives "c113 = 0"; answer 804, answer 807 of "0",
        // or the matching options leave both lines blank; otherwise the rate is shown, e.g. a
        // gsTasa of 30 gives "c113 = c110 * 30 %".
        if (f.loadedAnswer(803) == u"1" || controls.option(ctl::OptTipoCont).isSelected(1)) {
            const QString zero = QStringLiteral("c113 = 0");
            write(zero, &none, TextColor::Blue);
        } else if (f.loadedAnswer(804) == u"1" ||
                   controls.option(ctl::OptConvEstab).isSelected(1) ||
                   f.loadedAnswer(807) == u"0" ||
                   controls.option(ctl::OptDomiciliado).isSelected(0)) {
            write(none, &none, TextColor::Blue);
        } else {
            write(QStringLiteral("c113 = c110 * ") + f.gsTasa + QStringLiteral(" %"), &none,
                  TextColor::Blue);
        }
        return;
    }
    }
}

void FrmQZNHelp::Form_MouseMove() {
    const QString none;
    write(kGeneral, &none, TextColor::Black);
    // The general text is written first and then overwritten on the complementary tab, so both
    // lines end in black either way.
    if (std::as_const(form()).controls().tabs(ctl::SSTab1).current == kComplementaryTab) {
        write(kComplementary1, &kComplementary2, TextColor::Black);
    }
}

} // namespace kvr
