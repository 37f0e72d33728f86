#include "c_windows.h"
#include "db_database.h"
#include "ini_file.h"
#include "mdi_frm_model.h"
#include "small_disk.h"
#include "text_file.h"
#include "x_windows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

using namespace kvr;
using kvr::test::XTestWindow;

namespace {

const QString kBin = QStringLiteral(KVR_BIN_DIR);

// An installation prepared by the host stand-in, and the environment that
// declaro runs in: its Windows folder, a message log and its own lock folder.
class DeclaroStart : public testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new QTemporaryDir;
        QProcess prepare;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KVR_WINDIR", windir());
        prepare.setProcessEnvironment(env);
        prepare.start(kBin + "/zidudaruvi", {"--prepare", installation()});
        ASSERT_TRUE(prepare.waitForFinished(120000));
        ASSERT_EQ(prepare.exitCode(), 0) << prepare.readAllStandardError().toStdString();
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    static QString windir() { return dir_->path() + "/win"; }
    static QString installation() { return dir_->path() + "/kvr"; }
    QString log() const { return work_.path() + "/messages.log"; }

    std::unique_ptr<QProcess> start(const QString& windowsFolder = windir(),
                                    const QString& tempFolder = QString()) {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KVR_WINDIR", windowsFolder);
        env.insert("KVR_MESSAGES", log());
        // The single-instance lock lives here: one per user.
        env.insert("TMPDIR", tempFolder.isEmpty() ? work_.path() : tempFolder);
        process->setProcessEnvironment(env);
        process->start(kBin + "/declaro", {});
        return process;
    }

    // Runs declaro to its end and returns the boxes it showed.
    QStringList runToEnd(const QString& windowsFolder = windir(),
                         const QString& tempFolder = QString()) {
        auto process = start(windowsFolder, tempFolder);
        EXPECT_TRUE(process->waitForFinished(30000));
        return boxes();
    }

    QStringList boxes() const { return readTextLines(log()).value_or(QStringList()); }

    static bool waitForWindow(const QString& title) {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 30000) {
            if (cWindows().CorreApp(title)) {
                return true;
            }
            QThread::msleep(50);
        }
        return false;
    }

    QTemporaryDir work_;

private:
    static QTemporaryDir* dir_;
};

QTemporaryDir* DeclaroStart::dir_ = nullptr;

const QString kNoHost = "Error al ejecutar el módulo\tDebe ejecutar este módulo desde el "
                        "Zidudaruvi del KVR\tAceptar";

TEST_F(DeclaroStart, WithoutAVisibleHostWindowItEnds) {
    EXPECT_EQ(runToEnd(), QStringList{kNoHost});
    const XTestWindow hidden("Valtremo", XTestWindow::State::Hidden);
    EXPECT_EQ(runToEnd(), QStringList({kNoHost, kNoHost}));
}

TEST_F(DeclaroStart, BesideAMinimisedHostItShowsItsWindowAndASecondCopyIsRefused) {
    const XTestWindow host("Valtremo", XTestWindow::State::Minimised);
    auto first = start();
    ASSERT_TRUE(waitForWindow(MDIFrmModel::kCaption)) << boxes().join('\n').toStdString();
    EXPECT_EQ(runToEnd(),
              QStringList{"Declaración Pago Anual Impuesto a la Renta\tLa Aplicación ya "
                          "se encuentra en ejecución\tAceptar"});
    first->kill();
    first->waitForFinished();
}

// Another user on the same installation (its own temporary folder, so its own
// single-instance lock): the lock beside the database refuses it, naming the
// declaro that holds it, and it ends.
TEST_F(DeclaroStart, ASecondUserOnTheSameDatabaseIsRefusedNamingTheFirst) {
    const XTestWindow host("Valtremo", XTestWindow::State::Shown);
    auto first = start();
    ASSERT_TRUE(waitForWindow(MDIFrmModel::kCaption)) << boxes().join('\n').toStdString();
    QTemporaryDir otherUser;
    auto second = start(windir(), otherUser.path());
    EXPECT_TRUE(second->waitForFinished(30000));
    EXPECT_EQ(second->exitCode(), 1);
    const QString database = QFileInfo(installation() + "/kvr.db").canonicalFilePath();
    EXPECT_EQ(boxes(), QStringList{"Error al ejecutar el módulo\tLa base de datos " + database +
                                   " ya está abierta por otro usuario o en otro equipo.\\nLa "
                                   "tiene abierta el usuario " +
                                   QFileInfo(installation()).owner() + " en el equipo " +
                                   QSysInfo::machineHostName() + " (declaro, proceso " +
                                   QString::number(first->processId()) + ").\tAceptar"});
    first->kill();
    first->waitForFinished();
}

