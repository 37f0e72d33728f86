// The save command of the return form: the order number of a sent copy, or
// the checks and then the whole save of the working return in one
// transaction, with its closing messages.
#include "frm_qzn_save.h"

#include "command_refusals.h"
#include "return_control_names.h"

#include "command.h"
#include "copy_back.h"
#include "document_types.h"
#include "error.h"
#include "last_save_copy.h"
#include "order_number.h"
#include "param_lookups.h"
#include "save_form_entries.h"
#include "save_steps.h"
#include "vb_format.h"
#include "vb_number.h"
#include "vb_text.h"
#include "working_copies.h"

namespace kvr {

namespace {

constexpr int kGeneralInformationPage = 0;
constexpr int kSavedMessage = 151;

const QString kInvalidRuc = QStringLiteral("El RUC no es Válido.");

class SaveCommand {
public:
    explicit SaveCommand(FrmQZNModel& form) : f(form) {}

    bool run();

private:
    FrmQZNModel& f;
    SaveKey key;

    void refuse(int mainTab, const QString& message, const QString& focus = QString());
    void refuseOnGeneralInformation(const QString& message, const QString& focus);
    bool newReturnIsComplete();
    bool identificationIsComplete();
    bool rucIsValid(int box) const;
    bool saveInOneTransaction();
    void closingMessages();
    void compareAmountToPay(int toPayBox, int balanceBox, const QString& tax);
};

bool SaveCommand::run() {
    // A form without its database (a model in a test) has nowhere to save.
    if (!f.services().db) {
        return false;
    }
    key.workingRuc = f.iAccion == 0 ? vb::Trim(vb::Left(f.controls().combo(ctl::CmbRuc).text(), 11))
                                    : f.controls().field(ctl::txtNumRUC).text;
    key.sRuc = f.sRuc;
    key.periodo = f.services().periodo;
    key.formulario = f.services().formulario;
    f.busyPointer = true;
    if (f.bHistorico) {
        const bool registered = registerOrderNumber(f);
        f.busyPointer = false;
        return registered;
    }
    if (f.iAccion == 0 && !newReturnIsComplete()) {
        return false;
    }
    if (f.coversIncomeTax() && !identificationIsComplete()) {
        return false;
    }
    const ControlRegistry& controls = f.controls();
    if (controls.option(ctl::OptITF).value() < 0) {
        refuse(kIdentificationTab,
               QStringLiteral("Debe indicar si tiene saldo por regularizar del ITF"));
        return false;
    }
    if (controls.option(ctl::OptRectifica).isSelected(1) &&
        controls.check(ctl::ChkRenta).value() == 0 && controls.check(ctl::ChkITF).value() == 0) {
        refuse(kIdentificationTab, QStringLiteral("Ingrese el concepto que está rectificando"));
        return false;
    }
    if (!saveInOneTransaction()) {
        f.busyPointer = false;
        return false;
    }
    f.clearDroppedBoxes();
    f.takeEntriesAsStored();
    f.busyPointer = false;
    closingMessages();
    return true;
}

void SaveCommand::refuse(int mainTab, const QString& message, const QString& focus) {
    refuseCommand(f, mainTab, message, focus);
}

void SaveCommand::refuseOnGeneralInformation(const QString& message, const QString& focus) {
    f.controls().tabs(ctl::SSTab4).current = kGeneralInformationPage;
    refuse(kComplementaryTab, message, focus);
}

// A new return names its taxpayer, answers the ITF question and has no
// stored return with the same key.
bool SaveCommand::newReturnIsComplete() {
    return kvr::newReturnIsComplete(f);
}

// A RUC typed into a box: empty, or a valid RUC by the check digit and by the
// document type's rules.
bool SaveCommand::rucIsValid(int box) const {
    const QString text = f.boxes().text(box);
    const QString trimmed = vb::Trim(text);
    if (trimmed.isEmpty()) {
        return true;
    }
    const FrmQZNModel::Services& s = f.services();
    return s.util->ValidaRuc(trimmed) && fValidaNumDoc(*s.db, *s.util, QStringLiteral("06"), text);
}

// The accountant's RUC and the legal representative's document.
bool SaveCommand::identificationIsComplete() {
    if (!rucIsValid(208)) {
        refuseOnGeneralInformation(kInvalidRuc, QStringLiteral("TxtValor_208"));
        return false;
    }
    const QString documentType = vb::Left(f.controls().combo(ctl::cboTipDocRepLegal).text(), 2);
    if (documentType == u"06" && !rucIsValid(226)) {
        refuseOnGeneralInformation(kInvalidRuc, QStringLiteral("TxtValor_226"));
        return false;
    }
    if (documentType == u"01" && f.boxes().text(226).size() != 8) {
        refuseOnGeneralInformation(QStringLiteral("El DNI o LE debe ser de 8 dígitos."),
                                   f.boxes().box(226).enabled ? QStringLiteral("TxtValor_226")
                                                              : QString());
        return false;
    }
    return true;
}

// Everything the save writes, in one transaction: the rows of the topics
// answered No, the header, the box rows, the payments on account and the
// working tables copied back, into the database file still at the path it was
// opened by. Before the commit the file must pass SQLite's quick check once
// another program has written to it: a damaged page, even one the save never
// wrote, is not written over and told as saved. When a statement or the check
// fails nothing of it stays, the form gets back the entries it had before the
// save, and the error is shown.
bool SaveCommand::saveInOneTransaction() {
    db::Database& db = *f.services().db;
    const SaveFormEntries entries(f);
    // The save writes the rows in place as final: nothing to keep before them.
    const auto unwatched = f.unwatchedWritesInPlace();
    return runCommand(
        db,
        [this, &db] {
            // Both sources of the RUC name the same return, or nothing is written.
            const QString ruc = keyRuc(key.sRuc);
            if (ruc.isEmpty() || ruc != keyRuc(key.workingRuc)) {
                throw Error(err::InvalidCall);
            }
            key.sRuc = ruc;
            key.workingRuc = ruc;
            // The debt stored is the one its sources give now, whichever page
            // was last shown.
            f.recalculateDebt();
            clearTopicsAnsweredNo(f, db, key);
            writeHeaderRow(f, db, key);
            writeBoxRows(f, db, key);
            writePaymentsOnAccount(f, db, key);
            WorkingCopyKey working;
            working.ruc = ruc;
            working.periodo = key.periodo;
            working.formulario = key.formulario;
            copyBackWorkingTables(f, db, working);
            // What the save leaves is the last save from now on, with it or
            // not at all: the copy of the one before goes, and the next row
            // written in place keeps this one.
            last_save::forget(db, ruc, key.periodo, key.formulario);
            db.checkIntactSinceOthersWrote();
        },
        [this, &entries](const Error& e) {
            entries.restore(f);
            f.services().messages->critical(numberedErrorText(e), f.caption);
        });
}

// The amount to pay of a tax against its final balance to pay.
void SaveCommand::compareAmountToPay(int toPayBox, int balanceBox, const QString& tax) {
    const auto amount = [this](int box) {
        return vb::Val(vb::Format(f.boxes().text(box), QStringLiteral("###########0")));
    };
    const double toPay = amount(toPayBox);
    const double balance = amount(balanceBox);
    const QString head = QStringLiteral("El importe a pagar de ") + tax;
    if (toPay > balance && !(toPay == 0 && balance < 0)) {
        f.services().messages->inform(head +
                                          QStringLiteral(" es mayor que el saldo definitivo a "
                                                         "pagar. Se generará un pago en exceso."),
                                      f.caption, Icon::Information);
    } else if (toPay < balance) {
        f.services().messages->inform(head + QStringLiteral(" es menor que el saldo definitivo a "
                                                            "pagar.La VELKA emitirá una Orden de "
                                                            "Pago."),
                                      f.caption, Icon::Information);
    }
}

void SaveCommand::closingMessages() {
    if (f.coversIncomeTax()) {
        compareAmountToPay(180, 146, QStringLiteral("Renta 3ra"));
    }
    if (f.coversItf()) {
        compareAmountToPay(181, 165, QStringLiteral("ITF"));
    }
    f.AlgunCambio = false;
    if (f.giEstadoDecl == 3) {
        f.services().messages->inform(
            QStringLiteral("La infomación de la declaración fue grabada con inconsistencias. En "
                           "estas condiciones no podrá ser enviada a VELKA."),
            f.caption, Icon::Exclamation);
    } else {
        f.services().messages->inform(fMensajeError(*f.services().db, kSavedMessage), f.caption,
                                      Icon::Information);
    }
    f.giEstadoDecl = 1;
}

} // namespace

void FrmQZNSave::install(FrmQZNModel& form) {
    form.controls().setHandler(ctl::CmdGrabar, ControlEvent::Click,
                               [&form] { FrmQZNSave(form).CmdGrabar_Click(); });
}

bool FrmQZNSave::CmdGrabar_Click() {
    return SaveCommand(form()).run();
}

} // namespace kvr
