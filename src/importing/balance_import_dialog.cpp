#include "balance_import.h"
#include "busy.h"
#include "field_kit.h"
#include "import_folder.h"
#include "register_imports.h"

// The window of the trial-balance import (frmTransferencia), opened by the
// return form's trial-balance list: the folder, the file list showing the
// return's file, and the counts of the last run. The taxpayer is the one the
// main window's status bar shows.
namespace kvr::importing {

namespace {

using details::DetailDialog;
using details::DetailServices;

const QString& kFolder = kImportFolder;
const QString& kFiles = kImportFiles;
const QString kTransferred = QStringLiteral("lblTransferidos");
const QString kRejected = QStringLiteral("lblRechazados");
const QString& kAccept = kImportAccept;
const QString& kLeave = kImportLeave;
const QString kCaption = QStringLiteral("Importar");

std::vector<ControlDef> balanceImportControls() {
    return importWindowControls({details::labelControl(kTransferred, initialTransferredCaption()),
                                 details::labelControl(kRejected, initialRejectedCaption())});
}

const details::DialogLayout& balanceImportLayout() {
    static const details::DialogLayout kLayout{
        QStringLiteral("Directorio :"),
        {{QStringLiteral("Seleccione el directorio donde se encuentra el archivo de datos a "
                         "importar:"),
          QString()},
         {QStringLiteral("Directorio :"), kFolder},
         {QStringLiteral("Archivo :"), kFiles},
         {QStringLiteral("Resultados de la importación"), kTransferred},
         {QString(), kRejected}},
        {kAccept, kLeave}};
    return kLayout;
}

class BalanceImportDialog : public DetailDialog {
public:
    BalanceImportDialog(const FormProtocol& protocol, DetailServices services,
                        ImportEnvironment environment)
        : DetailDialog(protocol, std::move(services), balanceImportControls()),
          environment_(std::move(environment)) {
        controls().setHandler(kFolder, ControlEvent::Change,
                              [this] { listImportFile(controls(), kFolder, kFiles, fileName()); });
        controls().setHandler(kAccept, ControlEvent::Click, [this] { cmdTransferir_Click(); });
        controls().setHandler(kLeave, ControlEvent::Click, [this] { requestClose(); });
    }

    QString caption() const override { return kCaption; }
    int helpContext() const override { return 1041; }
    const details::DialogLayout& layout() const override { return balanceImportLayout(); }

protected:
    void start() override {
        controls().setFieldText(kFolder,
                                environment_.startFolder ? environment_.startFolder() : QString());
        listImportFile(controls(), kFolder, kFiles, fileName());
    }

private:
    BalanceContext context() {
        return BalanceContext{
            services_.db,
            services_.messages,
            services_.clock ? *services_.clock : systemClock_,
            environment_.reportFolder(),
            environment_.panelRuc(),
            environment_.panelRazon(),
            services_.periodo,
            services_.formulario,
            kCaption,
            [this](long transferred, long rejected) {
                controls().setFieldText(kTransferred, balanceTransferredCaption(transferred));
                controls().setFieldText(kRejected, balanceRejectedCaption(rejected));
            }};
    }

    QString fileName() { return balanceImportFileName(context()); }

    void cmdTransferir_Click() {
        const BalanceRun run = [this] {
            BusyScope busy(services_.busy);
            return importTrialBalance(context(), importFolder(controls(), kFolder));
        }();
        // A run that changed nothing shows the labels as they were at first.
        if (run.outcome == ImportOutcome::Refused || run.outcome == ImportOutcome::Failed) {
            controls().setFieldText(kTransferred, initialTransferredCaption());
            controls().setFieldText(kRejected, initialRejectedCaption());
        }
    }

    const ImportEnvironment environment_;
    SystemClock systemClock_;
};

} // namespace

void registerBalanceImport(FormRegistry& registry, const ServicesFactory& services,
                           const details::DetailDialog::Presenter& present,
                           const ImportEnvironment& environment) {
    // Opened by its class name: no member goes in, nothing comes back.
    static const FormProtocol protocol;
    registry.add(QStringLiteral("frmTransferencia"), protocol,
                 [services, present, environment]() -> std::unique_ptr<DetailForm> {
                     auto dialog =
                         std::make_unique<BalanceImportDialog>(protocol, services(), environment);
                     dialog->setPresenter(present);
                     return dialog;
                 });
}

} // namespace kvr::importing
