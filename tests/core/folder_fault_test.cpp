// A folder the user named (the temporary folder, SysPath, the folder of
// NOVRA.INI or of the database, the folder of a file being written) that
// turns out to be a file is told as a name that is no folder, with that name,
// wherever the program meets it; a folder that does not exist is still told
// as not found. Whatever the name (one beginning with ":", ".", "..", empty,
// with doubled separators, very long), the answer comes.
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

// Enters a folder for a test and goes back to the one it left, also when
// the test fails.
class InFolder {
public:
    explicit InFolder(const QString& folder) { QDir::setCurrent(folder); }
    ~InFolder() { QDir::setCurrent(previous_); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    const QString previous_ = QDir::currentPath();
};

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

// Names given as the user may give them, relative to the current folder
// (one below the temporary root, holding a file ":f"), or beginning with a
// name Qt would take for one of its resources: each is looked up along the
// file system's path, the walk up ends, and the cause is the right one.
TEST_F(FolderFault, EveryNameIsAnsweredWithItsCause) {
    const QString here = root + "/dentro";
    ASSERT_TRUE(QDir(root).mkdir("dentro"));
    QFile colonFile(here + "/:f");
    ASSERT_TRUE(colonFile.open(QIODevice::WriteOnly));
    const InFolder entered(here);
    const QString longName = root + "/" + QString("a/").repeated(3000) + "b";
    const struct {
        const char* name;
        QString path;
        FolderLookup::Kind kind;
        QString shown; // the folder named as missing, or the name in the way
    } cases[] = {
        {"a name under a missing \":\"", ":a/b", FolderLookup::Kind::Missing, here + "/:a/b"},
        {"\":\"", ":", FolderLookup::Kind::Missing, here + "/:"},
        {"\":/\"", ":/", FolderLookup::Kind::Missing, here + "/:"},
        {"\"::\"", "::", FolderLookup::Kind::Missing, here + "/::"},
        {"\":/x/../..\", back to the current folder", ":/x/../..", FolderLookup::Kind::Folder, {}},
        {"\":a/../:b/c\"", ":a/../:b/c", FolderLookup::Kind::Missing, here + "/:b/c"},
        {"a file \":f\"", ":f", FolderLookup::Kind::NotAFolder, here + "/:f"},
        {"below a file \":f\"", ":f/x/y", FolderLookup::Kind::NotAFolder, here + "/:f"},
        {"below a file \":f\", separators doubled", "..//dentro///:f//x",
         FolderLookup::Kind::NotAFolder, here + "/:f"},
        {"a \":\" name below a file", file + "/:a", FolderLookup::Kind::NotAFolder, file},
        {"empty", "", FolderLookup::Kind::Folder, {}},
        {"\".\"", ".", FolderLookup::Kind::Folder, {}},
        {"\"..\"", "..", FolderLookup::Kind::Folder, {}},
        {"\"/\"", "/", FolderLookup::Kind::Folder, {}},
        {"above the root", "/../../..", FolderLookup::Kind::Folder, {}},
        {"missing, from above the root", "/../.." + root + "/falta", FolderLookup::Kind::Missing,
         root + "/falta"},
        {"missing, separators doubled", root + "//falta//b//", FolderLookup::Kind::Missing,
         root + "/falta/b"},
        {"missing, through \"..\"", "../falta/x", FolderLookup::Kind::Missing, root + "/falta/x"},
        {"a name longer than a name may be", root + "/" + QString(300, u'x'),
         FolderLookup::Kind::Missing, root + "/" + QString(300, u'x')},
        {"a path longer than a path may be", longName, FolderLookup::Kind::Missing, longName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FolderLookup found = lookUpFolder(c.path);
        EXPECT_EQ(found.kind, c.kind);
        const auto fault = folderFault(c.path);
        switch (c.kind) {
        case FolderLookup::Kind::Folder:
            EXPECT_FALSE(fault.has_value());
            break;
        case FolderLookup::Kind::Missing:
            ASSERT_TRUE(fault.has_value());
            EXPECT_EQ(fault->number(), 76);
            EXPECT_EQ(fault->description(), "No se encontró la carpeta " + c.shown + ".");
            break;
        case FolderLookup::Kind::NotAFolder:
            EXPECT_EQ(found.blocking, c.shown);
            ASSERT_TRUE(fault.has_value());
            EXPECT_EQ(fault->number(), 75);
            EXPECT_EQ(fault->description(), notAFolderText(c.shown));
            break;
        }
    }
}

// Every place that tells a folder the user named, given one beginning with
// ":" that a file cuts: the file is named, in full, as no folder.
TEST_F(FolderFault, AColonNameCutByAFileIsToldAsSuchEverywhere) {
    QFile colonFile(root + "/:f");
    ASSERT_TRUE(colonFile.open(QIODevice::WriteOnly));
    const InFolder entered(root);
    for (const QString& folder : {QString(":f"), QString(":f/tmp")}) {
        for (const Teller& teller : tellers()) {
            SCOPED_TRACE(folder.toStdString() + ", " + teller.place);
            const QString told = teller.told(folder);
            EXPECT_TRUE(told.contains(notAFolderText(root + "/:f"))) << told.toStdString();
        }
    }
}

// A folder made at a name beginning with ":" is made in the current folder,
// with every missing folder above it.
TEST_F(FolderFault, AColonNameIsMadeInTheCurrentFolder) {
    const InFolder entered(root);
    for (const char* name : {":a/b", "::/c", ":d"}) {
        SCOPED_TRACE(name);
        const auto failure = makeFolder(QString::fromUtf8(name));
        EXPECT_FALSE(failure.has_value()) << failure->description().toStdString();
        EXPECT_TRUE(QFileInfo(root + "/" + QString::fromUtf8(name)).isDir());
    }
}

} // namespace
} // namespace kvr
