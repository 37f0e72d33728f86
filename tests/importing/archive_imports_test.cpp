// The payment-history imports: the archive named after the RUC, its one data
// entry read in memory, the shape check and the replacement of the kind's
// TMPACTA rows.
#include "assistant_dialog.h"
#include "displaced_database.h"
#include "imports_fixture.h"
#include "payments_archive.h"
#include "zip_archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace kvr::test {
namespace {

using details::DetailDialog;

// The archive names of the declarant: check character 4 over "QZN79899933396".
const QString kPcArchive = QStringLiteral("4QZN79899933396_PC.ZIP");
// Each data entry has the base name of its archive with ".001" in place of ".ZIP".
const QString kPcEntry = QStringLiteral("4QZN79899933396_PC.001");
const QString kItanArchive = QStringLiteral("4QZN79899933396_ITAN.ZIP");
const QString kItanEntry = QStringLiteral("4QZN79899933396_ITAN.001");

// The expected message texts. kDone opens a success message, and the months notice may follow it
// after a newline.
const char* const kDone = "La importación ha terminado satisfactoriamente";
const char* const kDamaged = "El Archivo esta dañado";
const char* const kNoFile = "No se ha encontrado el archivo de información";
const char* const kUnreadable = "¡Ha ocurrido un error al descomprimir. Reintente la operación!.";

class ArchiveImports : public ImportsFixture {
protected:
    // gsRuc is the declarant, so the import looks for archives named after it. The program folder
    // is listed before any import runs, so expectNothingWritten can compare against it.
    ArchiveImports() {
        exchange.gsRuc = QString(kDeclarant);
        // The program's folder is where a careless unpacker would write.
        programFiles = QDir(programFolder()).entryList(QDir::AllEntries);
        // The archives folder sits one level inside root, so an entry named "../x" would land in
        // root and show up in expectNothingWritten.
        EXPECT_TRUE(QDir(root.path()).mkdir("archives"));
        folder = root.filePath("archives");
    }

    // The folder of the running test binary, taken from the /proc/self/exe link, which exists on
    // Linux.
    static QString programFolder() {
        return QFileInfo(QFile::symLinkTarget("/proc/self/exe")).path();
    }

    // Writes a ZIP archive into the temporary folder.
    QString writeArchive(const QString& name, const std::vector<ZipEntry>& entries) {
        const QString path = QDir(folder).filePath(name);
        writeZipArchive(path, entries);
        return path;
    }

    // Opens the import, points it at the temporary folder, selects the
    // archive listed there and runs Aceptar.
    std::unique_ptr<DetailDialog> runImport(const QString& dialog) {
        // The dialog is returned so that a test can click Aceptar on it again after the first run.
        auto d = make(dialog, {});
        d->showModal();
        importInto(*d);
        return d;
    }
    // When no archive is listed, no index is set, but Aceptar is still clicked, so the dialog's
    // own "no file" path runs.
    void importInto(DetailDialog& d) {
        d.controls().setFieldText("DirList", folder);
        if (d.controls().combo("flListaFiles").count() > 0) {
            d.controls().combo("flListaFiles").setListIndex(0);
        }
        click(d, "CmdGrabar");
    }

    // Only per_pag, tipo_asist and saluti are set, so the other columns read as "~" in acta().
    void seed(const QString& perPag, const QString& kind, const QString& saluti) {
        db().execute("INSERT INTO TMPACTA (per_pag, tipo_asist, saluti) VALUES (?, ?, ?)",
                     {perPag, kind, saluti});
    }

    // The rows of all kinds as "kind|per_pag|saluti|compen|pago_iean|pago_iean_r|otrcre|pago_r",
    // Null as "~".
    QStringList acta() {
        return rows("SELECT tipo_asist, per_pag, saluti, compen, pago_iean, pago_iean_r, otrcre, "
                    "pago_r FROM TMPACTA ORDER BY tipo_asist, per_pag");
    }

    // Only the archives the tests wrote are in the folder, and the program's
    // folder holds what it held.
    void expectNothingWritten(const QStringList& archives) {
        // The folder must hold exactly the archives written by the test, and root only the
        // archives folder. Any extracted file, including one that climbed out through "../", would
        // fail these checks.
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  archives);
        EXPECT_EQ(
            QDir(root.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList({"archives"}));
        EXPECT_EQ(QDir(programFolder()).entryList(QDir::AllEntries), programFiles);
    }

