// The window of the text-file imports: what it shows at load, the file list,
// the question before a retentions run, the counts after a run and the report
// handed to the viewer when a line was rejected or updated a row.
#include "detail_dialog.h"
#include "entry_test_helpers.h"
#include "imports_fixture.h"

#include <QDir>
#include <QFile>

namespace kvr::test {
namespace {

using details::DetailDialog;

// The only message shown when cmdTransferir is pressed while the file list is empty; no report is
// registered in that case.
const char* const kNoFileToImport = "En el directorio no existen archivos a importar.";
// Asked before a retentions run replaces the stored distributions; the scripted answer decides
// whether the run goes on.
const char* const kQuestion =
    "Si usted tiene registradas distribuciones éstas se eliminarán. Desea Continuar ?";

// Opens the text-import dialogs on a temporary folder and checks their labels, file list,
// questions, stored rows and SPOOL registrations after each button press.
class TextImportDialogs : public ImportsFixture {
protected:
    // The constructor body runs after importDir is built, so its path exists when it becomes
    // startFolder, the folder each dialog shows in DirDirectorio at load.
    TextImportDialogs() {
        startFolder = importDir.path();
        // Deleting first leaves exactly one rate for 916, in force from 20030101 at 0.041, so
        // retention lines dated 2006 find a rate.
        db().execute("DELETE FROM PARAM WHERE Numero = '916'");
        db().execute("INSERT INTO PARAM VALUES ('916', '20030101', ' 0.041', '000')");
    }

