#include "acting_as_another_user.h"
#include "cases_not_tried.h"
#include "command.h"
#include "cut_short_commit.h"
#include "db_database.h"
#include "error_number.h"
#include "file_bytes.h"
#include "non_regular_files.h"
#include "permissions_set.h"
#include "small_disk.h"
#include "sqlite_files.h"
#include "temp_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <map>
#include <optional>
#include <sys/ioctl.h>
#include <unistd.h>

using namespace kvr;
using kvr::test::errorNumberOf;

namespace {

using kvr::test::fileBytes;
using kvr::test::writeFileBytes;

TEST(DatabaseOpen, AMissingFileFailsAndCreatesNothing) {
    test::TempDatabase fixture(test::TempDatabase::Tables::None);
    const QString missing = fixture.folder() + "otro.db";
    EXPECT_EQ(errorNumberOf([&] { db::Database::open(missing); }), err::FileMissing);
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_EQ(errorNumberOf([] { db::Database::open(QString()); }), err::FileMissing);
}

TEST(DatabaseOpen, AFileHeldByAnotherConnectionIsLocked) {
    test::TempDatabase fixture;
    fixture.db().executeScript("BEGIN EXCLUSIVE");
    EXPECT_EQ(errorNumberOf([&] { db::Database::open(fixture.path(), {50}); }),
              err::DatabaseLocked);
    fixture.db().executeScript("ROLLBACK");
    EXPECT_NO_THROW(db::Database::open(fixture.path(), {50}));
}

// Makes a file read-only for this process: by its permissions, and for root
// (whom permissions do not stop) by the immutable flag, taken off again when
// the guard goes. readOnly() is false where neither can be done.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const QString& path) : path_(path) {
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        if (writable()) {
            immutable_ = setImmutable(true);
        }
    }
    ~ReadOnlyFile() {
        if (immutable_) {
            setImmutable(false);
        }
        QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    bool readOnly() const { return !writable(); }

private:
    bool writable() const { return ::access(QFile::encodeName(path_).constData(), W_OK) == 0; }
    bool setImmutable(bool on) const {
        const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY);
        if (fd < 0) {
            return false;
        }
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }
    QString path_;
    bool immutable_ = false;
};

TEST(DatabaseOpen, EachKindOfFileGetsItsAnswer) {
    test::CasesNotTried notTried;
    QTemporaryDir dir;
    // A closed database of several pages (closing folds its WAL back into the file).
    const QString validPath = dir.filePath("valida.db");
    {
        auto db = db::Database::create(validPath);
        db->executeScript("CREATE TABLE T (Texto TEXT)");
        for (int i = 0; i < 200; ++i) {
            db->execute("INSERT INTO T VALUES (?)", {QString(100, QChar(u'a' + i % 26))});
        }
    }
    const QByteArray valid = fileBytes(validPath);
    ASSERT_GE(valid.size(), 8 * 4096);
    QByteArray schemaDamaged = valid;
    schemaDamaged.replace(100, 200, QByteArray(200, '\xFF'));

    struct Case {
        const char* name;
        QByteArray bytes;
        bool readOnly;
        int expected; // 0: it opens
    };
    const std::vector<Case> cases{
        {"vacia", QByteArray(), false, err::NotADatabase},
        {"texto", QByteArray("[Options]\r\nSysPath=/opt/kvr/\r\n").repeated(100), false,
         err::NotADatabase},
        {"solo la cabecera", valid.left(50), false, err::NotADatabase},
        {"truncada", valid.left(2 * 4096), false, err::DatabaseDamaged},
        {"esquema dañado", schemaDamaged, false, err::DatabaseDamaged},
        {"valida", valid, false, 0},
        {"de solo lectura", valid, true, err::DatabaseLocked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromUtf8(c.name) + ".db");
        writeFileBytes(path, c.bytes);
        std::optional<ReadOnlyFile> guard;
        if (c.readOnly) {
            guard.emplace(path);
            if (!guard->readOnly()) {
                notTried.note(c.name, "no way to make a file read-only here");
                continue;
            }
        }
        EXPECT_EQ(errorNumberOf([&] { db::Database::open(path, {50}); }), c.expected);
        if (c.expected == err::NotADatabase || c.expected == err::DatabaseDamaged) {
            EXPECT_TRUE(fileBytes(path) == c.bytes) << "a refused file is left as it was";
            try {
                db::Database::open(path, {50});
            } catch (const Error& e) {
                // A file that is no database says so; a damaged database
                // says what it is and how to get it back.
                EXPECT_EQ(e.description(),
                          c.expected == err::NotADatabase
                              ? "Formato de base de datos '" + path + "' no reconocido."
                              : "La base de datos '" + path +
                                    "' está dañada: no pasa la verificación de integridad. "
                                    "Restáurela desde una copia de seguridad.");
            }
        }
    }
    notTried.skipIfAny();
}

