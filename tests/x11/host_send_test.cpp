// The host stand-in's Enviar on a real X server: the demo installation's
// saved return is sent from the window "Valtremo", and the print chooser of
// sent returns then lists the new copy.
#include "acting_as_another_user.h"
#include "clock.h"
#include "database_lock.h"
#include "db_database.h"
#include "environment_variable_set.h"
#include "frm_tip_prn_r_model.h"
#include "messages.h"
#include "permissions_set.h"
#include "session.h"
#include "status_panels.h"
#include "test_services.h"
#include "valtremo_window.h"

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <unistd.h>

using namespace kvr;

namespace {

const QString kBin = QStringLiteral(KVR_BIN_DIR);
const QString kDemoRuc = QStringLiteral("20100070970");

class HostSend : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QProcess prepare;
        prepare.start(kBin + "/zidudaruvi", {"--prepare", installation()});
        ASSERT_TRUE(prepare.waitForFinished(120000));
        ASSERT_EQ(prepare.exitCode(), 0) << prepare.readAllStandardError().toStdString();
    }

    QString windir() const { return dir.path() + "/win"; }
    QString installation() const { return dir.path() + "/kvr"; }
    QString database() const { return installation() + "/kvr.db"; }

    // The host's window over the installation, on the screen; none when it
    // could not be shown. mendero is looked for at `mendero`.
    std::unique_ptr<host::ValtremoWindow> shownWindow(const QString& mendero) {
        auto window = std::make_unique<host::ValtremoWindow>(
            host::HostPrograms{kBin + "/declaro", mendero}, database(), messages, clock);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get(), 20000)) {
            return nullptr;
        }
        return window;
    }

    static void pressEnviar(host::ValtremoWindow& window) {
        QTest::mouseClick(window.findChild<QPushButton*>("cmdEnviar"), Qt::LeftButton);
    }

    // Presses `button` of the dialog shown modally once it is there.
    static void pressInModalDialog(const QString& dialog, const QString& button,
                                   QStringList& listed) {
        auto* timer = new QTimer(qApp); // ends itself once it pressed
        QObject::connect(timer, &QTimer::timeout, [=, &listed] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal->objectName() != dialog) {
                return;
            }
            timer->stop();
            timer->deleteLater();
            if (auto* grid = modal->findChild<QTableWidget*>("grdDeclaraciones")) {
                for (int row = 0; row < grid->rowCount(); ++row) {
                    listed << grid->item(row, 0)->text() + u'|' + grid->item(row, 1)->text();
                }
            }
            QTest::mouseClick(modal->findChild<QPushButton*>(button), Qt::LeftButton);
        });
        timer->start(20);
    }

    QTemporaryDir dir;
    // What mendero would read.
    const test::EnvironmentVariableSet windirSet{"KVR_WINDIR", QFile::encodeName(windir())};
    ScriptedMessages messages;
    const SystemClock clock{};
};

TEST_F(HostSend, TheDemosSavedReturnIsSentAndTheSentReturnChooserListsIt) {
    // No mendero where the window looks for it: the send is still made and the
    // missing program is told.
    const QString mendero = dir.path() + "/sin-mendero/mendero";
    const auto window = shownWindow(mendero);
    ASSERT_TRUE(window);

    QStringList listed;
    pressInModalDialog("FrmEnviar", "cmdEnviar", listed);
    pressEnviar(*window);

    EXPECT_EQ(listed, QStringList{kDemoRuc + "|EMPRESA DEMOSTRACIÓN S.A.C."});
    ASSERT_EQ(messages.shown().size(), 1u);
    const MessageBox& told = messages.shown().front();
    EXPECT_EQ(told.title, "Valtremo");
    EXPECT_TRUE(told.text.startsWith("La declaración del RUC 20100070970 fue enviada con el "
                                     "correlativo 002.\n"))
        << told.text.toStdString();
    EXPECT_TRUE(
        told.text.endsWith("No se pudo iniciar el programa del resumen de envío: " + mendero))
        << told.text.toStdString();

    // The print chooser of sent returns lists the demo's copy made by the
    // preparation and the one just sent.
    Session session;
    session.connection.gsUsuario = "KVR";
    session.connection.gdbBase = db::Database::open(database());
    test::TestServices services;
    StatusPanels panels;
    FrmTipPrnRModel sent(services.services, session, panels, true);
    sent.load();
    QStringList copies;
    for (int row = 0; row < sent.list().rowCount(); ++row) {
        copies << QStringList{sent.list().value(row, "DOC_ID_D").toString(),
                              sent.list().value(row, "CORREL").toString(),
                              sent.list().value(row, "CONTROL").toString()}
                      .join(u'|');
    }
    copies.sort();
    EXPECT_EQ(copies, QStringList({kDemoRuc + "|001|00000001", kDemoRuc + "|002|00000002"}));
}

