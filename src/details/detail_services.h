#pragma once

#include "busy.h"
#include "db_database.h"
#include "detail_form.h"
#include "messages.h"
#include "utilitarios.h"

#include <QString>

namespace kvr::details {

// What the detail dialogs use of the program: the open database, the message
// boxes, the helper object, the busy pointer, the dialogs opened by name (a
// list opens its entry dialog) and the period and form of the return.
struct DetailServices {
    db::Database& db;
    Messages& messages;
    const cUtilitarios& util;
    BusyState& busy;
    const FormRegistry& forms;
    QString periodo = QStringLiteral("2006");
    QString formulario = QStringLiteral("0QZN");
};

} // namespace kvr::details
