#include "box_detail_import.h"
#include "import_cases.h"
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
    "valid_lines", "line_checks",        "hostile_fields",         "damaged_file",
    "reimport",    "update_keeps_razon", "surname_or_names_alone", "windows1252_name",
};

TEST_F(BoxDetailImport, CasesGiveTheirRowsReportAndCounts) {
    for (const char* name : kBoxDetailCases) {
        SCOPED_TRACE(name);
        db().execute("DELETE FROM TMPFMBWCASEF");
        const ImportCaseFolder folder{QStringLiteral(KVR_IMPORT_CASES_DIR "/box_detail/") +
                                      QString::fromLatin1(name)};
        checkCase(folder, CaseRunner{importDir.filePath(kBoxDetailFile), reportDir.path(),
                                     [this] { return run(); }, [this] { return rows(); },
                                     [this] { return takeMessages(); }});
    }
}

} // namespace
} // namespace kvr::test
