#pragma once

#include "current_folder_kept.h"
#include "ini_file.h"
#include "qt_app.h"
#include "session.h"
#include "temp_database.h"
#include "test_services.h"

#include <QDir>
#include <gtest/gtest.h>

namespace kvr::test {

// The main window's world: a host database and NOVRA.INI in a temporary
// folder with its "0QZN" folder (no help page in it), scripted messages and
// a fresh session.
class MainWindow : public testing::Test {
protected:
    void SetUp() override {
        qtApp();
        QDir(fixture.folder()).mkdir("0QZN");
        ini::writeProfileString(ini, "Options", "SysPath", fixture.folder());
        ini::writeProfileString(ini, "Options", "DBPath", fixture.folder());
        ini::writeProfileString(ini, "Options", "DBName", "kvr.db");
    }

    TempDatabase fixture;
    // The window's start enters SysPath: the current folder is put back before
    // the test's folder goes.
    const CurrentFolderKept folderKept;
    QString ini = fixture.folder() + "NOVRA.INI";
    TestServices testServices;
    AppServices& services = testServices.services;
    ScriptedMessages& messages = testServices.messages;
    Session session;
};

} // namespace kvr::test