// A file without a table the caller requires (another program's SQLite
// file) is refused before anything is written into it: its bytes stay as
// they were, in the rollback journal.
TEST(DatabaseOpen, AFileWithoutTheTablesItMustHoldIsLeftAsItWas) {
    struct Case {
        const char* name;
        QStringList tables;
        QString lacking;
    };
    const std::vector<Case> cases{
        {"another program's", {}, "le faltan las tablas CONT, PARAM y CAB"},
        {"two of the three, in another case", {"cont", "Param"}, "le falta la tabla CAB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("otro.db");
        test::writeOtherProgramsDatabase(path, c.tables);
        const QByteArray before = fileBytes(path);
        db::OpenOptions options{50};
        options.requiredTables = {"CONT", "PARAM", "CAB"};
        const std::optional<Error> refused =
            test::errorOf([&] { db::Database::open(path, options); });
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->number(), err::NotADatabase);
        EXPECT_EQ(refused->description(),
                  "La base de datos '" + path + "' no es la del KVR: " + c.lacking + ".");
        EXPECT_TRUE(fileBytes(path) == before);
        EXPECT_FALSE(QFileInfo::exists(path + "-wal"));
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("completa.db");
    test::writeOtherProgramsDatabase(path, {"CONT", "PARAM", "CAB"});
    db::OpenOptions options{50};
    options.requiredTables = {"CONT", "PARAM", "CAB"};
    EXPECT_NO_THROW(db::Database::open(path, options));
}

// A damaged page is refused at open when the caller asks for the quick check,
// before anything is written into the file; opened without it, the first
// statement that meets the page fails and says the database is damaged.
TEST(DatabaseOpen, ADamagedPageIsFoundByTheQuickCheck) {
    QTemporaryDir dir;
    const QString path = dir.filePath("danada.db");
    {
        test::TempDatabase fixture;
        for (int i = 0; i < 5; ++i) {
            fixture.db().execute("INSERT INTO CLAVES VALUES (?, ?)", {QString::number(i), "0"});
        }
        test::writeDamagedCopy(fixture.db(), path, "CLAVES");
    }
    const QByteArray before = fileBytes(path);
    db::OpenOptions checked{50};
    checked.quickCheck = true;
    const std::optional<Error> refused = test::errorOf([&] { db::Database::open(path, checked); });
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->number(), err::DatabaseDamaged);
    EXPECT_EQ(refused->description(), "La base de datos '" + path +
                                          "' está dañada: no pasa la verificación de integridad. "
                                          "Restáurela desde una copia de seguridad.");
    EXPECT_TRUE(fileBytes(path) == before);

    auto unchecked = db::Database::open(path, {50});
    const std::optional<Error> failed =
        test::errorOf([&] { unchecked->scalar("SELECT count(*) FROM CLAVES WHERE Tipo = '0'"); });
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->number(), err::DatabaseDamaged);
    EXPECT_EQ(failed->description(), "La base de datos está dañada.");
}

// The check before a save's commit reads the whole file only when it has not
// passed on this connection yet, or when another connection has committed
// since: a page damaged by then is found even if the save never reads it.
TEST(DatabaseOpen, TheQuickCheckRunsAgainAfterAnotherConnectionWrote) {
    test::TempDatabase fixture;
    db::Database& db = fixture.db();
    db.execute("CREATE TABLE apartada (x TEXT)");
    db.execute("INSERT INTO apartada VALUES ('a')");
    EXPECT_NO_THROW(db.checkIntactSinceOthersWrote());
    db.execute("INSERT INTO CLAVES VALUES (?, ?)", {"ana", "0"});
    EXPECT_NO_THROW(db.checkIntactSinceOthersWrote());

    test::damageFirstPageOf(fixture.path(), "apartada");
    db::Database::open(fixture.path(), {50})
        ->execute("INSERT INTO CLAVES VALUES (?, ?)", {"otro", "0"});
    const std::optional<Error> found = test::errorOf([&] { db.checkIntactSinceOthersWrote(); });
    ASSERT_TRUE(found);
    EXPECT_EQ(found->number(), err::DatabaseDamaged);

    // A connection that has not passed the check yet checks at once.
    auto fresh = db::Database::open(fixture.path(), {50});
    EXPECT_TRUE(test::errorOf([&] { fresh->checkIntactSinceOthersWrote(); }));
}

