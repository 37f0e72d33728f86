#include "frm_qzn_ident_fields.h"

#include "return_control_names.h"
#include "vb_number.h"
#include "vb_text.h"

#include <utility>

namespace kvr {

namespace {

bool isAsciiLetterOrDigit(int key) {
    return (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z') || (key >= '0' && key <= '9');
}

} // namespace

void FrmQZNIdentFields::install(FrmQZNModel& form) {
    ControlRegistry& controls = form.controls();
    using KeyHandler = int (FrmQZNIdentFields::*)(int);
    const std::pair<QLatin1StringView, KeyHandler> keyHandlers[] = {
        {ctl::TxtTelefono, &FrmQZNIdentFields::TxtTelefono_KeyPress},
        {ctl::TxtActFijAmazonia, &FrmQZNIdentFields::TxtActFijAmazonia_KeyPress},
        {ctl::TxtOfReg, &FrmQZNIdentFields::TxtOfReg_KeyPress},
        {ctl::TxtFicha, &FrmQZNIdentFields::TxtFicha_KeyPress},
        {ctl::TxtFolio, &FrmQZNIdentFields::TxtFolio_KeyPress},
        {ctl::TxtAsiento, &FrmQZNIdentFields::TxtAsiento_KeyPress},
        {ctl::TxtNombreA, &FrmQZNIdentFields::TxtNombreA_KeyPress},
        {ctl::TxtNombreN, &FrmQZNIdentFields::TxtNombreN_KeyPress},
        {ctl::txtApellidoRL, &FrmQZNIdentFields::txtApellidoRL_KeyPress},
        {ctl::txtNombreRL, &FrmQZNIdentFields::txtNombreRL_KeyPress},
        {ctl::CmbZona, &FrmQZNIdentFields::CmbZona_KeyPress},
    };
    for (const auto& [name, handler] : keyHandlers) {
        controls.setKeyFilter(name, [&form, handler = handler](int key) {
            FrmQZNIdentFields fields(form);
            return (fields.*handler)(key);
        });
    }
    controls.combo(ctl::CmbZona).onClick = [&form] { FrmQZNIdentFields(form).CmbZona_Click(); };
    controls.combo(ctl::cboTipDocRepLegal).onClick = [&form] {
        FrmQZNIdentFields(form).cboTipDocRepLegal_Click();
    };
}

int FrmQZNIdentFields::TxtTelefono_KeyPress(int KeyAscii) {
    const cUtilitarios* util = form().services().util;
    const int kept = util ? util->FiltraTeclaNumerica(KeyAscii, 0, 0, 0) : KeyAscii;
    form().markChanged();
    return kept;
}

int FrmQZNIdentFields::TxtActFijAmazonia_KeyPress(int KeyAscii) {
    const bool kept = (KeyAscii >= '0' && KeyAscii <= '9') || KeyAscii == kKeyBackspace;
    form().markChanged();
    return kept ? KeyAscii : 0;
}

int FrmQZNIdentFields::textKey(int KeyAscii, int extra) {
    const cUtilitarios* util = form().services().util;
    const int key = util ? util->FiltraTeclaTexto(KeyAscii) : KeyAscii;
    const bool kept = isAsciiLetterOrDigit(key) || key == kKeyBackspace || key == extra;
    form().markChanged();
    return kept ? key : 0;
}

void FrmQZNIdentFields::CmbZona_Click() {
    FrmQZNModel& f = form();
    ComboState& zones = f.controls().combo(ctl::CmbZona);
    zones.dropWidth = 40;
    // Box 209 is stored: another zone marks the return changed through it;
    // the same zone chosen again marks nothing.
    f.boxes().setText(209, vb::Right(zones.text(), 2));
}

void FrmQZNIdentFields::cboTipDocRepLegal_Click() {
    FrmQZNModel& f = form();
    ControlRegistry& controls = f.controls();
    BoxStore& boxes = f.boxes();
    const QString item = std::as_const(controls).combo(ctl::cboTipDocRepLegal).text();
    const QString code = vb::Left(item, 2);
    QString& shown = controls.text(ctl::lblocul);
    // A number typed for another type is not a number of this one.
    if (code != shown && !f.bCargando) {
        boxes.setText(226, QString());
    }
    shown = code;
    boxes.setText(225, code);
    // Boxes 225 and 226 are stored: another type marks the return changed
    // through them; the same type chosen again marks nothing.
    boxes.box(226).maxLength = static_cast<int>(vb::Val(vb::Mid(item, 68, 2)));
}

} // namespace kvr
