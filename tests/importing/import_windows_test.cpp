// The import windows as they draw: each caption of a window once, in its
// frame, and the payments imports' wait frame "Espere un momento...", below
// the frame "Archivo", its bar stepping through an import.
#include "detail_dialog_window.h"
#include "import_window_keys.h"
#include "imports_fixture.h"
#include "window_shots.h"
#include "zip_archive.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <algorithm>

namespace kvr::test {
namespace {

using details::DetailDialogWindow;

// Every caption the window draws: its frames' titles and its labels, shown,
// sorted.
QStringList captionsDrawn(const QWidget& window) {
    QStringList drawn;
    for (const QGroupBox* frame : window.findChildren<QGroupBox*>()) {
        if (frame->isVisible() && !frame->title().isEmpty()) {
            drawn << frame->title();
        }
    }
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->isVisible() && !label->text().isEmpty()) {
            drawn << label->text();
        }
    }
    std::sort(drawn.begin(), drawn.end());
    return drawn;
}

class ImportWindows : public ImportsFixture {};

void showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

TEST_F(ImportWindows, EachImportWindowDrawsEachOfItsCaptionsOnce) {
    const QString textImport = QStringLiteral(
        "Seleccione la unidad y el directorio desde el que se desea importar la información :");
    const QString archiveImport = QStringLiteral(
        "Seleccione la unidad y el directorio desde el que desea importar la información");
    struct Case {
        const char* dialog;
        std::vector<std::pair<QString, QVariant>> members;
        QStringList captions; // sorted
    };
    const std::vector<Case> cases{
        {"frmImportarU41",
         {{"sRuc", kDeclarant}},
         {"0          Registros Rechazados", "0          Registros Transferidos",
          "Directorio :", "Resultados de la Importación", textImport}},
        {"frmImportarCasEF",
         {{"sCasilla", "140"}, {"sRuc", kDeclarant}},
         {"0          Registros Modificados", "0          Registros Rechazados",
          "0          Registros Transferidos", "Directorio :", "Resultados de la Importación",
          textImport}},
        {"frmImportarSocios",
         {{"sRuc", kDeclarant}, {"sRegActuales", "3"}},
         {"0          Registros Modificados", "0          Registros Rechazados",
          "0          Registros Transferidos", "Directorio :", "Resultados de la Importación",
          textImport}},
        {"frmTransferencia",
         {{"sRuc", kDeclarant}, {"sRazon", "EMPRESA UNO S.A."}},
         {"0          Registros Rechazados", "0          Registros Transferidos",
          "Directorio :", "Resultados de la importación",
          "Seleccione el directorio donde se encuentra el archivo de datos a importar:"}},
        {"FrmImportar", {}, {"Archivo", "Archivos a Importar :", "Directorios :", archiveImport}},
        {"frmImportAnticipo",
         {},
         {"Archivo", "Archivos a Importar :", "Directorios :", archiveImport}},
    };
    exchange.gsRuc = QString(kDeclarant);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        auto import = make(c.dialog, c.members);
        import->showModal(); // starts it; the scripted presenter shows nothing
        DetailDialogWindow window(*import, QString());
        showActive(window);
        EXPECT_EQ(captionsDrawn(window), c.captions);
    }
}

// A message box that looks at the import's window as it is shown, while the
// import that shows it is still working.
class WatchingMessages final : public Messages {
public:
    std::function<void()> watch;
    QStringList texts;

    Answer show(const MessageBox& box) override {
        texts << box.text;
        if (watch) {
            watch();
        }
        return Answer::Ok;
    }
};

// The two payments imports: each dialog, its archive and the data file the
// archive holds, a line its check takes and one it refuses.
struct PaymentsDialog {
    const char* dialog;
    QString archive;
    QString dataFile;
    QByteArray goodLine;
    QByteArray damagedLine;
};
const std::vector<PaymentsDialog> kPaymentsDialogs{
    {"FrmImportar", "4QZN79899933396_PC.ZIP", "4QZN79899933396_PC.001", "200601|1000|20|||||\r\n",
     "200601|1000|\r\n"},
    {"frmImportAnticipo", "4QZN79899933396_ITAN.ZIP", "4QZN79899933396_ITAN.001",
     "200601|1500|\r\n", "200601|1500|20|\r\n"},
};