    // Writes the bytes exactly as given, CRLF endings included; the QFile closes and flushes when
    // it leaves scope, before the dialog reads it. A failed open returns early from this helper
    // only.
    void writeFile(const QString& name, const QByteArray& lines) {
        QFile file(QDir(importDir.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(lines);
    }

    // showModal is called before returning, so the checks see the controls as the dialog's load
    // leaves them: caption, folder, labels and file list.
    std::unique_ptr<DetailDialog> open(const QString& dialog,
                                       const std::vector<std::pair<QString, QVariant>>& members) {
        auto d = make(dialog, members);
        d->showModal();
        return d;
    }

    // Reads the text the dialog's controls hold for a named field, such as a count label.
    static QString label(const DetailDialog& d, const QString& name) {
        return d.controls().field(name).text;
    }

    // Returns the first column of the query's first row as an int, for count(*) checks.
    int count(const char* sql) { return db().scalar(QString::fromLatin1(sql)).toInt(); }

    QTemporaryDir importDir;
};

// A name the list accepts for the declarant's return; a name that differs only in the return's
// number is left out of the list.
const QString kRetentions = QStringLiteral("0QZN20100066603RETENC41.TXT");
const QString kBox140 = QStringLiteral("0QZN20100066603140.TXT");

// Every import opens with the zero texts padded with ten spaces; lblModificados is shown for box
// 140 and partners but not for retentions.
TEST_F(TextImportDialogs, EachImportOpensWithItsCaptionHelpAndCounts) {
    struct Case {
        const char* dialog;
        std::vector<std::pair<QString, QVariant>> members;
        const char* caption;
        int help;
        bool modifiedShown;
    };
    const std::vector<Case> cases{
        {"frmImportarU41",
         {{"sRuc", kDeclarant}},
         "Importar Detalle de Retención 4.1% - Distribución de Utilidades",
         1055,
         false},
        {"frmImportarCasEF",
         {{"sCasilla", "140"}, {"sRuc", kDeclarant}},
         "Importar Detalle de Casilla 140",
         1038,
         true},
        {"frmImportarSocios",
         {{"sRuc", kDeclarant}, {"sRegActuales", "3"}},
         "Importar Detalle de Socios",
         1048,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        auto d = open(c.dialog, c.members);
        EXPECT_EQ(d->caption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(d->helpContext(), c.help);
        EXPECT_EQ(d->controls().field("DirDirectorio").text, importDir.path());
        EXPECT_EQ(label(*d, "lblTransferidos"), "0          Registros Transferidos");
        EXPECT_EQ(label(*d, "lblRechazados"), "0          Registros Rechazados");
        EXPECT_EQ(d->controls().field("lblModificados").visible, c.modifiedShown);
        // No file has been written yet, so the list starts empty.
        EXPECT_EQ(d->controls().combo("flFiles").count(), 0);
    }
}

TEST_F(TextImportDialogs, TheFileListShowsOnlyTheReturnsFileAndAnEmptyListImportsNothing) {
    // A box 140 file of another return number sits in the folder but must not be listed.
    writeFile("0QZN20100066604140.TXT", "1|10203040|1|PEREZ||JUAN||10201|\r\n");
    auto d = open("frmImportarCasEF", {{"sCasilla", "140"}, {"sRuc", kDeclarant}});
    EXPECT_EQ(d->controls().combo("flFiles").count(), 0);
    // With nothing listed, the press shows only the no-file message and registers nothing.
    click(*d, "cmdTransferir");
    EXPECT_EQ(takeMessages(), QStringList{kNoFileToImport});
    EXPECT_EQ(count("SELECT count(*) FROM SPOOL"), 0);

    // The lower-case name is accepted and listed as it stands on disk. Clearing and then restoring
    // the folder text makes the dialog read the folder again.
    writeFile(kBox140.toLower(), "1|10203040|1|PEREZ||JUAN||10201|\r\n");
    d->controls().setFieldText("DirDirectorio", QString());
    d->controls().setFieldText("DirDirectorio", importDir.path());
    EXPECT_EQ(d->controls().combo("flFiles").items(), QStringList{kBox140.toLower()});
}

TEST_F(TextImportDialogs, RetentionsAskFirstAndNoLeavesTheRowsAsTheyWere) {
    // A distribution already stored for the declarant, which a No answer must leave in place.
    db().execute("INSERT INTO TMPFQZNREDUIT (tip_doc_d, doc_id_d, periodo, formulario, tipo_doc, "
                 "nro_doc, num_correlativo) VALUES (6, ?, '2006', '0QZN', 1, '10203040', 1)",
                 {kDeclarant});
    writeFile(kRetentions, "1|10203040|1|Perez|Gomez|Juan||20060310|1000||\r\n");
    auto d = open("frmImportarU41", {{"sRuc", kDeclarant}});
    ASSERT_EQ(d->controls().combo("flFiles").count(), 1);

    // Answers No to the question, so the run stops before touching TMPFQZNREDUIT or SPOOL.
    app.messages.script({Answer::No});
    click(*d, "cmdTransferir");
    EXPECT_EQ(takeMessages(), QStringList{kQuestion});
    EXPECT_EQ(count("SELECT count(*) FROM TMPFQZNREDUIT WHERE nro_doc = '10203040'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM SPOOL"), 0);
    EXPECT_EQ(label(*d, "lblTransferidos"), "0          Registros Transferidos");
}

// After a run the labels change to the "N  Registros Adicionados." form with two spaces. The
// RPJ026 report is registered in SPOOL but not handed to the viewer, as no line was rejected.
TEST_F(TextImportDialogs, ACleanRunShowsItsCountsAndKeepsTheReportUnshown) {
    writeFile(kRetentions, "1|10203040|1|Perez|Gomez|Juan||20060310|1000||\r\n"
                           "1|10203041|1|Ruiz|Diaz|Ana||20060311|2000||\r\n");
    auto d = open("frmImportarU41", {{"sRuc", kDeclarant}});
    app.messages.script({Answer::Yes});
    click(*d, "cmdTransferir");
    EXPECT_EQ(takeMessages(), QStringList{kQuestion});
    EXPECT_EQ(label(*d, "lblTransferidos"), "2  Registros Adicionados.");
    EXPECT_EQ(label(*d, "lblRechazados"), "0  Registros Rechazados.");
    EXPECT_EQ(count("SELECT count(*) FROM TMPFQZNREDUIT"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM SPOOL WHERE CodRep = 'RPJ026'"), 1);
    EXPECT_TRUE(reportsShown.isEmpty());
}

// The second line's document number 123 is rejected, so the report goes to the viewer and its file
// is in reportFolder.
TEST_F(TextImportDialogs, RejectedOrUpdatedLinesOpenTheReportInTheViewer) {
    writeFile(kBox140, "1|10203040|1|PEREZ||JUAN||10201|\r\n"
                       "1|123|1|PEREZ||JUAN||10201|\r\n");
    auto d = open("frmImportarCasEF", {{"sCasilla", "140"}, {"sRuc", kDeclarant}});
    click(*d, "cmdTransferir");
    EXPECT_EQ(label(*d, "lblTransferidos"), "1  Registros Adicionados.");
    EXPECT_EQ(label(*d, "lblModificados"), "0  Registros Modificados.");
    EXPECT_EQ(label(*d, "lblRechazados"), "1  Registros Rechazados.");
    ASSERT_EQ(reportsShown.size(), 1);
    EXPECT_TRUE(QFile::exists(QDir(reportFolder.path()).filePath(reportsShown.first())));

    // A second run starts its counts afresh and registers a report of its own.
    writeFile(kBox140, "1|10203040|1|PEREZ||JUAN||10201|\r\n");
    // The same document imported again updates its row, counting as modified rather than added.
    click(*d, "cmdTransferir");
    EXPECT_EQ(label(*d, "lblTransferidos"), "0  Registros Adicionados.");
    EXPECT_EQ(label(*d, "lblModificados"), "1  Registros Modificados.");
    EXPECT_EQ(label(*d, "lblRechazados"), "0  Registros Rechazados.");
    ASSERT_EQ(reportsShown.size(), 2);
    // Each run registers a report under a name of its own.
    EXPECT_NE(reportsShown.at(0), reportsShown.at(1));
}

// A run that fails half-way is rolled back: the counts of the lines it read
// before the failure give way to the first texts, as nothing was added.
TEST_F(TextImportDialogs, AFailedRunShowsNothingAdded) {
    writeFile(kBox140, "1|10203040|1|PEREZ||JUAN||10201|\r\n"
                       "1|10203041|1|RUIZ||ANA||10201|\r\n");
    // The trigger aborts the second insert, so the run fails after the first line was already
    // written.
    db().execute("CREATE TRIGGER refuse_second BEFORE INSERT ON TMPFMBWCASEF "
                 "WHEN NEW.nro_doc = '10203041' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    auto d = open("frmImportarCasEF", {{"sCasilla", "140"}, {"sRuc", kDeclarant}});
    click(*d, "cmdTransferir");
    const QStringList shown = takeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.front().startsWith("Error Número  ")) << shown.front().toStdString();
    // The first line's row is rolled back with the rest.
    EXPECT_EQ(count("SELECT count(*) FROM TMPFMBWCASEF"), 0);
    // The labels return to their padded load texts, not the counts read before the failure.
    EXPECT_EQ(label(*d, "lblTransferidos"), "0          Registros Transferidos");
    EXPECT_EQ(label(*d, "lblModificados"), "0          Registros Modificados");
    EXPECT_EQ(label(*d, "lblRechazados"), "0          Registros Rechazados");
    EXPECT_TRUE(reportsShown.isEmpty());
}

// The partner count handed over by the list holds across the dialog's runs:
// at 99 the first new partner fills the hundred and the second ends the run.
TEST_F(TextImportDialogs, PartnersCountOnFromWhatTheListHolds) {
    // Countries are seeded before the partners' lines are read.
    seedCountries(db());
    writeFile("0QZN20100066603SOCIOS.TXT",
              "01|01|10203040|Pérez Gómez, Juan|15/06/1960||50|01/03/1990|\r\n"
              "03|07|AB123456|Smith Jones Anna||9249|10|01/01/2005|\r\n");
    // With 99 partners already counted, the first line makes 100 and the second raises the limit
    // message and ends the run, so one row is stored.
    auto d = open("frmImportarSocios", {{"sRuc", kDeclarant}, {"sRegActuales", "99"}});
    click(*d, "cmdTransferir");
    EXPECT_EQ(takeMessages(), QStringList{"Solo deben registrarse los 100 principales socios"});
    EXPECT_EQ(label(*d, "lblTransferidos"), "1  Registros Adicionados.");
    EXPECT_EQ(count("SELECT count(*) FROM TMPFMBWSOCIOS"), 1);
}

// The trial-balance import reads the file of the taxpayer the return form
// hands over; a refused file puts the labels back as they were at first.
TEST_F(TextImportDialogs, TheTrialBalanceImportShowsTheReturnsFileAndItsCounts) {
    const QString file = QStringLiteral("0QZN201000666032006.TXT");
    // Seven fields per line. The expected 150 for account 101 equals the line's first and third
    // amounts, 100 + 50.
    writeFile(file, "101|100|0|50|30|0|0|\r\n601|||500|500|||\r\n");
    auto d = open("frmTransferencia", {{"sRuc", kDeclarant}, {"sRazon", "EMPRESA DE PRUEBA SAC"}});
    // This import has its own caption, help context and shorter "N Transferidos" label form.
    EXPECT_EQ(d->caption(), "Importar");
    EXPECT_EQ(d->helpContext(), 1041);
    EXPECT_EQ(d->controls().combo("flFiles").items(), QStringList{file});

    click(*d, "cmdTransferir");
    EXPECT_EQ(takeMessages(), QStringList{"La importación fue satisfactoria."});
    EXPECT_EQ(label(*d, "lblTransferidos"), "2 Transferidos");
    EXPECT_EQ(label(*d, "lblRechazados"), "0 Rechazados");
    EXPECT_EQ(
        db().scalar("SELECT suma_mayor_d FROM TMPFMBWBALANCE WHERE codigo = '101'").toString(),
        "150");

    // A line of six fields refuses the whole file: the labels go back to their load texts and the
    // stored 150 is unchanged.
    writeFile(file, "101|100|0|50|30|0|\r\n");
    click(*d, "cmdTransferir");
    EXPECT_EQ(takeMessages(),
              QStringList{"El archivo de importación no tiene el número de campos correctos"});
    EXPECT_EQ(label(*d, "lblTransferidos"), "0          Registros Transferidos");
    EXPECT_EQ(label(*d, "lblRechazados"), "0          Registros Rechazados");
    EXPECT_EQ(
        db().scalar("SELECT suma_mayor_d FROM TMPFMBWBALANCE WHERE codigo = '101'").toString(),
        "150");
}

} // namespace
} // namespace kvr::test
