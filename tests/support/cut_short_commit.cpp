/*
 * Runs a database commit in a forked child and ends that child at a chosen moment, so that a whole
 * journal is left beside the file. It then builds the cases a test opens that file in, either as
 * the file stood or after it was moved, copied, linked, replaced or remounted. The child puts a
 * layer in front of SQLite's file access, does the work and ends with `_exit`, and its exit code
 * tells the parent whether the cut came. `cutShort` checks the files left behind against the cut
 * asked for. `forEachCutShortCase` arranges each case in a numbered folder of its own, records the
 * bytes of the file and its journal, and hands the case to the caller's check.
 */
#include "cut_short_commit.h"

#include "acting_as_another_user.h"
#include "current_folder_kept.h"
#include "db_database.h"
#include "disk_unmounting.h"
#include "error.h"
#include "file_access_layer.h"
#include "file_bytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kvr::test {

namespace {

// ---- The child that is cut short ----

// A thin layer over SQLite's own file access, put in front of it in the
// child only: it ends the child at the chosen write into the database
// file, or at the removal of the journal, as a kill at that moment would.
struct Cutter {
    // Which moment ends the child. It is set once by `putCutterInFront` before any work begins.
    CutAt at = CutAt::WhileWorking;
    // Stays false until the work's own statements begin, so writes made while opening the file or
    // setting the cache size are not counted and cut nothing.
    bool armed = false;
    // Writes into the main database file counted since arming; `cuttingWrite` compares this count
    // with the chosen cut.
    int fileWrites = 0;
};
// Process-wide state, set only in the forked child. The parent never puts the layer in front, so
// its own commits go straight through.
Cutter cutter;
// The file access the layer forwards to. It is null until `putCutterInFront` succeeds.
sqlite3_vfs* cutterBelow = nullptr;
sqlite3_vfs cutterLayer;
// The main database file's own methods, which `cuttingWrite` calls for every write it lets pass.
// The layer keeps only one such table, taken from the last main database file it opened.
const sqlite3_io_methods* databaseFileMethods = nullptr;
sqlite3_io_methods cuttingMethods;

// With BeforeTheFileIsWritten the first counted write ends the child before it lands. With
// AfterTheFirstPage write 1 passes and write 2 ends the child, so exactly one write reached the
// file. Unarmed, every write is forwarded.
int cuttingWrite(sqlite3_file* file, const void* bytes, int amount, sqlite3_int64 offset) {
    if (cutter.armed) {
        ++cutter.fileWrites;
        if ((cutter.at == CutAt::BeforeTheFileIsWritten && cutter.fileWrites == 1) ||
            (cutter.at == CutAt::AfterTheFirstPage && cutter.fileWrites == 2)) {
            ::_exit(0);
        }
    }
    return databaseFileMethods->xWrite(file, bytes, amount, offset);
}

// Only the main database file gets the cutting table. Journal and other files keep their methods,
// so their writes are never counted. The table is copied whole and only `xWrite` is swapped, so
// every other call still goes to the layer below.
int cuttingOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    const int rc = cutterBelow->xOpen(cutterBelow, name, file, flags, outFlags);
    if (rc == SQLITE_OK && (flags & SQLITE_OPEN_MAIN_DB) != 0 && file->pMethods != nullptr) {
        databaseFileMethods = file->pMethods;
        cuttingMethods = *file->pMethods;
        cuttingMethods.xWrite = &cuttingWrite;
        file->pMethods = &cuttingMethods;
    }
    return rc;
}

// Ends the child as the journal is deleted, the last step of a commit, so the file is fully
// written while its journal still stands. The deletion of any other file passes through.
int cuttingDelete(sqlite3_vfs*, const char* name, int syncFolder) {
    if (cutter.armed && cutter.at == CutAt::AtTheJournalsRemoval &&
        QByteArray(name).endsWith("-journal")) {
        ::_exit(0);
    }
    return cutterBelow->xDelete(cutterBelow, name, syncFolder);
}

// With no layer the child exits 4, which `cutShort` reports as a failed cut because it expects 0.
void putCutterInFront(CutAt at) {
    cutter.at = at;
    cutterBelow =
        putInFrontOfFileAccess(cutterLayer, "kvr_cut_short", &cuttingOpen, &cuttingDelete);
    if (cutterBelow == nullptr) {
        ::_exit(4);
    }
}

// What the cut commit does.
enum class CommitWork {
    // Empties the table and fills a new one with more pages than a small
    // cache holds.
    EmptyAndFill,
    // Writes every row of the table "relleno" again, each page in its
    // place: the file's first page is left alone until the commit.
    RewriteInPlace,
};