// What the wait frame shows at one moment: its caption ("<hidden>" while it
// is hidden), its status line and its bar.
struct WaitFrameSeen {
    QString caption;
    QString status;
    int bar = 0;
    bool operator==(const WaitFrameSeen&) const = default;
};
void PrintTo(const WaitFrameSeen& seen, std::ostream* out) {
    *out << '{' << seen.caption.toStdString() << " | " << seen.status.toStdString() << " | "
         << seen.bar << '}';
}

// A payments import in its window, over message boxes that look at the
// window while the import that shows them is still working.
class PaymentsImportWindow : public ImportWindows {
protected:
    WatchingMessages messages;
    FormRegistry forms;
    QTemporaryDir folder;

    PaymentsImportWindow() {
        exchange.gsRuc = QString(kDeclarant);
        registerImportsInto(forms, messages, app.busy);
    }

    QString inFolder(const QString& name) const { return QDir(folder.path()).filePath(name); }

    // The dialog started; its window is made over it.
    std::unique_ptr<details::DetailDialog> started(const char* dialog) {
        std::unique_ptr<details::DetailDialog> import =
            forms.createAs<details::DetailDialog>(QString::fromLatin1(dialog));
        if (import) {
            import->showModal(); // starts it; the presenter shows nothing
        }
        return import;
    }

    // Types the archive's folder into the folder field and clicks Aceptar.
    void importFromFolder(QWidget& window) {
        typeFolderAndAccept(window, QStringLiteral("DirList"), folder.path(),
                            QStringLiteral("CmdGrabar"));
    }
};

WaitFrameSeen waitFrameOf(const QWidget& window) {
    const auto* frame = window.findChild<QGroupBox*>(QStringLiteral("Frame3"));
    const auto* status = window.findChild<QLabel*>(QStringLiteral("lblbar1"));
    const auto* bar = window.findChild<QProgressBar*>(QStringLiteral("pbar1"));
    if (!frame || !status || !bar) {
        return {QStringLiteral("<none>"), {}, -1};
    }
    return {frame->isVisible() ? frame->title() : QStringLiteral("<hidden>"), status->text(),
            bar->value()};
}

// The wait frame through an import of each dialog, with its bar stepped at each stage
// from 0 to 8: 1 while the archive is read, 2 while its data file is
// checked, 8 once it has passed and its rows are loaded, 0 when the import
// has ended, its caption and status then cleared. A failed reading keeps its
// step. Seen while each message stands over the window, and after the
// import.
TEST_F(PaymentsImportWindow, TheWaitFrameStepsItsBarThroughAnImport) {
    const QString waiting = QStringLiteral("Espere un momento...");
    const QString reading = QStringLiteral("Verificando y descomprimiendo archivo zip");
    const QString checking = QStringLiteral("Verificando archivos descomprimidos");
    enum class Archive { Good, Damaged, NoArchive, NoDataFile };
    const struct {
        const char* name;
        Archive archive;
        QString message;
        WaitFrameSeen whileTold;
        WaitFrameSeen after;
    } cases[] = {
        {"a good archive",
         Archive::Good,
         QStringLiteral("La importación ha terminado satisfactoriamente"),
         {waiting, checking, 8},
         {"", "", 0}},
        {"a damaged data file",
         Archive::Damaged,
         QStringLiteral("El Archivo esta dañado"),
         {waiting, checking, 2},
         {"", "", 0}},
        {"a file that is no archive",
         Archive::NoArchive,
         QStringLiteral("¡Ha ocurrido un error al descomprimir. Reintente la operación!."),
         {waiting, reading, 1},
         {waiting, reading, 1}},
        {"an archive without its data file",
         Archive::NoDataFile,
         QStringLiteral("No se ha encontrado el archivo de información"),
         {waiting, checking, 2},
         {"", "", 0}},
    };
    for (const PaymentsDialog& d : kPaymentsDialogs) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(d.dialog) + ", " + c.name);
            switch (c.archive) {
            case Archive::Good:
                writeZipArchive(inFolder(d.archive), {{d.dataFile, d.goodLine}});
                break;
            case Archive::Damaged:
                writeZipArchive(inFolder(d.archive), {{d.dataFile, d.damagedLine}});
                break;
            case Archive::NoArchive: {
                QFile file(inFolder(d.archive));
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write("not a zip");
                break;
            }
            case Archive::NoDataFile:
                writeZipArchive(inFolder(d.archive), {{QStringLiteral("OTRO.TXT"), "x\r\n"}});
                break;
            }
            std::unique_ptr<details::DetailDialog> import = started(d.dialog);
            ASSERT_TRUE(import);
            DetailDialogWindow window(*import, QString());
            showActive(window);
            EXPECT_EQ(waitFrameOf(window), (WaitFrameSeen{"<hidden>", "", 0}));

            std::vector<WaitFrameSeen> told;
            messages.texts.clear();
            messages.watch = [&] { told.push_back(waitFrameOf(window)); };
            importFromFolder(window);
            messages.watch = nullptr;
            ASSERT_FALSE(messages.texts.isEmpty());
            EXPECT_EQ(messages.texts.front().section(u'\n', 0, 0), c.message);
            EXPECT_EQ(told.front(), c.whileTold);
            EXPECT_EQ(waitFrameOf(window), c.after);
            const auto* bar = window.findChild<QProgressBar*>(QStringLiteral("pbar1"));
            EXPECT_EQ(bar->minimum(), 0);
            EXPECT_EQ(bar->maximum(), 8);
        }
    }
}

