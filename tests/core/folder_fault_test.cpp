// A folder the user named (the temporary folder, SysPath, the folder of
// NOVRA.INI or of the database, the folder of a file being written) that
// turns out to be a file is told as a name that is no folder, with that name,
// wherever the program meets it; a folder that does not exist is still told
// as not found.
#include "database_lock.h"
#include "file_write_failure.h"
#include "folder_fault.h"
#include "folder_making.h"
#include "ini_file.h"
#include "lock_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace kvr {
namespace {

using namespace std::chrono_literals;

class FolderFault : public testing::Test {
protected:
    QTemporaryDir dir;
    QString root = QFileInfo(dir.path()).canonicalFilePath();
    // A file where the user named a folder.
    QString file = root + "/carpeta";

    void SetUp() override {
        QFile made(file);
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    }
};

// Each place that tells a folder given by the user, given `folder`: what it says.
struct Teller {
    const char* place;
    std::function<QString(const QString& folder)> told;
};

std::vector<Teller> tellers() {
    return {
        {"a file written into it",
         [](const QString& folder) {
             return fileWriteFailure(folder + "/00000001.PRN", false).description();
         }},
        {"the single-instance lock in the temporary folder",
         [](const QString& folder) {
             QLockFile lock(folder + "/declaro-0.lock");
             const LockTaking taking = takeLock(lock, 0ms);
             return taking.failure ? taking.failure->description() : QString("taken");
         }},
        {"a folder made there",
         [](const QString& folder) {
             const auto failure = makeFolder(folder + "/RPT");
             return failure ? failure->description() : QString("made");
         }},
        {"NOVRA.INI looked for there",
         [](const QString& folder) { return ini::missingNovraIniText(folder + "/NOVRA.INI"); }},
        {"SysPath", [](const QString& folder) { return ini::unusableSysPathText(folder + "/"); }},
        {"the database's folder",
         [](const QString& folder) {
             return databaseFileRefusal(folder + "/kvr.db").value_or("no refusal");
         }},
    };
}

TEST_F(FolderFault, ANameThatIsNoFolderIsToldAsSuch) {
    const struct {
        const char* name;
        QString folder;
    } cases[] = {
        {"the file named as the folder", file},
        {"a folder under the file", file + "/tmp"},
    };
    for (const auto& c : cases) {
        for (const Teller& teller : tellers()) {
            SCOPED_TRACE(std::string(c.name) + ", " + teller.place);
            const QString told = teller.told(c.folder);
            EXPECT_TRUE(told.contains(notAFolderText(file))) << told.toStdString();
            for (const char* lie : {"No se encontró", "No se encuentra la carpeta", "No existe"}) {
                EXPECT_FALSE(told.contains(QString::fromUtf8(lie))) << told.toStdString();
            }
        }
    }
    EXPECT_EQ(notAFolderText(file), file + " no es una carpeta. Elija otra carpeta o quite lo que "
                                           "está en su lugar, y vuelva a intentarlo.");
}

// The lookup every place shares: a folder, a folder that is missing (also
// below a missing one), and a file in the way (at the name or above it).
TEST_F(FolderFault, TheLookupFindsWhatStandsAlongThePath) {
    ASSERT_TRUE(QFile::link(root, root + "/enlace"));
    const struct {
        const char* name;
        QString path;
        FolderLookup::Kind kind;
        QString blocking;
        int number; // folderFault's, 0 for none
    } cases[] = {
        {"a folder", root, FolderLookup::Kind::Folder, {}, 0},
        {"a link to a folder", root + "/enlace", FolderLookup::Kind::Folder, {}, 0},
        {"a missing folder", root + "/falta", FolderLookup::Kind::Missing, {}, 76},
        {"below a missing folder", root + "/falta/RPT", FolderLookup::Kind::Missing, {}, 76},
        {"a file", file, FolderLookup::Kind::NotAFolder, file, 75},
        {"below a file", file + "/a/b", FolderLookup::Kind::NotAFolder, file, 75},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FolderLookup found = lookUpFolder(c.path);
        EXPECT_EQ(found.kind, c.kind);
        EXPECT_EQ(found.blocking, c.blocking);
        const auto fault = folderFault(c.path);
        EXPECT_EQ(fault ? fault->number() : 0, c.number);
        if (c.number == 76) {
            EXPECT_EQ(fault->description(), "No se encontró la carpeta " + c.path + ".");
        }
    }
}

} // namespace
} // namespace kvr
