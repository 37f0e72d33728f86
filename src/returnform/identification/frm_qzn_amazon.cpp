#include "frm_qzn_amazon.h"

#include "detail_form.h"
#include "return_control_names.h"
#include "session.h"
#include "vb_text.h"

#include <initializer_list>

namespace kvr {

namespace {

// The answer box whose stored text gives the zone of the stored location code.
constexpr int kZoneBox = 811;

// The captions of the zone, the location code and the registry data, in this order.
const QString kDetailLabels[] = {ctl::Label1[14], ctl::Label1[20], ctl::Label1[18], ctl::Label1[19],
                                 ctl::Label1[22]};
constexpr QLatin1StringView kRegistryFields[] = {ctl::TxtOfReg, ctl::TxtFicha, ctl::TxtFolio,
                                                 ctl::TxtAsiento};
const QString kAssetLabels[] = {ctl::Label1[24], ctl::Label1[23]};

void enableFrames(ControlRegistry& controls, std::initializer_list<QLatin1StringView> frames,
                  bool enabled) {
    for (const QLatin1StringView name : frames) {
        controls.frame(name).enabled = enabled;
    }
}

void enableLabel(ControlRegistry& controls, const QString& name, bool enabled) {
    controls.field(name).enabled = enabled;
}

void enableOptions(ControlRegistry& controls, const QString& name, bool enabled) {
    OptionPair& pair = controls.option(name);
    pair.enabled.assign(pair.enabled.size(), enabled);
}

// Open: enabled on a white background, its text kept. Closed: disabled on
// the button face, emptied.
void setField(ControlRegistry& controls, const QString& name, bool open) {
    Box& field = controls.field(name);
    field.enabled = open;
    field.color = open ? BoxColor::White : BoxColor::Grey;
    if (!open) {
        controls.setFieldText(name, QString());
    }
}

} // namespace

void FrmQZNAmazon::install(FrmQZNModel& form) {
    ControlRegistry& controls = form.controls();
    controls.option(ctl::OptUbicAmazonia).onClick = [&form](int index) {
        FrmQZNAmazon(form).OptUbicAmazonia_Click(index);
    };
    controls.option(ctl::OptLeyAmazonia).onClick = [&form](int index) {
        FrmQZNAmazon(form).OptLeyAmazonia_Click(index);
    };
    controls.option(ctl::OptDomFiscal).onClick = [&form](int index) {
        FrmQZNAmazon(form).OptDomFiscal_Click(index);
    };
    controls.option(ctl::OptZona).onClick = [&form](int index) {
        FrmQZNAmazon(form).OptZona_Click(index);
    };
    controls.setHandler(ctl::CmdZona1, ControlEvent::Click,
                        [&form] { FrmQZNAmazon(form).CmdZona1_Click(); });
    controls.setHandler(ctl::TxtUbigeo, ControlEvent::Change,
                        [&form] { FrmQZNAmazon(form).TxtUbigeo_Change(); });
}

QString FrmQZNAmazon::sZonaActual() const {
    return form().storedAnswer(kZoneBox);
}

void FrmQZNAmazon::setZonaActual(const QString& zone) {
    form().sCasilla[kZoneBox] = zone;
}

void FrmQZNAmazon::markChanged() {
    if (!form().bCargando) {
        form().markChanged();
    }
}

void FrmQZNAmazon::emptyLocation() {
    if (ReturnExchange* exchange = form().services().exchange) {
        exchange->gsUbigeo.clear();
    }
    form().controls().setFieldText(ctl::TxtUbigeo, QString());
}

void FrmQZNAmazon::setDetails(bool open) {
    ControlRegistry& controls = form().controls();
    for (const QString& label : kDetailLabels) {
        enableLabel(controls, label, open);
    }
    for (const QLatin1StringView field : kRegistryFields) {
        setField(controls, field, open);
    }
    for (const QString& label : kAssetLabels) {
        enableLabel(controls, label, open);
    }
    setField(controls, ctl::TxtActFijAmazonia, open);
}

void FrmQZNAmazon::closeZone() {
    ControlRegistry& controls = form().controls();
    controls.option(ctl::OptZona).clear();
    controls.frame(ctl::CmdZona1).enabled = false;
    enableOptions(controls, ctl::OptZona, false);
}

void FrmQZNAmazon::openRegion() {
    ControlRegistry& controls = form().controls();
    enableFrames(controls, {ctl::Frame20, ctl::Frame28, ctl::Frame22, ctl::Frame23}, true);
    enableLabel(controls, ctl::Label1[13], true);
    controls.option(ctl::OptDomFiscal).clear();
    enableOptions(controls, ctl::OptDomFiscal, true);
    closeZone();
    // The opening keeps the stored location code; an answer drops it.
    if (!form().bCargando) {
        controls.setFieldText(ctl::TxtUbigeo, QString());
    }
    setDetails(true);
}

void FrmQZNAmazon::OptLeyAmazonia_Click(int Index) {
    ControlRegistry& controls = form().controls();
    if (Index == 0) {
        controls.frame(ctl::Frame21).enabled = true;
        enableLabel(controls, ctl::Label1[17], true);
        enableOptions(controls, ctl::OptUbicAmazonia, true);
        emptyLocation();
        enableFrames(controls, {ctl::Frame20, ctl::Frame28, ctl::Frame22, ctl::Frame23}, false);
        enableLabel(controls, ctl::Label1[13], false);
        controls.option(ctl::OptDomFiscal).clear();
        enableOptions(controls, ctl::OptDomFiscal, false);
        closeZone();
        setDetails(false);
        markChanged();
    } else if (Index == 1) {
        controls.frame(ctl::Frame21).enabled = false;
        enableLabel(controls, ctl::Label1[17], false);
        controls.option(ctl::OptUbicAmazonia).clear();
        enableOptions(controls, ctl::OptUbicAmazonia, false);
        openRegion();
        markChanged();
    }
    form().Calcular113();
}

void FrmQZNAmazon::OptUbicAmazonia_Click(int Index) {
    ControlRegistry& controls = form().controls();
    if (Index == 0) {
        enableOptions(controls, ctl::OptLeyAmazonia, true);
        enableLabel(controls, ctl::Label1[12], true);
        controls.frame(ctl::Frame19).enabled = true;
        markChanged();
    } else if (Index == 1) {
        controls.option(ctl::OptLeyAmazonia).clear();
        enableOptions(controls, ctl::OptLeyAmazonia, false);
        enableLabel(controls, ctl::Label1[12], false);
        controls.frame(ctl::Frame19).enabled = false;
        openRegion();
        markChanged();
    }
    form().Calcular113();
}

void FrmQZNAmazon::OptDomFiscal_Click(int Index) {
    ControlRegistry& controls = form().controls();
    if (Index == 0) {
        emptyLocation();
        enableFrames(controls, {ctl::Frame22, ctl::Frame23}, false);
        enableLabel(controls, ctl::Label1[13], false);
        closeZone();
        setDetails(false);
        markChanged();
    } else if (Index == 1) {
        enableFrames(controls, {ctl::Frame22, ctl::Frame23}, true);
        enableLabel(controls, ctl::Label1[13], true);
        controls.option(ctl::OptZona).clear();
        controls.frame(ctl::CmdZona1).enabled = false;
        enableOptions(controls, ctl::OptZona, true);
        setDetails(true);
        markChanged();
    }
    form().Calcular113();
}

void FrmQZNAmazon::OptZona_Click(int Index) {
    FrmQZNModel& f = form();
    ControlRegistry& controls = f.controls();
    ReturnExchange* exchange = f.services().exchange;
    QString code =
        exchange ? exchange->gsUbigeo : std::as_const(controls).field(ctl::TxtUbigeo).text;
    // A code chosen for the other zone does not belong to this one.
    const QString zone = Index == 0 ? QStringLiteral("0") : QStringLiteral("1");
    const QString other = Index == 0 ? QStringLiteral("1") : QStringLiteral("0");
    if (sZonaActual() == other) {
        code.clear();
    }
    setZonaActual(zone);
    if (exchange) {
        exchange->gsUbigeo = code;
    }
    controls.setFieldText(ctl::TxtUbigeo, code);
    controls.frame(ctl::CmdZona1).enabled = true;
    markChanged();
    f.Calcular113();
}

void FrmQZNAmazon::CmdZona1_Click() {
    FrmQZNModel& f = form();
    ReturnExchange* exchange = f.services().exchange;
    const FormRegistry* forms = f.services().forms;
    if (!exchange || !forms) {
        return;
    }
    const OptionPair& zone = std::as_const(f.controls()).option(ctl::OptZona);
    exchange->gsModoUbigeo = zone.isSelected(0)   ? QStringLiteral("1")
                             : zone.isSelected(1) ? QStringLiteral("2")
                                                  : QString();
    // The dialog starts from gsUbigeo, offers the zone's locations and leaves
    // the accepted code in gsUbigeo; cancelled, it leaves gsUbigeo as it was.
    std::unique_ptr<DetailForm> dialog = forms->create(QStringLiteral("frmUbigeo"));
    if (!dialog) {
        return;
    }
    dialog->showModal();
    dialog.reset();
    // The form is active again: it shows the code the dialog left.
    f.controls().setFieldText(ctl::TxtUbigeo, exchange->gsUbigeo);
}

void FrmQZNAmazon::TxtUbigeo_Change() {
    FrmQZNModel& f = form();
    if (ReturnExchange* exchange = f.services().exchange) {
        exchange->gsUbigeo = vb::Trim(std::as_const(f.controls()).field(ctl::TxtUbigeo).text);
    }
    markChanged();
}

} // namespace kvr
