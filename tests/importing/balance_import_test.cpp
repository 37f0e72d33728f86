#include "balance_import.h"
#include "cases_not_tried.h"
#include "displaced_database.h"
#include "file_faults.h"
#include "import_cases.h"

#include <new>

namespace kvr::test {
namespace {

const QString kRazon = QStringLiteral("EMPRESA DE PRUEBA S.A.C.");
// Spelt in lower case: the run finds its file without regard to case.
const QString kBalanceFile = QStringLiteral("0qzn201000666032006.txt");
const QString kErrorFile = QStringLiteral("0QZN201000666032006.Err");
const QString kAmountColumns = QStringLiteral(
    "saldos_ini_d, saldos_ini_h, mov_ejerci_d, mov_ejerci_h, suma_mayor_d, suma_mayor_h, "
    "saldo_deudor, saldo_acreed, tran_cance_d, tran_cance_h, cuenta_bal_a, cuenta_bal_p, "
    "result_nat_p, result_nat_g");

QString iconName(Icon icon) {
    switch (icon) {
    case Icon::Critical:
        return QStringLiteral("critical");
    case Icon::Exclamation:
        return QStringLiteral("exclamation");
    case Icon::Information:
        return QStringLiteral("information");
    case Icon::Question:
        return QStringLiteral("question");
    case Icon::None:
        break;
    }
    return QStringLiteral("none");
}

struct BalanceImport : ImportsFixture {
    QTemporaryDir importDir;
    QTemporaryDir reportDir;
    QString reportFolder = reportDir.path();
    // The counts that the window's labels were given, line by line.
    std::vector<std::pair<long, long>> labels;
    // Told how far the run has read its file.
    ReadProgress progress;

    importing::BalanceRun run() {
        importing::BalanceContext context{db(),         app.messages, fixedClock,
                                          reportFolder, kDeclarant,   kRazon};
        context.onLine = [this](long transferred, long rejected) {
            labels.emplace_back(transferred, rejected);
        };
        context.progress = progress;
        return importing::importTrialBalance(context, importDir.path());
    }

    void importLines(const QStringList& lines) {
        ASSERT_TRUE(writeTextLines(importDir.filePath(kBalanceFile), lines));
        run();
    }

    // The number of working rows, then the rows that hold an amount: the
    // code and the fourteen amounts.
    QStringList rows() {
        QStringList out{QStringLiteral("rows %1").arg(
            db().scalar(QStringLiteral("SELECT count(*) FROM TMPFMBWBALANCE")).toInt())};
        QStringList held;
        for (const QString& column : kAmountColumns.split(QStringLiteral(", "))) {
            held << column + QStringLiteral(" IS NOT NULL");
        }
        out << dumpRows(db(),
                        QStringLiteral("SELECT codigo, %1 FROM TMPFMBWBALANCE WHERE %2 "
                                       "ORDER BY rowid")
                            .arg(kAmountColumns, held.join(QStringLiteral(" OR "))),
                        15);
        return out;
    }

