#include "frm_qzn_load.h"

#include "box_values.h"
#include "command.h"
#include "identification_boxes.h"
#include "last_save_copy.h"
#include "parameter_lists.h"
#include "return_control_names.h"
#include "save_steps.h"
#include "session.h"
#include "status_panels.h"
#include "stored_boxes.h"
#include "vb_format.h"
#include "vb_text.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace kvr {

namespace {

// The boxes of a sent return that stay open: the order number is registered
// on a sent copy, and these boxes open an assistant that shows its detail.
const int kOpenInSentReturn[] = {103, 105, 108, 128, 301, 303, 304, 335, 337};

// What a sent return must not change, in the order it is switched off.
const QString kDisabledInSentReturn[] = {
    ctl::TxtTelefono,
    ctl::Frame17,
    ctl::OptRectifica,
    ctl::Frame1[4],
    ctl::Frame4,
    ctl::Frame6,
    ctl::Frame7,
    ctl::Frame8,
    ctl::fraAlquileres,
    ctl::Frame12,
    ctl::Frame14,
    ctl::Frame15,
    ctl::Frame19,
    ctl::Frame21,
    ctl::Frame22,
    ctl::Frame27,
    ctl::Label1[27],
    ctl::OptITF,
    ctl::Frame28,
    ctl::Frame33,
    ctl::OptDonaciones,
    ctl::Frame38,
    ctl::Frame39,
    ctl::OptReorganizacion,
    ctl::cboTipoReorganizacion,
    ctl::mkeFechaReorganiza,
    ctl::Frame41,
    ctl::Frame5,
    ctl::TxtNombreA,
    ctl::TxtNombreN,
    ctl::CmbZona,
    ctl::cboTipDocRepLegal,
    ctl::txtApellidoRL,
    ctl::txtNombreRL,
    ctl::cmdNoDomic[0],
    ctl::cmdNoDomic[1],
    ctl::cmdNoDomic[2],
    ctl::cmdVehiculos[0],
    ctl::cmdVehiculos[1],
    ctl::cmdVehiculos[2],
    ctl::cmdDistribucion[0],
    ctl::cmdDistribucion[1],
    ctl::cmdDistribucion[2],
    ctl::cmdDistribucion[3],
    ctl::cmdHidrocarburos[0],
    ctl::cmdHidrocarburos[1],
    ctl::cmdHidrocarburos[2],
    ctl::cmdMineria[0],
    ctl::cmdMineria[1],
    ctl::cmdMineria[2],
    // The loss carry-forward system, shown with the boxes that ask it: the
    // choice the copy was sent with.
    ctl::OptArrastre2005,
};

// The lists' questions and buttons of a sent return, switched off once the
// calculations have run.
const QString kDisabledAfterCalculations[] = {
    ctl::OptMermas,
    ctl::cmdMermas[0],
    ctl::cmdMermas[1],
    ctl::cmdMermas[2],
    ctl::OptDesmedros,
    ctl::cmdDesmedros[0],
    ctl::cmdDesmedros[1],
    ctl::cmdDesmedros[2],
    ctl::cmdAlquileres[0],
    ctl::cmdAlquileres[1],
    ctl::cmdAlquileres[2],
    ctl::cmdSocios[0],
    ctl::cmdSocios[1],
    ctl::cmdSocios[2],
    ctl::cmdSocios[3],
    ctl::OptRegalias,
    ctl::cmdRegalias[0],
    ctl::cmdRegalias[1],
    ctl::cmdRegalias[2],
    ctl::OptPerdidaExtraord,
    ctl::cmdPerdidasExtraord[0],
    ctl::cmdPerdidasExtraord[1],
    ctl::cmdPerdidasExtraord[2],
    ctl::OptOperFinAdmin,
    ctl::cmdOperAdminis[0],
    ctl::cmdOperAdminis[1],
    ctl::cmdOperAdminis[2],
    ctl::OptOperAdminFin,
    ctl::cmdAdministradorOper[0],
    ctl::cmdAdministradorOper[1],
    ctl::cmdAdministradorOper[2],
};

} // namespace

