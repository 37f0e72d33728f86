/*
 * Tests the partners import run directly, outside any window, against the fixture's database and
 * scripted messages. A fixture builds the run's context and writes the import file, then tests
 * drive it through the case folders and through the limit of 100 partners. That limit is kept in a
 * counter the run reads and updates, so it carries over between runs and is restored when a write
 * fails. Each test checks the run's outcome and counts, the counter, the rows in TMPFMBWSOCIOS and
 * the messages shown.
 */
#include "entry_test_helpers.h"
#include "import_cases.h"
#include "partners_import.h"

namespace kvr::test {
namespace {

const QString kPartnersCaption = QStringLiteral("Importar Detalle de Socios");
const QString kPartnersFile = QStringLiteral("0QZN20100066603SOCIOS.TXT");
const QString kLimit = QStringLiteral("Solo deben registrarse los 100 principales socios");

struct PartnersImport : ImportsFixture {
    QTemporaryDir importDir;
    QTemporaryDir reportDir;
    // The return's count of partners, given to each run and updated by it; tests set it to the
    // number of rows they seed.
    int sRegActuales = 0;

    PartnersImport() { seedCountries(db()); }

    // A fresh context on each call, with a fixed clock, the fixture's report folder and user
    // "tester", so reports and dates repeat from run to run.
    importing::ImportRun run() {
        const importing::ImportContext context{
            db(),       app.messages,    fixedClock, reportDir.path(), QStringLiteral("tester"),
            kDeclarant, kPartnersCaption};
        return importing::importPartners(context, app.services.util,
                                         importing::ReturnKey{kDeclarant}, importDir.path(),
                                         sRegActuales);
    }

    // Ordered by partner type and document so the comparison does not depend on the order in which
    // rows were inserted; 13 columns are dumped.
    QStringList rows() {
        return dumpRows(db(),
                        "SELECT tip_doc_d, doc_id_d, periodo, formulario, tipo_socio, "
                        "tipo_doc_socio, nro_doc_socio, des_nom_razon, fec_nac_socio, cod_pais, "
                        "porcentaje, fec_cosnt_socio, cNumero FROM TMPFMBWSOCIOS "
                        "ORDER BY tipo_socio, tipo_doc_socio, nro_doc_socio",
                        13);
    }

    void writeImportFile(const QStringList& lines) {
        QFile file(importDir.filePath(kPartnersFile));
        // Truncate makes each call replace the file written before, so a second run reads only its
        // own lines.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QString& line : lines) {
            file.write(line.toUtf8() + "\r\n");
        }
    }

