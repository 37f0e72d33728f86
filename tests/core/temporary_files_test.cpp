// The temporary files of the whole-file writes and the earlier files a run
// keeps aside: a program killed at any moment of a write leaves the file
// whole, old or new, and at most leftovers that the next write into the
// folder removes (a file kept aside whose own name was left empty goes back
// to it); a living program's temporary, and anything the system did not
// make, is never removed. Each case runs on this machine's file system as it
// is, and as one without unnamed files or without second names, whose calls
// are refused in the programs of the test (file_calls_refused.h).
#include "child_process.h"
#include "file_bytes.h"
#include "file_calls_refused.h"
#include "file_size_limit.h"
#include "run_files.h"
#include "temporary_file.h"
#include "whole_file_writer.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

namespace kvr::test {
namespace {

const QByteArray kEarlier = "[Options]\r\nSysPath=/opt/kvr/\r\n";
const QByteArray kNew = QByteArray(8192, 'n'); // what the child writes

// The file systems the cases run on.
struct FileSystem {
    const char* name;
    bool unnamedFiles;
    bool secondNames;
};

const FileSystem kFileSystems[] = {
    {"this file system", true, true},
    {"without unnamed files", false, true},
    {"without unnamed files nor second names", false, false},
};

QProcessEnvironment environmentOf(const FileSystem& system) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!system.unnamedFiles) {
        environment.insert(QString::fromLatin1(kNoUnnamedFiles), "1");
    }
    if (!system.secondNames) {
        environment.insert(QString::fromLatin1(kNoSecondNames), "1");
    }
    return environment;
}

QString child() {
    return programFolder() + "/whole_file_child";
}

// The leftovers in a folder: the names the system gives its temporaries.
QStringList leftoversIn(const QString& folder) {
    static const QRegularExpression kLeftover(
        QStringLiteral("^\\..+\\.[A-Za-z0-9]{6}\\.(kvrtmp|kvrprev)$"));
    return QDir(folder)
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
        .filter(kLeftover);
}

QStringList namesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// What stands at the file's name: its bytes, or "<none>".
QByteArray contentAt(const QString& path) {
    return QFileInfo::exists(path) ? fileBytes(path) : QByteArray("<none>");
}

TEST(TemporaryFiles, AWriteKilledAtAnyMomentLeavesTheFileWholeAndNothingThatStays) {
    const struct {
        const char* moment;
        bool newFile; // what the name holds after the kill: the new file, else the earlier one
    } moments[] = {
        {"writing", false},
        {"kept", false},
        {"naming", false},
        {"placed", true},
    };
    for (const FileSystem& system : kFileSystems) {
        for (const bool earlier : {true, false}) {
            for (const auto& m : moments) {
                SCOPED_TRACE(std::string(system.name) + (earlier ? ", an earlier file" : "") +
                             ", killed at " + m.moment);
                QTemporaryDir dir;
                const QString file = dir.filePath("NOVRA.INI");
                if (earlier) {
                    writeFileBytes(file, kEarlier);
                }
                const QByteArray at = QByteArray("at ") + m.moment;
                const Killed killed = runAndKill(child(), {file, m.moment}, environmentOf(system),
                                                 announcedWork(at, "at done"), 0, false);
                // A moment a write without an earlier file never meets (it
                // keeps nothing aside, and on this file system the file takes
                // its name in one step) lets the write end.
                const bool came = killed.began;
                if (!came) {
                    ASSERT_TRUE(killed.output.contains("at done")) << killed.output.toStdString();
                }
                const QByteArray before = earlier ? kEarlier : QByteArray("<none>");
                const QByteArray whole = !came || m.newFile ? kNew : before;
                // The name never holds a part of a file, nor loses a file
                // (but where the earlier file itself moved aside).
                const QByteArray found = contentAt(file);
                EXPECT_TRUE(found == whole || (found == "<none>" && !system.secondNames))
                    << found.left(40).toStdString();
                // Any later write into the folder removes what was left and
                // puts back a file kept aside whose name stood empty.
                ASSERT_TRUE(writeWholeFile(dir.filePath("otro.txt"), "otro"));
                EXPECT_EQ(leftoversIn(dir.path()), QStringList{});
                EXPECT_EQ(contentAt(file), whole);
                EXPECT_EQ(namesIn(dir.path()), whole == "<none>"
                                                   ? QStringList{"otro.txt"}
                                                   : QStringList({"NOVRA.INI", "otro.txt"}));
            }
        }
    }
}

