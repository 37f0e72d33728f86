#pragma once

#include "frm_qzn_part.h"

namespace kvr {

// The two-line help area at the foot of the return form (TxtAyuda above
// TxtAyuda1): over a computed box, how the box is derived from other boxes,
// in blue; over any other box, the bare form and its main frames, the general
// instruction in black (on the complementary-information tab, the
// instruction about the obligatory information).
class FrmQZNHelp : public FrmQZNPart {
public:
    using FrmQZNPart::FrmQZNPart;

    static const QString kGeneral;
    static const QString kComplementary1;
    static const QString kComplementary2;

    // The pointer moves over a box.
    void TxtValor_MouseMove(int box);
    // The pointer moves over the form, a frame of Frame1 or Frame17.
    void Form_MouseMove();

private:
    void write(const QString& first, const QString* second, TextColor color);
};

} // namespace kvr
