/*
 * Builds the process-wide state of a text-import fuzz target and runs each input through it. The
 * constructor checks both temporary folders, then makes the member once from the database, the
 * helper object and the return key. run writes each input under the member's file name and imports
 * it inside an outer transaction. It then clears the shown messages and the report folder, so the
 * next input finds the same state.
 */
#include "text_import_target.h"

#include "input_file.h"

#include <QDir>
#include <stdexcept>

namespace kvr::fuzz {

namespace {

const QString kDeclarant = QStringLiteral("20100066603");

// Empties a folder of the files a run left (the reports).
void emptyFolder(const QString& path) {
    QDir dir(path);
    for (const QString& name : dir.entryList(QDir::Files)) {
        dir.remove(name);
    }
}

} // namespace

// Every run sees the same fixed time and the same declarant key.
TextImportTarget::TextImportTarget(const MemberFactory& makeMember)
    : clock_(QDateTime(QDate(2007, 3, 15), QTime(10, 0))), key_{kDeclarant} {
    if (!importDir_.isValid() || !reportDir_.isValid()) {
        throw std::runtime_error("no temporary folder for the fuzz target");
    }
    // The factory runs only after both folders are known to exist, so seeding never happens for a
    // target that then throws.
    member_ = std::make_unique<importing::TextImportMember>(
        makeMember(ImportWorld{database_.db(), util_, key_}));
}

int TextImportTarget::run(const std::uint8_t* data, std::size_t size) {
    writeInputFile(importDir_.filePath(member_->fileName), data, size);
    const importing::ImportContext context{database_.db(),
                                           messages_,
                                           clock_,
                                           reportDir_.path(),
                                           QStringLiteral("fuzz"),
                                           key_.ruc,
                                           QStringLiteral("fuzz")};
    {
        // Never committed: the run's rows and its SPOOL row go away.
        db::Transaction outer(database_.db());
        importing::fImportaArchivo(context, *member_, importDir_.path());
    }
    messages_.clear();
    // Only plain files are removed; the report folder itself stays for the next input.
    emptyFolder(reportDir_.path());
    return 0;
}

} // namespace kvr::fuzz
