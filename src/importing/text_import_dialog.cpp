#include "box_detail_import.h"
#include "busy.h"
#include "detail_list.h"
#include "field_kit.h"
#include "paths.h"
#include "register_imports.h"
#include "retention_import.h"
#include "uit.h"

#include <QFileInfo>
#include <array>

// The window shared by the text-file imports of the return's lists: the
// folder, the file list showing the one expected file, the counts of the last
// run and the report of its rejected and updated lines in the spool viewer.
// What sets one import apart is a row of kImports.
namespace kvr::importing {

namespace {

using details::DetailDialog;
using details::DetailServices;

const QString kFolder = QStringLiteral("DirDirectorio");
const QString kFiles = QStringLiteral("flFiles");
const QString kAdded = QStringLiteral("lblTransferidos");
const QString kModified = QStringLiteral("lblModificados");
const QString kRejected = QStringLiteral("lblRechazados");
const QString kAccept = QStringLiteral("cmdTransferir");
const QString kLeave = QStringLiteral("cmCancelar");

// What the member of one dialog is made from: its services, the dialog's
// members and what its load read. The maker runs once per run, so a run
// always starts from the dialog's current state.
struct MemberSource {
    const DetailServices& services;
    ReturnKey key;
    QString casilla; // sCasilla of the box-detail import
    double rate = 0; // the retention rate read at load
    double uit = 0;  // the UIT read at load
};

struct TextImportKind {
    QString dialog;
    QString caption; // the box-detail import adds its box at load
    int help = 0;
    QString question; // asked before each run ("" for none)
    bool showsModified = true;
    bool perBox = false; // takes sCasilla: the box's file, caption and rows
    // Reads what the member needs at load (the rate, the UIT).
    std::function<void(MemberSource&)> load;
    std::function<TextImportMember(const MemberSource&)> member;
};

const std::array<TextImportKind, 2> kImports{{
    {QStringLiteral("frmImportarU41"),
     QStringLiteral("Importar Detalle de Retención 4.1% - Distribución de Utilidades"), 1055,
     QStringLiteral(
         "Si usted tiene registradas distribuciones éstas se eliminarán. Desea Continuar ?"),
     false, false,
     [](MemberSource& source) {
         source.rate = pCargaTasa(source.services.db, source.services.periodo);
     },
     [](const MemberSource& source) {
         return retentionImport(source.services.db, source.services.util, source.key, source.rate);
     }},
    {QStringLiteral("frmImportarCasEF"), QStringLiteral("Importar Detalle de Casilla "), 1038,
     QString(), true, true,
     [](MemberSource& source) {
         source.uit = details::uitOfPeriod(source.services.db, source.services.periodo);
     },
     [](const MemberSource& source) {
         return boxDetailImport(source.services.db, source.services.util, source.key,
                                source.casilla, source.uit);
     }},
}};

std::vector<ControlDef> importControls(bool showsModified) {
    ControlDef folder;
    folder.name = kFolder;
    folder.kind = ControlKind::TextField;
    ControlDef files;
    files.name = kFiles;
    files.kind = ControlKind::ComboBox;
    ControlDef modified =
        details::labelControl(kModified, QStringLiteral("0          Registros Modificados"));
    modified.visible = showsModified;
    return {folder,
            files,
            details::labelControl(kAdded, QStringLiteral("0          Registros Transferidos")),
            modified,
            details::labelControl(kRejected, QStringLiteral("0          Registros Rechazados")),
            details::buttonControl(kAccept, QStringLiteral("&Aceptar")),
            details::buttonControl(kLeave, QStringLiteral("&Salir"))};
}

const details::DialogLayout& importLayout() {
    static const details::DialogLayout kLayout{
        QStringLiteral("Directorio :"),
        {{QStringLiteral("Seleccione la unidad y el directorio desde el que se desea importar la "
                         "información :"),
          QString()},
         {QStringLiteral("Directorio :"), kFolder},
         {QStringLiteral("Archivo :"), kFiles},
         {QStringLiteral("Resultados de la Importación"), kAdded},
         {QString(), kModified},
         {QString(), kRejected}},
        {kAccept, kLeave}};
    return kLayout;
}

class TextImportDialog : public DetailDialog {
public:
    TextImportDialog(const FormProtocol& protocol, DetailServices services,
                     const TextImportKind& kind, const ImportEnvironment& environment)
        : DetailDialog(protocol, std::move(services), importControls(kind.showsModified)),
          kind_(kind), environment_(environment) {
        controls().setHandler(kFolder, ControlEvent::Change, [this] { listFile(); });
        controls().setHandler(kAccept, ControlEvent::Click, [this] { cmdTransferir_Click(); });
        controls().setHandler(kLeave, ControlEvent::Click, [this] { requestClose(); });
    }

    QString caption() const override { return caption_; }
    int helpContext() const override { return kind_.help; }
    const details::DialogLayout& layout() const override { return importLayout(); }

protected:
    void start() override {
        source_.key =
            ReturnKey{memberText(QStringLiteral("sRuc")), services_.periodo, services_.formulario};
        if (kind_.perBox) {
            source_.casilla = memberText(QStringLiteral("sCasilla"));
        }
        caption_ = kind_.caption + source_.casilla;
        fileName_ = kind_.member(source_).fileName;
        controls().setFieldText(kFolder,
                                environment_.startFolder ? environment_.startFolder() : QString());
        listFile();
        kind_.load(source_);
    }

private:
    QString folder() const { return paths::normalize(controls().field(kFolder).text); }

    // The file list shows the expected file when the folder holds it.
    void listFile() {
        ComboState& files = controls().combo(kFiles);
        files.clear();
        const QString path = importFileIn(folder(), fileName_);
        if (!path.isEmpty()) {
            files.addItem(QFileInfo(path).fileName());
            files.setListIndex(0);
        }
    }

    void showCounts(const ImportRun& run) {
        controls().setFieldText(kAdded, addedCaption(run.added));
        controls().setFieldText(kRejected, rejectedCaption(run.rejected));
        if (kind_.showsModified) {
            controls().setFieldText(kModified, modifiedCaption(run.modified));
        }
    }

    void cmdTransferir_Click() {
        listFile();
        if (controls().combo(kFiles).count() == 0) {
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
            const ImportContext context{services_.db,
                                        services_.messages,
                                        clock(),
                                        environment_.reportFolder(),
                                        environment_.usuario(),
                                        source_.key.ruc,
                                        caption_,
                                        [this](const ImportRun& counts) { showCounts(counts); }};
            return fImportaArchivo(context, kind_.member(source_), folder());
        }();
        if (run.showReport() && environment_.showReport) {
            environment_.showReport(run.reportFile);
        }
    }

    const Clock& clock() const { return services_.clock ? *services_.clock : systemClock_; }

    const TextImportKind& kind_;
    const ImportEnvironment environment_;
    QString caption_;
    QString fileName_;
    MemberSource source_{services_, {}, {}};
    SystemClock systemClock_;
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
        const TextImportKind& kind = kImports.at(i);
        const FormProtocol& protocol = protocols.at(i);
        registry.add(
            kind.dialog, protocol,
            [services, present, &kind, &protocol, environment]() -> std::unique_ptr<DetailForm> {
                auto dialog =
                    std::make_unique<TextImportDialog>(protocol, services(), kind, environment);
                dialog->setPresenter(present);
                return dialog;
            });
    }
}

} // namespace kvr::importing