bool FrmQZNLoad::load(const QString& sentOrderNumber) {
    FrmQZNModel& f = form();
    const FrmQZNModel::Services& s = f.services();
    if (!s.db || !s.messages) {
        throw std::logic_error("the return form opens a return with a database and messages");
    }
    f.gsTasa.clear();
    if (s.exchange) {
        s.exchange->gsRespuesta.clear();
    }
    f.giEstadoDecl = 0;
    // A sent copy opens as the working return holding its rows opens, each
    // box shown in the picture the last calculation of its figure gives it;
    // once open, it keeps the figures it was sent with (keepSentFigures).
    f.boxes().keepTexts(false);
    f.gbHayReinversion = false;
    // A return opened has adopted no taxpayer in the list of a new return.
    f.adoptedRuc.clear();
    f.controls().tabs(ctl::SSTab1).current = 0;
    f.bCargando = true;
    const bool opened = runCommand(*s.db, *s.messages, f.caption, [&] { open(sentOrderNumber); });
    f.bCargando = false;
    if (opened && setAsideCopy_) {
        s.messages->inform(setAsideCopy_->setAsideText(), f.caption, Icon::Exclamation);
    }
    setAsideCopy_.reset();
    if (opened && !f.bHistorico) {
        f.watchWritesInPlace();
    }
    return opened;
}

void FrmQZNLoad::open(const QString& sentOrderNumber) {
    FrmQZNModel& f = form();
    db::Database& db = *f.services().db;
    ControlRegistry& controls = f.controls();

    // A stored return shows what its last save left, whatever a run that
    // ended without leaving it wrote.
    const QString storedRuc = keyRuc(f.sRuc);
    if (f.iAccion == 1 && !f.bHistorico && !storedRuc.isEmpty()) {
        setAsideCopy_ =
            last_save::restore(db, storedRuc, f.services().periodo, f.services().formulario);
    }
    fillParameterLists(f, db);
    f.payment().TipoPago = QStringLiteral("X");
    // The tabs that the answers open later: the mining and hydrocarbons
    // questions, the trial balance and the two statements.
    controls.tabs(ctl::SSTab3).enabled[3] = false;
    controls.tabs(ctl::SSTab2).enabled[2] = false;
    controls.tabs(ctl::SSTab3).enabled[4] = false;
    controls.tabs(ctl::SSTab3).enabled[5] = false;
    if (!f.bHistorico) {
        controls.frame(ctl::fraNOrden).visible = false;
    }

    // The payments on account are there for the boxes that the stored boxes
    // recalculate, then taken again with the key of the identification data.
    WorkingCopyKey first = workingKey();
    first.ruc = f.sRuc;
    copyPaymentsOnAccount(db, first);
    emptyCounterparties(db);
    pCargaIdent();
    if (f.bHistorico) {
        controls.setFieldText(ctl::TxtNumOrdenE[0],
                              sentOrderNumber != u"0" ? vb::Trim(sentOrderNumber) : QString());
    }
    f.bCargando = false;

    if (f.bHistorico) {
        makeReadOnly();
    }
    itfBoxesOnOpen();
    const WorkingCopyKey key = workingKey();
    copyPaymentsOnAccount(db, key);
    copyDetailFamilies(f, db, key);
    pListaTipoDocDistribucion(f, db);
    f.Calcular128(128);
    f.Calcular131(131);
    // What the opening wrote so far shows the stored return and is no change
    // of the user's.
    f.bHayBalance = false;
    f.AlgunCambio = false;
    // The tax recalculated from the stored income: the return is changed
    // exactly when a save would store another tax than the one stored (a
    // stored return that kept no tax and now shows one included; a return
    // that declares no income tax, whose save stores none, never). A new
    // return and a sent copy, which is never saved again, stay unchanged.
    const QString storedTax = f.storedAnswer(113);
    f.Calcular113();
    const QString taxToStore =
        clearsIncomeTaxTopics(f) ? QString() : savedTextOfBox(113, f.boxes().text(113));
    if (f.bHistorico) {
        keepSentFigures(f);
    }
    f.AlgunCambio = f.iAccion == 1 && !f.bHistorico && taxToStore != storedTax;
    if (f.bHistorico) {
        disableAfterCalculations();
    }
    f.takeEntriesAsStored();
    f.changedBesidesRows = f.AlgunCambio;
}

