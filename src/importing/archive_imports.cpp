#include "busy.h"
#include "field_kit.h"
#include "import_window.h"
#include "paths.h"
#include "payments_archive.h"
#include "payments_load.h"
#include "register_imports.h"

#include <QCoreApplication>
#include <array>

// The payment-history imports behind the payment assistants: each reads the
// one data file of a ZIP archive named after the return's RUC and replaces
// the TMPACTA rows of its payment kind with one row per line, in one
// transaction. The archive is read in memory: nothing is extracted to disk.
namespace kvr::importing {

namespace {

using details::DetailDialog;
using details::DetailServices;

const QString kFolder = QStringLiteral("DirList");
const QString kFiles = QStringLiteral("flListaFiles");
const QString kWaitFrame = QStringLiteral("Frame3");
const QString kStatus = QStringLiteral("lblbar1");
const QString kBar = QStringLiteral("pbar1");
const QString kAccept = QStringLiteral("CmdGrabar");
const QString kLeave = QStringLiteral("CmdCancelar");

constexpr auto kNoFile = "No se ha encontrado el archivo de información";
constexpr auto kUnreadable = "¡Ha ocurrido un error al descomprimir. Reintente la operación!.";
constexpr auto kArchiveDamaged = "El Archivo esta dañado";
constexpr auto kWaiting = "Espere un momento...";
constexpr auto kReading = "Verificando y descomprimiendo archivo zip";
constexpr auto kChecking = "Verificando archivos descomprimidos";

// The steps the wait frame's bar shows: the archive read, its data file
// checked, the checked file loaded; none once the import has ended.
constexpr int kStepsDone = 0;
constexpr int kArchiveRead = 1;
constexpr int kFileChecked = 2;
constexpr int kRowsLoaded = 8;

// What sets one payments import apart from the other: its dialog, the
// archive's suffix and what it loads.
struct PaymentsImport {
    QString dialog;
    QString suffix;
    const PaymentsTable& table;
};

const std::array<PaymentsImport, 2>& paymentsImports() {
    static const std::array<PaymentsImport, 2> kImports{{
        {QStringLiteral("FrmImportar"), QStringLiteral("_PC.ZIP"), paymentsTables()[0]},
        {QStringLiteral("frmImportAnticipo"), QStringLiteral("_ITAN.ZIP"), paymentsTables()[1]},
    }};
    return kImports;
}

std::vector<ControlDef> importControls() {
    auto control = [](const QString& name, ControlKind kind) {
        ControlDef def;
        def.name = name;
        def.kind = kind;
        return def;
    };
    const ControlDef folder = control(kFolder, ControlKind::TextField);
    const ControlDef files = control(kFiles, ControlKind::ComboBox);
    ControlDef waitFrame = details::groupCaption(kWaitFrame, QString::fromUtf8(kWaiting));
    waitFrame.visible = false;
    return {folder,
            files,
            waitFrame,
            details::labelControl(kStatus),
            control(kBar, ControlKind::ProgressBar),
            details::buttonControl(kAccept, QStringLiteral("&Aceptar")),
            details::buttonControl(kLeave, QStringLiteral("&Salir"))};
}

// The frame "Archivo": the instruction, then each list under its caption
// (the folder field stands for the drive and folder lists); below it the
// frame of the running import, its status over its bar; then the buttons.
const details::DialogLayout& archiveLayout() {
    static const details::DialogLayout kLayout = [] {
        details::DialogLayout layout{
            QStringLiteral("Archivo"),
            {{QStringLiteral("Seleccione la unidad y el directorio desde el que desea importar la "
                             "información"),
              QString()},
             {QStringLiteral("Directorios :"), QString()},
             {QString(), kFolder},
             {QStringLiteral("Archivos a Importar :"), QString()},
             {QString(), kFiles}},
            {kAccept, kLeave}};
        layout.below = {{kWaitFrame, {{QString(), kStatus}, {QString(), kBar}}}};
        return layout;
    }();
    return kLayout;
}

class PaymentsImportDialog : public DetailDialog {
public:
    PaymentsImportDialog(const FormProtocol& protocol, DetailServices services,
                         const PaymentsImport& import, std::function<QString()> startFolder)
        : DetailDialog(protocol, std::move(services), importControls()), import_(import),
          startFolder_(std::move(startFolder)) {
        controls().setHandler(kFolder, ControlEvent::Change, [this] { listArchives(); });
        controls().setHandler(kAccept, ControlEvent::Click, [this] { importArchive(); });
        controls().setHandler(kLeave, ControlEvent::Click, [this] { requestClose(); });
    }

