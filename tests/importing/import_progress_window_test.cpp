// A long import in its real window, with the program's busy state: while the
// file is read a progress window, modal to the program, shows how far the
// reading has gone and the event loop keeps running; when the run ends the
// progress window is gone and the counts and rows are those of the file.
#include "busy_cursor.h"
#include "detail_dialog_window.h"
#include "import_cases.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace kvr::test {
namespace {

const QString kCaption =
    QStringLiteral("Importar Detalle de Retención 4.1% - Distribución de Utilidades");
const QString kProgressFile = QStringLiteral("0QZN20100066603RETENC41.TXT");

class ImportProgressWindow : public ImportsFixture {
protected:
    CursorBusyState busy;
    FormRegistry forms;
    QTemporaryDir importDir;

    ImportProgressWindow() {
        db().execute("DELETE FROM PARAM WHERE Numero = '916'");
        db().execute("INSERT INTO PARAM VALUES ('916', '20030101', ' 0.041', '000')");
        registerImportsInto(forms, app.messages, busy);
    }
};

// What the progress window showed at one moment of the run.
struct Seen {
    QString title;
    QString label;
    int value = 0;
    int maximum = 0;
    bool modal = false;
};

TEST_F(ImportProgressWindow, ALongImportShowsHowFarTheReadingHasGone) {
    // 300 lines, each padded with blanks after its last separator to 4000
    // bytes: a file of 1.2 MB that the run reads twice.
    QFile file(QDir(importDir.path()).filePath(kProgressFile));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const std::vector<QByteArray> lines{
        "1|10203040|1|Perez|Gomez|Juan||20060310|1000||",
        "6|20100066603|0||||Comercial Andina sac|20050601|2500.50|20070417|",
        "01|10203040||Perez||Ana||20060310|300|20060920|"};
    for (int i = 0; i < 100; ++i) {
        for (const QByteArray& line : lines) {
            file.write(line.leftJustified(4000, ' ') + "\r\n");
        }
    }
    file.close();

    std::unique_ptr<details::DetailDialog> import =
        forms.createAs<details::DetailDialog>(QStringLiteral("frmImportarU41"));
    ASSERT_TRUE(import);
    import->setMember(QStringLiteral("sRuc"), QString(kDeclarant));
    import->showModal(); // starts it; the presenter shows nothing
    details::DetailDialogWindow window(*import, QString());
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    auto* folder = window.findChild<QLineEdit*>("DirDirectorio");
    ASSERT_TRUE(folder);
    folder->setFocus();
    folder->selectAll();
    QTest::keyClicks(folder, importDir.path());

    std::vector<Seen> seen;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* progress = qobject_cast<QProgressDialog*>(top);
            if (progress && progress->isVisible()) {
                seen.push_back({progress->windowTitle(), progress->labelText(), progress->value(),
                                progress->maximum(), progress->isModal()});
            }
        }
    });
    watch.start();
    app.messages.script({Answer::Yes});
    auto* accept = window.findChild<QPushButton*>("cmdTransferir");
    ASSERT_TRUE(accept);
    QTest::mouseClick(accept, Qt::LeftButton);
    watch.stop();

    ASSERT_GE(seen.size(), 3U);
    EXPECT_EQ(seen.front().title, kCaption);
    EXPECT_EQ(seen.front().label, QStringLiteral("Leyendo el archivo..."));
    EXPECT_EQ(seen.front().maximum, 1000);
    EXPECT_TRUE(seen.front().modal);
    EXPECT_LT(seen.front().value, 400); // seen within the first of the two readings
    EXPECT_EQ(seen.back().value, 1000);
    for (std::size_t i = 1; i < seen.size(); ++i) {
        EXPECT_GE(seen[i].value, seen[i - 1].value);
    }
    QCoreApplication::processEvents();
    for (QWidget* top : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(qobject_cast<QProgressDialog*>(top)) << "a progress window stays";
    }

    EXPECT_EQ(takeMessages(),
              QStringList{"Si usted tiene registradas distribuciones éstas se eliminarán. Desea "
                          "Continuar ?"});
    QStringList labels;
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (label->text().contains(QStringLiteral("Registros")) && label->isVisible()) {
            labels << label->text();
        }
    }
    labels.sort();
    EXPECT_EQ(labels, (QStringList{"0  Registros Rechazados.", "300  Registros Adicionados."}));
    EXPECT_EQ(db().scalar("SELECT count(*) FROM TMPFQZNREDUIT").toInt(), 300);
    EXPECT_EQ(dumpRows(db(),
                       "SELECT tipo_doc, nro_doc, num_correlativo, des_nom_razon, fec_dist_div, "
                       "mto_imp_base, mto_retenc FROM TMPFQZNREDUIT WHERE num_correlativo <= 3 "
                       "OR num_correlativo = 300 ORDER BY num_correlativo",
                       7),
              (QStringList{"1|10203040|1|PEREZ GOMEZ, JUAN|2006-03-10|1000|41.00",
                           "6|20100066603|2|COMERCIAL ANDINA SAC|2005-06-01|2500.50|102.54",
                           "1|10203040|3|PEREZ , ANA|2006-03-10|300|12.30",
                           "1|10203040|300|PEREZ , ANA|2006-03-10|300|12.30"}));
}

} // namespace
} // namespace kvr::test
