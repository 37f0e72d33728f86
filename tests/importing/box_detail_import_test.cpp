/*
 * Tests the import of a box's detail file for casilla 140. The fixture builds a context over
 * temporary import and report folders, and a box member from `uitOfPeriod` for the key's period.
 * It then runs `fImportaArchivo` on that member and reads back the working table in a fixed order.
 * One test walks each case folder through the shared `checkCase`. The other seeds a row under week
 * 3 and checks that a matching line updates it instead of adding a second row.
 */
#include "box_detail_import.h"
#include "import_cases.h"
#include "insert_row.h"
#include "uit.h"

namespace kvr::test {
namespace {

const QString kCasilla = QStringLiteral("140");
const QString kBoxDetailCaption = QStringLiteral("Importar Detalle de Casilla 140");
const QString kBoxDetailFile = QStringLiteral("0QZN20100066603140.TXT");

struct BoxDetailImport : ImportsFixture {
    QTemporaryDir importDir;
    QTemporaryDir reportDir;

    importing::ImportRun run() {
        const importing::ImportContext context{
            db(),       app.messages,     fixedClock, reportDir.path(), QStringLiteral("tester"),
            kDeclarant, kBoxDetailCaption};
        const importing::ReturnKey key{kDeclarant};
        const auto member = importing::boxDetailImport(db(), app.services.util, key, kCasilla,
                                                       details::uitOfPeriod(db(), key.periodo));
        return importing::fImportaArchivo(context, member, importDir.path());
    }

    // Ordering by `tipo_doc`, `nro_doc` keeps the dump free of insertion order, and 11 must match
    // the number of selected columns or cells are lost or read past the list.
    QStringList rows() {
        return dumpRows(db(),
                        "SELECT casilla, tipo_doc, nro_doc, tipo_des, des_nom_razon, "
                        "des_apellido_p, des_apellido_m, des_nombres, des_razon, saldo, cNumero "
                        "FROM TMPFMBWCASEF ORDER BY tipo_doc, nro_doc",
                        11);
    }
};

// Each case folder under cases/box_detail.
const std::vector<const char*> kBoxDetailCases{
    "valid_lines",
    "line_checks",
    "hostile_fields",
    "damaged_file",
    "reimport",
    "update_keeps_razon",
    "surname_or_names_alone",
    "windows1252_name",
    "unwritable_name",
    "letters_without_capital",
};

TEST_F(BoxDetailImport, CasesGiveTheirRowsReportAndCounts) {
    for (const char* name : kBoxDetailCases) {
        SCOPED_TRACE(name);
        // Emptying the table first keeps one case's rows from showing up in the next case's
        // expected rows.
        db().execute("DELETE FROM TMPFMBWCASEF");
        const ImportCaseFolder folder{QStringLiteral(KVR_IMPORT_CASES_DIR "/box_detail/") +
                                      QString::fromLatin1(name)};
        checkCase(folder, CaseRunner{importDir.filePath(kBoxDetailFile), reportDir.path(),
                                     [this] { return run(); }, [this] { return rows(); },
                                     [this] { return takeMessages(); }});
    }
}

// The lookup of a line's row seeks it through the key's index, the week
// (`semana`) included; a row of the return stored under another week than
// the 0 the import writes is still found and updated, never doubled.
TEST_F(BoxDetailImport, ARowOfAnotherWeekIsFoundAndUpdated) {
    // The row is keyed like the file's first line (type 6, the same number) but stored under week
    // 3, with an earlier name and balance that the import must overwrite.
    insertRow(db(), "TMPFMBWCASEF",
              {{"tip_doc_d", 6},
               {"doc_id_d", kDeclarant},
               {"periodo", "2006"},
               {"formulario", "0QZN"},
               {"semana", 3},
               {"Casilla", kCasilla},
               {"tipo_doc", 6},
               {"nro_doc", "20100066603"},
               {"tipo_des", "0"},
               {"des_razon", "ANTERIOR"},
               {"saldo", "100000"},
               {"cnumero", "000000"}});
    // The first line writes type "06" against the stored 6 and must still match it; the second
    // line is new, giving 1 added and 1 modified.
    ASSERT_TRUE(writeTextLines(
        importDir.filePath(kBoxDetailFile),
        {"06|20100066603|0||||Comercial Andina sac|250000|", "1|10203040||Perez||Juan||10201|"}));

    const importing::ImportRun result = run();

    EXPECT_EQ(result.outcome, importing::ImportOutcome::Completed);
    EXPECT_EQ(result.added, 1);
    EXPECT_EQ(result.modified, 1);
    // The updated row keeps week 3 and gets the upper-cased name, while the new row is written
    // under week 0.
    EXPECT_EQ(
        dumpRows(db(),
                 "SELECT semana, tipo_doc, nro_doc, des_razon, saldo FROM TMPFMBWCASEF "
                 "ORDER BY tipo_doc, nro_doc",
                 5),
        (QStringList{"0|1|10203040|<null>|10201", "3|6|20100066603|COMERCIAL ANDINA SAC|250000"}));
}

} // namespace
} // namespace kvr::test
