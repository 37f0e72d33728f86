#pragma once

#include "frm_qzn_part.h"

namespace kvr {

// The identification text fields: the keys each accepts, the
// representative's document type and the length of its number, the zone
// list and the registration zone.
//
// Every key handler gives the key the field keeps (0 drops it); the text
// fields drop Enter, and the window moves the focus on from every one of
// them, the zone list too. Ctrl+V, Ctrl+C
// and Ctrl+X are control characters and are dropped too, so nothing is pasted
// by key; the window blocks the other ways of pasting without touching the
// clipboard.
class FrmQZNIdentFields : public FrmQZNPart {
public:
    using FrmQZNPart::FrmQZNPart;

    // Installs the handlers of these controls on the form's model.
    static void install(FrmQZNModel& form);

    // The telephone: the helper object's numeric filter (digits, Backspace).
    int TxtTelefono_KeyPress(int KeyAscii);
    // The fixed assets in the region: digits and Backspace.
    int TxtActFijAmazonia_KeyPress(int KeyAscii);
    // The registry data: the helper object's text filter, then ASCII
    // letters, digits, Backspace and "-".
    int TxtOfReg_KeyPress(int KeyAscii) { return registryKey(KeyAscii); }
    int TxtFicha_KeyPress(int KeyAscii) { return registryKey(KeyAscii); }
    int TxtFolio_KeyPress(int KeyAscii) { return registryKey(KeyAscii); }
    int TxtAsiento_KeyPress(int KeyAscii) { return registryKey(KeyAscii); }
    // The accountant's and the representative's names: the helper object's
    // text filter, then ASCII letters, digits, Backspace and the blank.
    int TxtNombreA_KeyPress(int KeyAscii) { return nameKey(KeyAscii); }
    int TxtNombreN_KeyPress(int KeyAscii) { return nameKey(KeyAscii); }
    int txtApellidoRL_KeyPress(int KeyAscii) { return nameKey(KeyAscii); }
    int txtNombreRL_KeyPress(int KeyAscii) { return nameKey(KeyAscii); }

    // A key in the zone list: it keeps every key, and the window moves the
    // focus on with Enter, as from the fields around it.
    int CmbZona_KeyPress(int KeyAscii) { return KeyAscii; }
    // The accountant's registration zone: its code (the item's last two
    // characters) becomes box 209.
    void CmbZona_Click();
    // The representative's document type: its code (the item's first two
    // characters) becomes box 225 and its length the maximum length of the
    // document number (box 226), which another type empties.
    void cboTipDocRepLegal_Click();

private:
    int registryKey(int KeyAscii) { return textKey(KeyAscii, '-'); }
    int nameKey(int KeyAscii) { return textKey(KeyAscii, ' '); }
    // The text filter with the field's own extra character.
    int textKey(int KeyAscii, int extra);
};

} // namespace kvr