// RewriteInPlace works only on a file that already has "relleno", as `completeCommit` leaves one.
// EmptyAndFill writes 40 rows of 3000 random bytes, about 120000 bytes, far more than a two-page
// cache holds.
QByteArrayList statementsOf(CommitWork work, const QString& table) {
    if (work == CommitWork::RewriteInPlace) {
        return {"UPDATE relleno SET b = randomblob(3000)"};
    }
    return {"DELETE FROM " + table.toUtf8(), "CREATE TABLE relleno (b)",
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
            "INSERT INTO relleno SELECT randomblob(3000) FROM n"};
}

// This version: the file opened as every program opens it, the work in
// one transaction of the database cutterLayer.
void workAsThisVersion(const QString& path, const QByteArrayList& statements, CutAt at) {
    // For WhileWorking the cache is cut to two pages, so the pager must spill dirty pages into the
    // file before the commit. The child then ends with the transaction still open, and the file
    // already holds changed pages.
    const auto db = db::Database::open(path);
    if (at == CutAt::WhileWorking) {
        db->executeScript("PRAGMA cache_size=2");
    }
    cutter.armed = true;
    db::Transaction transaction(*db);
    for (const QByteArray& sql : statements) {
        db->execute(QString::fromUtf8(sql));
    }
    // `_exit` skips every destructor, so the open transaction is never rolled back and the journal
    // stays on disk.
    if (at == CutAt::WhileWorking) {
        ::_exit(0);
    }
    transaction.commit();
}

// An earlier version: SQLite alone, nothing marked.
void workAsEarlierVersion(const QString& path, const QByteArrayList& statements, CutAt at) {
    // Opened without SQLITE_OPEN_CREATE, so a missing file fails here and the child exits 2.
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, SQLITE_OPEN_READWRITE,
                        nullptr) != SQLITE_OK) {
        ::_exit(2);
    }
    // The whole transaction goes into one `sqlite3_exec` call. For the WhileWorking cut the script
    // holds no COMMIT, so the child dies with the transaction still open.
    QByteArray script = at == CutAt::WhileWorking ? "PRAGMA cache_size=2; BEGIN;" : "BEGIN;";
    for (const QByteArray& sql : statements) {
        script += sql + ';';
    }
    cutter.armed = true;
    if (sqlite3_exec(handle, script.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        ::_exit(2);
    }
    if (at == CutAt::WhileWorking) {
        ::_exit(0);
    }
    // Its result is not checked: if the commit completes, `workAndDie` exits 3 after it.
    sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
}

// Every path ends in `_exit`, so the child never returns into the test runner it was forked from.
// Exit codes are 0 when cut, 2 when the work failed, 3 when the commit completed, and 4 when no
// layer was put in front.
[[noreturn]] void workAndDie(const QString& path, const QString& table, CutAt at, Writer writer,
                             CommitWork work) {
    putCutterInFront(at);
    try {
        if (writer == Writer::ThisVersion) {
            workAsThisVersion(path, statementsOf(work, table), at);
        } else {
            workAsEarlierVersion(path, statementsOf(work, table), at);
        }
    } catch (const Error&) {
        ::_exit(2);
    }
    ::_exit(3); // the commit ran whole: the cut never came
}

// ---- The files it leaves ----

quint32 bigEndian32(const QByteArray& bytes, int at) {
    // Reads four bytes with the most significant first. For example, bytes 00 00 01 02 give 258.
    return (quint32(quint8(bytes[at])) << 24) | (quint32(quint8(bytes[at + 1])) << 16) |
           (quint32(quint8(bytes[at + 2])) << 8) | quint32(quint8(bytes[at + 3]));
}

// A file that cannot be opened gives an empty array, and a short file gives fewer than `size`
// bytes.
QByteArray leadingBytes(const QString& path, int size) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(size) : QByteArray();
}

// The change counter of a database file (bytes 24 to 27 of its header),
// which every commit raises by one.
quint32 changeCounter(const QString& path) {
    // A missing file or one shorter than the header gives 0.
    const QByteArray header = leadingBytes(path, 28);
    return header.size() < 28 ? 0 : bigEndian32(header, 24);
}

