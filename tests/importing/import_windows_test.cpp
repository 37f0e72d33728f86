// The import windows as they draw: each caption of a window once, in its
// frame, and the archive import's frame "Espere un momento..." in sight while
// the import works.
#include "detail_dialog_window.h"
#include "imports_fixture.h"
#include "zip_archive.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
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

TEST_F(ImportWindows, TheArchiveImportShowsItsWaitFrameWhileItWorks) {
    QTemporaryDir folder;
    writeZipArchive(QDir(folder.path()).filePath(QStringLiteral("4QZN79899933396_PC.ZIP")),
                    {{QStringLiteral("4QZN79899933396_PC.001"), "200601|1000|20|||||\r\n"}});
    exchange.gsRuc = QString(kDeclarant);
    // The archive import registered over the watching message boxes.
    WatchingMessages messages;
    FormRegistry forms;
    importing::registerImports(
        forms,
        [&] {
            details::DetailServices services{db(), messages, app.services.util, app.busy, forms};
            services.exchange = &exchange;
            return services;
        },
        [](details::DetailDialog&) {},
        importing::ImportEnvironment{[this] { return reportFolder.path(); },
                                     [] { return QStringLiteral("tester"); }, [](const QString&) {},
                                     [] { return QString(); }});
    std::unique_ptr<details::DetailDialog> import =
        forms.createAs<details::DetailDialog>(QStringLiteral("FrmImportar"));
    ASSERT_TRUE(import);
    import->showModal(); // starts it; the presenter shows nothing
    DetailDialogWindow window(*import, QString());
    showActive(window);
    // The frame of the running import: its caption over the status line.
    auto* frame = window.findChild<QLabel*>(QStringLiteral("Frame3"));
    ASSERT_TRUE(frame);
    EXPECT_FALSE(frame->isVisible()); // hidden until an import starts

    auto* typed = window.findChild<QLineEdit*>(QStringLiteral("DirList"));
    ASSERT_TRUE(typed);
    typed->setFocus();
    typed->selectAll();
    QTest::keyClicks(typed, folder.path());
    QStringList seen;
    messages.watch = [&] {
        auto* status = window.findChild<QLabel*>(QStringLiteral("lblbar1"));
        seen << (frame->isVisible() ? frame->text() : QStringLiteral("<hidden>"))
             << (status ? status->text() : QStringLiteral("<none>"));
    };
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("CmdGrabar")), Qt::LeftButton);
    ASSERT_EQ(messages.texts.value(0).section(u'\n', 0, 0),
              "La importación ha terminado satisfactoriamente");
    EXPECT_EQ(seen, (QStringList{"Espere un momento...", "Verificando archivos descomprimidos"}));
}

} // namespace
} // namespace kvr::test