// A program cut short in the middle of a commit (killed, or the machine's
// power gone) left its journal beside the database file; then the user may
// have moved things about. The journal is played back into the file it was
// written for wherever that file comes back (by its name, a link to it or to
// its folder, a copy of its folder, its disk attached again at another
// device number, for another user of a shared installation), whichever
// version made the file, and at every moment of the commit; into any other
// file (another installation, an older copy, a copy that went on by itself)
// never: the open refuses, saying why and without advising to delete a
// journal, and both files stay byte for byte.
TEST(DatabaseOpen, ACutShortCommitsJournalIsPlayedBackIntoItsOwnFileAndNoOther) {
    const auto make = [](const QString& path, int rows) {
        const auto letter = [rows](char first) { return QString(QChar(first + rows)); };
        const auto db = db::Database::create(path);
        db->execute("CREATE TABLE T (v)");
        db->execute("INSERT INTO T VALUES (?), (?), (?), (?)",
                    {letter('a'), letter('b'), letter('c'), letter('d')});
    };
    test::CasesNotTried notTried;
    for (const test::CutAt at : test::everyCut()) {
        QTemporaryDir dir;
        const QString root = QFileInfo(dir.path()).canonicalFilePath() + '/';
        test::forEachCutShortCase(root, "T", at, make, notTried, [](const test::ArrangedCase& c) {
            const test::CutShortDatabase& found = c.database;
            std::optional<Error> failed;
            c.run([&] {
                failed = test::errorOf([&] { db::Database::open(found.reached, {200, {}, true}); });
            });
            if (c.outcome() != test::CutShortCase::Outcome::PlayedBack) {
                ASSERT_TRUE(failed) << "played into a file it was not written for";
                EXPECT_EQ(failed->number(), err::DatabaseDamaged);
                EXPECT_EQ(failed->description(),
                          test::refusedJournalText(c.outcome(), found.reached, found.journal));
                c.expectLeftAsTheyWere();
                return;
            }
            ASSERT_FALSE(failed) << failed->description().toStdString();
            EXPECT_EQ(db::Database::open(found.reached)
                          ->scalar("SELECT group_concat(v, '') FROM (SELECT v FROM T ORDER BY v)")
                          .toString(),
                      "abcd");
            test::expectRolledBack(found.file);
        });
    }
    notTried.skipIfAny();
}

// Every write marks the file before anything else, in a transaction of its
// own where none is open: the first page is the first the journal keeps,
// and the page names the journal that can undo the commit. A savepoint
// rolled back with the mark does not leave the commit unmarked.
TEST(DatabaseOpen, EveryCommitMarksTheFileWithItsJournal) {
    test::TempDatabase fixture;
    db::Database& db = fixture.db();
    const auto mark = [&] { return db.scalar("PRAGMA user_version").toLongLong(); };
    QSet<qint64> marks{mark()};
    db.execute("INSERT INTO CLAVES VALUES (?, ?)", {"ana", "0"});
    EXPECT_FALSE(marks.contains(mark())) << "a write outside a transaction left no mark";
    marks << mark();
    {
        db::Transaction outer(db);
        {
            db::Transaction inner(db);
            db.execute("INSERT INTO CLAVES VALUES (?, ?)", {"luis", "1"});
        } // rolled back, and the mark with it
        db.execute("INSERT INTO CLAVES VALUES (?, ?)", {"eva", "2"});
        outer.commit();
    }
    EXPECT_FALSE(marks.contains(mark())) << "a savepoint rolled back took the mark with it";
    marks << mark();
    db.executeScript("CREATE TABLE X (a); INSERT INTO X VALUES (1)");
    EXPECT_FALSE(marks.contains(mark())) << "a script's write left no mark";
    // Reading marks nothing.
    const qint64 read = mark();
    db.scalar("SELECT count(*) FROM CLAVES");
    {
        db::Transaction reading(db);
        db.scalar("SELECT count(*) FROM CLAVES");
        reading.commit();
    }
    EXPECT_EQ(mark(), read);
}

