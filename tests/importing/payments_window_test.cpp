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

} // namespace
} // namespace kvr::test