    // A valid line for a domiciled natural person with DNI `dni`.
    static QString partnerLine(int dni) {
        // The DNI appears both as the document number and in the name, so two lines with the same
        // DNI are the same partner.
        return QStringLiteral("01|01|%1|Socio Numero %1|15/06/1960||1|01/03/1990|").arg(dni);
    }
};

// Each case folder under cases/partners.
const std::vector<const char*> kPartnersCases{
    "valid_lines",           "line_checks",     "hostile_fields", "reimport",
    "two_lines_one_partner", "one_digit_type",  "paged_report",   "windows1252_name",
    "mixed_encodings",       "unwritable_name",
};

TEST_F(PartnersImport, CasesGiveTheirRowsReportAndCounts) {
    for (const char* name : kPartnersCases) {
        SCOPED_TRACE(name);
        // Clearing the table and the count first keeps one case's rows from turning the next
        // case's lines into updates.
        db().execute("DELETE FROM TMPFMBWSOCIOS");
        sRegActuales = 0;
        const ImportCaseFolder folder{QStringLiteral(KVR_IMPORT_CASES_DIR "/partners/") +
                                      QString::fromLatin1(name)};
        // checkCase is handed where the file goes, where reports land and callbacks to run the
        // import, dump rows and take messages.
        checkCase(folder, CaseRunner{importDir.filePath(kPartnersFile), reportDir.path(),
                                     [this] { return run(); }, [this] { return rows(); },
                                     [this] { return takeMessages(); }});
    }
}

// The return's count of partners grows with each new partner written and
// stops the run at the 100th; updates of partners present do not count,
// and lines rejected before the stop are counted as usual.
TEST_F(PartnersImport, TheHundredthPartnerEndsTheRun) {
    struct Case {
        const char* name;
        int present;            // partners before the run: DNIs 10000001 and on
        std::vector<int> lines; // DNIs of the file's lines; 0 for a rejected line
        long added, modified, rejected;
        int countAfter; // sRegActuales after the run
        bool limitShown;
        int rowsAfter;
    };
    // With 98 present, two new partners bring the count to 100 and the third new line ends the run
    // with the limit message. With 100 present, the rejected line and the update go through before
    // the first new partner stops it. With 99 present, one addition fills the last place and the
    // two updates that follow end quietly.
    const std::vector<Case> cases{
        {"98 present, five new",
         98,
         {20000001, 20000002, 20000003, 20000004, 20000005},
         2,
         0,
         0,
         100,
         true,
         100},
        {"100 present, a rejected line and an update first",
         100,
         {0, 10000001, 20000001, 20000002},
         0,
         1,
         1,
         100,
         true,
         100},
        {"99 present, the last place taken, then updates",
         99,
         {20000001, 20000001, 10000001},
         1,
         2,
         0,
         100,
         false,
         100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().execute("DELETE FROM TMPFMBWSOCIOS");
        // Seeded partners use DNIs 10000001 and up, so file lines with those DNIs update existing
        // rows instead of adding new ones.
        for (int i = 1; i <= c.present; ++i) {
            db().execute("INSERT INTO TMPFMBWSOCIOS (tip_doc_d, doc_id_d, periodo, formulario, "
                         "tipo_socio, tipo_doc_socio, nro_doc_socio, des_nom_razon, porcentaje, "
                         "fec_cosnt_socio, cNumero) VALUES (6, ?, '2006', '0QZN', '01', 1, ?, "
                         "'SOCIO', '1', '1990-03-01', '000000')",
                         {kDeclarant, QString::number(10000000 + i)});
        }
        sRegActuales = c.present;
        QStringList lines;
        for (const int dni : c.lines) {
            // A line whose first field the run rejects; it only raises the rejected count.
            lines << (dni == 0 ? QStringLiteral("05|01|10203040|Socio|15/06/1960||1|01/03/1990|")
                               : partnerLine(dni));
        }
        writeImportFile(lines);

        const importing::ImportRun result = run();

        EXPECT_EQ(result.outcome, importing::ImportOutcome::Completed);
        EXPECT_EQ(result.added, c.added);
        EXPECT_EQ(result.modified, c.modified);
        EXPECT_EQ(result.rejected, c.rejected);
        EXPECT_EQ(sRegActuales, c.countAfter);
        EXPECT_EQ(db().scalar("SELECT count(*) FROM TMPFMBWSOCIOS").toInt(), c.rowsAfter);
        const auto shown = app.messages.shown();
        if (c.limitShown) {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown.front().text, kLimit);
            EXPECT_EQ(shown.front().title, kPartnersCaption);
            EXPECT_EQ(shown.front().icon, Icon::Exclamation);
        } else {
            EXPECT_TRUE(shown.empty());
        }
        // Cleared here because the next case checks the messages it shows from empty.
        app.messages.clear();
    }
}

// The count keeps growing from one run of the dialog to the next.
TEST_F(PartnersImport, TheCountCarriesOverToTheNextRun) {
    // 97 + 2 gives 99. The next run adds one to reach 100, and its second new partner brings up
    // the limit message.
    sRegActuales = 97;
    writeImportFile({partnerLine(10000001), partnerLine(10000002)});
    ASSERT_EQ(run().added, 2);
    EXPECT_EQ(sRegActuales, 99);
    writeImportFile({partnerLine(10000003), partnerLine(10000004)});
    const importing::ImportRun second = run();
    EXPECT_EQ(second.added, 1);
    EXPECT_EQ(sRegActuales, 100);
    EXPECT_EQ(takeMessages(), QStringList{kLimit});
}

// More than 100 updates in one run end it as well, at the 101st.
TEST_F(PartnersImport, TheHundredAndFirstUpdateEndsTheRun) {
    QStringList lines;
    for (int i = 1; i <= 101; ++i) {
        lines << partnerLine(10000000 + i);
    }
    writeImportFile(lines);
    // All 101 lines match present partners, so every line would be an update and none an addition.
    for (int i = 1; i <= 101; ++i) {
        db().execute("INSERT INTO TMPFMBWSOCIOS (tip_doc_d, doc_id_d, periodo, formulario, "
                     "tipo_socio, tipo_doc_socio, nro_doc_socio) VALUES (6, ?, '2006', '0QZN', "
                     "'01', 1, ?)",
                     {kDeclarant, QString::number(10000000 + i)});
    }
    sRegActuales = 101;

    const importing::ImportRun result = run();

    EXPECT_EQ(result.outcome, importing::ImportOutcome::Completed);
    EXPECT_EQ(result.modified, 100);
    EXPECT_EQ(result.added, 0);
    EXPECT_EQ(takeMessages(), QStringList{kLimit});
    // The 101st partner, never updated, keeps the null name it was seeded with.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM TMPFMBWSOCIOS WHERE des_nom_razon IS NULL").toInt(),
              1);
}

// A write refused halfway rolls the run back, and the count of partners
// goes back to what it was.
TEST_F(PartnersImport, AFailingWriteLeavesTheCountAsItWas) {
    // SQLite aborts the insert of the second partner only, after the first has already been
    // written.
    db().execute("CREATE TRIGGER refuse_second BEFORE INSERT ON TMPFMBWSOCIOS "
                 "WHEN NEW.nro_doc_socio = '10000002' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    sRegActuales = 5;
    writeImportFile({partnerLine(10000001), partnerLine(10000002)});

    const importing::ImportRun result = run();

    EXPECT_EQ(result.outcome, importing::ImportOutcome::Failed);
    EXPECT_EQ(sRegActuales, 5);
    // Zero rows means the first partner's insert was rolled back along with the refused one.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM TMPFMBWSOCIOS").toInt(), 0);
    const QStringList shown = takeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.front().startsWith(QStringLiteral("Error Número  ")));
}

} // namespace
} // namespace kvr::test
