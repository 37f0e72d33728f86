#include "command.h"

#include "error.h"

namespace kvr {

bool runCommand(db::Database& db, Messages& messages, const QString& title,
                const std::function<void()>& command, Icon icon) {
    return runCommand(db, command,
                      [&](const Error& e) { messages.inform(numberedErrorText(e), title, icon); });
}

bool runCommand(db::Database& db, const std::function<void()>& command,
                const std::function<void(const Error&)>& showFailure) {
    try {
        // A database moved away or replaced since it was opened would take the
        // command wherever it went, or refuse it as read-only: nothing is
        // written, and the user is told where the file went and what to do.
        db.checkStillAtPath();
        // A writing command takes the write lock at once, so two programs never
        // read the same state and then both write.
        db::Transaction transaction(db, db::Transaction::Kind::Immediate);
        command();
        transaction.commit();
        return true;
    } catch (const Error& e) {
        showFailure(e);
        return false;
    }
}

std::optional<QString> firstFailedCheck(const std::vector<Check>& checks, Messages& messages,
                                        const QString& title) {
    for (const Check& check : checks) {
        if (check.failsWhen()) {
            messages.critical(check.message, title);
            return check.focus;
        }
    }
    return std::nullopt;
}

} // namespace kvr