TEST_F(DeclaroStart, ALockedDatabaseIsToldOverADrawnWindowAndEndsItAfterSystemDbWasWritten) {
    const XTestWindow host("Valtremo", XTestWindow::State::Shown);
    ini::writeProfileString(windir() + "/NOVRA.INI", "Options", "SystemDB", "");
    auto holder = db::Database::open(installation() + "/kvr.db");
    holder->executeScript("BEGIN EXCLUSIVE");
    auto process = start();
    // While it waits on the database, its window is on the screen drawn, not
    // as an empty frame.
    ASSERT_TRUE(waitForWindow(MDIFrmModel::kCaption)) << boxes().join('\n').toStdString();
    // Looked at until it is drawn or declaro ends (waiting for its end also
    // tells the process object that it ended).
    int share = 100;
    QElapsedTimer timer;
    timer.start();
    while (share > 50 && timer.elapsed() < 30000 && process->state() != QProcess::NotRunning) {
        const int now = test::dominantColourShare(MDIFrmModel::kCaption);
        if (now >= 0) {
            share = std::min(share, now);
        }
        process->waitForFinished(50);
    }
    EXPECT_LE(share, 50) << "the main window was left undrawn while it waited";
    EXPECT_TRUE(process->waitForFinished(30000));
    holder->executeScript("ROLLBACK");
    EXPECT_EQ(boxes(), QStringList{"Error de Conección\t 3051- Base esta bloqueda\tAceptar"});
    EXPECT_EQ(ini::readProfileString(windir() + "/NOVRA.INI", "Options", "SystemDB"),
              installation() + "/NOVRA.MDW");
}

TEST_F(DeclaroStart, WithoutNovraIniItSaysWhereItLookedAndEnds) {
    const XTestWindow host("Valtremo", XTestWindow::State::Shown);
    const QString empty = work_.path() + "/sin-ini";
    ASSERT_TRUE(QDir().mkpath(empty));
    EXPECT_EQ(
        runToEnd(empty),
        QStringList{"Error al ejecutar el módulo\tNo se encuentra el archivo de configuración "
                    "NOVRA.INI.\\nSe buscó en: " +
                    empty + "/NOVRA.INI\tAceptar"});
    EXPECT_FALSE(QFileInfo::exists(empty + "/NOVRA.INI"));
}

// A temporary folder that cannot take the lock file that keeps a second
// copy from running (a disk mounted read-only, a full disk): declaro names
// the lock file and the cause and ends, never saying that it already runs.
TEST_F(DeclaroStart, ATemporaryFolderThatCannotTakeItsLockIsNamedWithTheCause) {
    const XTestWindow host("Valtremo", XTestWindow::State::Shown);
    const QString temp = work_.path() + "/tmp";
    const QString lock = temp + "/declaro-" + QString::number(::getuid()) + ".lock";
    const QString head = "Declaración Pago Anual Impuesto a la Renta\tNo se pudo crear el "
                         "archivo de bloqueo " +
                         lock + ", que impide que el programa se ejecute dos veces.\\n";
    const struct {
        const char* name;
        bool readOnly;
        QString cause;
    } cases[] = {
        {"a read-only disk", true,
         "Error Número : 75\\nNo se puede escribir en la carpeta " + temp +
             ". Pida permiso de escritura en esa carpeta y vuelva a intentarlo."},
        {"a full disk", false, "Error Número : 3026\\nNo hay suficiente espacio en el disco."},
    };
    ASSERT_TRUE(QDir().mkpath(temp));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(log());
        std::unique_ptr<test::MountedDisk> disk;
        if (c.readOnly) {
            disk = std::make_unique<test::ReadOnlyDisk>(temp);
        } else {
            disk = std::make_unique<test::SmallDisk>(temp, 0);
        }
        if (!disk->mounted()) {
            GTEST_SKIP() << "this user may not mount a file system";
        }
        EXPECT_EQ(runToEnd(windir(), temp), QStringList{head + c.cause + "\tAceptar"});
    }
}

// TMPDIR names a temporary folder that does not exist, or a file: declaro
// names it and says which (the folder not found, or a name that is no
// folder), and places no lock anywhere else.
TEST_F(DeclaroStart, ATemporaryFolderThatCannotBeUsedIsNamed) {
    const XTestWindow host("Valtremo", XTestWindow::State::Shown);
    const QString lock = "/declaro-" + QString::number(::getuid()) + ".lock";
    const bool rootHadLock = QFileInfo::exists(lock);
    const struct {
        const char* what;
        QString temp;
        bool file;     // a file stands there
        QString cause; // %1: the temporary folder
    } cases[] = {
        {"a folder that does not exist", work_.path() + "/no/existe", false,
         "76\\nNo se encontró la carpeta %1."},
        {"a file", work_.path() + "/archivo", true,
         "75\\n%1 no es una carpeta. Elija otra carpeta o quite lo que está en su lugar, y "
         "vuelva a intentarlo."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.file) {
            QFile file(c.temp);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        QFile::remove(log()); // the boxes of this start alone
        EXPECT_EQ(runToEnd(windir(), c.temp),
                  QStringList{"Declaración Pago Anual Impuesto a la Renta\tNo se pudo crear el "
                              "archivo de bloqueo " +
                              c.temp + lock +
                              ", que impide que el programa se ejecute dos veces.\\nError "
                              "Número : " +
                              QString(c.cause).arg(c.temp) + "\tAceptar"});
        EXPECT_EQ(QFileInfo(c.temp).isFile(), c.file);
        EXPECT_EQ(QFileInfo::exists(lock), rootHadLock);
    }
}

} // namespace
