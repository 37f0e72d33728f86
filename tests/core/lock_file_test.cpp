// Taking a lock file: a running owner keeps it, an ended one and a file that
// was left without an owner's name (its program stopped while creating it)
// are taken over; a lock file that cannot be made is refused at once with
// its cause.
#include "acting_as_another_user.h"
#include "cases_not_tried.h"
#include "environment_variable_set.h"
#include "lock_file.h"
#include "non_regular_files.h"
#include "permissions_set.h"
#include "small_disk.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

namespace kvr {
namespace {

using namespace std::chrono_literals;

class LockFileTest : public testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath("prueba.lock");

    // A lock file holding `contents`, last written `age` ago.
    void leave(const QByteArray& contents, std::chrono::seconds age) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        file.setFileTime(QDateTime::currentDateTime().addSecs(-age.count()),
                         QFileDevice::FileModificationTime);
    }
};

TEST_F(LockFileTest, ARunningOwnerKeepsItsLock) {
    QLockFile owner(path);
    ASSERT_TRUE(takeLock(owner, 0ms).taken());
    QLockFile other(path);
    EXPECT_EQ(takeLock(other, 0ms).outcome, LockTaking::Outcome::Held);
    EXPECT_EQ(takeLock(other, 300ms).outcome, LockTaking::Outcome::Held);
    owner.unlock();
    EXPECT_TRUE(takeLock(other, 0ms).taken());
}

TEST_F(LockFileTest, ALockWithoutAnOwnersNameIsTakenOverOnceItIsOld) {
    const struct {
        const char* name;
        QByteArray contents;
        std::chrono::seconds age;
        bool taken;
    } cases[] = {
        {"empty, a minute old", {}, 60s, true},
        {"empty, just created", {}, 0s, false},
        {"an ended owner's name",
         "999999999\nzidudaruvi\n" + QSysInfo::machineHostName().toUtf8() + "\n", 0s, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        leave(c.contents, c.age);
        QLockFile lock(path);
        EXPECT_EQ(takeLock(lock, 0ms).taken(), c.taken);
        lock.unlock();
        QFile::remove(path);
    }
}

TEST_F(LockFileTest, AnOwnerlessLockIsTakenWhileWaiting) {
    leave({}, 0s);
    QLockFile lock(path);
    EXPECT_TRUE(takeLock(lock, 3s).taken()); // it turns a second old while we wait
}

// Where the lock file cannot be made, no running program holds the lock:
// it is refused rather than waited for, and the refusal names the lock file's folder and the cause
// (3026 for a full disk), never "another program".
TEST_F(LockFileTest, ALockFileThatCannotBeMadeIsRefusedAtOnceWithItsCause) {
    const QString folder = QFileInfo(dir.path()).canonicalFilePath() + "/bloqueos";
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::Permissions(0x7777)));
    const QString lockPath = folder + "/programa-0.lock";
    const QString folderText = "No se puede escribir en la carpeta " + folder +
                               ". Pida permiso de escritura en esa carpeta y vuelva a intentarlo.";
    test::CasesNotTried notTried;
    const struct {
        const char* name;
        int number;
        QString text;
    } cases[] = {
        {"a folder this user may not write in", 75, folderText},
        {"a full disk", 3026, "No hay suficiente espacio en el disco."},
        {"a pipe at the lock's name", 75,
         lockPath + " no es un archivo regular. Bórrelo y vuelva a intentarlo."},
        {"a folder that does not exist", 76, "No se encontró la carpeta " + folder + "."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QDir().mkpath(folder));
        std::unique_ptr<test::SmallDisk> disk;
        std::optional<test::PermissionsSet> closed;
        std::unique_ptr<test::ActingAsAnotherUser> other;
        if (c.number == 3026) {
            disk = std::make_unique<test::SmallDisk>(folder, 0);
            if (!disk->mounted()) {
                notTried.note(c.name, "this user may not mount a file system");
                continue;
            }
        } else if (c.number == 76) {
            ASSERT_TRUE(QDir(folder).removeRecursively());
        } else if (c.text == folderText) {
            closed.emplace(folder, QFile::Permissions(0x7555));
            ASSERT_TRUE(closed->set());
            other = std::make_unique<test::ActingAsAnotherUser>();
        } else {
            ASSERT_TRUE(test::nonRegularFiles().front().make(lockPath));
        }
        QLockFile lock(lockPath);
        const LockTaking taking = takeLock(lock, 2s);
        EXPECT_EQ(taking.outcome, LockTaking::Outcome::Refused);
        ASSERT_TRUE(taking.failure.has_value());
        EXPECT_EQ(taking.failure->number(), c.number);
        EXPECT_EQ(taking.failure->description(), c.text);
        EXPECT_EQ(instanceLockRefusalText(lockPath, *taking.failure),
                  "No se pudo crear el archivo de bloqueo " + lockPath +
                      ", que impide que el programa se ejecute dos veces.\nError Número : " +
                      QString::number(c.number) + "\n" + c.text);
        other.reset();
        closed.reset();
        disk.reset();
        ASSERT_TRUE(QDir(folder).removeRecursively());
    }
    notTried.skipIfAny();
}

// The lock that keeps a second copy from running stands in the folder
// TMPDIR names, made absolute, even one that does not exist (taking the lock
// then names it); never in "/".
TEST(InstanceLock, StandsInTheFolderTmpdirNames) {
    const QString lock = "/declaro-" + QString::number(getuid()) + ".lock";
    const struct {
        const char* name;
        const char* tmpdir; // nullptr: not set
        QString folder;
    } cases[] = {
        {"not set", nullptr, "/tmp"},
        {"empty", "", "/tmp"},
        {"a folder", "/var/tmp", "/var/tmp"},
        {"with a final slash and a dot", "/var/./tmp/", "/var/tmp"},
        {"a folder that does not exist", "/no/existe", "/no/existe"},
        {"a relative folder", "temporal", QDir::currentPath() + "/temporal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const test::EnvironmentVariableSet tmpdir(
            "TMPDIR", c.tmpdir == nullptr ? std::nullopt : std::optional<QByteArray>(c.tmpdir));
        EXPECT_EQ(temporaryFolder(), c.folder);
        EXPECT_EQ(instanceLockPath("declaro"), c.folder + lock);
    }
}

} // namespace
} // namespace kvr
