// Taking a lock file: a running owner keeps it, an ended one and a file that
// was left without an owner's name (its program stopped while creating it)
// are taken over.
#include "lock_file.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
    ASSERT_TRUE(takeLock(owner, 0ms));
    QLockFile other(path);
    EXPECT_FALSE(takeLock(other, 0ms));
    EXPECT_FALSE(takeLock(other, 300ms));
    owner.unlock();
    EXPECT_TRUE(takeLock(other, 0ms));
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
        EXPECT_EQ(takeLock(lock, 0ms), c.taken);
        lock.unlock();
        QFile::remove(path);
    }
}

TEST_F(LockFileTest, AnOwnerlessLockIsTakenWhileWaiting) {
    leave({}, 0s);
    QLockFile lock(path);
    EXPECT_TRUE(takeLock(lock, 3s)); // it turns a second old while we wait
}

} // namespace
} // namespace kvr