    QString caption() const override { return import_.table.caption; }
    int helpContext() const override { return 1032; }
    const details::DialogLayout& layout() const override { return archiveLayout(); }
    QString leaveCommand() const override { return kLeave; }

protected:
    // The archive's name comes from the RUC the assistant handed over; the
    // folder shown first is the one the program gives.
    void start() override {
        archiveName_ = KeyNombreArchivo(exchange().gsRuc, import_.suffix, services_.util);
        controls().setFieldText(kFolder, startFolder_ ? startFolder_() : QString());
        listArchives();
    }

private:
    ReturnExchange& exchange() { return services_.exchange ? *services_.exchange : scratch_; }

    QString folder() const {
        return paths::withFinalSeparator(paths::normalize(controls().field(kFolder).text));
    }

    // The folder's file named as the archive, letter case aside, chosen.
    void listArchives() { listImportFile(controls().combo(kFiles), folder(), archiveName_); }

    void show(const char* text, const QString& title, Icon icon) {
        services_.messages.show({QString::fromUtf8(text), title, Buttons::Ok, icon, 0});
    }

    void setStatus(const char* text) { controls().setFieldText(kStatus, QString::fromUtf8(text)); }

    // The bar at `step` of its eight, then the window drawn as it stands.
    void showStep(int step) {
        controls().progress(kBar).value = step;
        drawNow();
    }

    // The window draws what the import shows now (the frame of the running
    // import, its status), before the import goes on: the import works
    // without returning to the window. The user's input waits for its end.
    static void drawNow() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

    void importArchive() {
        exchange().giModo = 0;
        const QString chosen = controls().combo(kFiles).text();
        const std::optional<QString> path =
            chosen.isEmpty() ? std::nullopt : paths::confinedFile(folder(), chosen);
        if (!path) {
            show(kNoFile, caption(), Icon::Exclamation);
            controls().setFieldText(kStatus, QString());
            return;
        }
        BusyScope busy(services_.busy);
        FrameState& waitFrame = controls().frame(kWaitFrame);
        waitFrame.visible = true;
        waitFrame.caption = QString::fromUtf8(kWaiting);
        ProgressState& bar = controls().progress(kBar);
        bar.minimum = 0;
        bar.maximum = kRowsLoaded;
        setStatus(kReading);
        showStep(kArchiveRead);
        const EntryRead read = readDataEntry(*path, dataEntryName(chosen));
        if (!read.bytes && read.failure == EntryFailure::Unreadable) {
            // The frame keeps the step it failed at.
            show(kUnreadable, caption(), Icon::Critical);
            return;
        }
        setStatus(kChecking);
        showStep(kFileChecked);
        exchange().gbImportado =
            read.bytes &&
            loadPaymentsData(services_.db, services_.messages, import_.table, services_.periodo,
                             *read.bytes, [this] { showStep(kRowsLoaded); });
        if (!read.bytes) {
            // A missing data file is told; one too large to be a payment
            // history is a damaged file.
            if (read.failure == EntryFailure::Missing) {
                show(kNoFile, caption(), Icon::Exclamation);
            } else {
                show(kArchiveDamaged, kProgramTitle, Icon::Critical);
            }
        }
        // The frame stays, empty, until the window closes.
        controls().progress(kBar).value = kStepsDone;
        controls().setFieldText(kStatus, QString());
        controls().frame(kWaitFrame).caption = QString();
    }

    const PaymentsImport& import_;
    const std::function<QString()> startFolder_;
    QString archiveName_;
    ReturnExchange scratch_;
};

} // namespace

void registerArchiveImports(FormRegistry& registry, const ServicesFactory& services,
                            const details::DetailDialog::Presenter& present,
                            const ImportEnvironment& environment) {
    static const FormProtocol protocol;
    for (const PaymentsImport& import : paymentsImports()) {
        addImportDialog<PaymentsImportDialog>(registry, import.dialog, protocol, services, present,
                                              std::cref(import), environment.startFolder);
    }
}

} // namespace kvr::importing
