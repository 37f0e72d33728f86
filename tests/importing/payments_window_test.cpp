// The box 128 assistant in its real window: "Importar" brings the payments
// of an archive in through the import's own window, and the sheet then shows
// what is stored and nothing else.
#include "assistant_dialog.h"
#include "detail_dialog_window.h"
#include "imports_fixture.h"
#include "zip_archive.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace kvr::test {
namespace {

using details::DetailDialogWindow;

// The declarant's payments-on-account archive and its data entry.
const QString kArchive = QStringLiteral("4QZN79899933396_PC.ZIP");
const QString kEntry = QStringLiteral("4QZN79899933396_PC.001");

class PaymentsWindow : public ImportsFixture {
protected:
    QTemporaryDir archives;

    static void showActive(QWidget& window) {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    static void press(QWidget& window, const char* button) {
        auto* pushed = window.findChild<QPushButton*>(button);
        ASSERT_TRUE(pushed) << button;
        QTest::mouseClick(pushed, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    static QString shown(QWidget& window, const QString& field) {
        auto* edit = window.findChild<QLineEdit*>(field);
        return edit ? edit->text() : QStringLiteral("<none>");
    }

    // The payments of kind 4 as "per_pag|saluti|compen|pago_iean|pago_iean_r|otrcre|pago_r|factor".
    QStringList payments() {
        return rows("SELECT per_pag, saluti, compen, pago_iean, pago_iean_r, otrcre, pago_r, "
                    "factor FROM TMPACTA WHERE tipo_asist = '4' ORDER BY per_pag");
    }
};

// The return holds March = 5,000; the archive brings January, February and
// May (8,600 in all). The sheet shows the archive's months only, its total is
// theirs, and Aceptar stores them without March.
TEST_F(PaymentsWindow, AnImportedArchiveIsWhatTheSheetShowsAndAceptarStores) {
    db().execute("INSERT INTO TMPACTA (per_pag, tipo_asist, saluti, compen, pago_iean, "
                 "pago_iean_r, otrcre, pago_r, factor) "
                 "VALUES ('200603', '4', '5000', ' ', ' ', ' ', ' ', ' ', 1)");
    writeZipArchive(QDir(archives.path()).filePath(kArchive), {{kEntry, "200601|1000|||||500|\r\n"
                                                                        "200602||2000|||||\r\n"
                                                                        "200605||||||5100|\r\n"}});

    auto assistant = make<assistants::AssistantDialog>(
        "FrmAnexo128",
        {{"sRuc", QString(kDeclarant)}, {"iAccion", 1}, {"bHistorico", false}, {"sCorrel", ""}});
    assistant->showModal(); // starts it; the scripted presenter shows nothing
    DetailDialogWindow sheet(*assistant, QString());
    showActive(sheet);
    EXPECT_EQ(shown(sheet, "TxtUtilSaldo_3"), "5,000");
    EXPECT_EQ(shown(sheet, "TxtTotalImp"), "5,000");

    // The import's window: the archives' folder typed, the archive chosen
    // from the list with the keyboard, Aceptar, then Salir.
    QStringList listed;
    scripts.push_back([&](details::DetailDialog& import) {
        DetailDialogWindow window(import, QString());
        showActive(window);
        auto* folder = window.findChild<QLineEdit*>("DirList");
        ASSERT_TRUE(folder);
        folder->selectAll();
        QTest::keyClicks(folder, archives.path());
        auto* files = window.findChild<QComboBox*>("flListaFiles");
        ASSERT_TRUE(files);
        for (int i = 0; i < files->count(); ++i) {
            listed << files->itemText(i);
        }
        files->setFocus();
        QTest::keyClick(files, Qt::Key_Down);
        press(window, "CmdGrabar");
        press(window, "CmdCancelar");
        EXPECT_TRUE(import.closeRequested());
    });
    press(sheet, "CmdImportar");
    EXPECT_EQ(listed, QStringList{kArchive});
    EXPECT_EQ(takeMessages(), QStringList{"La importación ha terminado satisfactoriamente\n"
                                          "Se importaron los pagos de los meses 01, 02 y 05."});

    const std::vector<std::pair<QString, QString>> cells{
        {"TxtUtilSaldo_1", "1,000"}, {"TxtPagos_1", "500"},   {"TxtTotal_1", "1,500"},
        {"TxtCompen_2", "2,000"},    {"TxtTotal_2", "2,000"}, {"TxtUtilSaldo_3", ""},
        {"TxtTotal_3", ""},          {"TxtPagos_5", "5,100"}, {"TxtTotal_5", "5,100"},
        {"TxtTotalImp", "8,600"},
    };
    for (const auto& [field, text] : cells) {
        EXPECT_EQ(shown(sheet, field), text) << field.toStdString();
    }

    press(sheet, "CmdGrabar");
    EXPECT_TRUE(assistant->closeRequested());
    EXPECT_EQ(assistant->member("dTotal").toDouble(), 8600.0);
    EXPECT_EQ(payments(), (QStringList{"200601|1000| | | | |500|1", "200602| |2000| | | | |1",
                                       "200605| | | | | |5100|1"}));
}

// The import's own window as a person uses it: the folder typed, the list
// showing the archive already chosen, then Aceptar with the mouse. The file
// on disk may carry any letter case.
TEST_F(PaymentsWindow, TheListChoosesTheFoldersArchiveAndAceptarImportsIt) {
    struct Case {
        const char* dialog;
        QString onDisk;
        QString entry;
        QByteArray lines;
        const char* kind;
        QStringList stored; // per_pag|saluti|compen of the kind
    };
    const std::vector<Case> cases{
        {"FrmImportar",
         kArchive,
         kEntry,
         "200601|1000|20|||||\r\n200602|2000||||||\r\n",
         "4",
         {"200601|1000|20", "200602|2000|~"}},
        {"FrmImportar",
         kArchive.toLower(),
         kEntry.toLower(),
         "200603|3000||||||\r\n",
         "4",
         {"200603|3000|~"}},
        {"frmImportAnticipo",
         QStringLiteral("4qzn79899933396_itan.zip"),
         QStringLiteral("4QZN79899933396_ITAN.001"),
         "200604|400|\r\n",
         "9",
         {"200604|400|~"}},
    };
    exchange.gsRuc = QString(kDeclarant);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.onDisk.toStdString());
        exchange.gbImportado = false;
        QTemporaryDir folder;
        writeZipArchive(QDir(folder.path()).filePath(c.onDisk), {{c.entry, c.lines}});
        auto import = make(c.dialog, {});
        import->showModal(); // starts it; the scripted presenter shows nothing
        DetailDialogWindow window(*import, QString());
        showActive(window);
        auto* typed = window.findChild<QLineEdit*>("DirList");
        auto* files = window.findChild<QComboBox*>("flListaFiles");
        ASSERT_TRUE(typed && files);
        typed->setFocus();
        typed->selectAll();
        QTest::keyClicks(typed, folder.path());
        EXPECT_EQ(files->count(), 1);
        EXPECT_EQ(files->currentText(), c.onDisk);
        press(window, "CmdGrabar");
        EXPECT_EQ(takeMessages().value(0).section(u'\n', 0, 0),
                  "La importación ha terminado satisfactoriamente");
        EXPECT_EQ(rows(QStringLiteral("SELECT per_pag, saluti, compen FROM TMPACTA WHERE "
                                      "tipo_asist = '%1' ORDER BY per_pag")
                           .arg(c.kind)),
                  c.stored);
        EXPECT_TRUE(exchange.gbImportado);
        press(window, "CmdCancelar");
        EXPECT_TRUE(import->closeRequested());
    }
}

} // namespace
} // namespace kvr::test
