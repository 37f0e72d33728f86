#include "command.h"
#include "field_kit.h"
#include "import_window.h"
#include "paths.h"
#include "payments_archive.h"
#include "register_imports.h"
#include "vb_text.h"

#include <array>
#include <set>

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
const QString kAccept = QStringLiteral("CmdGrabar");
const QString kLeave = QStringLiteral("CmdCancelar");

constexpr auto kNoFile = "No se ha encontrado el archivo de información";
constexpr auto kUnreadable = "¡Ha ocurrido un error al descomprimir. Reintente la operación!.";
constexpr auto kDamaged = "El Archivo esta dañado";
constexpr auto kDone = "La importación ha terminado satisfactoriamente";
constexpr auto kSkipped = "Líneas no importadas por tener el periodo vacío o repetido: ";
constexpr auto kReading = "Verificando y descomprimiendo archivo zip";
constexpr auto kChecking = "Verificando archivos descomprimidos";

// The widest text each column takes: the month, then the amounts.
constexpr int kMonthWidth = 6;
constexpr int kAmountWidth = 15;

// What sets one payments import apart from the other.
struct PaymentsImport {
    QString dialog;
    QString caption;
    QString kind; // tipo_asist
    QString suffix;
    QStringList columns; // filled in field order; the first is the month
};

const std::array<PaymentsImport, 2> kImports{{
    {QStringLiteral("FrmImportar"),
     QStringLiteral("Importar Pagos a Cuenta"),
     QStringLiteral("4"),
     QStringLiteral("_PC.ZIP"),
     {QStringLiteral("per_pag"), QStringLiteral("saluti"), QStringLiteral("compen"),
      QStringLiteral("pago_iean"), QStringLiteral("pago_iean_r"), QStringLiteral("otrcre"),
      QStringLiteral("pago_r")}},
    {QStringLiteral("frmImportAnticipo"),
     QStringLiteral("Importar Pagos del ITAN"),
     QStringLiteral("9"),
     QStringLiteral("_ITAN.ZIP"),
     {QStringLiteral("per_pag"), QStringLiteral("saluti")}},
}};

std::vector<ControlDef> importControls() {
    auto control = [](const QString& name, ControlKind kind) {
        ControlDef def;
        def.name = name;
        def.kind = kind;
        return def;
    };
    const ControlDef folder = control(kFolder, ControlKind::TextField);
    const ControlDef files = control(kFiles, ControlKind::ComboBox);
    ControlDef waitFrame = control(kWaitFrame, ControlKind::Frame);
    waitFrame.text = QStringLiteral("Espere un momento...");
    waitFrame.visible = false;
    return {folder,
            files,
            waitFrame,
            details::labelControl(kStatus),
            details::buttonControl(kAccept, QStringLiteral("&Aceptar")),
            details::buttonControl(kLeave, QStringLiteral("&Salir"))};
}

const details::DialogLayout& importLayout() {
    static const details::DialogLayout kLayout{
        QStringLiteral("Archivo"),
        {{QStringLiteral("Seleccione el directorio desde el que desea importar la información"),
          QString()},
         {QStringLiteral("Directorios :"), kFolder},
         {QStringLiteral("Archivos a Importar :"), kFiles},
         {QString(), kStatus}},
        {kAccept, kLeave}};
    return kLayout;
}

// The rows of a checked file, their fields in column order: one per line, keeping the first line of
// each month; the lines left out (1-based), whose month is empty or repeated.
struct ImportRows {
    std::vector<QStringList> rows;
    QStringList skippedLines;
};

ImportRows rowsOf(const QStringList& lines, int fieldCount) {
    ImportRows result;
    std::set<QString> months;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QStringList fields = fieldsOf(lines[i], fieldCount);
        if (fields.front().isEmpty() || !months.insert(fields.front()).second) {
            result.skippedLines << QString::number(i + 1);
            continue;
        }
        result.rows.push_back(std::move(fields));
    }
    return result;
}