// A child stopped while it writes, to be killed later.
class StoppedWriter {
public:
    StoppedWriter(const QString& file, const FileSystem& system) {
        process_.setProcessEnvironment(environmentOf(system));
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(child(), {file, "writing"});
        QByteArray output;
        while (!output.contains("at writing") && process_.waitForReadyRead(10000)) {
            output += process_.readAll();
        }
        stopped_ = output.contains("at writing");
    }
    ~StoppedWriter() { kill(); }
    bool stopped() const { return stopped_; }
    void kill() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }

private:
    QProcess process_;
    bool stopped_ = false;
};

// Only the leftovers of programs that ended go: never the temporary of a
// program that still writes (another program, or this one), nor a name that
// only resembles a leftover's, nor what is no regular file.
TEST(TemporaryFiles, OnlyTheLeftoversOfEndedProgramsAreRemoved) {
    const FileSystem named = kFileSystems[1];
    QTemporaryDir dir;
    const QString folder = QFileInfo(dir.path()).canonicalFilePath();
    // Another program still writing, and this one (each has looked for
    // leftovers in the folder as it began).
    StoppedWriter other(folder + "/vivo.txt", named);
    ASSERT_TRUE(other.stopped());
    const FileCallsRefused noUnnamed(kNoUnnamedFiles);
    WholeFileWriter own(folder + "/propio.txt");
    ASSERT_TRUE(own.write("propio") && own.flush());
    // A leftover: a writer killed while it wrote.
    const QStringList living = leftoversIn(folder);
    const Killed killed =
        runAndKill(child(), {folder + "/muerto.txt", "writing"}, environmentOf(named),
                   announcedWork("at writing", "at done"), 0, false);
    ASSERT_TRUE(killed.inside);
    QStringList dead = leftoversIn(folder);
    for (const QString& name : living) {
        dead.removeAll(name);
    }
    ASSERT_EQ(dead.size(), 1) << "the living ones stay as the killed one begins";
    // Names the system did not make.
    const QStringList resembling{"NOVRA.INI.AbC123", "NOVRA.INI.kvrtmp", ".NOVRA.INI.abc.kvrtmp",
                                 ".NOVRA.INI.AbC123.kvrtmpx", "informe.kvrprev"};
    for (const QString& name : resembling) {
        writeFileBytes(folder + "/" + name, "del usuario");
    }
    ASSERT_TRUE(QDir(folder).mkdir(".carpeta.AbC123.kvrtmp"));
    ASSERT_TRUE(QFile::link(folder + "/informe.kvrprev", folder + "/.enlace.AbC123.kvrtmp"));
    const QStringList found = leftoversIn(folder);
    ASSERT_EQ(found.size(), 5) << found.join(", ").toStdString(); // dead, other, own, folder, link

    EXPECT_EQ(removeLeftoverTemporaries(folder), 1);
    QStringList expected = found;
    expected.removeAll(dead.first());
    EXPECT_EQ(leftoversIn(folder), expected);
    for (const QString& name : resembling) {
        EXPECT_EQ(fileBytes(folder + "/" + name), "del usuario") << name.toStdString();
    }
    // Once the other program ended, its temporary goes too; this one's
    // writes on and takes its name.
    other.kill();
    EXPECT_EQ(removeLeftoverTemporaries(folder), 1);
    EXPECT_TRUE(own.commit());
    EXPECT_EQ(fileBytes(folder + "/propio.txt"), "propio");
    EXPECT_EQ(leftoversIn(folder),
              (QStringList{".carpeta.AbC123.kvrtmp", ".enlace.AbC123.kvrtmp"}));
}