// With mendero beside the host, the send starts it with the copy's argument,
// and it leaves the sending summary: the registered spool file, the text
// file and its rendering in RPT, the copy in TMP and two lines of Trace.txt.
TEST_F(HostSend, AfterASendMenderoLeavesTheSendingSummary) {
    std::optional<test::EnvironmentVariableSet> menderoMessages(
        std::in_place, "KVR_MESSAGES", QFile::encodeName(dir.path() + "/mendero-messages.log"));
    const auto window = shownWindow(kBin + "/mendero");
    ASSERT_TRUE(window);
    QSignalSpy finished(window.get(), &host::ValtremoWindow::summaryFinished);
    QStringList listed;
    pressInModalDialog("FrmEnviar", "cmdEnviar", listed);

    pressEnviar(*window);

    ASSERT_TRUE(finished.count() > 0 || finished.wait(60000));
    menderoMessages.reset();
    EXPECT_EQ(finished.front().front().toInt(), 0);
    const QString base = "0QZN200600E00000002"; // form, period, marker and control
    for (const QString& file :
         {installation() + "/RPT/" + base + ".PRN", installation() + "/RPT/" + base + ".txt",
          installation() + "/TMP/" + base + ".TXT"}) {
        EXPECT_TRUE(QFileInfo(file).size() > 0) << file.toStdString();
    }
    QFile trace(installation() + "/Trace.txt");
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    EXPECT_GE(trace.readAll().count('\n'), 2);
    const auto db = db::Database::open(database());
    const QString spool =
        db->scalar("SELECT Archivo FROM SPOOL WHERE CodRep = 'RPJ024'").toString();
    EXPECT_TRUE(QFileInfo(installation() + "/RPT/" + spool).size() > 0) << spool.toStdString();
}

TEST_F(HostSend, AFailedCopyIsToldAndLeavesNoSentCopy) {
    auto db = db::Database::open(database());
    db->execute("CREATE TRIGGER refuse_copy BEFORE INSERT ON HFMBWSOCIOS "
                "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    db.reset();
    const auto window = shownWindow(kBin + "/mendero");
    ASSERT_TRUE(window);
    QStringList listed;
    pressInModalDialog("FrmEnviar", "cmdEnviar", listed);

    pressEnviar(*window);

    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown().front().text.startsWith("Error Número : "))
        << messages.shown().front().text.toStdString();
    EXPECT_EQ(messages.shown().front().icon, Icon::Critical);
    db = db::Database::open(database());
    for (const char* table : {"HCAB", "HDET", "HACTA"}) {
        EXPECT_EQ(
            db->scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE CORREL = '002'").arg(table))
                .toInt(),
            0)
            << table;
    }
}

