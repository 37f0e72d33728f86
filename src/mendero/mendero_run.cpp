#include "mendero_run.h"

#include "database_lock.h"
#include "error.h"
#include "file_write_failure.h"
#include "host_tables.h"
#include "last_save_copy.h"
#include "line_output.h"
#include "lock_file.h"
#include "mendero_config.h"
#include "paths.h"
#include "report_registration.h"
#include "summary_arguments.h"
#include "summary_builder.h"
#include "text_file.h"
#include "text_spool_printing.h"
#include "vb_text.h"
#include "whole_file_writer.h"

#include <QFile>
#include <QLockFile>
#include <optional>
#include <vector>

namespace kvr::mendero {

namespace {

constexpr int kSuccess = 0;
constexpr int kFailure = 1;

void refuse(const MenderoSetup& setup, const QString& text) {
    setup.messages.critical(text, kMenderoTitle);
}

// Writes, among the run's files, `bytes` as the file `name` of `folder`, to
// replace the file of that name in whatever case it is spelt there: the copy
// is placed with the run, and an earlier file spelt otherwise goes then. Why
// it could not, with its cause; nothing when it was done.
std::optional<Error> replaceWithCopy(RunFiles& files, const QByteArray& bytes,
                                     const QString& folder, const QString& name) {
    const QString existing = paths::resolveCaseInsensitive(folder, name);
    auto copy = std::make_unique<WholeFileWriter>(folder + name);
    if (!copy->write(bytes)) {
        return fileWriteFailure(folder + name, copy->noRoom());
    }
    if (const std::optional<Error> failure = files.add(std::move(copy))) {
        return failure;
    }
    if (existing != folder + name && QFile::exists(existing)) {
        files.removeWhenPlaced(existing);
    }
    return std::nullopt;
}

// Message boxes kept to be shown later, each answered with its default
// button: what the rendering tells while the run still holds the database
// in its transaction, which a box waiting for the user must not prolong.
class HeldMessages final : public Messages {
public:
    Answer show(const MessageBox& box) override {
        held_.push_back(box);
        return defaultAnswer(box);
    }
    bool empty() const { return held_.empty(); }
    // What the boxes said, one after another.
    QString texts() const {
        QStringList texts;
        for (const MessageBox& box : held_) {
            texts << box.text;
        }
        return texts.join(u'\n');
    }

private:
    std::vector<MessageBox> held_;
};

// The first failure of a run: what failed and why; the rendering's own
// message tells a failure of the rendering where it showed one.
struct RunFailure {
    QString what;
    Error error;
    bool toldByRendering = false;
};

// What a failed run tells: that the summary was not registered, the step
// and its cause (the rendering's own words where it told its failure).
QString failureText(const RunFailure& failure, const HeldMessages& rendering) {
    return QStringLiteral("El resumen de envío no se completó y no quedó registrado: %1.\n")
               .arg(failure.what) +
           (failure.toldByRendering && !rendering.empty() ? rendering.texts()
                                                          : numberedErrorText(failure.error));
}

// The registration went into the database file, which was then found moved
// or replaced: the summary and its report stand, registered in that file.
QString registeredAwayText(const Error& error) {
    return QStringLiteral("El resumen de envío quedó completo y registrado, pero no en la base de "
                          "datos que está en esa ruta.\n") +
           numberedErrorText(error);
}

// Builds, renders and copies the summary inside the transaction that holds
// the run's SPOOL row (`summary` gets what the build did); the first
// failure, if any. What the rendering tells is held in `rendering`.
std::optional<RunFailure> writeSummary(const MenderoSetup& setup, db::Database& db,
                                       const MenderoConfig& config, const SummaryJobArguments& job,
                                       ReportRegistration& registration, HeldMessages& rendering,
                                       SummaryOutcome& summary) {
    LineOutput output;
    SummaryContext context{db, setup.clock, output, config, setup.traceLimitBytes};
    summary = fGeneraResumen(context, job, registration);
    for (const QString& failure : summary.failedSteps) {
        if (setup.log) {
            setup.log(QStringLiteral("mendero: ") + failure);
        }
    }
    std::optional<RunFailure> first;
    if (summary.firstFailure) {
        first = RunFailure{QStringLiteral("falló el paso \"%1\"").arg(summary.firstFailure->step),
                           summary.firstFailure->error};
    }
    // Only the summary text file this run wrote is rendered: one it could
    // not write (another user's, a disk without room) is not this run's,
    // and rendering it would replace the earlier plain file and its copy
    // with another run's summary, or with nothing.
    if (summary.noRoom || !summary.textFileWritten) {
        return first;
    }
    RenderContext render{rendering, output, config.gsDirRpt, setup.openPrinter,
                         &registration.files()};
    const RenderResult rendered = fImprimeArchivo(render, summary.baseName + QStringLiteral(".PRN"),
                                                  QStringLiteral("ARCHIVO"));
    if (rendered != RenderResult::Done && !first) {
        first = RunFailure{QStringLiteral("falló el paso \"impresión del resumen en su archivo\""),
                           Error(err::InternalError), true};
    }
    // A plain file the rendering did not finish is not copied over the
    // earlier copy in TMP.
    if (rendered != RenderResult::Done) {
        return first;
    }
    const QString plain = config.gsDirRpt + plainFileName(summary.baseName);
    const QString copyName = summary.baseName + QStringLiteral(".TXT");
    const std::optional<QByteArray> plainBytes = registration.files().bytesFor(plain);
    const auto failed =
        plainBytes
            ? replaceWithCopy(registration.files(), *plainBytes, config.gsDirTmp, copyName)
            : std::optional(Error(err::FileNotFound,
                                  QStringLiteral("No se encontró el archivo %1.").arg(plain)));
    if (failed && !first) {
        first = RunFailure{
            QStringLiteral("no se pudo copiar %1 a %2").arg(plain, config.gsDirTmp + copyName),
            *failed};
    }
    return first;
}

} // namespace

int runMendero(const MenderoSetup& setup, const QStringList& arguments) {
    QLockFile lock(setup.lockPath);
    const LockTaking taking = takeLock(lock, std::chrono::milliseconds(0));
    if (taking.failure) {
        refuse(setup, instanceLockRefusalText(setup.lockPath, *taking.failure));
        return kFailure;
    }
    if (!taking.taken()) {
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
    // The summary reads the return as its last save left it, whatever
    // declaro, which may have it open, wrote at once since; the run's own
    // row goes into the database itself.
    std::optional<last_save::Reading> asLastSaved;
    try {
        asLastSaved.emplace(*db, vb::Trim(job.numeroDoc), job.storedPeriod(), job.formulario);
    } catch (const Error& e) {
        refuse(setup, numberedErrorText(e));
        return kFailure;
    }
    db::Database& returnDb = asLastSaved->db();
    try {
        if (!returnExists(returnDb, job)) {
            refuse(setup, QStringLiteral("No existe la declaración del documento %1, formulario "
                                         "%2, periodo %3.")
                              .arg(vb::Trim(job.numeroDoc), job.formulario, job.printedPeriod()));
            return kFailure;
        }
        if (!sentCopyExists(returnDb, job)) {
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

    // The run's SPOOL row stays only with every file of the summary
    // written: until then the transaction holds it, and a run that fails
    // rolls it back and removes the report registered under it
    // (ReportRegistration). Nothing is shown before the transaction ends: a
    // box waiting for the user would keep the database from every other
    // program meanwhile.
    HeldMessages rendering;
    SummaryOutcome summary;
    std::optional<RunFailure> failure;
    bool registeredAway = false;
    {
        std::optional<ReportRegistration> registration;
        try {
            registration.emplace(*db);
            failure =
                writeSummary(setup, returnDb, read.config, job, *registration, rendering, summary);
            // Every file of the run takes its name just before the
            // registration is committed: a run that fails or is stopped
            // before leaves none of them and every earlier file as it was;
            // a run stopped between the two its files alone, for the next
            // run of that control number to replace.
            if (!failure) {
                if (const std::optional<Error> placing = registration->placeFiles()) {
                    failure = RunFailure{
                        QStringLiteral("falló el paso \"colocación de los archivos del resumen\""),
                        *placing};
                }
            }
            if (!failure) {
                registration->commit();
            }
        } catch (const Error& e) {
            failure = RunFailure{QStringLiteral("falló el paso \"registro del reporte\""), e};
            registeredAway = registration && registration->landed();
        }
    }
    if (!failure) {
        if (summary.traceFailure) {
            setup.messages.inform(
                QStringLiteral("El resumen de envío quedó completo y registrado, pero no se pudo "
                               "anotar su consulta en el archivo de traza.\n") +
                    numberedErrorText(*summary.traceFailure),
                kMenderoTitle, Icon::Exclamation);
        }
        return kSuccess;
    }
    if (registeredAway) {
        refuse(setup, registeredAwayText(failure->error));
    } else {
        refuse(setup, failureText(*failure, rendering));
    }
    return kFailure;
}

} // namespace kvr::mendero
