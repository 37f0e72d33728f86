#pragma once

#include "case_rows.h"
#include "command_lines.h"
#include "messages.h"
#include "preview_interpreter.h"
#include "preview_job.h"
#include "upgraded_database.h"

#include <QDir>
#include <QStringList>

namespace kvr::test {

inline const QString kPreviewRuc = QStringLiteral("20100066603");

// A print job for the return, with no name or control number yet and no data.
inline PreviewJob previewJob(CommandSink& sink, const cUtilitarios& util, PrintedReturn printed) {
    return PreviewJob{sink, util, std::move(printed), {}, {}, false, {}};
}

// A database with no return stored, a recorder and a print job for one
// return over them.
struct PreviewFixture {
    UpgradedDatabase database;
    db::Database& db = database.db();
    ScriptedMessages messages;
    cUtilitarios util{messages};
    RecordingSink sink;

    PreviewFixture() {
        for (const char* table : {"DET", "HDET", "CAB", "HCAB"}) {
            db.execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
        }
    }

    void store(const QStringList& rows) { insertCaseRows(db, rows); }

    PreviewJob job(bool historico = false, const QString& correl = {}) {
        PreviewJob j = previewJob(sink, util, {kPreviewRuc, "2006", "0QZN", historico, correl});
        j.db = &db;
        return j;
    }

    // Makes the database's RPT folder, where a print run writes its spool
    // file; false when it cannot be made.
    bool reportFolderMade() { return QDir(database.folder()).mkpath("RPT"); }
    // A print run's spool file in that folder, registered on the clock given.
    PreviewInterpreter::SpoolSettings spool(const Clock& clock) {
        return {db,
                clock,
                QStringLiteral("RPJ023"),
                kPreviewRuc,
                QStringLiteral("KVR"),
                database.folder() + QStringLiteral("RPT")};
    }
};

} // namespace kvr::test