// declaro holds the database (its hold taken here as declaro takes it) when
// a hard link to the file is made. The send, from a window pointed at the
// link or at the first name, refuses: through the link it would write where
// declaro, working through the other name, does not look. With one name
// again it sends beside declaro; beside upgrado it never does.
TEST_F(HostSend, ItSendsBesideDeclaroButNeitherThroughASecondNameNorBesideUpgrado) {
    const QString database = QFileInfo(this->database()).canonicalFilePath();
    const QString link = QFileInfo(installation()).canonicalFilePath() + "/enlace.db";
    auto declaro = std::make_unique<DatabaseLock>(database, DatabaseLock::Hold::WorkingTables);
    ASSERT_TRUE(declaro->take()) << declaro->refusal().toStdString();
    ASSERT_EQ(::link(QFile::encodeName(database).constData(), QFile::encodeName(link).constData()),
              0);
    const auto sentCopies = [&] {
        return db::Database::open(database)->scalar("SELECT count(*) FROM HCAB").toInt();
    };
    const int copies = sentCopies();
    for (const QString& path : {link, database}) {
        SCOPED_TRACE(path.toStdString());
        host::ValtremoWindow window(host::HostPrograms{kBin + "/declaro", kBin + "/mendero"}, path,
                                    messages, clock);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 20000));
        messages.clear();
        pressEnviar(window);
        EXPECT_EQ(messages.shown(),
                  (std::vector<MessageBox>{
                      {"La base de datos " + path +
                           " tiene otro nombre en el disco (un enlace duro): abierta por dos "
                           "nombres a la vez se dañaría. Deje un solo nombre para el archivo y "
                           "vuelva a intentarlo.",
                       "Valtremo", Buttons::Ok, Icon::Critical, 0}}));
    }
    EXPECT_EQ(sentCopies(), copies);

    ASSERT_EQ(::unlink(QFile::encodeName(link).constData()), 0);
    declaro.reset();
    auto upgrado = std::make_unique<DatabaseLock>(database, DatabaseLock::Hold::WholeFile);
    ASSERT_TRUE(upgrado->take()) << upgrado->refusal().toStdString();
    const QString noMendero = dir.path() + "/sin-mendero/mendero";
    {
        const auto window = shownWindow(noMendero);
        ASSERT_TRUE(window);
        messages.clear();
        pressEnviar(*window);
        EXPECT_EQ(messages.shown(),
                  (std::vector<MessageBox>{
                      {"La base de datos " + database +
                           " ya está abierta por otro usuario o en otro equipo.\nLa tiene "
                           "abierta el usuario " +
                           QFileInfo(upgrado->fileName()).owner() + " en el equipo " +
                           QSysInfo::machineHostName() + " (x11_host_tests, proceso " +
                           QString::number(QCoreApplication::applicationPid()) + ").",
                       "Valtremo", Buttons::Ok, Icon::Critical, 0}}));
        EXPECT_EQ(sentCopies(), copies);
    }

    upgrado.reset();
    declaro = std::make_unique<DatabaseLock>(database, DatabaseLock::Hold::WorkingTables);
    ASSERT_TRUE(declaro->take()) << declaro->refusal().toStdString();
    const auto window = shownWindow(noMendero);
    ASSERT_TRUE(window);
    messages.clear();
    QStringList listed;
    pressInModalDialog("FrmEnviar", "cmdEnviar", listed);
    pressEnviar(*window);
    EXPECT_EQ(sentCopies(), copies + 1);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown().front().text.startsWith(
        "La declaración del RUC 20100070970 fue enviada con el correlativo 002.\n"))
        << messages.shown().front().text.toStdString();
}

// A user who may write the database file but not its folder, where each
// commit makes its journal: the send is refused naming that folder, and no
// copy is made.
TEST_F(HostSend, AFolderThatCannotBeWrittenIsNamedAsTheCause) {
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::Permissions(0x7755)));
    ASSERT_TRUE(QFile::setPermissions(database(), QFile::Permissions(0x6666)));
    std::optional<test::PermissionsSet> closed(std::in_place, installation(),
                                               QFile::Permissions(0x7555));
    ASSERT_TRUE(closed->set());
    const auto sentCopies = [&] {
        return db::Database::open(database())->scalar("SELECT count(*) FROM HCAB").toInt();
    };
    const int copies = sentCopies();
    const auto window = shownWindow(kBin + "/mendero");
    ASSERT_TRUE(window);
    QStringList listed;
    pressInModalDialog("FrmEnviar", "cmdEnviar", listed);
    {
        const test::ActingAsAnotherUser other;
        pressEnviar(*window);
    }
    closed.reset();
    EXPECT_EQ(listed.size(), 1);
    EXPECT_EQ(messages.shown(),
              (std::vector<MessageBox>{
                  {"Error Número : 3027\nNo se puede escribir en la carpeta " + installation() +
                       ", donde está la base de datos " + database() +
                       ": cada grabación crea allí su diario. Pida permiso de escritura en esa "
                       "carpeta y vuelva a intentarlo.",
                   "Valtremo", Buttons::Ok, Icon::Critical, 0}}));
    EXPECT_EQ(sentCopies(), copies);
}

TEST_F(HostSend, WithNothingCompleteToSendItSaysSo) {
    db::Database::open(database())->execute("UPDATE CAB SET estado = 9");
    const auto window = shownWindow(kBin + "/mendero");
    ASSERT_TRUE(window);

    pressEnviar(*window);

    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown().front().text,
              "No hay declaraciones grabadas completas para enviar.");
}

} // namespace
