#pragma once

#include "db_database.h"
#include "error.h"
#include "messages.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

// How a window runs what the user asked for: the checks first, in order,
// then the command that writes, whole or not at all.
namespace kvr {

// Runs a command that writes in one immediate transaction (a savepoint inside
// a transaction already open), so it lands whole or not at all; first the
// database must still be at the path it was opened by (else 3024 telling
// whether it was moved or replaced, and nothing runs), and the commit tells
// a file taken away meanwhile as 3024 too (db::Transaction). When it raises
// an Error the transaction is rolled back and "Error Número : n" with the
// description is shown with one Aceptar button, titled as the caller asks
// (critical icon unless the caller asks for another); false then, and the
// window that asked stays open with its entries.
bool runCommand(db::Database& db, Messages& messages, const QString& title,
                const std::function<void()>& command, Icon icon = Icon::Critical);

// The title most windows give the message of a command that failed.
inline QString sqlErrorTitle() {
    return QStringLiteral("Error al Ejecutar Sentencia SQL");
}

// The same unit for a command whose failures have their own wording (a print
// shows its boxes titled "Impresión"): when it raises an Error the
// transaction is rolled back and `showFailure` tells the user; false then.
bool runCommand(db::Database& db, const std::function<void()>& command,
                const std::function<void(const Error&)>& showFailure);

// One check of an entry: when it fails its message is shown and the focus
// goes to the field named (none when empty).
struct Check {
    std::function<bool()> failsWhen;
    QString message;
    QString focus;
};

// Runs the checks in their order; the first that fails shows its message with
// the critical icon, titled as the caller asks, and the rest do not run. The
// field to focus of the failed check; nothing when every check passed.
std::optional<QString> firstFailedCheck(const std::vector<Check>& checks, Messages& messages,
                                        const QString& title);

} // namespace kvr
