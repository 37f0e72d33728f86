#include "balance_import.h"
#include "busy.h"
#include "field_kit.h"
#include "import_window.h"
#include "register_imports.h"

// The window of the trial-balance import (frmTransferencia), opened by the
// return form's trial-balance list: the folder, the file list showing the
// return's file, and the counts of the last run. The taxpayer is the one the
// return form hands over (members sRuc and sRazon), whatever the status bar
// shows meanwhile.
namespace kvr::importing {

namespace {

using details::DetailServices;

const QString kTransferred = QStringLiteral("lblTransferidos");
const QString kBalanceRejected = QStringLiteral("lblRechazados");
const QString kCaption = QStringLiteral("Importar");
const QString kRuc = QStringLiteral("sRuc");
const QString kRazon = QStringLiteral("sRazon");

std::vector<ControlDef> balanceCounts() {
    return {details::labelControl(kTransferred, initialTransferredCaption()),
            details::labelControl(kBalanceRejected, initialRejectedCaption())};
}

const details::DialogLayout& balanceImportLayout() {
    static const details::DialogLayout kLayout = importWindowLayout(
        QStringLiteral("Seleccione el directorio donde se encuentra el archivo de datos a "
                       "importar:"),
        balanceCounts());
    return kLayout;
}

class BalanceImportDialog : public ImportWindow {
public:
    BalanceImportDialog(const FormProtocol& protocol, DetailServices services,
                        const ImportEnvironment& environment)
        : ImportWindow(protocol, std::move(services),
                       QStringLiteral("Resultados de la importación"), balanceCounts(),
                       environment) {}

    QString caption() const override { return kCaption; }
    int helpContext() const override { return 1041; }
    const details::DialogLayout& layout() const override { return balanceImportLayout(); }

protected:
    QString expectedFile() override { return balanceImportFileName(context()); }

    void cmdTransferir_Click() override {
        const BalanceRun run = [this] {
            BusyScope busy(services_.busy);
            return importTrialBalance(context(), folder());
        }();
        // A run that changed nothing shows the labels as they were at first
        // (already while its message stood).
        if (run.outcome == ImportOutcome::Refused || run.outcome == ImportOutcome::Failed) {
            showFirstCounts();
        }
    }

private:
    BalanceContext context() {
        return BalanceContext{
            services_.db,
            services_.messages,
            clock(),
            environment_.reportFolder(),
            memberText(kRuc),
            memberText(kRazon),
            services_.periodo,
            services_.formulario,
            kCaption,
            [this](long transferred, long rejected) {
                controls().setFieldText(kTransferred, balanceTransferredCaption(transferred));
                controls().setFieldText(kBalanceRejected, balanceRejectedCaption(rejected));
            },
            [this](qint64 done, qint64 total) { services_.busy.progress(done, total); },
            [this] { showFirstCounts(); }};
    }
};

} // namespace

void registerBalanceImport(FormRegistry& registry, const ServicesFactory& services,
                           const details::DetailDialog::Presenter& present,
                           const ImportEnvironment& environment) {
    // Opened by its class name with the return's taxpayer; nothing comes back.
    static const FormProtocol protocol{{{kRuc, MemberType::Text}, {kRazon, MemberType::Text}}, {}};
    addImportDialog<BalanceImportDialog>(registry, QStringLiteral("frmTransferencia"), protocol,
                                         services, present, environment);
}

} // namespace kvr::importing
