#pragma once

#include "db_database.h"
#include "frm_qzn_handlers.h"
#include "frm_qzn_load.h"
#include "frm_qzn_model.h"
#include "messages.h"
#include "return_form_model.h"
#include "utilitarios.h"

#include <QString>

namespace kvr::bench {

// A stored return opened in the return form's model as declaro opens it,
// its handlers installed and its messages scripted: what the benchmarks of
// the save start from.
struct StoredReturnForm {
    ScriptedMessages messages;
    cUtilitarios util{messages};
    FrmQZNModel model;

    StoredReturnForm(db::Database& db, const QString& folder, const QString& ruc,
                     const QString& razon)
        : model(returnFormModel({&db, &messages, &util, QStringLiteral("2006"),
                                 QStringLiteral("0QZN"), QStringLiteral("ana"), nullptr, nullptr,
                                 nullptr, folder})) {
        installFrmQZNHandlers(model);
        model.iAccion = 1;
        model.sRuc = ruc;
        model.sRazon = razon;
    }

    // Opens the return; false when it did not open.
    bool open() { return FrmQZNLoad(model).load(QStringLiteral("0")); }
};

} // namespace kvr::bench
