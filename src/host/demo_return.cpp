#include "demo_return.h"

#include "clock.h"
#include "db_database.h"
#include "detail_form.h"
#include "error.h"
#include "frm_qzn_handlers.h"
#include "frm_qzn_load.h"
#include "frm_qzn_model.h"
#include "installation.h"
#include "return_control_names.h"
#include "return_form_model.h"
#include "return_sending.h"
#include "session.h"
#include "status_panels.h"
#include "utilitarios.h"

namespace kvr::host {

namespace {

// The identification questions in the order the form restores them, each
// with the element chosen (0 "No", 1 "Sí"): a domiciled company with no
// special regime, topic or rectification.
constexpr std::pair<QLatin1StringView, int> kAnswers[] = {
    {ctl::OptTipoCont, 0},
    {ctl::OptIngAnual, 0},
    {ctl::OptConvEstab, 0},
    {ctl::OptDomiciliado, 1},
    {ctl::OptActEco, 0},
    {ctl::OptLeyAmazonia, 0},
    {ctl::OptUbicAmazonia, 0},
    {ctl::OptAlquileres, 0},
    {ctl::OptInafectacion, 0},
    {ctl::OptDonaciones, 0},
    {ctl::OptContMonExt, 0},
    {ctl::OptDecPagMonExt, 0},
    {ctl::OptBeneficiosTrib, 0},
    {ctl::OptMineria, 0},
    {ctl::OptHidrocarburos, 0},
    {ctl::OptReorganizacion, 0},
    {ctl::OptItan, 0},
    {ctl::OptMermas, 0},
    {ctl::OptDesmedros, 0},
    {ctl::OptRegalias, 0},
    {ctl::OptPerdidaExtraord, 0},
    {ctl::OptITF, 0},
    {ctl::OptOperFinAdmin, 0},
    {ctl::OptOperAdminFin, 0},
    {ctl::OptRectifica, 0},
};

// The boxes typed: income, assets, liabilities and equity, the income
// statement, the representative's document, the tax figures, nothing to pay.
const std::pair<int, const char*> kBoxes[] = {
    {100, "1000"},  {300, "10000"}, {331, "4000"}, {344, "6000"}, {461, "50000"},
    {876, "48000"}, {877, "0"},     {180, "0"},    {137, "1"},    {226, "12345678"},
};

// Picks the entry of a combo whose text starts with `prefix`; false when none does.
bool chooseItem(ComboState& combo, const QString& prefix) {
    for (int i = 0; i < combo.count(); ++i) {
        if (combo.items().at(i).startsWith(prefix)) {
            combo.setListIndex(i);
            return true;
        }
    }
    return false;
}

// The partner that holds the whole capital, as the partners list stores it
// in the form's working table.
void addPartner(db::Database& db) {
    db.execute(QStringLiteral(
                   "INSERT INTO TMPFMBWSOCIOS (tip_doc_d, doc_id_d, periodo, formulario, "
                   "tipo_socio, tipo_doc_socio, nro_doc_socio, des_nom_razon, cod_pais, "
                   "porcentaje, cNumero) VALUES (6, ?, ?, ?, '01', 1, ?, ?, ?, '100', '000000')"),
               {kDemoRuc, kPeriodo, kFormulario, QStringLiteral("10203040"),
                QStringLiteral("GARCIA PEREZ JUAN"), QStringLiteral("9589")});
}

QString shownTexts(const ScriptedMessages& messages) {
    QStringList texts;
    for (const MessageBox& box : messages.shown()) {
        texts << box.text;
    }
    return texts.join(QStringLiteral(" / "));
}

} // namespace

QString addDemoReturn(const QString& databasePath, const QString& installationFolder) {
    try {
        auto db = db::Database::open(databasePath);
        ScriptedMessages messages; // every box takes its default answer
        const cUtilitarios util(messages);
        ReturnExchange exchange;
        StatusPanels panels;
        const FormRegistry forms;
        FrmQZNModel form = returnFormModel(
            {db.get(), &messages, &util, kPeriodo, kFormulario, kDemoUser, &exchange, &panels,
             &forms, installationFolder, installationFolder + QStringLiteral("TMP/")});
        installFrmQZNHandlers(form);
        form.iAccion = 0;
        if (!FrmQZNLoad(form).load(QStringLiteral("0"))) {
            return QStringLiteral("No se pudo abrir el formulario de la declaración de "
                                  "demostración: %1")
                .arg(shownTexts(messages));
        }
        ControlRegistry& controls = form.controls();
        if (!chooseItem(controls.combo(ctl::CmbRuc), kDemoRuc)) {
            return QStringLiteral("El contribuyente de demostración %1 no está en la lista.")
                .arg(kDemoRuc);
        }
        for (const auto& [option, element] : kAnswers) {
            controls.option(option).select(element);
        }
        controls.setFieldText(ctl::TxtTelefono, QStringLiteral("4711234"));
        chooseItem(controls.combo(ctl::cboTipDocRepLegal), QStringLiteral("01"));
        for (const auto& [box, text] : kBoxes) {
            form.boxes().setText(box, QString::fromLatin1(text));
        }
        form.payment().TipoPago = QStringLiteral("E");
        addPartner(*db);
        form.markChanged();
        messages.clear();
        controls.raise(ctl::CmdGrabar, ControlEvent::Click);
        const QVariant estado = db->scalar(
            QStringLiteral("SELECT estado FROM CAB WHERE TIP_DOC_D = 6 AND DOC_ID_D = ?"),
            {kDemoRuc});
        if (estado.isNull() || estado.toInt() != 0) {
            return QStringLiteral("La declaración de demostración no quedó grabada completa: %1")
                .arg(shownTexts(messages));
        }
        // Left with Salir, as the user leaves it: nothing to ask once saved.
        controls.raise(ctl::CmdCancelar, ControlEvent::Click);
        // Sent on the day of the save, at its first moment: preparations made
        // on one day make the same database.
        const FixedClock sentOn(QDateTime(QDate::currentDate(), QTime(0, 0)));
        sendReturn(*db, kDemoRuc, sentOn);
    } catch (const Error& e) {
        return QStringLiteral("No se pudo preparar la declaración de demostración: %1")
            .arg(e.description());
    }
    return {};
}

} // namespace kvr::host
