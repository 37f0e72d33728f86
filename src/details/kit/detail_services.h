#pragma once

#include "busy.h"
#include "clock.h"
#include "db_database.h"
#include "detail_form.h"
#include "messages.h"
#include "return_form_link.h"
#include "session.h"
#include "utilitarios.h"

#include <QString>

namespace kvr::details {

// What the detail dialogs use of the program: the open database, the message
// boxes, the helper object, the busy pointer, the dialogs opened by name (a
// list opens its entry dialog) and the period and form of the return; the
// return form shown (its lists, which some dialogs refresh), what the return
// form hands over beside the members (gsCodCuenta, gsRucDeclarante,
// gsNoDom*) and the clock ("today"), none of them in a test that does not
// look at them.
struct DetailServices {
    db::Database& db;
    Messages& messages;
    const cUtilitarios& util;
    BusyState& busy;
    const FormRegistry& forms;
    QString periodo = QStringLiteral("2006");
    QString formulario = QStringLiteral("0QZN");
    ReturnFormLink* returnForm = nullptr;
    ReturnExchange* exchange = nullptr;
    const Clock* clock = nullptr;
};

} // namespace kvr::details
