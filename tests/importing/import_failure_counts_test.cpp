// The counts an import window shows while it tells that a run stored
// nothing: the box stands over the counts the window keeps afterwards (what
// was stored: nothing, so the first texts), never over the counts of the
// lines read before the failure nor those of an earlier run.
#include "detail_dialog_window.h"
#include "entry_test_helpers.h"
#include "import_window_keys.h"
#include "imports_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace kvr::test {
namespace {

using details::DetailDialogWindow;

const QStringList kCountLabels{"lblTransferidos", "lblModificados", "lblRechazados"};

// The count labels a window shows, by name; the hidden ones left out.
QStringList countsShown(const QWidget& window) {
    QStringList shown;
    for (const QString& name : kCountLabels) {
        const auto* label = window.findChild<QLabel*>(name);
        if (label && label->isVisible()) {
            shown << label->text();
        }
    }
    return shown;
}

// Boxes that answer Yes to a question and look at the window while each
// stands.
class CountsWatchingMessages final : public Messages {
public:
    std::function<QStringList()> watch;
    QStringList texts;
    std::vector<QStringList> seen; // the counts shown while each box stood

    Answer show(const MessageBox& box) override {
        texts << box.text;
        // A box waits in an event loop of its own, where the window
        // behind it draws what it was last given.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        seen.push_back(watch ? watch() : QStringList{});
        return box.buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
    }
};

class ImportFailureCounts : public ImportsFixture {
protected:
    CountsWatchingMessages messages;
    FormRegistry forms;
    QTemporaryDir folder;

    ImportFailureCounts() {
        seedCountries(db());
        db().execute("DELETE FROM PARAM WHERE Numero = '916'");
        db().execute("INSERT INTO PARAM VALUES ('916', '20030101', ' 0.041', '000')");
        registerImportsInto(forms, messages, app.busy);
    }

