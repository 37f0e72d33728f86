#include "mendero_run.h"

#include "database_lock.h"
#include "error.h"
#include "host_tables.h"
#include "line_output.h"
#include "lock_file.h"
#include "mendero_config.h"
#include "paths.h"
#include "summary_arguments.h"
#include "summary_builder.h"
#include "text_file.h"
#include "text_spool_printing.h"
#include "vb_text.h"
#include "whole_file_writer.h"

#include <QFile>
#include <QLockFile>

namespace kvr::mendero {

namespace {

constexpr int kSuccess = 0;
constexpr int kFailure = 1;

void refuse(const MenderoSetup& setup, const QString& text) {
    setup.messages.critical(text, kMenderoTitle);
}

// Replaces the file `name` of `folder`, in whatever case it is spelt there,
// with a copy of `from` named exactly `name`. The copy is put in place whole
// before an earlier file spelt otherwise is removed, so a run stopped at any
// moment leaves the earlier copy or the new one, never an empty or cut file.
bool replaceWithCopy(const QString& from, const QString& folder, const QString& name) {
    const QString existing = paths::resolveCaseInsensitive(folder, name);
    const auto bytes = readFileBytes(from);
    if (!bytes || !writeWholeFile(folder + name, *bytes)) {
        return false;
    }
    return existing == folder + name || !QFile::exists(existing) || QFile::remove(existing);
}

} // namespace

int runMendero(const MenderoSetup& setup, const QStringList& arguments) {
    QLockFile lock(setup.lockPath);
    if (!takeLock(lock, std::chrono::milliseconds(0))) {
        setup.messages.inform(QStringLiteral("La aplicación ya se encuentra en Ejecución"),
                              kMenderoTitle, Icon::Information);
        return kFailure;
    }
    if (const auto refusal = argumentRefusal(arguments)) {
        refuse(setup, *refusal);
        return kFailure;
    }
    const SummaryJobArguments job = cutSummaryArguments(arguments.first());
    const ConfigRead read = pLeeConfiguracion(setup.iniPath);
    if (read.refusal) {
        refuse(setup, *read.refusal);
        return kFailure;
    }
    // No file named, a folder, or a file with a second name, through which
    // this run would write where the program working through the other name
    // does not look.
    if (const auto refusal = databaseFileRefusal(read.config.gsRutaBase)) {
        refuse(setup, *refusal);
        return kFailure;
    }
    std::unique_ptr<db::Database> db;
    try {
        db = db::Database::open(read.config.gsRutaBase, hostDatabase(setup.openOptions));
    } catch (const Error& e) {
        setup.messages.show(MessageBox{openFailureText(e, QStringLiteral("- Base esta bloqueda")),
                                       QStringLiteral("Error de Conección"), Buttons::Ok,
                                       Icon::None, 0});
        return kFailure;
    }
    // Held until the run ends: beside declaro, never beside upgrado.
    DatabaseLock hold(db->path(), DatabaseLock::Hold::BesideDeclaro);
    if (!hold.take()) {
        refuse(setup, hold.refusal());
        return kFailure;
    }

    // A return that is not stored would leave empty files under a name that
    // another return of the same control number may already use; a control
    // number that no sent copy of the return carries would replace the
    // summary of the taxpayer it was given to (the file names hold no RUC).
    try {
        if (!returnExists(*db, job)) {
            refuse(setup, QStringLiteral("No existe la declaración del documento %1, formulario "
                                         "%2, periodo %3.")
                              .arg(vb::Trim(job.numeroDoc), job.formulario, job.printedPeriod()));
            return kFailure;
        }
        if (!sentCopyExists(*db, job)) {
            refuse(setup, QStringLiteral("Ninguna copia enviada de la declaración del documento "
                                         "%1, formulario %2, periodo %3 tiene el número de "
                                         "control %4.")
                              .arg(vb::Trim(job.numeroDoc), job.formulario, job.printedPeriod(),
                                   job.numControl));
            return kFailure;
        }
    } catch (const Error& e) {
        refuse(setup, numberedErrorText(e));
        return kFailure;
    }

    LineOutput output;
    SummaryContext context{*db, setup.clock, output, read.config, setup.traceLimitBytes};
    const SummaryOutcome summary = fGeneraResumen(context, job);
    for (const QString& failure : summary.failedSteps) {
        if (setup.log) {
            setup.log(QStringLiteral("mendero: ") + failure);
        }
    }

    // A disk without room for the summary is told as such; rendering would
    // only add an empty plain file to the ones the disk did not take.
    if (summary.noRoom) {
        refuse(setup, numberedErrorText(Error(err::DiskFull)));
        return kFailure;
    }

    RenderContext render{setup.messages, output, read.config.gsDirRpt, setup.openPrinter};
    const RenderResult rendered = fImprimeArchivo(render, summary.baseName + QStringLiteral(".PRN"),
                                                  QStringLiteral("ARCHIVO"));
    if (rendered == RenderResult::Missing) {
        return kFailure;
    }
    const QString plain = read.config.gsDirRpt + plainFileName(summary.baseName);
    const QString copyName = summary.baseName + QStringLiteral(".TXT");
    if (!replaceWithCopy(plain, read.config.gsDirTmp, copyName)) {
        const QString copy = read.config.gsDirTmp + copyName;
        refuse(setup, QStringLiteral("No se pudo copiar %1 a %2.").arg(plain, copy));
        return kFailure;
    }
    const bool complete = rendered == RenderResult::Done && summary.failedSteps.isEmpty();
    return complete ? kSuccess : kFailure;
}

} // namespace kvr::mendero