void FrmQZNLoad::pCargaIdent() {
    FrmQZNModel& f = form();
    ControlRegistry& controls = f.controls();
    BoxStore& boxes = f.boxes();
    if (f.iAccion == 0) {
        pLlenaContribuyentes(f, *f.services().db);
        ComboState& taxpayers = controls.combo(ctl::CmbRuc);
        taxpayers.dropWidth = 65;
        writeStatusBar(QString(), QString());
        Box& number = controls.field(ctl::txtNumRUC);
        number.enabled = false;
        number.visible = false;
        taxpayers.enabled = true;
        taxpayers.visible = true;
        controls.field(ctl::TxtRazon).enabled = false;
        controls.field(ctl::TxtTelefono).enabled = true;
        controls.field(ctl::Label1[15]).enabled = false;
        controls.field(ctl::Label1[9]).enabled = false;
        // The Amazon-region questions start at "No", and their handlers run
        // once more for that answer.
        OptionPair& law = controls.option(ctl::OptLeyAmazonia);
        OptionPair& located = controls.option(ctl::OptUbicAmazonia);
        law.select(0);
        located.select(0);
        if (law.onClick) {
            law.onClick(0);
        }
        if (located.onClick) {
            located.onClick(0);
        }
        return;
    }
    if (f.iAccion != 1) {
        return;
    }
    writeStatusBar(f.sRuc, f.sRazon);
    ComboState& taxpayers = controls.combo(ctl::CmbRuc);
    taxpayers.enabled = false;
    taxpayers.visible = false;
    controls.field(ctl::txtNumRUC).enabled = false;
    controls.field(ctl::TxtRazon).enabled = false;
    controls.field(ctl::TxtTelefono).enabled = true;
    controls.setFieldText(ctl::txtNumRUC, f.sRuc);
    // The name is shown as it is; the stored boxes are loaded whatever it holds.
    controls.field(ctl::TxtRazon).text = f.sRazon;
    if (!CargaCasillas(f)) {
        for (const int n : aListaCasillas()) {
            boxes.setText(n, QString());
        }
    }

    ComboState& zones = controls.combo(ctl::CmbZona);
    const QString zone = vb::Trim(boxes.text(209));
    for (int i = 0; i < zones.count(); ++i) {
        if (vb::Right(zones.items().at(i), 2) == zone) {
            zones.setListIndex(i);
            break;
        }
    }
    ComboState& types = controls.combo(ctl::cboTipDocRepLegal);
    const QString type = vb::Trim(boxes.text(225));
    for (int i = 0; i < types.count(); ++i) {
        if (vb::Left(types.items().at(i), 2) == type) {
            types.setListIndex(i);
            break;
        }
    }

    restoreAnswers();

    const QString choice = vb::Trim(f.sCasilla137);
    if (choice == u"1" || choice == u"2") {
        boxes.setText(137, f.sCasilla137);
    }
    f.Calcular113();
    // The stored tax as it was stored: a stored 0 shows "0", so a save keeps it.
    const QString tax = f.storedAnswer(113);
    boxes.setText(113, tax);
    boxes.setText(113, vb::Format(tax, boxes::F1));
}

void FrmQZNLoad::restoreAnswers() {
    FrmQZNModel& f = form();
    ControlRegistry& controls = f.controls();
    for (const StoredBox* a : answersInRestoringOrder()) {
        const QString answer = vb::Trim(f.storedAnswer(a->box));
        if (answer != u"0" && answer != u"1") {
            continue;
        }
        const int value = answer == u"1" ? 1 : 0;
        const QString& name = a->control;
        if (a->kind == StoredKind::Checked) {
            controls.check(name).set(value);
            continue;
        }
        controls.option(name).select(value);
        if (a->box == 811) {
            controls.frame(ctl::CmdZona1).enabled = true;
        }
        if (a->box == 805 && value == 0 && controls.option(ctl::OptBeneficiosTrib).value() < 0) {
            controls.field(ctl::Label1[9]).enabled = false;
        }
    }
}