// Whether SQLite would play the journal back: its header's magic number is
// written once what it holds is on the disk.
bool isWholeJournal(const QString& path) {
    // A missing or short journal reads back as fewer bytes and never matches.
    static const QByteArray magic("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
    return leadingBytes(path, 8) == magic;
}

// Records the file's size, change counter and bytes before forking, so the parent can tell
// afterwards what the cut left. Each ASSERT returns from this function on failure, and the
// caller's test goes on with whatever files remain.
void cutShort(const QString& path, const QString& table, CutAt at, Writer writer, CommitWork work) {
    const qint64 sizeBefore = QFileInfo(path).size();
    const quint32 counterBefore = changeCounter(path);
    const QByteArray before = leadingBytes(path, int(sizeBefore));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // Only the child takes this branch, and `workAndDie` never returns.
    if (child == 0) {
        workAndDie(path, table, at, writer, work);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // Any code other than 0 means the child ended some other way: 2 when the work failed, 3 when
    // the commit ran whole, 4 when no layer was put in front.
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the commit was not cut short at " << nameOf(at);
    ASSERT_TRUE(isWholeJournal(path + "-journal")) << "no journal to play back was left";
    switch (at) {
    case CutAt::WhileWorking:
        // Pages spilled before the cut must have changed the file's bytes.
        ASSERT_NE(leadingBytes(path, int(QFileInfo(path).size())), before)
            << "nothing reached the file";
        break;
    case CutAt::BeforeTheFileIsWritten:
        // Reading one byte more than the old size also catches growth. If the file had grown, the
        // extra byte would make the arrays differ.
        ASSERT_EQ(leadingBytes(path, int(sizeBefore) + 1), before);
        break;
    case CutAt::AfterTheFirstPage:
    case CutAt::AtTheJournalsRemoval:
        // A single write of a full page, or a completed commit, has already raised the counter by
        // exactly one.
        ASSERT_EQ(changeCounter(path), counterBefore + 1);
        break;
    }
}

// ---- The cases ----

// A database made by `make`, then given `more` commits of a table each.
void makeWithCommits(const QString& path, int rows, int more, const MakeDatabase& make) {
    // Each CREATE TABLE is its own commit, so `more` commits raise the change counter by `more`.
    make(path, rows);
    const auto db = db::Database::open(path);
    for (int i = 0; i < more; ++i) {
        db->execute(QStringLiteral("CREATE TABLE posterior%1 (x)").arg(i));
    }
}

// The file's last commit an earlier version's (or another program's): its
// first page bears no mark.
void unmark(const QString& path) {
    sqlite3* handle = nullptr;
    EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, SQLITE_OPEN_READWRITE,
                              nullptr),
              SQLITE_OK);
    // The write is checked with EXPECT and not ASSERT, so a failure is reported and the handle is
    // still closed.
    EXPECT_EQ(sqlite3_exec(handle, "PRAGMA user_version = 0", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close_v2(handle);
}

void moveOver(const QString& from, const QString& to) {
    // `QFile::rename` does not replace an existing target, so the target is removed first. The
    // moved file keeps the number of `from` on the disk and not the old number of `to`.
    ASSERT_TRUE(QFile::remove(to));
    ASSERT_TRUE(QFile::rename(from, to));
}

// Writes the bytes of `from` into the file `to` itself, as `cp` does over
// an existing file: the file keeps its number on the disk.
void copyInto(const QString& from, const QString& to) {
    QFile source(from);
    QFile target(to);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    ASSERT_TRUE(target.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Comparing the written count with the source size catches a short write.
    ASSERT_EQ(target.write(source.readAll()), source.size());
}

// Runs a command of the system; whether it ended well.
bool runs(const QString& program, const QStringList& arguments, QString* output = nullptr) {
    // Waits at most 60 seconds. A timeout, a crash or a nonzero exit code all count as failure.
    // Standard output is trimmed, so the device name printed by `losetup --show` comes without its
    // line end.
    QProcess process;
    process.start(program, arguments);
    const bool ended = process.waitForFinished(60000) &&
                       process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (output != nullptr) {
        *output = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    }
    return ended;
}

// A disk of its own: an ext4 file system in an image file, attached to a
// loop device and mounted over a folder. Attached anew, it comes back at
// another device number, as a removable disk after a reboot does. At its
// end it is unmounted and every loop device it took is given back (the
// machine has few), also when the test failed.
class LoopDisk {
public:
    LoopDisk(const QString& image, const QString& folder) : image_(image), folder_(folder) {}
    // Unmounts before detaching, so no device is given back while it is still in use. Every device
    // in `devices_` is detached, including the one `remount` left attached.
    ~LoopDisk() {
        unmount();
        for (const QString& device : devices_) {
            EXPECT_TRUE(runs(tool("losetup"), {QStringLiteral("-d"), device}))
                << "the loop device " << device.toStdString() << " stayed attached";
        }
    }
    LoopDisk(const LoopDisk&) = delete;
    LoopDisk& operator=(const LoopDisk&) = delete;

    // Why the disk cannot be made here; "" once made and mounted.
    QString make() {
        // Attaching a loop device and mounting need root. Without it, the reason returned lets the
        // case be noted as not tried instead of failing.
        if (::geteuid() != 0) {
            return QStringLiteral("only root may attach a disk");
        }
        // Tools in /sbin and /usr/sbin are often missing from a user's PATH, so those folders are
        // searched as well.
        for (const char* tool : {"mkfs.ext4", "losetup"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty() &&
                QStandardPaths::findExecutable(
                    QString::fromLatin1(tool),
                    {QStringLiteral("/sbin"), QStringLiteral("/usr/sbin")})
                    .isEmpty()) {
                return QStringLiteral("no %1 here").arg(QString::fromLatin1(tool));
            }
        }
        QFile image(image_);
        // 32 << 20 gives a sparse image of 33554432 bytes, which is 32 MiB.
        if (!image.open(QIODevice::WriteOnly) || !image.resize(32 << 20)) {
            return QStringLiteral("no room for the disk image");
        }
        image.close();
        if (!runs(tool("mkfs.ext4"), {QStringLiteral("-q"), image_})) {
            return QStringLiteral("mkfs.ext4 failed");
        }
        return attachAndMount();
    }

    // Unmounts the disk and mounts it again from another loop device (the
    // one it was on kept attached, so that it gets another number).
    QString remount() {
        // The old device is not detached, so `losetup --find` must pick another free device. That
        // gives another device number, which the disk case checks with `deviceOf`.
        unmount();
        return attachAndMount();
    }

private:
    // Gives an empty string when the tool is found nowhere, and `runs` then fails to start it.
    static QString tool(const char* name) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        return found.isEmpty() ? QStandardPaths::findExecutable(
                                     QString::fromLatin1(name),
                                     {QStringLiteral("/sbin"), QStringLiteral("/usr/sbin")})
                               : found;
    }

    QString attachAndMount() {
        QString device;
        if (!runs(tool("losetup"), {QStringLiteral("--find"), QStringLiteral("--show"), image_},
                  &device) ||
            device.isEmpty()) {
            return QStringLiteral("no loop device could be attached");
        }
        // The device is recorded before mounting, so the destructor gives it back even when the
        // mount fails.
        devices_ << device;
        if (::mount(QFile::encodeName(device).constData(), QFile::encodeName(folder_).constData(),
                    "ext4", 0, nullptr) != 0) {
            return QStringLiteral("the disk could not be mounted");
        }
        mounted_ = true;
        return {};
    }

    // The flag keeps a disk from being unmounted twice, for example by the destructor after a
    // `remount` whose new mount failed.
    void unmount() {
        if (mounted_) {
            unmountDisk(QFile::encodeName(folder_));
            mounted_ = false;
        }
    }

    QString image_;
    QString folder_;
    QStringList devices_;
    bool mounted_ = false;
};

// Gives 0 when `stat` fails, so the comparison with a number taken earlier still works.
dev_t deviceOf(const QString& path) {
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_dev : dev_t(0);
}

using Case = CutShortCase;
using Outcome = CutShortCase::Outcome;

// The database of an installation in `folder`: made by `make` and given
// one commit more, an older copy of it taken before that commit.
QString made(const QString& folder, const MakeDatabase& make) {
    // `folder` must end in '/'. The older copy is taken before the one extra commit, so its change
    // counter is one lower than the file's counter at the moment of the cut.
    const QString path = folder + "datos/kvr.db";
    EXPECT_TRUE(QDir().mkpath(folder + "datos"));
    make(path, 0);
    EXPECT_TRUE(QFile::copy(path, folder + "anterior.db"));
    db::Database::open(path)->execute("CREATE TABLE posterior0 (x)");
    return path;
}

// The path opened and the file written are the same, the journal lies beside it, no other user is
// involved and no disk is kept.
CutShortDatabase atItsPath(const QString& file) {
    return {file, file, file + "-journal", false, nullptr};
}

// The installation's database made, a commit into it cut short, and then
// `put` done to the files.
Case madeAndCut(const char* name, Outcome outcome,
                std::function<CutShortDatabase(const QString& folder, const QString& file,
                                               const QString& table, const MakeDatabase& make)>
                    put) {
    // Each of these cases cuts a commit made by this version, with the same work, in a fresh
    // installation, and only then applies `put`. The returned case never notes itself as not
    // tried.
    return {name, outcome,
            [put](const QString& folder, const QString& table, CutAt at, const MakeDatabase& make,
                  CasesNotTried&) -> std::optional<CutShortDatabase> {
                const QString file = made(folder, make);
                cutShort(file, table, at, Writer::ThisVersion, CommitWork::EmptyAndFill);
                return put(folder, file, table, make);
            }};
}

// A copy of the database taken now, beside it.
QString copyBeside(const QString& file, const QString& name) {
    const QString copy = QFileInfo(file).absolutePath() + u'/' + name;
    EXPECT_TRUE(QFile::copy(file, copy));
    return copy;
}

// In every case here the journal belongs to the file that is opened, so the expected outcome is
// PlayedBack. Two cases with unmarked files also carry RefusedAsUnproven as a second outcome.
std::vector<Case> ownCases() {
    return {
        madeAndCut("the file at its path", Outcome::PlayedBack,
                   [](const QString&, const QString& file, const QString&, const MakeDatabase&) {
                       return atItsPath(file);
                   }),
        madeAndCut(
            "the file through a link to it", Outcome::PlayedBack,
            [](const QString& folder, const QString& file, const QString&, const MakeDatabase&) {
                // Opened through a symbolic link. The journal still lies beside the real file, so
                // the opened path differs from the file that is checked.
                EXPECT_TRUE(QFile::link(file, folder + "enlace.db"));
                return CutShortDatabase{folder + "enlace.db", file, file + "-journal", false,
                                        nullptr};
            }),
        madeAndCut(
            "the file through a link to its folder", Outcome::PlayedBack,
            [](const QString& folder, const QString& file, const QString&, const MakeDatabase&) {
                EXPECT_TRUE(QFile::link(folder + "datos", folder + "carpeta"));
                return CutShortDatabase{folder + "carpeta/kvr.db", file, file + "-journal", false,
                                        nullptr};
            }),
        madeAndCut("its folder copied whole", Outcome::PlayedBack,
                   [](const QString& folder, const QString&, const QString&, const MakeDatabase&) {
                       // `cp -a` copies the folder and its journal together, with new file numbers
                       // for both.
                       EXPECT_TRUE(
                           runs(QStringLiteral("cp"),
                                {QStringLiteral("-a"), folder + "datos", folder + "copia"}));
                       return atItsPath(folder + "copia/kvr.db");
                   }),
        {"its disk attached again at another device number", Outcome::PlayedBack,
         [](const QString& folder, const QString& table, CutAt at, const MakeDatabase& make,
            CasesNotTried& notTried) -> std::optional<CutShortDatabase> {
             const QString mountPoint = folder + "disco/";
             EXPECT_TRUE(QDir().mkpath(mountPoint));
             // Kept in a shared pointer inside the returned case, so the disk stays mounted while
             // the case runs and is unmounted when the last holder lets go.
             auto disk = std::make_shared<LoopDisk>(folder + "disco.img", mountPoint);
             if (const QString why = disk->make(); !why.isEmpty()) {
                 notTried.note(QStringLiteral("a disk attached again"), why);
                 return std::nullopt;
             }
             const QString file = made(mountPoint, make);
             cutShort(file, table, at, Writer::ThisVersion, CommitWork::EmptyAndFill);
             const dev_t before = deviceOf(file);
             if (const QString why = disk->remount(); !why.isEmpty()) {
                 notTried.note(QStringLiteral("a disk attached again"), why);
                 return std::nullopt;
             }
             // Proves the remount really changed the device number. Without that, the case would
             // test nothing new.
             EXPECT_NE(deviceOf(file), before);
             return CutShortDatabase{file, file, file + "-journal", false, disk};
         }},
        {"a file made before files were marked", Outcome::PlayedBack,
         [](const QString& folder, const QString& table, CutAt at, const MakeDatabase& make,
            CasesNotTried&) -> std::optional<CutShortDatabase> {
             const QString file = made(folder, make);
             unmark(file);
             cutShort(file, table, at, Writer::ThisVersion, CommitWork::EmptyAndFill);
             return atItsPath(file);
         },
         Outcome::RefusedAsUnproven},
        {"an earlier version's commit into a file not marked", Outcome::PlayedBack,
         [](const QString& folder, const QString& table, CutAt at, const MakeDatabase& make,
            CasesNotTried&) -> std::optional<CutShortDatabase> {
             const QString file = made(folder, make);
             unmark(file);
             cutShort(file, table, at, Writer::EarlierVersion, CommitWork::EmptyAndFill);
             return atItsPath(file);
         },
         Outcome::RefusedAsUnproven},
        {"an earlier version's commit", Outcome::PlayedBack,
         [](const QString& folder, const QString& table, CutAt at, const MakeDatabase& make,
            CasesNotTried&) -> std::optional<CutShortDatabase> {
             const QString file = made(folder, make);
             cutShort(file, table, at, Writer::EarlierVersion, CommitWork::EmptyAndFill);
             return atItsPath(file);
         }},
        {"another user's installation", Outcome::PlayedBack,
         [](const QString& folder, const QString& table, CutAt at, const MakeDatabase& make,
            CasesNotTried& notTried) -> std::optional<CutShortDatabase> {
             if (::geteuid() != 0) {
                 notTried.note(QStringLiteral("another user's installation"),
                               QStringLiteral("only root may act as another user"));
                 return std::nullopt;
             }
             const QString file = made(folder, make);
             // A shared installation: every user may write its folders and the file.
             EXPECT_TRUE(QFile::setPermissions(folder, QFile::Permissions(0x7777)));
             EXPECT_TRUE(QFile::setPermissions(folder + "datos", QFile::Permissions(0x7777)));
             EXPECT_TRUE(QFile::setPermissions(file, QFile::Permissions(0x6666)));
             cutShort(file, table, at, Writer::ThisVersion, CommitWork::EmptyAndFill);
             // The `true` makes `ArrangedCase::run` act as another user while the program runs.
             return CutShortDatabase{file, file, file + "-journal", true, nullptr};
         }},
        {"a copy taken as the commit began, put in its place", Outcome::PlayedBack,
         [](const QString& folder, const QString& table, CutAt at, const MakeDatabase& make,
            CasesNotTried&) -> std::optional<CutShortDatabase> {
             // It stands as the file stood: the journal puts back what it holds.
             const QString file = made(folder, make);
             // Copied before the cut, the copy holds exactly the bytes the journal would put back,
             // so playing the journal into it is correct.
             const QString copy = copyBeside(file, "copia.db");
             cutShort(file, table, at, Writer::ThisVersion, CommitWork::EmptyAndFill);
             moveOver(copy, file);
             return atItsPath(file);
         }},
    };
}

// In each case here the journal left beside the opened file was written for some other file. The
// expected outcome is one of the two refusals, and the file is never played back.
std::vector<Case> foreignCases() {
    return {
        madeAndCut("another installation at its change counter",
                   Outcome::RefusedAsAnotherFilesJournal,
                   [](const QString& folder, const QString& file, const QString&,
                      const MakeDatabase& make) {
                       const QString other = folder + "otra.db";
                       // One row and one commit are expected to give the same counter as the cut
                       // file had before its commit, as checked next, so the counter alone cannot
                       // tell the two files apart.
                       makeWithCommits(other, 1, 1, make);
                       EXPECT_EQ(changeCounter(other), changeCounter(folder + "anterior.db") + 1);
                       moveOver(other, file);
                       return atItsPath(file);
                   }),
        madeAndCut("another installation at another change counter",
                   Outcome::RefusedAsAnotherFilesJournal,
                   [](const QString& folder, const QString& file, const QString&,
                      const MakeDatabase& make) {
                       const QString other = folder + "otra.db";
                       // Three rows and three commits give a counter that differs from the one the
                       // journal was written for.
                       makeWithCommits(other, 3, 3, make);
                       moveOver(other, file);
                       return atItsPath(file);
                   }),
        madeAndCut(
            "an older copy moved into its place", Outcome::RefusedAsAnotherFilesJournal,
            [](const QString& folder, const QString& file, const QString&, const MakeDatabase&) {
                // The older copy comes in under a new file number, and its counter is one lower.
                moveOver(folder + "anterior.db", file);
                return atItsPath(file);
            }),
        madeAndCut(
            "an older copy copied over it", Outcome::RefusedAsAnotherFilesJournal,
            [](const QString& folder, const QString& file, const QString&, const MakeDatabase&) {
                // Unlike `moveOver`, the file keeps its number on the disk, and only its bytes
                // become the older ones.
                copyInto(folder + "anterior.db", file);
                return atItsPath(file);
            }),
        {"a copy that completed the same commit, put in its place",
         Outcome::RefusedAsAnotherFilesJournal,
         [](const QString& folder, const QString& table, CutAt at, const MakeDatabase& make,
            CasesNotTried&) -> std::optional<CutShortDatabase> {
             const QString file = made(folder, make);
             const QString copy = copyBeside(file, "copia.db");
             cutShort(file, table, at, Writer::ThisVersion, CommitWork::EmptyAndFill);
             // The copy runs the same statements to the end, so its counter stands where the
             // completed commit would have left the file.
             completeCommit(copy, table);
             moveOver(copy, file);
             return atItsPath(file);
         }},
        {"another copy's journal put beside it, at its change counter",
         Outcome::RefusedAsAnotherFilesJournal,
         [](const QString& folder, const QString& table, CutAt at, const MakeDatabase& make,
            CasesNotTried&) -> std::optional<CutShortDatabase> {
             // Two copies of one file, each gone on by itself: one more
             // commit in the file, the other's commit cut short.
             const QString file = made(folder, make);
             const QString copy = copyBeside(file, "copia.db");
             db::Database::open(file)->execute("CREATE TABLE propia (x)");
             cutShort(copy, table, at, Writer::ThisVersion, CommitWork::EmptyAndFill);
             // Worked example: if the copy's counter is c, the file reaches c+1 through "propia".
             // A cut after the first page or at the journal's removal also brings the copy to c+1,
             // so the two counters match. Any earlier cut leaves the copy at c.
             EXPECT_EQ(
                 changeCounter(file),
                 changeCounter(copy) +
                     (at == CutAt::AfterTheFirstPage || at == CutAt::AtTheJournalsRemoval ? 0 : 1));
             EXPECT_TRUE(QFile::rename(copy + "-journal", file + "-journal"));
             return atItsPath(file);
         }},
        {"another copy's journal put beside it, at another change counter",
         Outcome::RefusedAsAnotherFilesJournal,
         [](const QString& folder, const QString& table, CutAt at, const MakeDatabase& make,
            CasesNotTried&) -> std::optional<CutShortDatabase> {
             const QString file = made(folder, make);
             const QString copy = copyBeside(file, "copia.db");
             {
                 // Scoped, so this handle is closed before the child opens the copy for its cut.
                 const auto other = db::Database::open(copy);
                 other->execute("CREATE TABLE suya1 (x)");
                 other->execute("CREATE TABLE suya2 (x)");
             }
             cutShort(copy, table, at, Writer::ThisVersion, CommitWork::EmptyAndFill);
             EXPECT_TRUE(QFile::rename(copy + "-journal", file + "-journal"));
             return atItsPath(file);
         }},
        {"another installation's journal, neither file marked, their first pages alike",
         Outcome::RefusedAsUnproven,
         [](const QString& folder, const QString& table, CutAt at, const MakeDatabase& make,
            CasesNotTried&) -> std::optional<CutShortDatabase> {
             // Two installations made by the same steps, each last written
             // by an earlier version: at one count of commits their first
             // pages are byte for byte the same, their rows not.
             const QString file = made(folder, make);
             unmark(file);
             const QString other = folder + "datos/otra.db";
             makeWithCommits(other, 1, 1, make);
             unmark(other);
             // Checks the claim in the comment above: the first 4096 bytes must be equal, or the
             // case would not test files that cannot be told apart by their first page.
             EXPECT_EQ(leadingBytes(other, 4096), leadingBytes(file, 4096));
             // The one's commit cut short by an earlier version, its journal
             // put beside the other.
             cutShort(file, table, at, Writer::EarlierVersion, CommitWork::EmptyAndFill);
             EXPECT_TRUE(QFile::rename(file + "-journal", other + "-journal"));
             return atItsPath(other);
         }},
        {"an earlier version's journal that keeps no copy of the first page",
         Outcome::RefusedAsUnproven,
         [](const QString& folder, const QString& table, CutAt, const MakeDatabase& make,
            CasesNotTried&) -> std::optional<CutShortDatabase> {
             // `completeCommit` leaves "relleno" filled, which the in-place rewrite below needs.
             // The cut ignores the `at` it was given, so this case is arranged the same way for
             // every cut.
             const QString file = made(folder, make);
             completeCommit(file, table);
             // An earlier version wrote the pages of a big transaction into
             // the file before its commit, the first page not among them.
             cutShort(file, table, CutAt::WhileWorking, Writer::EarlierVersion,
                      CommitWork::RewriteInPlace);
             return atItsPath(file);
         }},
    };
}

} // namespace

// The empty string is given only for a value outside the four named cuts.
const char* nameOf(CutAt at) {
    switch (at) {
    case CutAt::WhileWorking:
        return "while working";
    case CutAt::BeforeTheFileIsWritten:
        return "before the file is written";
    case CutAt::AfterTheFirstPage:
        return "after the first page";
    case CutAt::AtTheJournalsRemoval:
        return "at the journal's removal";
    }
    return "";
}

// Every cut, in the order of a commit's progress.
std::vector<CutAt> everyCut() {
    return {CutAt::WhileWorking, CutAt::BeforeTheFileIsWritten, CutAt::AfterTheFirstPage,
            CutAt::AtTheJournalsRemoval};
}

// Always uses the EmptyAndFill work, the work that `expectRolledBack` looks for.
void interruptCommit(const QString& path, const QString& table, CutAt at, Writer writer) {
    cutShort(path, table, at, writer, CommitWork::EmptyAndFill);
}

// Runs in the calling process, where no cutting layer is in front, so the commit completes.
void completeCommit(const QString& path, const QString& table) {
    const auto db = db::Database::open(path);
    db::Transaction transaction(*db);
    for (const QByteArray& sql : statementsOf(CommitWork::EmptyAndFill, table)) {
        db->execute(QString::fromUtf8(sql));
    }
    transaction.commit();
}

// This version's own cases come first and the foreign ones after. The order fixes the numbers of
// the case folders made by `forEachCutShortCase`.
std::vector<CutShortCase> cutShortCases() {
    std::vector<CutShortCase> cases = ownCases();
    for (CutShortCase& foreign : foreignCases()) {
        cases.push_back(std::move(foreign));
    }
    return cases;
}

// Any outcome other than RefusedAsUnproven gets the text for another file's journal. In that text
// `%2` stands twice, and `arg` fills both with the journal.
QString refusedJournalText(CutShortCase::Outcome outcome, const QString& reached,
                           const QString& journal) {
    if (outcome == CutShortCase::Outcome::RefusedAsUnproven) {
        return QStringLiteral(
                   "La base de datos %1 no se abrió: junto a ella quedó el diario %2 de una "
                   "grabación interrumpida, y nada de lo que ese diario guarda prueba en qué "
                   "archivo se grababa (lo dejó una versión anterior de este programa u otro "
                   "programa que usa esa base de datos, o está dañado). Deshacerla en otro "
                   "archivo lo dañaría, y no deshacerla en el suyo dejaría media grabación: no se "
                   "tocó ninguno de los dos. Conserve ambos archivos juntos, tal como están, y "
                   "pida ayuda al soporte técnico.")
            .arg(reached, journal);
    }
    return QStringLiteral(
               "La base de datos %1 no se abrió: junto a ella quedó el diario %2 de una "
               "grabación interrumpida en otro archivo (otra base de datos, o una copia de esta "
               "que siguió grabando por su cuenta), no en el que ahora está en esa ruta. "
               "Deshacerla en este archivo lo dañaría: no se tocó ninguno de los dos. Si el "
               "archivo en que se grababa está en otro lugar, póngalo en esa ruta y vuelva a "
               "intentarlo: la grabación se deshará en él. Para trabajar con el archivo que ahora "
               "está allí, mueva el diario %2 a otra carpeta, sin borrarlo, y vuelva a intentarlo.")
        .arg(reached, journal);
}

void ArrangedCase::run(const std::function<void()>& program) const {
    // A program's start enters the database's folder, which may lie on the
    // case's own disk: that disk is unmounted with the case.
    const CurrentFolderKept folder;
    // Declared after `folder`, so it ends first: the process leaves the other user before the
    // earlier folder is made current again.
    std::optional<ActingAsAnotherUser> other;
    if (database.ownedByAnotherUser) {
        other.emplace();
    }
    program();
}

void ArrangedCase::expectLeftAsTheyWere() const {
    // Compares with the bytes taken when the case was arranged, so any write, truncation or
    // removal by the program shows up.
    EXPECT_TRUE(fileBytes(database.file) == fileBefore);
    EXPECT_TRUE(fileBytes(database.journal) == journalBefore);
}

// Gives nullopt when the case could not be arranged here, and the reason is already noted in
// `notTried`. The bytes are taken after arranging, so they are the state the program is expected
// to refuse to touch.
std::optional<ArrangedCase> arrangeCase(const CutShortCase& kind, const QString& folder,
                                        const QString& table, CutAt at, const MakeDatabase& make,
                                        CasesNotTried& notTried) {
    EXPECT_TRUE(QDir().mkpath(folder));
    std::optional<CutShortDatabase> found = kind.arrange(folder, table, at, make, notTried);
    if (!found) {
        return std::nullopt;
    }
    const QByteArray file = fileBytes(found->file);
    const QByteArray journal = fileBytes(found->journal);
    return ArrangedCase{kind, at, std::move(*found), file, journal};
}

void forEachCutShortCase(const QString& root, const QString& table, CutAt at,
                         const MakeDatabase& make, CasesNotTried& notTried,
                         const std::function<void(const ArrangedCase&)>& check) {
    // 0x7755 gives owner and user every right, and group and others read and run, so another user
    // can reach the case folders beneath. `root` must end in '/'.
    EXPECT_TRUE(QFile::setPermissions(root, QFile::Permissions(0x7755)));
    int folders = 0;
    for (const CutShortCase& kind : cutShortCases()) {
        // Every failure inside this loop is labelled with the case and the cut.
        SCOPED_TRACE(std::string(kind.name) + ", cut short " + nameOf(at));
        // Folders are numbered from 1 in the order of `cutShortCases`, so each case gets a fresh
        // folder.
        const QString folder = root + QStringLiteral("caso%1/").arg(++folders);
        if (const std::optional<ArrangedCase> arranged =
                arrangeCase(kind, folder, table, at, make, notTried)) {
            check(*arranged);
        }
    }
}

// "relleno" exists only when the cut commit's work survived, so its absence, with the journal
// gone, shows that the commit was undone.
void expectRolledBack(const QString& path) {
    EXPECT_FALSE(QFileInfo::exists(path + "-journal"));
    EXPECT_EQ(db::Database::open(path)
                  ->scalar("SELECT count(*) FROM sqlite_master WHERE name = 'relleno'")
                  .toInt(),
              0);
}

} // namespace kvr::test