// A database on a disk mounted for reading only can be opened for reading
// only: it is refused, telling that the disk is read-only (not that another
// program holds the file), and nothing is written. Where a save cut short
// left its journal beside the file (a disk that came back read-only after
// errors), the open tells that the save is undone only where the disk can be
// written, names the journal, and never advises copying the database alone;
// the folder copied whole as told, the database and its journal together,
// rolls back wherever it can be written.
TEST(DatabaseOpen, ADatabaseOnAReadOnlyDiskIsToldAsSuchWithTheSaveCutShortThere) {
    std::vector<std::optional<test::CutAt>> cuts{std::nullopt};
    for (const test::CutAt at : test::everyCut()) {
        cuts.emplace_back(at);
    }
    for (const std::optional<test::CutAt>& at : cuts) {
        SCOPED_TRACE(at ? test::nameOf(*at) : "no save cut short");
        QTemporaryDir dir;
        const QString folder = dir.path() + "/disco";
        ASSERT_TRUE(QDir().mkpath(folder));
        test::MountedDisk disk(folder, 0, "size=4m,mode=0777");
        if (!disk.mounted()) {
            GTEST_SKIP() << "this user may not mount a disk";
        }
        const QString path = folder + "/kvr.db";
        {
            const auto db = db::Database::create(path);
            db->execute("CREATE TABLE T (v)");
            db->execute("INSERT INTO T VALUES ('a'), ('b')");
        }
        if (at) {
            test::interruptCommit(path, "T", *at);
        }
        ASSERT_TRUE(disk.remountReadOnly());
        const QByteArray file = fileBytes(path);
        const std::optional<Error> failed = test::errorOf([&] { db::Database::open(path, {50}); });
        ASSERT_TRUE(failed);
        EXPECT_EQ(failed->number(), err::ReadOnly);
        EXPECT_TRUE(fileBytes(path) == file);
        if (!at) {
            EXPECT_EQ(failed->description(),
                      "La base de datos " + path +
                          " está en un disco o una carpeta de solo lectura: no se puede grabar "
                          "nada en ella. Cópiela a un disco en que se pueda escribir, o pida que "
                          "ese disco se monte para escritura, y vuelva a intentarlo.");
            continue;
        }
        EXPECT_EQ(failed->description(),
                  "La base de datos " + path +
                      " está en un disco o una carpeta de solo lectura, y junto a ella quedó el "
                      "diario " +
                      path +
                      "-journal de una grabación que se interrumpió: esa grabación solo se "
                      "deshace donde se pueda escribir, y hasta entonces la base de datos guarda "
                      "media grabación. Pida que ese disco se monte para escritura, o copie la "
                      "carpeta entera, con la base de datos y su diario juntos, a un disco en "
                      "que se pueda escribir, y vuelva a intentarlo allí. No copie la base de "
                      "datos sola.");
        // The folder copied whole, as told.
        const QString copy = dir.path() + "/copia";
        ASSERT_TRUE(QDir().mkpath(copy));
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
            ASSERT_TRUE(QFile::copy(folder + '/' + name, copy + '/' + name)) << name.toStdString();
        }
        EXPECT_EQ(db::Database::open(copy + "/kvr.db")
                      ->scalar("SELECT group_concat(v, '') FROM (SELECT v FROM T ORDER BY v)")
                      .toString(),
                  "ab");
        test::expectRolledBack(copy + "/kvr.db");
    }
}

// Whatever stands at the journal's place and is no regular file (a pipe, a
// link, a folder) is never opened, however a program reaches the database:
// the open tells it for what it is, at once, and leaves it and the database
// as they were.
TEST(DatabaseOpen, WhatStandsAtTheJournalsPlaceAndIsNoFileIsToldForWhatItIs) {
    const std::map<std::string, QString> told{{"a pipe", "una tubería (FIFO)"},
                                              {"a link to /dev/zero", "un enlace simbólico"},
                                              {"a folder", "una carpeta"}};
    for (const test::NonRegularFile& thing : test::nonRegularFiles()) {
        SCOPED_TRACE(thing.what);
        test::TempDatabase fixture(test::TempDatabase::Tables::None);
        fixture.db().execute("CREATE TABLE T (v)");
        const QString path = fixture.path();
        const QString journal = path + "-journal";
        ASSERT_TRUE(thing.make(journal));
        const QByteArray file = fileBytes(path);
        // Were the pipe opened, the open would wait for a writer: one is
        // let in after a while, and the open told a failure.
        std::future<std::optional<Error>> opening = std::async(std::launch::async, [&] {
            return test::errorOf([&] { db::Database::open(path, {50}); });
        });
        if (opening.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            ADD_FAILURE() << "the open waits on what stands at the journal's place";
            const int writer =
                ::open(QFile::encodeName(journal).constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) {
                ::close(writer);
            }
        }
        const std::optional<Error> failed = opening.get();
        ASSERT_TRUE(failed);
        EXPECT_EQ(failed->number(), err::PathFileAccess);
        EXPECT_EQ(failed->description(),
                  "La base de datos " + path + " no se abrió: en el lugar de su diario, " +
                      journal + ", hay " + told.at(thing.what) +
                      ", no un archivo. Cada grabación escribe allí su diario, y lo que hay en "
                      "ese lugar no se abre ni se toca. Muévalo a otra carpeta, sin tocar la base "
                      "de datos, y vuelva a intentarlo.");
        EXPECT_TRUE(fileBytes(path) == file);
        EXPECT_TRUE(QFileInfo(journal).isSymLink() || QFileInfo::exists(journal));
    }
}