    void writeImportFile(const QString& name, const QByteArray& lines) {
        QFile file(QDir(folder.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(lines);
    }

    // Types the folder into the folder field and clicks Aceptar, as the user does.
    void importFromFolder(QWidget& window) {
        typeFolderAndAccept(window, QStringLiteral("DirDirectorio"), folder.path(),
                            QStringLiteral("cmdTransferir"));
    }

    // The number of the next report registered in SPOOL.
    QString nextReport() {
        const qlonglong last =
            db().scalar("SELECT coalesce(max(CAST(substr(Archivo, 1, 8) AS INTEGER)), 0) "
                        "FROM SPOOL")
                .toLongLong();
        return QString::number(last + 1).rightJustified(8, u'0') + ".PRN";
    }
};

// Each import: a first run stores two lines and shows their counts; the next
// run fails (its report cannot be written where a folder stands at its
// name), or its file is refused: its message stands over the first texts,
// which stay.
TEST_F(ImportFailureCounts, AFailureIsToldOverTheCountsOfWhatWasStored) {
    const QStringList firstTexts{"0          Registros Transferidos",
                                 "0          Registros Modificados",
                                 "0          Registros Rechazados"};
    const QStringList firstBalanceTexts{"0          Registros Transferidos",
                                        "0          Registros Rechazados"};
    enum class Next { ReportBlocked, Refused };
    struct Case {
        const char* dialog;
        std::vector<std::pair<QString, QVariant>> members;
        QString file;
        QByteArray twoLines;
        QStringList twoStored;
        Next next;
        QByteArray nextLines;
        QString blocked; // the report's name the next run needs ("" for the next SPOOL number)
        QStringList nothingStored;
    };
    const QString balanceFile = QStringLiteral("0QZN201000666032006.TXT");
    const std::vector<Case> cases{
        {"frmImportarU41",
         {{"sRuc", kDeclarant}},
         "0QZN20100066603RETENC41.TXT",
         "1|10203040|1|Perez|Gomez|Juan||20060310|1000||\r\n"
         "1|10203041|1|Ruiz|Diaz|Ana||20060311|2000||\r\n",
         {"2  Registros Adicionados.", "0  Registros Rechazados."},
         Next::ReportBlocked,
         "1|10203042|1|Soto|Vera|Luis||20060312|3000||\r\n",
         {},
         {firstTexts.first(), firstTexts.last()}},
        {"frmImportarCasEF",
         {{"sCasilla", "140"}, {"sRuc", kDeclarant}},
         "0QZN20100066603140.TXT",
         "1|10203040|1|PEREZ||JUAN||10201|\r\n1|10203041|1|RUIZ||ANA||10201|\r\n",
         {"2  Registros Adicionados.", "0  Registros Modificados.", "0  Registros Rechazados."},
         Next::ReportBlocked,
         "1|10203042|1|SOTO||LUIS||10201|\r\n",
         {},
         firstTexts},
        {"frmImportarSocios",
         {{"sRuc", kDeclarant}, {"sRegActuales", "0"}},
         "0QZN20100066603SOCIOS.TXT",
         "01|01|10203040|Pérez Gómez, Juan|15/06/1960||50|01/03/1990|\r\n"
         "01|01|10203041|Ruiz Díaz, Ana|15/06/1961||20|01/03/1990|\r\n",
         {"2  Registros Adicionados.", "0  Registros Modificados.", "0  Registros Rechazados."},
         Next::ReportBlocked,
         "01|01|10203042|Soto Vera, Luis|15/06/1962||10|01/03/1990|\r\n",
         {},
         firstTexts},
        {"frmTransferencia",
         {{"sRuc", kDeclarant}, {"sRazon", "EMPRESA DE PRUEBA SAC"}},
         balanceFile,
         "101|100|0|50|30|0|0|\r\n601|||500|500|||\r\n",
         {"2 Transferidos", "0 Rechazados"},
         Next::ReportBlocked,
         "101|100|0|50|30|0|0|\r\n999|1||||||\r\n",
         "0QZN201000666032006.Err",
         firstBalanceTexts},
        {"frmTransferencia",
         {{"sRuc", kDeclarant}, {"sRazon", "EMPRESA DE PRUEBA SAC"}},
         balanceFile,
         "101|100|0|50|30|0|0|\r\n601|||500|500|||\r\n",
         {"2 Transferidos", "0 Rechazados"},
         Next::Refused,
         "101|100|0|50|30|0|\r\n",
         {},
         firstBalanceTexts},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + (c.next == Next::Refused ? ", refused" : ""));
        std::unique_ptr<details::DetailDialog> import =
            forms.createAs<details::DetailDialog>(QString::fromLatin1(c.dialog));
        ASSERT_TRUE(import);
        for (const auto& [name, value] : c.members) {
            import->setMember(name, value);
        }
        import->showModal(); // starts it; the presenter shows nothing
        DetailDialogWindow window(*import, QString());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        messages.watch = [&window] { return countsShown(window); };

        writeImportFile(c.file, c.twoLines);
        importFromFolder(window);
        ASSERT_EQ(countsShown(window), c.twoStored) << messages.texts.join('\n').toStdString();

        messages.texts.clear();
        messages.seen.clear();
        writeImportFile(c.file, c.nextLines);
        const QString blocked = c.blocked.isEmpty() ? nextReport() : c.blocked;
        if (c.next == Next::ReportBlocked) {
            ASSERT_TRUE(QDir(reportFolder.path()).mkdir(blocked));
        }
        importFromFolder(window);
        ASSERT_FALSE(messages.seen.empty());
        EXPECT_EQ(messages.seen.back(), c.nothingStored) << messages.texts.join('\n').toStdString();
        EXPECT_EQ(countsShown(window), c.nothingStored);
        if (c.next == Next::ReportBlocked) {
            QDir(reportFolder.path()).rmdir(blocked);
        }
    }
}

} // namespace
} // namespace kvr::test