// Every field fits its column.
bool fitsColumns(const QStringList& lines, int fieldCount) {
    return std::all_of(lines.begin(), lines.end(), [fieldCount](const QString& line) {
        const QStringList fields = fieldsOf(line, fieldCount);
        for (qsizetype k = 0; k < fields.size(); ++k) {
            if (fields[k].size() > (k == 0 ? kMonthWidth : kAmountWidth)) {
                return false;
            }
        }
        return true;
    });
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

    QString caption() const override { return import_.caption; }
    int helpContext() const override { return 1032; }
    const details::DialogLayout& layout() const override { return importLayout(); }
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
        controls().frame(kWaitFrame).visible = true;
        setStatus(kReading);
        const EntryRead read = readDataEntry(*path, dataEntryName(chosen));
        if (!read.bytes && read.failure == EntryFailure::Unreadable) {
            show(kUnreadable, caption(), Icon::Critical);
            return;
        }
        setStatus(kChecking);
        exchange().gbImportado = read.bytes && load(*read.bytes);
        if (!read.bytes) {
            // A missing data file is told; one too large to be a payment
            // history is a damaged file.
            if (read.failure == EntryFailure::Missing) {
                show(kNoFile, caption(), Icon::Exclamation);
            } else {
                show(kDamaged, kProgramTitle, Icon::Critical);
            }
        }
        controls().setFieldText(kStatus, QString());
    }

    // Checks the data file whole, then replaces the kind's rows in one
    // transaction; true when the rows were written. An empty amount is
    // stored as Null: the amount columns refuse an empty text, and the
    // month's other amounts are kept.
    bool load(const QByteArray& bytes) {
        const int fieldCount = static_cast<int>(import_.columns.size());
        const QStringList lines = dataLines(bytes);
        if (!CuentaPye(lines, fieldCount) || !fitsColumns(lines, fieldCount)) {
            show(kDamaged, kProgramTitle, Icon::Critical);
            return false;
        }
        const ImportRows rows = rowsOf(lines, fieldCount);
        const QString insert = QStringLiteral("INSERT INTO TMPACTA (%1, tipo_asist) VALUES (%2?)")
                                   .arg(import_.columns.join(QStringLiteral(", ")),
                                        QStringLiteral("?, ").repeated(fieldCount));
        const bool written = runCommand(services_.db, services_.messages, caption(), [&] {
            services_.db.execute(QStringLiteral("DELETE FROM TMPACTA WHERE tipo_asist = ?"),
                                 {import_.kind});
            for (const QStringList& row : rows.rows) {
                db::Params values{row.front()};
                for (qsizetype k = 1; k < row.size(); ++k) {
                    values.push_back(row[k].isEmpty() ? QVariant() : QVariant(row[k]));
                }
                values.push_back(import_.kind);
                services_.db.execute(insert, values);
            }
        });
        if (!written) {
            return false;
        }
        if (!rows.skippedLines.isEmpty()) {
            services_.messages.show(
                {QString::fromUtf8(kSkipped) + rows.skippedLines.join(QStringLiteral(", ")),
                 caption(), Buttons::Ok, Icon::Exclamation, 0});
        }
        // The notice names the months brought in.
        QStringList months;
        for (const QStringList& row : rows.rows) {
            months << row.front();
        }
        const QString notice = importedMonthsNotice(months, services_.periodo);
        services_.messages.show({notice.isEmpty() ? QString::fromUtf8(kDone)
                                                  : QString::fromUtf8(kDone) + u'\n' + notice,
                                 caption(), Buttons::Ok, Icon::Information, 0});
        return true;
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
    for (const PaymentsImport& import : kImports) {
        addImportDialog<PaymentsImportDialog>(registry, import.dialog, protocol, services, present,
                                              std::cref(import), environment.startFolder);
    }
}

} // namespace kvr::importing
