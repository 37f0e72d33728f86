#include "frm_qzn_amazon.h"

#include "detail_form.h"
#include "session.h"
#include "vb_text.h"

#include <initializer_list>

namespace kvr {

namespace {

const QString kUbigeo = QStringLiteral("TxtUbigeo");
const QString kZone = QStringLiteral("OptZona");
const QString kLocationButton = QStringLiteral("CmdZona1");
// The answer box whose stored text gives the zone of the stored location code.
constexpr int kZoneBox = 811;

// The captions of the zone, the location code and the registry data, in this order.
const char* const kDetailLabels[] = {"Label1_14", "Label1_20", "Label1_18", "Label1_19",
                                     "Label1_22"};
const char* const kRegistryFields[] = {"TxtOfReg", "TxtFicha", "TxtFolio", "TxtAsiento"};
const char* const kAssetLabels[] = {"Label1_24", "Label1_23"};

void enableFrames(ControlRegistry& controls, std::initializer_list<const char*> frames,
                  bool enabled) {
    for (const char* name : frames) {
        controls.frame(QString::fromLatin1(name)).enabled = enabled;
    }
}

void enableLabel(ControlRegistry& controls, const char* name, bool enabled) {
    controls.field(QString::fromLatin1(name)).enabled = enabled;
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
    controls.option(QStringLiteral("OptUbicAmazonia")).onClick = [&form](int index) {
        FrmQZNAmazon(form).OptUbicAmazonia_Click(index);
    };
    controls.option(QStringLiteral("OptLeyAmazonia")).onClick = [&form](int index) {
        FrmQZNAmazon(form).OptLeyAmazonia_Click(index);
    };
    controls.option(QStringLiteral("OptDomFiscal")).onClick = [&form](int index) {
        FrmQZNAmazon(form).OptDomFiscal_Click(index);
    };
    controls.option(kZone).onClick = [&form](int index) {
        FrmQZNAmazon(form).OptZona_Click(index);
    };
    controls.setHandler(kLocationButton, ControlEvent::Click,
                        [&form] { FrmQZNAmazon(form).CmdZona1_Click(); });
    controls.setHandler(kUbigeo, ControlEvent::Change,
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
        form().AlgunCambio = true;
    }
}

void FrmQZNAmazon::emptyLocation() {
    if (ReturnExchange* exchange = form().services().exchange) {
        exchange->gsUbigeo.clear();
    }
    form().controls().setFieldText(kUbigeo, QString());
}

void FrmQZNAmazon::setDetails(bool open) {
    ControlRegistry& controls = form().controls();
    for (const char* label : kDetailLabels) {
        enableLabel(controls, label, open);
    }
    for (const char* field : kRegistryFields) {
        setField(controls, QString::fromLatin1(field), open);
    }
    for (const char* label : kAssetLabels) {
        enableLabel(controls, label, open);
    }
    setField(controls, QStringLiteral("TxtActFijAmazonia"), open);
}

void FrmQZNAmazon::closeZone() {
    ControlRegistry& controls = form().controls();
    controls.option(kZone).clear();
    controls.frame(kLocationButton).enabled = false;
    enableOptions(controls, kZone, false);
}

void FrmQZNAmazon::openRegion() {
    ControlRegistry& controls = form().controls();
    enableFrames(controls, {"Frame20", "Frame28", "Frame22", "Frame23"}, true);
    enableLabel(controls, "Label1_13", true);
    controls.option(QStringLiteral("OptDomFiscal")).clear();
    enableOptions(controls, QStringLiteral("OptDomFiscal"), true);
    closeZone();
    // The opening keeps the stored location code; an answer drops it.
    if (!form().bCargando) {
        controls.setFieldText(kUbigeo, QString());
    }
    setDetails(true);
}

void FrmQZNAmazon::OptLeyAmazonia_Click(int Index) {
    ControlRegistry& controls = form().controls();
    if (Index == 0) {
        controls.frame(QStringLiteral("Frame21")).enabled = true;
        enableLabel(controls, "Label1_17", true);
        enableOptions(controls, QStringLiteral("OptUbicAmazonia"), true);
        emptyLocation();
        enableFrames(controls, {"Frame20", "Frame28", "Frame22", "Frame23"}, false);
        enableLabel(controls, "Label1_13", false);
        controls.option(QStringLiteral("OptDomFiscal")).clear();
        enableOptions(controls, QStringLiteral("OptDomFiscal"), false);
        closeZone();
        setDetails(false);
        markChanged();
    } else if (Index == 1) {
        controls.frame(QStringLiteral("Frame21")).enabled = false;
        enableLabel(controls, "Label1_17", false);
        controls.option(QStringLiteral("OptUbicAmazonia")).clear();
        enableOptions(controls, QStringLiteral("OptUbicAmazonia"), false);
        openRegion();
        markChanged();
    }
    form().Calcular113();
}

void FrmQZNAmazon::OptUbicAmazonia_Click(int Index) {
    ControlRegistry& controls = form().controls();
    if (Index == 0) {
        enableOptions(controls, QStringLiteral("OptLeyAmazonia"), true);
        enableLabel(controls, "Label1_12", true);
        controls.frame(QStringLiteral("Frame19")).enabled = true;
        markChanged();
    } else if (Index == 1) {
        controls.option(QStringLiteral("OptLeyAmazonia")).clear();
        enableOptions(controls, QStringLiteral("OptLeyAmazonia"), false);
        enableLabel(controls, "Label1_12", false);
        controls.frame(QStringLiteral("Frame19")).enabled = false;
        openRegion();
        markChanged();
    }
    form().Calcular113();
}

void FrmQZNAmazon::OptDomFiscal_Click(int Index) {
    ControlRegistry& controls = form().controls();
    if (Index == 0) {
        emptyLocation();
        enableFrames(controls, {"Frame22", "Frame23"}, false);
        enableLabel(controls, "Label1_13", false);
        closeZone();
        setDetails(false);
        markChanged();
    } else if (Index == 1) {
        enableFrames(controls, {"Frame22", "Frame23"}, true);
        enableLabel(controls, "Label1_13", true);
        controls.option(kZone).clear();
        controls.frame(kLocationButton).enabled = false;
        enableOptions(controls, kZone, true);
        setDetails(true);
        markChanged();
    }
    form().Calcular113();
}

void FrmQZNAmazon::OptZona_Click(int Index) {
    FrmQZNModel& f = form();
    ControlRegistry& controls = f.controls();
    ReturnExchange* exchange = f.services().exchange;
    QString code = exchange ? exchange->gsUbigeo : std::as_const(controls).field(kUbigeo).text;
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
    controls.setFieldText(kUbigeo, code);
    controls.frame(kLocationButton).enabled = true;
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
    const OptionPair& zone = std::as_const(f.controls()).option(kZone);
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
    f.controls().setFieldText(kUbigeo, exchange->gsUbigeo);
}

void FrmQZNAmazon::TxtUbigeo_Change() {
    FrmQZNModel& f = form();
    if (ReturnExchange* exchange = f.services().exchange) {
        exchange->gsUbigeo = vb::Trim(std::as_const(f.controls()).field(kUbigeo).text);
    }
    markChanged();
}

} // namespace kvr
