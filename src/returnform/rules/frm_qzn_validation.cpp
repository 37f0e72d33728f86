#include "frm_qzn_validation.h"

#include "document_types.h"
#include "paths.h"
#include "return_control_names.h"
#include "session.h"
#include "text_file.h"
#include "validation_readings.h"
#include "validation_run.h"

#include <QDir>

namespace kvr {

QString FrmQZNValidation::messagesFile(const QString& gsSysPath) {
    return paths::withFinalSeparator(paths::normalize(gsSysPath)) + QStringLiteral("Mens.txt");
}

bool FrmQZNValidation::ValidaDeclaracion(const QString& gsSysPath) {
    FrmQZNModel& f = form();
    giHayErrores = 0;
    validation::RuleContext ctx = validation::contextOf(f);

    const QString archivo = messagesFile(gsSysPath);
    if (f.services().exchange != nullptr) {
        f.services().exchange->gsArchivo = archivo;
    }
    // Written whole or not at all: a file that cannot be written leaves the
    // earlier one as it was.
    TextFileWriter file(archivo);

    // A new return needs its taxpayer (the combo's first 11 characters,
    // trimmed, read above as the return's RUC): the file stays empty.
    if (f.iAccion == 0 && ctx.ruc.isEmpty()) {
        file.close();
        f.controls().tabs(ctl::SSTab1).current = 0;
        f.services().messages->critical(QStringLiteral("Debe seleccionar un Contribuyente."),
                                        f.caption);
        f.controls().requestFocus(ctl::CmbRuc);
        f.busyPointer = false;
        return false;
    }

    bool written = true;
    validation::evaluateAll(ctx, [this, &file, &written](const QString& line) {
        gsMensaje = line;
        written = file.writeLine(gsMensaje) && written;
        giHayErrores = 1;
    });
    // The file matters only when it holds lines, which the inconsistency
    // list then shows: a return without inconsistencies goes on whether or
    // not its empty file could be written.
    if ((!file.close() || !written) && giHayErrores == 1) {
        f.busyPointer = false;
        f.services().messages->critical(
            QStringLiteral("No se puede grabar el archivo de inconsistencias %1.\n")
                    .arg(QDir::toNativeSeparators(archivo)) +
                numberedErrorText(writeFailure(file)),
            f.caption);
        return false;
    }
    return closingChecks();
}

bool FrmQZNValidation::DeclaracionCompleta() {
    validation::RuleContext ctx = validation::contextOf(form());
    return validation::evaluateUntilFailure(ctx);
}

// The documents of the accountant (box 208) and of the legal representative
// (box 226, by the type chosen), checked only when the return covers the
// income tax; the first that fails stops the check.
bool FrmQZNValidation::closingChecks() {
    FrmQZNModel& f = form();
    validation::RuleContext ctx = validation::contextOf(f);
    if (!validation::incomeTaxScope(ctx)) {
        return true;
    }
    const cUtilitarios* util = f.services().util;
    db::Database* db = f.services().db;
    // A taxpayer number that passes the check digit and the length of the
    // RUC document type.
    const auto validRuc = [util, db](const QString& text) {
        const QString trimmed = vb::Trim(text);
        return util != nullptr && util->ValidaRuc(trimmed) &&
               (db == nullptr || fValidaNumDoc(*db, *util, QStringLiteral("06"), text));
    };

    const QString contador = validation::boxText(ctx, 208);
    if (!vb::Trim(contador).isEmpty() && !validRuc(contador)) {
        refuse(QStringLiteral("El RUC del Contador no es Válido."), QStringLiteral("TxtValor_208"));
        return false;
    }
    const QString tipo = vb::Left(validation::comboText(ctx, ctl::cboTipDocRepLegal), 2);
    const QString representante = validation::boxText(ctx, 226);
    if (tipo == QStringLiteral("06") && !vb::Trim(representante).isEmpty() &&
        !validRuc(representante)) {
        refuse(QStringLiteral("El RUC no es Válido."), QStringLiteral("TxtValor_226"));
        return false;
    }
    if (tipo == QStringLiteral("01") && vb::Len(representante) != 8) {
        refuse(QStringLiteral("El DNI o LE debe ser de 8 dígitos."),
               validation::boxEnabled(ctx, 226) ? QStringLiteral("TxtValor_226") : QString());
        return false;
    }
    return true;
}

// A closing check that fails shows the general-information page of the
// complementary information, its message and the box to fix.
void FrmQZNValidation::refuse(const QString& message, const QString& focus) {
    FrmQZNModel& f = form();
    f.controls().tabs(ctl::SSTab1).current = 5;
    f.controls().tabs(ctl::SSTab4).current = 0;
    f.services().messages->critical(message, f.caption);
    if (!focus.isEmpty()) {
        f.controls().requestFocus(focus);
    }
    f.busyPointer = false;
}

} // namespace kvr