    QTemporaryDir root;
    QString folder; // the archives' folder inside root, so that "../x" stays in root
    QStringList programFiles;
};

// KeyNombreArchivo builds the archive name from the RUC and the suffix. An 11-character RUC yields
// a name, and a trailing space is accepted, as "20100066603 " shows. Ten or twelve characters
// yield an empty name. A letter in the RUC still yields a name.
TEST(PaymentsArchiveName, ComplementsTheRucAndPutsTheCheckCharacterFirst) {
    ScriptedMessages messages;
    const cUtilitarios util(messages);
    struct Case {
        const char* ruc;
        const char* suffix;
        const char* name;
    };
    const std::vector<Case> cases{
        {"10000000001", "_PC.ZIP", "0QZN89999999998_PC.ZIP"},
        {"10000000001", "_ITAN.ZIP", "0QZN89999999998_ITAN.ZIP"},
        {"2010006660A", "_PC.ZIP", "6QZN79899933399_PC.ZIP"},
        {"20100066603 ", "_PC.ZIP", "4QZN79899933396_PC.ZIP"},
        {"2010006660", "_PC.ZIP", ""},
        {"201000666031", "_PC.ZIP", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ruc);
        EXPECT_EQ(importing::KeyNombreArchivo(c.ruc, c.suffix, util), c.name);
    }
}

// CuentaPye accepts only lines with exactly `separators` fields, each followed by "|". Spaces
// after the last separator are tolerated, while one field too many, a missing final separator or
// text after it is refused. dataLines stops at the first empty line, so the malformed line after
// it in the third case is never checked. An empty file gives no lines and is accepted.
TEST(PaymentsDataFile, TheShapeCheckWantsExactlyTheFieldsEachEndedBySeparators) {
    struct Case {
        QByteArray bytes;
        int separators;
        bool accepted;
        QStringList lines;
    };
    const std::vector<Case> cases{
        {"200601|1500|\r\n200602|20|\r\n", 2, true, {"200601|1500|", "200602|20|"}},
        {" 200601 | 1500 |  \r\n", 2, true, {" 200601 | 1500 |  "}},
        {"200601|1500|\r\n\r\n200602|x|y|\r\n", 2, true, {"200601|1500|"}},
        {"200601|1500|1|\r\n", 2, false, {"200601|1500|1|"}},
        {"200601|1500\r\n", 2, false, {"200601|1500"}},
        {"200601|1500|x\r\n", 2, false, {"200601|1500|x"}},
        {"", 2, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        const QStringList lines = importing::dataLines(c.bytes);
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(importing::CuentaPye(lines, c.separators), c.accepted);
    }
    // fieldsOf trims each field and turns it to upper case.
    EXPECT_EQ(importing::fieldsOf(" 200601 | abc |  ", 2), QStringList({"200601", "ABC"}));
}

// The months are sorted into calendar order, and each is named by its last two digits. A period
// outside the given year "2006" gets " - " and its year, as in "01 - 2007". A value that is not a
// period stands as written. No periods at all give an empty notice.
TEST(PaymentsNotice, NamesTheImportedMonthsInCalendarOrder) {
    struct Case {
        QStringList periods;
        const char* notice;
    };
    const std::vector<Case> cases{
        {{}, ""},
        {{"200605"}, "Se importaron los pagos del mes 05."},
        {{"200601", "200602"}, "Se importaron los pagos de los meses 01 y 02."},
        {{"200605", "200601", "200602"}, "Se importaron los pagos de los meses 01, 02 y 05."},
        {{"200701", "200612"}, "Se importaron los pagos de los meses 12 y 01 - 2007."},
        {{"200601", "ENERO"}, "Se importaron los pagos de los meses 01 y ENERO."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.periods.join(' ').toStdString());
        EXPECT_EQ(importing::importedMonthsNotice(c.periods, "2006"), c.notice);
    }
}

// An empty data file empties the kind and the notice names no month.
TEST_F(ArchiveImports, AnEmptyDataFileLeavesTheKindEmpty) {
    // The seed is of kind 9, which is the kind the ITAN import writes. An empty entry therefore
    // deletes it and inserts nothing.
    seed("200601", "9", "77");
    writeArchive(kItanArchive, {{kItanEntry, ""}});
    auto d = runImport("frmImportAnticipo");
    EXPECT_EQ(acta(), QStringList());
    // Only kDone is shown, because with no imported month the notice is empty.
    EXPECT_EQ(takeMessages(), QStringList({kDone}));
    EXPECT_TRUE(exchange.gbImportado);
}

// The PC import writes kind 4. Its rows are replaced while the kind 9 row stays. Fields are
// trimmed, empty fields become null and "x" is upper-cased. The README entry is never read,
// because only the data entry counts.
TEST_F(ArchiveImports, AGoodArchiveReplacesTheRowsOfItsKindOnly) {
    seed("200512", "4", "999");
    seed("200601", "9", "77");
    writeArchive(kPcArchive, {{kPcEntry, "200601|1500|2|3|4|5|6|\r\n200602| 20 |||||x|\r\n"},
                              {"README.TXT", "not read"}});
    exchange.giModo = 1;
    auto d = runImport("FrmImportar");
    EXPECT_EQ(acta(), QStringList({"4|200601|1500|2|3|4|5|6", "4|200602|20|~|~|~|~|X",
                                   "9|200601|77|~|~|~|~|~"}));
    ASSERT_EQ(app.messages.shown().size(), 1u);
    EXPECT_EQ(app.messages.shown()[0].text, "La importación ha terminado satisfactoriamente\n"
                                            "Se importaron los pagos de los meses 01 y 02.");
    EXPECT_EQ(app.messages.shown()[0].title, "Importar Pagos a Cuenta");
    EXPECT_EQ(app.messages.shown()[0].icon, Icon::Information);
    EXPECT_TRUE(exchange.gbImportado);
    // A finished import resets giModo to 0.
    EXPECT_EQ(exchange.giModo, 0);
    expectNothingWritten({kPcArchive});

    // A second run with the same archive leaves the same rows.
    app.messages.clear();
    // Clicking Aceptar again replaces the kind's rows instead of adding to them, so the row count
    // stays at three.
    click(*d, "CmdGrabar");
    EXPECT_EQ(acta().size(), 3);
    EXPECT_EQ(takeMessages(), QStringList({"La importación ha terminado satisfactoriamente\n"
                                           "Se importaron los pagos de los meses 01 y 02."}));
}

TEST_F(ArchiveImports, TheItanImportLoadsTwoFieldsUnderItsKind) {
    seed("200601", "4", "5");
    // The archive and entry names are written in lower case and are still found, so names are
    // matched without regard to case.
    writeArchive(kItanArchive.toLower(), {{kItanEntry.toLower(), " 200601 | 1500 |  \r\n"}});
    auto d = runImport("frmImportAnticipo");
    // The ITAN import fills only per_pag and saluti, under kind 9, and leaves the kind 4 row
    // alone.
    EXPECT_EQ(acta(), QStringList({"4|200601|5|~|~|~|~|~", "9|200601|1500|~|~|~|~|~"}));
    EXPECT_EQ(takeMessages(), QStringList({"La importación ha terminado satisfactoriamente\n"
                                           "Se importaron los pagos del mes 01."}));
    EXPECT_TRUE(exchange.gbImportado);
}

// Every case must keep the seeded row and show exactly one message. The case also sets whether
// gbImportado is cleared or left true. Each archive also carries "../x" and "/etc/x" entries,
// which must never be written anywhere.
TEST_F(ArchiveImports, ARefusedOrMissingDataFileKeepsTheEarlierRows) {
    struct Case {
        const char* what;
        std::vector<ZipEntry> entries;
        QString message;
        Icon icon;
        bool importedAfter; // gbImportado, set true before the run
    };
    const QByteArray good = "200601|1|\r\n";
    const std::vector<Case> cases{
        {"a line with a field too many",
         {{kItanEntry, "200601|1|\r\n200602|1|2|\r\n"}},
         kDamaged,
         Icon::Critical,
         false},
        {"a line not ended by a separator",
         {{kItanEntry, "200601|1\r\n"}},
         kDamaged,
         Icon::Critical,
         false},
        {"a field longer than its column",
         {{kItanEntry, "2006011|1|\r\n"}},
         kDamaged,
         Icon::Critical,
         false},
        {"no data entry", {{"OTHER.001", good}}, kNoFile, Icon::Exclamation, false},
        {"the entry in a folder", {{"sub/" + kItanEntry, good}}, kNoFile, Icon::Exclamation, false},
        {"the entry climbing out", {{"../" + kItanEntry, good}}, kNoFile, Icon::Exclamation, false},
        {"the entry at an absolute path",
         {{"/etc/" + kItanEntry, good}},
         kNoFile,
         Icon::Exclamation,
         false},
        {"an entry larger than the cap",
         {{kItanEntry, QByteArray(importing::kDataEntryCap + 1, ' ')}},
         kDamaged,
         Icon::Critical,
         false},
        {"two entries of the name",
         {{kItanEntry, good}, {kItanEntry.toLower(), good}},
         kUnreadable,
         Icon::Critical,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The table is emptied and seeded anew on each pass, so each case starts from the same
        // single row.
        db().execute("DELETE FROM TMPACTA");
        seed("200512", "9", "999");
        std::vector<ZipEntry> entries = c.entries;
        entries.push_back({"../x", "outside"});
        entries.push_back({"/etc/x", "outside"});
        writeArchive(kItanArchive, entries);
        // gbImportado is set true first, so that the cases which clear it can be told apart from
        // the one that leaves it.
        exchange.gbImportado = true;
        auto d = runImport("frmImportAnticipo");
        EXPECT_EQ(acta(), QStringList({"9|200512|999|~|~|~|~|~"}));
        ASSERT_EQ(app.messages.shown().size(), 1u);
        EXPECT_EQ(app.messages.shown()[0].text, c.message);
        EXPECT_EQ(app.messages.shown()[0].icon, c.icon);
        // The messages are cleared so that the next case's check for exactly one message sees only
        // its own.
        app.messages.clear();
        EXPECT_EQ(exchange.gbImportado, c.importedAfter);
        expectNothingWritten({kItanArchive});
    }
}

// Bytes that are not a ZIP are reported as an unpacking error. As with duplicate entries,
// gbImportado is left as it was rather than cleared.
TEST_F(ArchiveImports, AFileThatIsNoArchiveIsAnUnpackingError) {
    seed("200512", "4", "999");
    QFile file(QDir(folder).filePath(kPcArchive));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a zip");
    file.close();
    exchange.gbImportado = true;
    auto d = runImport("FrmImportar");
    EXPECT_EQ(takeMessages(), QStringList({kUnreadable}));
    EXPECT_TRUE(exchange.gbImportado) << "left as it was";
    EXPECT_EQ(acta(), QStringList({"4|200512|999|~|~|~|~|~"}));
}

// Only an ITAN archive exists, so FrmImportar, which looks for the PC name, lists nothing.
TEST_F(ArchiveImports, WithoutAnArchiveListedAceptarOnlyTells) {
    writeArchive("4QZN79899933396_ITAN.ZIP", {{kItanEntry, "200601|1|\r\n"}});
    exchange.gbImportado = true;
    exchange.giModo = 1;
    auto d = runImport("FrmImportar");
    EXPECT_EQ(d->controls().combo("flListaFiles").count(), 0) << "the other kind's archive";
    EXPECT_EQ(takeMessages(), QStringList({kNoFile}));
    EXPECT_TRUE(exchange.gbImportado);
    EXPECT_EQ(exchange.giModo, 0);
    // After the refusal, Frame3 is hidden and giModo is reset, just as after a successful import.
    EXPECT_FALSE(d->controls().frame("Frame3").visible);
}

TEST_F(ArchiveImports, RepeatedOrEmptyMonthsAreReportedAndTheFirstLineKept) {
    writeArchive(kItanArchive,
                 {{kItanEntry, "200601|1|\r\n200602|2|\r\n200601|3|\r\n|4|\r\n200603|5|\r\n"}});
    auto d = runImport("frmImportAnticipo");
    EXPECT_EQ(acta(), QStringList({"9|200601|1|~|~|~|~|~", "9|200602|2|~|~|~|~|~",
                                   "9|200603|5|~|~|~|~|~"}));
    EXPECT_EQ(takeMessages(),
              QStringList({"Líneas no importadas por tener el periodo vacío o repetido: 3, 4",
                           "La importación ha terminado satisfactoriamente\n"
                           "Se importaron los pagos de los meses 01, 02 y 03."}));
    EXPECT_TRUE(exchange.gbImportado);
}

// The trigger refuses only the second line, after the first was inserted. The whole import is
// rolled back, so the seeded row survives. The error is shown instead of success, and gbImportado
// is cleared.
TEST_F(ArchiveImports, AFailingWriteRollsBackAndIsNotReportedAsSuccess) {
    seed("200512", "9", "999");
    writeArchive(kItanArchive, {{kItanEntry, "200601|1|\r\n200602|2|\r\n"}});
    db().execute("CREATE TRIGGER refuse BEFORE INSERT ON TMPACTA WHEN NEW.per_pag = '200602' "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    exchange.gbImportado = true;
    auto d = runImport("frmImportAnticipo");
    EXPECT_EQ(acta(), QStringList({"9|200512|999|~|~|~|~|~"}));
    const QStringList messages = takeMessages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("Error Número")) << messages[0].toStdString();
    EXPECT_FALSE(exchange.gbImportado);
}

// The database file moved away or replaced while the import writes, or
// while its commit writes the file: never "terminado satisfactoriamente";
// nothing of it at the path, and the return is not marked as imported.
struct ArchiveImportDuringDisplacement : ArchiveImports,
                                         testing::WithParamInterface<DuringCommand> {};

TEST_P(ArchiveImportDuringDisplacement, IsNeverToldAsDone) {
    const auto [how, moment] = GetParam();
    seed("200512", "9", "999");
    writeArchive(kItanArchive, {{kItanEntry, "200601|1|\r\n200602|2|\r\n"}});
    exchange.gbImportado = false;
    // Earlier messages are discarded, so only the send's own message is compared below.
    takeMessages();
    // The path is taken before the file is moved or replaced, so the expected text and file checks
    // refer to the original location.
    const QString path = db().path();
    const DisplacedDuringCommand displaced(path, how, moment);

    auto d = runImport("frmImportAnticipo");

    ASSERT_TRUE(displaced.displaced());
    EXPECT_EQ(takeMessages(), QStringList{"Error Número : 3024\n" + toldText(path, how, moment)});
    EXPECT_TRUE(displaced.filesAsExpected());
    // gbImportado starts false and must stay false, whether the commit failed or went to the moved
    // file.
    EXPECT_FALSE(exchange.gbImportado);
}

INSTANTIATE_TEST_SUITE_P(Displacements, ArchiveImportDuringDisplacement, duringCommand(),
                         nameOfCase);

TEST_F(ArchiveImports, TheBox128AssistantShowsTheImportedMonths) {
    writeArchive(kPcArchive, {{kPcEntry, "200601|1500||||||\r\n200603||||||250|\r\n"}});
    // The assistant opens for the declarant's return 001 with iAccion 1 and not from history.
    auto a = make<assistants::AssistantDialog>("FrmAnexo128", {{"sRuc", QString(kDeclarant)},
                                                               {"iAccion", 1},
                                                               {"bHistorico", false},
                                                               {"sCorrel", QString("001")}});
    a->showModal();
    // The queued script runs when CmdImportar opens the import dialog. It imports, then cancels,
    // and checks that the dialog asked to close.
    scripts.push_back([this](DetailDialog& import) {
        EXPECT_EQ(import.caption(), "Importar Pagos a Cuenta");
        importInto(import);
        click(import, "CmdCancelar");
        EXPECT_TRUE(import.closeRequested());
    });
    // gsRuc is cleared so the check below proves the assistant sets it before the import opens.
    exchange.gsRuc.clear();
    click(*a, "CmdImportar");
    EXPECT_EQ(exchange.gsRuc, kDeclarant);
    EXPECT_EQ(takeMessages(), QStringList({"La importación ha terminado satisfactoriamente\n"
                                           "Se importaron los pagos de los meses 01 y 03."}));
    // Month 1's saluti of 1500 and month 3's seventh field, pago_r, of 250 reach their boxes.
    // Their sum, 1500 + 250 = 1750, is the total, shown with a thousands separator.
    EXPECT_EQ(a->text("TxtUtilSaldo_1"), "1,500");
    EXPECT_EQ(a->text("TxtPagos_3"), "250");
    EXPECT_EQ(a->text("TxtTotalImp"), "1,750");
}

} // namespace
} // namespace kvr::test