// The files of a run stand or fall with it: placed, then kept when it
// landed, or put back as they were when it did not; an earlier file comes
// back as the same file, and nothing is left beside them.
TEST(TemporaryFiles, ARunsFilesAreKeptOrPutBackWhole) {
    const struct {
        const char* name;
        bool earlier;   // an earlier file stands at the name
        bool otherCase; // an earlier file spelt otherwise, which the run removes
    } cases[] = {
        {"a new file", false, false},
        {"a file that replaces an earlier one", true, false},
        {"a file that replaces one spelt otherwise", false, true},
    };
    for (const FileSystem& system : kFileSystems) {
        const FileCallsRefused noUnnamed(kNoUnnamedFiles, !system.unnamedFiles);
        const FileCallsRefused noSecondNames(kNoSecondNames, !system.secondNames);
        for (const auto& c : cases) {
            for (const bool landed : {true, false}) {
                SCOPED_TRACE(std::string(system.name) + ", " + c.name +
                             (landed ? ", landed" : ", not landed"));
                QTemporaryDir dir;
                const QString file = dir.filePath("RESUMEN.TXT");
                const QString otherCase = dir.filePath("resumen.txt");
                if (c.earlier) {
                    writeFileBytes(file, kEarlier);
                }
                if (c.otherCase) {
                    writeFileBytes(otherCase, kEarlier);
                }
                struct stat before {};
                ::stat(QFile::encodeName(c.otherCase ? otherCase : file).constData(), &before);
                const QStringList namesBefore = namesIn(dir.path());
                {
                    RunFiles files;
                    auto written = std::make_unique<WholeFileWriter>(file);
                    ASSERT_TRUE(written->write("nuevo"));
                    ASSERT_FALSE(files.add(std::move(written)));
                    if (c.otherCase) {
                        files.removeWhenPlaced(otherCase);
                    }
                    EXPECT_EQ(files.bytesFor(file), QByteArray("nuevo"));
                    // Nothing shows at a name before (the temporary, where it
                    // has a name, bears its own).
                    QStringList shown = namesIn(dir.path());
                    for (const QString& temporary : leftoversIn(dir.path())) {
                        shown.removeAll(temporary);
                    }
                    EXPECT_EQ(shown, namesBefore);
                    ASSERT_FALSE(files.place());
                    EXPECT_EQ(fileBytes(file), "nuevo");
                    if (landed) {
                        files.keep();
                    } else {
                        files.putBack();
                    }
                }
                if (landed) {
                    EXPECT_EQ(namesIn(dir.path()), QStringList{"RESUMEN.TXT"});
                    EXPECT_EQ(fileBytes(file), "nuevo");
                    continue;
                }
                EXPECT_EQ(namesIn(dir.path()), namesBefore);
                if (c.earlier || c.otherCase) {
                    const QString earlier = c.otherCase ? otherCase : file;
                    EXPECT_EQ(fileBytes(earlier), kEarlier);
                    struct stat after {};
                    ::stat(QFile::encodeName(earlier).constData(), &after);
                    EXPECT_EQ(after.st_ino, before.st_ino) << "the same file came back";
                }
            }
        }
    }
}

// A write the disk refuses, on every file system, leaves the earlier file
// and no temporary beside it.
TEST(TemporaryFiles, AWriteTheDiskRefusesLeavesNoTemporary) {
    for (const FileSystem& system : kFileSystems) {
        SCOPED_TRACE(system.name);
        const FileCallsRefused noUnnamed(kNoUnnamedFiles, !system.unnamedFiles);
        QTemporaryDir dir;
        const QString file = dir.filePath("NOVRA.INI");
        writeFileBytes(file, kEarlier);
        bool written = false;
        {
            WholeFileWriter writer(file);
            const FileSizeLimit full(5);
            written = writer.write(QByteArray(100 * 1024, 'x')) && writer.commit();
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(fileBytes(file), kEarlier);
        EXPECT_EQ(namesIn(dir.path()), QStringList{"NOVRA.INI"});
    }
}

} // namespace
} // namespace kvr::test
