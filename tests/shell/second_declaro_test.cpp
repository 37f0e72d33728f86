// Two declaro on one database: the first holds the lock beside the database
// file for as long as it runs; a second one, whichever user starts it and
// through whichever NOVRA.INI, is refused with a message that names the
// first, before it opens any return. The first copy runs as a program of its
// own (declaro_load_child), as another user's declaro would.
#include "child_process.h"
#include "ini_file.h"
#include "main_window_fixture.h"
#include "mdi_frm_model.h"
#include "no_openers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace kvr;

namespace {

class SecondDeclaro : public test::MainWindow {
protected:
    void TearDown() override {
        if (first.state() != QProcess::NotRunning) {
            first.kill();
            first.waitForFinished();
        }
    }

    // The first declaro, loaded on the fixture's NOVRA.INI.
    bool startFirst() {
        first.setProgram(test::programFolder() + "/declaro_load_child");
        first.setArguments({ini});
        first.start();
        while (first.waitForReadyRead(30000)) {
            if (first.readAllStandardOutput().contains("cargado")) {
                return true;
            }
        }
        ADD_FAILURE() << first.readAllStandardError().toStdString();
        return false;
    }

    // Another user's NOVRA.INI, which reaches the same database through a
    // link to its folder.
    QString otherUsersIni() {
        const QString link = fixture.folder() + "enlace";
        EXPECT_TRUE(QFile::link(fixture.folder(), link));
        const QString other = fixture.folder() + "otro/NOVRA.INI";
        ini::writeProfileString(other, "Options", "SysPath", fixture.folder());
        ini::writeProfileString(other, "Options", "DBPath", link + "/");
        ini::writeProfileString(other, "Options", "DBName", "kvr.db");
        return other;
    }

    // declaro's main-window load, as the second copy runs it.
    bool loadSecond(const QString& iniPath) {
        second = Session();
        MDIFrmModel model(second, panels, openers);
        return model.load(messages, iniPath, {50});
    }

    QProcess first;
    Session second;
    StatusPanels panels;
    test::NoOpeners openers;
};

TEST_F(SecondDeclaro, IsRefusedNamingTheFirstAndStartsOnceTheFirstHasEnded) {
    ASSERT_TRUE(startFirst());
    const QString other = otherUsersIni();
    EXPECT_FALSE(loadSecond(other));
    const QString database = QFileInfo(fixture.path()).canonicalFilePath();
    const QString text =
        "La base de datos " + database +
        " ya está abierta por otro usuario o en otro equipo.\nLa tiene abierta el usuario " +
        QFileInfo(fixture.folder()).owner() + " en el equipo " + QSysInfo::machineHostName() +
        " (declaro_load_child, proceso " + QString::number(first.processId()) + ").";
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0],
              (MessageBox{text, "Error al ejecutar el módulo", Buttons::Ok, Icon::Critical, 0}));
    EXPECT_EQ(second.connection.gdbBase, nullptr) << "the refused copy keeps no database open";

    // The first copy ends: the lock goes with it.
    first.closeWriteChannel();
    ASSERT_TRUE(first.waitForFinished(30000));
    EXPECT_EQ(first.exitCode(), 0);
    messages.clear();
    EXPECT_TRUE(loadSecond(other)) << messages.shown().size();
    EXPECT_NE(second.connection.gdbBase, nullptr);
}

// A second name of the database file (a hard link in another folder, named
// by another NOVRA.INI) would give each name its own lock: declaro refuses
// the file under either name while it has both. Each declaro runs as a
// program of its own, as two users' would.
TEST_F(SecondDeclaro, ADatabaseWithAHardLinkInAnotherFolderIsRefused) {
    ASSERT_TRUE(QDir().mkpath(fixture.folder() + "otra"));
    const QString copy = QFileInfo(fixture.folder() + "otra").canonicalFilePath() + "/copia.db";
    ASSERT_EQ(
        ::link(QFile::encodeName(fixture.path()).constData(), QFile::encodeName(copy).constData()),
        0);
    const QString other = fixture.folder() + "otra/NOVRA.INI";
    ini::writeProfileString(other, "Options", "SysPath", fixture.folder());
    ini::writeProfileString(other, "Options", "DBPath", fixture.folder() + "otra/");
    ini::writeProfileString(other, "Options", "DBName", "copia.db");
    for (const auto& [iniPath, database] :
         {std::pair{other, copy}, std::pair{ini, QFileInfo(fixture.path()).canonicalFilePath()}}) {
        QProcess declaro;
        declaro.start(test::programFolder() + "/declaro_load_child", {iniPath});
        ASSERT_TRUE(declaro.waitForFinished(30000));
        EXPECT_EQ(declaro.exitCode(), 1);
        const QString shown = QString::fromUtf8(declaro.readAllStandardError());
        EXPECT_TRUE(shown.contains("La base de datos " + database +
                                   " tiene otro nombre en el disco (un enlace duro): abierta por "
                                   "dos nombres a la vez se dañaría. Deje un solo nombre para el "
                                   "archivo y vuelva a intentarlo."))
            << shown.toStdString();
        EXPECT_FALSE(QFile::exists(database + ".en-uso.lock"));
    }
}

TEST_F(SecondDeclaro, ALockLeftByACopyThatWasKilledIsTakenOver) {
    ASSERT_TRUE(startFirst());
    first.kill();
    ASSERT_TRUE(first.waitForFinished(30000));
    EXPECT_TRUE(loadSecond(ini));
    EXPECT_TRUE(messages.shown().empty());
}

} // namespace
