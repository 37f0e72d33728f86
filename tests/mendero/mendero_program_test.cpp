// The built program itself, started as the host starts it: one argument
// string, NOVRA.INI found through KVR_WINDIR, message boxes logged through
// KVR_MESSAGES and the lock file in its own temporary folder.
#include "child_process.h"
#include "mendero_installation.h"

#include <QLockFile>
#include <QProcessEnvironment>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

namespace kvr::test {
namespace {

struct ProgramRun {
    MenderoInstallation installation;
    QTemporaryDir temp;               // holds the message log, the PDF and the temporary folder
    QString tempFolder = temp.path(); // the program's TMPDIR, where its lock file lives

    QString messagesLog() const { return temp.path() + "/messages.txt"; }
    // Where the program's printer would print: a PDF file instead of the system's.
    QString printed() const { return temp.path() + "/printed.pdf"; }
    QString programLock() const {
        return tempFolder + QStringLiteral("/mendero-%1.lock").arg(getuid());
    }

    Finished run(const QStringList& arguments) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("KVR_WINDIR", installation.folder());
        environment.insert("KVR_MESSAGES", messagesLog());
        environment.insert("TMPDIR", tempFolder);
        environment.insert("KVR_PRINT_PDF", printed());
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        return runToEnd(programFolder() + "/mendero", arguments, environment);
    }
    QStringList messages() const { return readTextLines(messagesLog()).value_or(QStringList{}); }
};

TEST(MenderoProgram, ARunLeavesTheSummaryFilesAndEndsWithStatusZero) {
    ProgramRun program;
    const StoredCase stored = storeCase(program.installation, "working_cheque");
    const QString& dir = stored.dir;

    const Finished finished = program.run({stored.argument});
    EXPECT_EQ(finished.exitCode, 0) << finished.output.toStdString();
    EXPECT_EQ(program.messages(), QStringList{});

    const QString root = program.installation.folder();
    const QString base = stored.base();
    const QByteArray rendering = fileBytes(root + "RPT/" + base + ".txt");
    // The text lines carry no time; only the last one has today's date.
    const QStringList lines = splitLines(decodeFileText(rendering));
    const QStringList expected = readTextLines(dir + "expected_rendering.txt").value();
    ASSERT_EQ(lines.size(), expected.size());
    EXPECT_EQ(lines.mid(0, lines.size() - 1), expected.mid(0, expected.size() - 1));
    EXPECT_TRUE(lines.last().startsWith("NC 20070328  Fec.Generación: "));
    EXPECT_EQ(fileBytes(root + "tmp/" + base + ".TXT"), rendering);
    EXPECT_EQ(fileBytes(root + "RPT/" + base + ".PRN"), rendering);
    EXPECT_EQ(readTextLines(root + "RPT/00000001.PRN").value().size(), 21);
    EXPECT_EQ(readTextLines(root + "Trace.txt").value(),
              readTextLines(dir + "expected_trace.txt").value());
    EXPECT_EQ(program.installation.spoolRows(), 1);
    EXPECT_FALSE(QFile::exists(program.printed())); // the summary goes to its files only
}

TEST(MenderoProgram, ABadArgumentEndsWithItsMessageAndANonZeroStatus) {
    ProgramRun program;
    const auto before = program.installation.files();
    const Finished finished = program.run({"0620100066603    0QZN2006001../../x9"});
    EXPECT_EQ(finished.exitCode, 1);
    EXPECT_EQ(program.messages(),
              QStringList{"Ostrevia\tEl argumento no es válido: número de control (posiciones 29 "
                          "a 36) \"../../x9\".\tAceptar"});
    EXPECT_EQ(program.installation.spoolRows(), 0);
    EXPECT_EQ(program.installation.files(), before);
}

// A refused run after a good one leaves the stored return's summary as it
// was: an argument whose document number ends in a line feed (a pattern
// ending in "$" would let it through), and a return that is not stored under
// the control number of one that is.
TEST(MenderoProgram, ARefusedRunKeepsTheStoredSummary) {
    struct Case {
        const char* what;
        QString argument;
        QString messageStart;
    };
    const std::vector<Case> cases{
        {"a line feed", "0620100066603   \n0QZN200600112345678",
         "Ostrevia\tEl argumento no es válido: número de documento (posiciones 3 a 17) "
         "\"20100066603   "},
        {"a return that is not stored", "0620999999995    0QZN200600112345678",
         "Ostrevia\tNo existe la declaración del documento 20999999995, formulario 0QZN, "
         "periodo 2006.\tAceptar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramRun program;
        const StoredCase stored = storeCase(program.installation, "working_cash");
        ASSERT_EQ(program.run({stored.argument}).exitCode, 0);
        const auto before = program.installation.files();
        const Finished finished = program.run({c.argument});
        EXPECT_EQ(finished.exitCode, 1);
        ASSERT_FALSE(program.messages().isEmpty());
        EXPECT_TRUE(program.messages().first().startsWith(c.messageStart))
            << program.messages().first().toStdString();
        EXPECT_EQ(program.installation.spoolRows(), 1);
        EXPECT_EQ(program.installation.files(), before);
    }
}

TEST(MenderoProgram, ASecondCopyShowsTheMessageAndEndsWithANonZeroStatus) {
    ProgramRun program;
    QLockFile running(program.programLock());
    ASSERT_TRUE(running.tryLock(0));
    const auto before = program.installation.files();
    const Finished finished = program.run({"0620100066603    0QZN200600112345678"});
    EXPECT_EQ(finished.exitCode, 1);
    EXPECT_EQ(program.messages(),
              QStringList{"Ostrevia\tLa aplicación ya se encuentra en Ejecución\tAceptar"});
    EXPECT_EQ(program.installation.spoolRows(), 0);
    EXPECT_EQ(program.installation.files(), before);
}

// TMPDIR names a temporary folder that does not exist, or a file: the run
// names it and says which (the folder not found, or a name that is no
// folder), places no lock anywhere else and writes nothing.
TEST(MenderoProgram, ATemporaryFolderThatCannotBeUsedIsNamed) {
    const struct {
        const char* what;
        const char* folder; // under the test's temporary folder
        bool file;          // a file stands there
        QString cause;      // %1: the folder
    } cases[] = {
        {"a folder that does not exist", "/no/existe", false, "76\\nNo se encontró la carpeta %1."},
        {"a file", "/archivo", true,
         "75\\n%1 no es una carpeta. Elija otra carpeta o quite lo que está en su lugar, y "
         "vuelva a intentarlo."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramRun program;
        program.tempFolder = program.temp.path() + c.folder;
        if (c.file) {
            QFile file(program.tempFolder);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        const QString rootLock = QStringLiteral("/mendero-%1.lock").arg(getuid());
        const bool rootHadLock = QFileInfo::exists(rootLock);
        const StoredCase stored = storeCase(program.installation, "working_cash");
        const auto before = program.installation.files();
        const Finished finished = program.run({stored.argument});
        EXPECT_EQ(finished.exitCode, 1);
        EXPECT_EQ(program.messages(),
                  QStringList{"Ostrevia\tNo se pudo crear el archivo de bloqueo " +
                              program.programLock() +
                              ", que impide que el programa se ejecute dos veces.\\nError "
                              "Número : " +
                              QString(c.cause).arg(program.tempFolder) + "\tAceptar"});
        EXPECT_EQ(QFileInfo(program.tempFolder).isFile(), c.file);
        EXPECT_EQ(QFileInfo::exists(rootLock), rootHadLock);
        EXPECT_EQ(program.installation.spoolRows(), 0);
        EXPECT_EQ(program.installation.files(), before);
    }
}

} // namespace
} // namespace kvr::test