WorkingCopyKey FrmQZNLoad::workingKey() {
    FrmQZNModel& f = form();
    WorkingCopyKey key;
    key.ruc = f.iAccion == 0 ? vb::Trim(vb::Left(f.controls().combo(ctl::CmbRuc).text(), 11))
                             : f.controls().text(ctl::txtNumRUC);
    key.periodo = f.services().periodo;
    key.formulario = f.services().formulario;
    key.historico = f.bHistorico;
    key.correl = f.sCorrel;
    return key;
}

void FrmQZNLoad::disable(const QString& name) {
    ControlRegistry& controls = form().controls();
    const ControlDef* def = controls.definition(name);
    if (!def) {
        throw UnknownControlError("the form has no control " + name.toStdString());
    }
    switch (def->kind) {
    case ControlKind::OptionPair: {
        OptionPair& pair = controls.option(name);
        pair.enabled.assign(pair.enabled.size(), false);
        break;
    }
    case ControlKind::CheckBox:
        controls.check(name).enabled = false;
        break;
    case ControlKind::ComboBox:
        controls.combo(name).enabled = false;
        break;
    case ControlKind::TextField:
    case ControlKind::MaskedEdit:
    case ControlKind::Label:
        controls.field(name).enabled = false;
        break;
    case ControlKind::Frame:
    case ControlKind::Button:
    case ControlKind::Grid:
    case ControlKind::Payment:
    case ControlKind::ProgressBar:
        controls.frame(name).enabled = false;
        break;
    case ControlKind::Tabs:
        throw UnknownControlError("a tab control is switched off tab by tab: " +
                                  name.toStdString());
    }
}

void FrmQZNLoad::makeReadOnly() {
    BoxStore& boxes = form().boxes();
    for (const int n : aListaCasillas()) {
        if (std::find(std::begin(kOpenInSentReturn), std::end(kOpenInSentReturn), n) !=
            std::end(kOpenInSentReturn)) {
            continue;
        }
        boxes.holdReadOnly(n);
    }
    for (const QString& name : kDisabledInSentReturn) {
        disable(name);
    }
    if (!boxes.isEmpty(278)) {
        boxes.box(278).color = BoxColor::Cyan;
    }
    disable(ctl::CmdValidar);
}

void FrmQZNLoad::itfBoxesOnOpen() {
    FrmQZNModel& f = form();
    BoxStore& boxes = f.boxes();
    const OptionPair& itf = f.controls().option(ctl::OptITF);
    auto emptyAndClose = [&boxes](int n) {
        boxes.setText(n, QString());
        Box& box = boxes.box(n);
        box.enabled = false;
        box.color = BoxColor::Grey;
    };
    if (itf.isSelected(0)) {
        for (const int n : {155, 156, 157, 158, 159, 160, 163, 164}) {
            emptyAndClose(n);
        }
        for (const int n : {161, 565, 165, 181}) {
            boxes.setText(n, QString());
        }
        Box& box181 = boxes.box(181);
        box181.enabled = false;
        box181.color = BoxColor::Grey;
    } else if (itf.isSelected(1)) {
        for (const int n : {155, 156, 163, 164, 181}) {
            boxes.open(n);
        }
    }
}

void FrmQZNLoad::disableAfterCalculations() {
    Box& box113 = form().boxes().box(113);
    box113.enabled = false;
    box113.color = BoxColor::Grey;
    for (const QString& name : kDisabledAfterCalculations) {
        disable(name);
    }
}

void FrmQZNLoad::writeStatusBar(const QString& ruc, const QString& name) {
    const FrmQZNModel::Services& s = form().services();
    if (s.statusBar) {
        s.statusBar->pBarraEstado(ruc, name, s.periodo, s.formulario);
    }
}

bool FrmQZNLoad::unload() {
    return form().iAccion == 1;
}

} // namespace kvr