    // Each box as "title [icon] text", the folders of the run written
    // <import> and <reports>, a line feed as "\n".
    QStringList messages() {
        QStringList out;
        for (const MessageBox& box : app.messages.shown()) {
            QString text = box.text;
            text.replace(importDir.path(), QStringLiteral("<import>"))
                .replace(reportDir.path(), QStringLiteral("<reports>"))
                .replace(u'\n', QStringLiteral("\\n"));
            out << QStringLiteral("%1 [%2] %3").arg(box.title, iconName(box.icon), text);
        }
        app.messages.clear();
        return out;
    }
};

// Each case folder under cases/balance.
const std::vector<const char*> kBalanceCases{
    "valid_lines",      "line_checks", "two_lines_one_account", "empty_file",   "six_separators",
    "eight_separators", "blank_line",  "missing_end",           "missing_file",
};

TEST_F(BalanceImport, CasesGiveTheirRowsReportAndCounts) {
    for (const char* name : kBalanceCases) {
        SCOPED_TRACE(name);
        db().execute("DELETE FROM TMPFMBWBALANCE");
        QFile::remove(reportDir.filePath(kErrorFile));
        const ImportCaseFolder folder{QStringLiteral(KVR_IMPORT_CASES_DIR "/balance/") +
                                      QString::fromLatin1(name)};
        const auto runCase = [this] {
            const importing::BalanceRun result = run();
            return CaseResult{QStringLiteral("%1 %2 %3")
                                  .arg(outcomeName(result.outcome))
                                  .arg(result.transferred)
                                  .arg(result.rejected),
                              result.errorFile};
        };
        checkCaseSteps(folder, CaseSteps{importDir.filePath(kBalanceFile), runCase,
                                         [this] { return rows(); }, [this] { return messages(); }});
    }
}

// One amount in one line: the error line it gives ("" when the line is
// transferred). Account 101 is a balance-sheet account, 601 a results one.
TEST_F(BalanceImport, AmountTextsAreCheckedInTheirOrder) {
    struct Case {
        QString line;
        QString error;
    };
    const std::vector<Case> cases{
        {"101|||1000||||", ""},
        {"101|||||| |", ""},
        {"101|1,000||||||", "101      Los valores ingresados deben ser numéricos"},
        {"101|1.000||||||", "101      Se debe ingresar números enteros sin decimales"},
        {"101|||-1.5||||", "101      Se debe ingresar números enteros sin decimales"},
        {"101||||-5|||", "101      Los valores ingresados deben ser positivos"},
        {"101|||||1234567890123||",
         "101      El ingreso de los valores deben tener como máximo doce(12) números enteros"},
        {"101||||||-1234567890123|",
         "101      El ingreso de los valores deben tener como máximo doce(12) números enteros"},
        {"101||||||000000000012|", ""},
        {"101|999999999999||||||", ""},
        {"101|12A||||||", "101      Los valores ingresados deben ser numéricos"},
        {QStringLiteral("101|1\b2||||||"), "101      Los valores ingresados deben ser numéricos"},
        {"601|0||5||||", "601      No se ingresan Saldos iniciales para esta cuenta"},
        {"601||ABC|5||||", "601      No se ingresan Saldos iniciales para esta cuenta"},
        {"601|||5|1.5|||", "601      Se debe ingresar números enteros sin decimales"},
        {"601|||5|5|||", ""},
        {"891|||1|x|||", "891      Los valores ingresados deben ser numéricos"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        importLines({c.line});
        const QStringList report =
            readTextLines(reportDir.filePath(kErrorFile)).value_or(QStringList{});
        if (c.error.isEmpty()) {
            EXPECT_EQ(report, QStringList{});
            EXPECT_EQ(labels.back(), std::make_pair(1L, 0L));
        } else {
            EXPECT_EQ(report.mid(8), QStringList{c.error});
            EXPECT_EQ(labels.back(), std::make_pair(0L, 1L));
        }
        messages();
    }
}

TEST_F(BalanceImport, LabelsFollowEveryLine) {
    importLines({"101|1||||||", "999|1||||||", "102|1||||||"});
    EXPECT_EQ(labels, (std::vector<std::pair<long, long>>{{1, 0}, {1, 1}, {2, 1}}));
}

// An account code is upper-cased before it is looked up; every account of the
// chart is seeded with its description's first 80 characters, trimmed.
TEST_F(BalanceImport, CodesAreUpperCasedAndTheChartIsSeededWhole) {
    const QString longName =
        QStringLiteral("  Cuenta con letra") + QString(61, u'x') + QStringLiteral(" cortada aqui");
    db().execute("INSERT INTO FMBWBALCUEN (codigo, descrip, indica) VALUES (?, ?, ?)",
                 {QStringLiteral("A10"), longName, QStringLiteral("1")});
    importLines({"a10|5||||||"});
    EXPECT_EQ(messages(), QStringList{"Importar [exclamation] La importación fue satisfactoria."});
    EXPECT_EQ(rows(), (QStringList{"rows 297", "A10|5||||5|0|5|0|||5|0|<null>|<null>"}));
    EXPECT_EQ(db().scalar("SELECT descrip FROM TMPFMBWBALANCE WHERE codigo = 'A10'").toString(),
              QStringLiteral("Cuenta con letra") + QString(61, u'x'));
    EXPECT_EQ(db().scalar("SELECT descrip FROM TMPFMBWBALANCE WHERE codigo = '891'").toString(),
              QStringLiteral("Resultado del Ejercicio"));
}

// The error file is written in Windows-1252, each line ended by CR LF.
TEST_F(BalanceImport, TheErrorFileIsWindows1252WithCrLf) {
    importLines({"999|1||||||"});
    QFile file(reportDir.filePath(kErrorFile));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("KVR Renta 2006\r\n"));
    EXPECT_TRUE(bytes.endsWith("999      El codigo de cuenta no es v\xe1lido\r\n"));
}

// CR LF ends a line, and so does a lone CR.
TEST_F(BalanceImport, ALoneCarriageReturnEndsALine) {
    QFile file(importDir.filePath(kBalanceFile));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("101|1||||||\r102|2||||||\r\n");
    file.close();
    const importing::BalanceRun result = run();
    EXPECT_EQ(result.transferred, 2);
    EXPECT_EQ(result.rejected, 0);
}

TEST_F(BalanceImport, NoFolderChosenAsksForOne) {
    importing::BalanceContext context{db(),         app.messages, fixedClock,
                                      reportFolder, kDeclarant,   kRazon};
    const importing::BalanceRun result = importing::importTrialBalance(context, QString());
    EXPECT_EQ(result.outcome, importing::ImportOutcome::NoFile);
    EXPECT_EQ(messages(), QStringList{"Mensaje [information] Seleccionar directorio donde se "
                                      "encuentran\\nlos archivos a transferir"});
}

// A failure half-way rolls the whole run back: the earlier trial balance
// stands, no error file stays and no success is claimed.
TEST_F(BalanceImport, AFailureLeavesTheEarlierTrialBalance) {
    importLines({"101|100|0|50|30|0|0|"});
    messages();
    const QStringList before = rows();
    db().execute("CREATE TRIGGER refuse_102 BEFORE UPDATE ON TMPFMBWBALANCE "
                 "WHEN NEW.codigo = '102' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    importLines({"101|7||||||", "999|1||||||", "102|1||||||"});
    const QStringList shown = messages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.at(0).startsWith(QStringLiteral("Error [critical] Error Tecnico: ")))
        << shown.at(0).toStdString();
    EXPECT_EQ(rows(), before);
    EXPECT_FALSE(QFile::exists(reportDir.filePath(kErrorFile)));
}

// The database file moved away or replaced while the import writes, or
// while its commit writes the file: never "satisfactoria"; nothing of it at
// the path, and no error file left.
struct BalanceImportDuringDisplacement : BalanceImport,
                                         testing::WithParamInterface<DuringCommand> {};

TEST_P(BalanceImportDuringDisplacement, IsNeverToldAsDone) {
    const auto [how, moment] = GetParam();
    messages();
    const QString path = db().path();
    const DisplacedDuringCommand displaced(path, how, moment);

    importLines({"101|7||||||", "999|1||||||"});

    ASSERT_TRUE(displaced.displaced());
    EXPECT_EQ(messages(),
              QStringList{"Error [critical] Error Tecnico: 3024 " + toldText(path, how, moment)});
    EXPECT_TRUE(displaced.filesAsExpected());
    EXPECT_FALSE(QFile::exists(reportDir.filePath(kErrorFile)));
}

INSTANTIATE_TEST_SUITE_P(Displacements, BalanceImportDuringDisplacement, duringCommand(),
                         nameOfCase);

TEST_F(BalanceImport, AnErrorFileThatCannotBeWrittenRollsTheRunBack) {
    importLines({"101|100|0|50|30|0|0|"});
    messages();
    const QStringList before = rows();
    reportFolder = reportDir.filePath(QStringLiteral("missing"));
    importLines({"101|7||||||", "999|1||||||"});
    EXPECT_EQ(messages(), QStringList{"Error [critical] Error Tecnico: 76 No se encontró la "
                                      "carpeta <reports>/missing."});
    EXPECT_EQ(rows(), before);
}

// The error file meets a disk that refuses it where an earlier error file
// stands (the report folder closed to this user, another user's file, a
// full disk): the run is rolled back and told with the file's cause, and the
// earlier error file stays as it was.
TEST_F(BalanceImport, AnErrorFileTheDiskRefusesIsToldWithItsCauseAndTheEarlierFileStays) {
    kvr::test::CasesNotTried notTried;
    importLines({"101|100|0|50|30|0|0|"});
    messages();
    const QStringList before = rows();
    // A shared installation: the database's folder and file open to every user.
    ASSERT_TRUE(QFile::setPermissions(database.folder(), QFile::Permissions(0x7777)));
    ASSERT_TRUE(QFile::setPermissions(database.path(), QFile::Permissions(0x6666)));
    ASSERT_TRUE(QFile::setPermissions(importDir.path(), QFile::Permissions(0x7777)));
    ASSERT_TRUE(writeTextLines(importDir.filePath(kBalanceFile), {"101|7||||||", "999|1||||||"}));
    for (const FileFault::Kind kind : FileFault::kinds()) {
        SCOPED_TRACE(FileFault::name(kind));
        const FileFault fault(kind, reportDir.filePath(kErrorFile));
        if (!fault.made()) {
            notTried.note(kvr::test::FileFault::name(kind),
                          "this user may not mount a file system");
            continue;
        }
        run();
        QString text = fault.text();
        text.replace(reportDir.path(), QStringLiteral("<reports>"));
        EXPECT_EQ(messages(), QStringList{QStringLiteral("Error [critical] Error Tecnico: %1 %2")
                                              .arg(fault.number())
                                              .arg(text)});
        EXPECT_EQ(rows(), before);
        EXPECT_TRUE(fault.intact()) << fault.entries().join(", ").toStdString();
    }
    notTried.skipIfAny();
}

// A run without refused lines leaves no error file of its own, and an
// earlier one goes once the run has landed: this user's, never another
// user's file, which this user may not change.
TEST_F(BalanceImport, ACleanRunRemovesOnlyThisUsersEarlierErrorFile) {
    ASSERT_TRUE(QFile::setPermissions(database.folder(), QFile::Permissions(0x7777)));
    ASSERT_TRUE(QFile::setPermissions(database.path(), QFile::Permissions(0x6666)));
    ASSERT_TRUE(QFile::setPermissions(importDir.path(), QFile::Permissions(0x7777)));
    ASSERT_TRUE(QFile::setPermissions(reportDir.path(), QFile::Permissions(0x7777)));
    ASSERT_TRUE(writeTextLines(importDir.filePath(kBalanceFile), {"101|100|0|50|30|0|0|"}));
    const QString earlier = reportDir.filePath(kErrorFile);
    for (const bool anotherUsers : {true, false}) {
        SCOPED_TRACE(anotherUsers ? "another user's error file" : "this user's error file");
        ASSERT_TRUE(writeTextLines(earlier, {"KVR Renta 2006", "999      anterior"}));
        ASSERT_TRUE(QFile::setPermissions(earlier, anotherUsers ? QFile::Permissions(0x6444)
                                                                : QFile::Permissions(0x6666)));
        {
            const ActingAsAnotherUser other;
            EXPECT_EQ(run().outcome, importing::ImportOutcome::Completed);
        }
        EXPECT_EQ(QFile::exists(earlier), anotherUsers);
        messages();
    }
}

// A file the run must not read through: a link to an endless device, one line
// of 8 MiB, a file whose last reading meets an allocation failure. Each ends
// in the run's error box and the earlier trial balance stands.
TEST_F(BalanceImport, AFileThatCannotBeReadThroughLeavesTheEarlierTrialBalance) {
    const QString file = importDir.filePath(kBalanceFile);
    struct Case {
        const char* name;
        std::function<void()> place;
        bool failReading; // the progress throws once the last reading starts
        const char* message;
    };
    const std::vector<Case> cases{
        {"link to /dev/zero", [&] { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), file)); },
         false,
         "Error [critical] En la ruta indicada, no se encuentra el archivo a transferir, "
         "verifique la ruta"},
        {"one line of 8 MiB",
         [&] {
             QFile big(file);
             ASSERT_TRUE(big.open(QIODevice::WriteOnly));
             big.write(QByteArray(8 * 1024 * 1024, '|'));
         },
         false, "Error [critical] Error Tecnico: 6 Desbordamiento"},
        {"allocation failure while reading",
         [&] {
             ASSERT_TRUE(writeTextLines(file, {"101|7||||||", "999|1||||||"}));
         },
         true, "Error [critical] Error Tecnico: 7 Memoria insuficiente"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        progress = nullptr;
        QFile::remove(file); // the link of a case before is not written through
        importLines({"101|100|0|50|30|0|0|"});
        messages();
        QFile::remove(file);
        c.place();
        progress = [&](qint64 done, qint64 total) {
            if (c.failReading && done == total) {
                throw std::bad_alloc();
            }
        };

        EXPECT_EQ(run().outcome, importing::ImportOutcome::Failed);
        EXPECT_EQ(messages(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(rows(), (QStringList{"rows 296", "101|100|0|50|30|150|30|120|0|0|0|120|0|<null>|"
                                                   "<null>"}));
        EXPECT_FALSE(QFile::exists(reportDir.filePath(kErrorFile)));
    }
}

} // namespace
} // namespace kvr::test