// Two connections share the file, and a commit is written into the file
// itself: a copy of the file alone, taken while both are open, holds it.
TEST(DatabaseOpen, OpensSharedAndCommitsIntoTheFileItself) {
    test::TempDatabase fixture;
    auto second = db::Database::open(fixture.path(), {50});
    EXPECT_EQ(second->scalar("PRAGMA journal_mode").toString(), "delete");
    fixture.db().execute("INSERT INTO CLAVES VALUES (?, ?)", {"ana", "0"});
    EXPECT_EQ(second->scalar("SELECT Tipo FROM CLAVES WHERE Usuario = ?", {"ANA"}).toString(), "0");

    const QString copy = fixture.folder() + "copia.db";
    ASSERT_TRUE(QFile::copy(fixture.path(), copy));
    for (const char* beside : {"-wal", "-journal"}) {
        EXPECT_FALSE(QFileInfo::exists(fixture.path() + beside)) << beside;
    }
    EXPECT_EQ(db::Database::open(copy, {50})
                  ->scalar("SELECT Tipo FROM CLAVES WHERE Usuario = ?", {"ANA"})
                  .toString(),
              "0");
}

// A database left with a write-ahead log by an earlier version, its last
// commit still in the log: the open folds the log into the file, and the
// file alone then holds that commit.
TEST(DatabaseOpen, ALogLeftBesideTheFileIsFoldedIntoIt) {
    test::TempDatabase fixture;
    const QString copy = fixture.folder() + "copia.db";
    {
        db::Database& db = fixture.db();
        db.scalar("PRAGMA journal_mode=WAL");
        db.scalar("PRAGMA wal_autocheckpoint=0");
        db.execute("INSERT INTO CLAVES VALUES (?, ?)", {"ana", "0"});
        // The file and its log as a program killed now leaves them.
        ASSERT_TRUE(QFile::copy(fixture.path(), copy));
        ASSERT_TRUE(QFile::copy(fixture.path() + "-wal", copy + "-wal"));
    }
    db::Database::open(copy, {50});
    EXPECT_FALSE(QFileInfo::exists(copy + "-wal"));
    const QString alone = fixture.folder() + "sola.db";
    ASSERT_TRUE(QFile::copy(copy, alone));
    EXPECT_EQ(db::Database::open(alone, {50})
                  ->scalar("SELECT Tipo FROM CLAVES WHERE Usuario = ?", {"ANA"})
                  .toString(),
              "0");
}

// A database whose folder this user may not write in opens (reading needs
// no journal), but every write needs one beside the file: it is refused
// naming that folder as the cause, and nothing is written.
TEST(DatabaseOpen, AWriteInAFolderThatCannotTakeItsJournalNamesTheFolder) {
    test::TempDatabase fixture;
    const QString folder = QFileInfo(fixture.path()).absolutePath();
    ASSERT_TRUE(QFile::setPermissions(fixture.path(), QFile::Permissions(0x6666)));
    {
        const test::PermissionsSet closed(folder, QFile::Permissions(0x7555));
        ASSERT_TRUE(closed.set());
        const test::ActingAsAnotherUser other;
        const auto db = db::Database::open(fixture.path(), {50});
        ScriptedMessages messages;
        EXPECT_FALSE(runCommand(*db, messages, "Enviar", [&] {
            db->execute("INSERT INTO CLAVES VALUES (?, ?)", {"ana", "0"});
        }));
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].text,
                  "Error Número : 3027\nNo se puede escribir en la carpeta " + folder +
                      ", donde está la base de datos " + fixture.path() +
                      ": cada grabación crea allí su diario. Pida permiso de escritura en esa "
                      "carpeta y vuelva a intentarlo.");
    }
    EXPECT_EQ(fixture.db().scalar("SELECT count(*) FROM CLAVES").toInt(), 0);
}

} // namespace