// While an import works, the wait frame stands below the frame "Archivo",
// its status over its bar, inside the window; the window keeps its size, no
// larger than 1024x768, whether the frame is shown or not.
TEST_F(PaymentsImportWindow, TheWaitFrameStandsBelowTheArchiveFrame) {
    for (const PaymentsDialog& d : kPaymentsDialogs) {
        SCOPED_TRACE(d.dialog);
        writeZipArchive(inFolder(d.archive), {{d.dataFile, d.goodLine}});
        std::unique_ptr<details::DetailDialog> import = started(d.dialog);
        ASSERT_TRUE(import);
        DetailDialogWindow window(*import, QString());
        showActive(window);
        const QSize before = window.size();
        EXPECT_LE(window.width(), 1024);
        EXPECT_LE(window.height(), 768);

        const auto placed = [&window](const QWidget* w) {
            return w ? QRect(w->mapTo(&window, QPoint(0, 0)), w->size()) : QRect();
        };
        // Measured while the success message stands over the working window.
        QRect archiveFrame;
        QRect waitFrame;
        QRect status;
        QRect bar;
        QRect accept;
        messages.watch = [&] {
            for (const QGroupBox* box : window.findChildren<QGroupBox*>()) {
                archiveFrame = box->title() == u"Archivo" ? placed(box) : archiveFrame;
            }
            waitFrame = placed(window.findChild<QGroupBox*>(QStringLiteral("Frame3")));
            status = placed(window.findChild<QLabel*>(QStringLiteral("lblbar1")));
            bar = placed(window.findChild<QProgressBar*>(QStringLiteral("pbar1")));
            accept = placed(window.findChild<QPushButton*>(QStringLiteral("CmdGrabar")));
            shootWindow(window, QString::fromLatin1(d.dialog) + QStringLiteral("_wait_frame"));
        };
        importFromFolder(window);
        messages.watch = nullptr;

        ASSERT_FALSE(archiveFrame.isEmpty());
        ASSERT_FALSE(waitFrame.isEmpty());
        EXPECT_GE(waitFrame.top(), archiveFrame.bottom());
        EXPECT_TRUE(window.rect().contains(waitFrame));
        EXPECT_TRUE(waitFrame.contains(status));
        EXPECT_TRUE(waitFrame.contains(bar));
        EXPECT_LE(status.bottom(), bar.top());
        EXPECT_GE(bar.width(), waitFrame.width() / 2);
        EXPECT_GE(accept.top(), waitFrame.bottom());
        EXPECT_EQ(window.size(), before);
    }
}

} // namespace
} // namespace kvr::test
