#include "box_detail_import.h"
#include "busy.h"
#include "detail_list.h"
#include "field_kit.h"
#include "import_window.h"
#include "partners_import.h"
#include "register_imports.h"
#include "retention_import.h"
#include "uit.h"
#include "vb_number.h"

#include <array>

// The window shared by the text-file imports of the return's lists: the
// folder, the file list showing the one expected file, the counts of the last
// run and the report of its rejected and updated lines in the spool viewer.
// What sets one import apart is a row of kImports.
namespace kvr::importing {

namespace {

using details::DetailServices;

const QString kAdded = QStringLiteral("lblTransferidos");
const QString kModified = QStringLiteral("lblModificados");
const QString kRejected = QStringLiteral("lblRechazados");

// What the member of one dialog is made from: its services, the dialog's
// members and what its load read. The maker runs once per run, so a run
// always starts from the dialog's current state.
struct MemberSource {
    const DetailServices& services;
    ReturnKey key;
    QString casilla;      // sCasilla of the box-detail import
    double uit = 0;       // the UIT read at load
    int sRegActuales = 0; // the partners the return holds, counted on across runs
    QString caption;      // the dialog's caption: title of a member's own messages
};

struct TextImportKind {
    QString dialog;
    QString caption; // the box-detail import adds its box at load
    int help = 0;
    QString question; // asked before each run ("" for none)
    bool showsModified = true;
    bool perBox = false; // takes sCasilla: the box's file, caption and rows
    // Reads what the member needs at load (the UIT, the partners).
    std::function<void(const DetailForm&, MemberSource&)> load;
    std::function<TextImportMember(MemberSource&)> member;
    // A run of its own, for a member whose state outlives a failed run.
    std::function<ImportRun(const ImportContext&, MemberSource&, const QString& folder)> run = {};
};

const std::array<TextImportKind, 3> kImports{{
    {QStringLiteral("frmImportarU41"),
     QStringLiteral("Importar Detalle de Retención 4.1% - Distribución de Utilidades"), 1055,
     QStringLiteral(
         "Si usted tiene registradas distribuciones éstas se eliminarán. Desea Continuar ?"),
     false, false, [](const DetailForm&, MemberSource&) {},
     [](MemberSource& source) {
         return retentionImport(source.services.db, source.services.util, source.key);
     }},
    {QStringLiteral("frmImportarCasEF"), QStringLiteral("Importar Detalle de Casilla "), 1038,
     QString(), true, true,
     [](const DetailForm&, MemberSource& source) {
         source.uit = details::uitOfPeriod(source.services.db, source.services.periodo);
     },
     [](MemberSource& source) {
         return boxDetailImport(source.services.db, source.services.util, source.key,
                                source.casilla, source.uit);
     }},
    {QStringLiteral("frmImportarSocios"), QStringLiteral("Importar Detalle de Socios"), 1048,
     QString(), true, false,
     [](const DetailForm& form, MemberSource& source) {
         source.sRegActuales =
             static_cast<int>(vb::Val(form.member(QStringLiteral("sRegActuales")).toString()));
     },
     [](MemberSource& source) {
         return partnersImport(source.services.db, source.services.util, source.services.messages,
                               source.caption, source.key, source.sRegActuales);
     },
     [](const ImportContext& context, MemberSource& source, const QString& folder) {
         return importPartners(context, source.services.util, source.key, folder,
                               source.sRegActuales);
     }},
}};

std::vector<ControlDef> countLabels(bool showsModified) {
    ControlDef modified =
        details::labelControl(kModified, QStringLiteral("0          Registros Modificados"));
    modified.visible = showsModified;
    return {details::labelControl(kAdded, initialTransferredCaption()), modified,
            details::labelControl(kRejected, initialRejectedCaption())};
}

const details::DialogLayout& importLayout() {
    static const details::DialogLayout kLayout = importWindowLayout(
        QStringLiteral("Seleccione la unidad y el directorio desde el que se desea importar la "
                       "información :"),
        countLabels(true));
    return kLayout;
}

class TextImportDialog : public ImportWindow {
public:
    TextImportDialog(const FormProtocol& protocol, DetailServices services,
                     const TextImportKind& kind, const ImportEnvironment& environment)
        : ImportWindow(protocol, std::move(services),
                       QStringLiteral("Resultados de la Importación"),
                       countLabels(kind.showsModified), environment),
          kind_(kind) {}

    QString caption() const override { return caption_; }
    int helpContext() const override { return kind_.help; }
    const details::DialogLayout& layout() const override { return importLayout(); }

protected:
    void load() override {
        source_.key =
            ReturnKey{memberText(QStringLiteral("sRuc")), services_.periodo, services_.formulario};
        if (kind_.perBox) {
            source_.casilla = memberText(QStringLiteral("sCasilla"));
        }
        caption_ = kind_.caption + source_.casilla;
        source_.caption = caption_;
        kind_.load(*this, source_);
        fileName_ = kind_.member(source_).fileName;
    }

    QString expectedFile() override { return fileName_; }

    void cmdTransferir_Click() override {
        listFile();
        if (controls().combo(kImportFiles).count() == 0) {
            services_.messages.critical(
                QStringLiteral("En el directorio no existen archivos a importar."), caption_);
            return;
        }
        if (!kind_.question.isEmpty() &&
            services_.messages.show(
                {kind_.question, caption_, Buttons::YesNo, Icon::Question, 1}) != Answer::Yes) {
            return;
        }
        const ImportRun run = [this] {
            BusyScope busy(services_.busy);
            const ImportContext context{
                services_.db,
                services_.messages,
                clock(),
                environment_.reportFolder(),
                environment_.usuario(),
                source_.key.ruc,
                caption_,
                [this](const ImportRun& counts) { showCounts(counts); },
                [this](qint64 done, qint64 total) { services_.busy.progress(done, total); },
                [this] { showFirstCounts(); }};
            return kind_.run ? kind_.run(context, source_, folder())
                             : fImportaArchivo(context, kind_.member(source_), folder());
        }();
        // A failed run is rolled back: its counts of the lines read before
        // the failure give way to the first texts, as nothing was stored
        // (already while its message stood).
        if (run.outcome == ImportOutcome::Failed) {
            showFirstCounts();
        }
        if (run.showReport() && environment_.showReport) {
            environment_.showReport(run.reportFile);
        }
    }

private:
    void showCounts(const ImportRun& run) {
        controls().setFieldText(kAdded, addedCaption(run.added));
        controls().setFieldText(kRejected, rejectedCaption(run.rejected));
        if (kind_.showsModified) {
            controls().setFieldText(kModified, modifiedCaption(run.modified));
        }
    }

    const TextImportKind& kind_;
    QString caption_;
    QString fileName_;
    MemberSource source_{services_, {}, {}, 0, 0, {}};
};

} // namespace

void registerTextImports(FormRegistry& registry, const ServicesFactory& services,
                         const details::DetailDialog::Presenter& present,
                         const ImportEnvironment& environment) {
    // The members each dialog takes are those its dispatcher key sets.
    static const std::vector<FormProtocol> protocols = [] {
        std::vector<FormProtocol> all;
        for (const TextImportKind& kind : kImports) {
            all.push_back(details::dispatchedProtocol(kind.dialog));
        }
        return all;
    }();
    for (std::size_t i = 0; i < kImports.size(); ++i) {
        addImportDialog<TextImportDialog>(registry, kImports.at(i).dialog, protocols.at(i),
                                          services, present, std::cref(kImports.at(i)),
                                          environment);
    }
}

} // namespace kvr::importing
