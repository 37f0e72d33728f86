#include "beside_the_database.h"
#include "cases_not_tried.h"
#include "child_process.h"
#include "cut_short_commit.h"
#include "database_contents.h"
#include "db_schema.h"
#include "displaced_database.h"
#include "error_number.h"
#include "file_bytes.h"
#include "file_size_limit.h"
#include "host_indexes.h"
#include "host_tables.h"
#include "ini_file.h"
#include "non_regular_files.h"
#include "return_tables.h"
#include "seed_data.h"
#include "sqlite_files.h"
#include "temp_database.h"
#include "text_file.h"
#include "upgrade.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSysInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kvr;
using namespace kvr::upgrado;
using namespace kvr::schema;

namespace {

// An installation as the host leaves it: NOVRA.INI, the database with the
// host tables and tmp/envQZN.txt.
class Upgrade : public testing::Test {
protected:
    test::TempDatabase fixture;
    db::Database& db = fixture.db();
    QString ini = fixture.folder() + "NOVRA.INI";
    ScriptedMessages messages;
    QStringList log;

    void SetUp() override {
        ini::writeProfileString(ini, "Options", "SysPath", fixture.folder());
        ini::writeProfileString(ini, "Options", "DBName", "kvr.db");
        QDir(fixture.folder()).mkdir("tmp");
        writeDefinitions({"0QZN|FMBWCASEF|HFMBWCASEF|  |1|0|1|1|1|1|1|1|1|",
                          "0QZN| FMBWSOCIOS |HFMBWSOCIOS|EXT|2|1|1|1|1|1|0|1|0|resto",
                          "0QZN|FMBW'QUOTE||x|3|1|0|0|0|0|0|0|0|"});
    }

    void writeDefinitions(const QStringList& lines) {
        ASSERT_TRUE(writeTextLines(fixture.folder() + "tmp/envQZN.txt", lines));
    }

    int run() {
        return runUpgrade(messages, ini, [this](const QString& line) { log << line; }, {50});
    }

    // Everything a run can change: the schema and every row of every table.
    QStringList snapshot() {
        QStringList out;
        db::Query schema =
            db.query("SELECT type, name, sql FROM sqlite_master ORDER BY type, name");
        while (schema.next()) {
            out << schema.text(0) + '|' + schema.text(1) + '|' + schema.text(2);
        }
        QStringList tables = db::tableNames(db);
        tables << "kvr_zero_length";
        for (const QString& table : tables) {
            db::Query rows = db.query("SELECT * FROM " + db::quoted(table) + " ORDER BY rowid");
            while (rows.next()) {
                QStringList values;
                for (int i = 0; i < rows.columnCount(); ++i) {
                    values << rows.text(i);
                }
                out << table + ':' + values.join('|');
            }
        }
        return out;
    }

    int count(const QString& sql, const db::Params& params = {}) {
        return db.scalar(sql, params).toInt();
    }
};

TEST_F(Upgrade, OneRunCreatesEveryTableWithItsKey) {
    ASSERT_EQ(run(), 0) << log.join('\n').toStdString();
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(messages.shown().empty());
    const std::vector<TableDef> tables = allReturnTables();
    EXPECT_EQ(tables.size(), 67u);
    for (const TableDef& t : tables) {
        ASSERT_TRUE(db::tableExists(db, t.name)) << t.name;
        EXPECT_EQ(db::columnsOf(db, t.name).size(), t.columns.size()) << t.name;
        EXPECT_EQ(db::keyColumns(db, t.name), t.key) << t.name;
    }
    EXPECT_TRUE(db::keyColumns(db, "TMPFMBWBALANCE").isEmpty());
    EXPECT_EQ(db::keyColumns(db, "TMPACTA"), QStringList({"per_pag", "tipo_asist"}));
    EXPECT_EQ(db::keyColumns(db, "ACTA").size(), 6);
    EXPECT_EQ(db::keyColumns(db, "HACTA").size(), 7);
    EXPECT_EQ(db::tableNames(db).size(), 68 + 20); // the return's tables and the host's
}

TEST_F(Upgrade, TheHostsTablesGetTheIndexesTheReturnListsAndDeletesReadBy) {
    // A host database as the host itself left it: keys, no other index.
    for (const HostIndex& index : hostIndexes()) {
        db.execute("DROP INDEX " + db::quoted(index.name));
    }
    const auto indexed = [&](const QString& index) {
        return count("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = ?",
                     {index}) == 1;
    };
    ASSERT_FALSE(indexed("IX_CONT_USUARIO"));
    ASSERT_EQ(run(), 0) << log.join('\n').toStdString();
    for (const char* index :
         {"IX_CONT_USUARIO", "IX_FMBWFIDEICO", "IX_TMPFMBWFIDEICO", "IX_HFMBWFIDEICO",
          "IX_FMBWINVEXT", "IX_TMPFMBWINVEXT", "IX_HFMBWINVEXT"}) {
        EXPECT_TRUE(indexed(index)) << index;
    }
}

TEST_F(Upgrade, SeedRowsAreWrittenExactly) {
    ASSERT_EQ(run(), 0);
    // Every seeded PARAM row, with its exact Funcion and Correl_param; the
    // second 845 call overwrites the first.
    std::vector<std::vector<ParamRow>> groups{
        registryRows(), hostFormRows(), locationRows(), newDistrictRows(), bankRows(),
        uitRows(),      serviceRows(),  regimeRows(),   legalBasisRows(),  documentTypeRows()};
    std::map<std::pair<QString, QString>, ParamRow> last;
    for (const auto& group : groups) {
        for (const ParamRow& r : group) {
            last[{r.numero, r.argumento}] = r;
        }
    }
    for (const auto& [key, r] : last) {
        db::Query q = db.query("SELECT Funcion, Correl_param FROM Param WHERE Numero = ? AND "
                               "Argumento = ?",
                               {r.numero, r.argumento});
        ASSERT_TRUE(q.next()) << r.numero << ' ' << r.argumento;
        EXPECT_EQ(q.text(0), r.funcion) << r.numero << ' ' << r.argumento;
        EXPECT_EQ(q.text(1), r.correl) << r.numero << ' ' << r.argumento;
    }
    EXPECT_EQ(count("SELECT count(*) FROM Param"), static_cast<int>(last.size()));
    EXPECT_EQ(
        db.scalar("SELECT Funcion FROM Param WHERE Numero='845' AND Argumento='0QZN'").toString(),
        "505 CO 0- +139+142");
    EXPECT_EQ(db.scalar("SELECT Funcion FROM Param WHERE Numero='404' AND Argumento='20060101'")
                  .toString(),
              "00003400.00");
    EXPECT_EQ(count("SELECT count(*) FROM Param WHERE Funcion LIKE '%MARAÑON%'"), 1);

    EXPECT_EQ(count("SELECT count(*) FROM FMBWBALCUEN"), 296);
    EXPECT_EQ(count("SELECT count(*) FROM FMBWBALCUEN WHERE indica = '1'"), 173);
    EXPECT_EQ(count("SELECT count(*) FROM FMBWBALCUEN WHERE indica = '2'"), 122);
    EXPECT_EQ(db.scalar("SELECT indica FROM FMBWBALCUEN WHERE codigo = '891'").toString(), "9");

    EXPECT_EQ(count("SELECT count(*) FROM Reportes WHERE Activo = 1"), 5);
    for (const ReportName& r : reportNames()) {
        EXPECT_EQ(db.scalar("SELECT DescRep FROM Reportes WHERE CodRep = ?", {r.codRep}).toString(),
                  r.descRep);
    }
}

TEST_F(Upgrade, SendingDefinitionsComeFromTheFile) {
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(count("SELECT count(*) FROM envio_t WHERE formulario = '0QZN'"), 3);
    {
        db::Query q = db.query("SELECT * FROM envio_t WHERE tabla_o = 'FMBWSOCIOS'");
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.text("tabla_d"), "HFMBWSOCIOS");
        EXPECT_EQ(q.text("tabla_ext"), "EXT");
        EXPECT_EQ(q.value("indice").toInt(), 2);
        EXPECT_EQ(q.value("c_estado").toInt(), 0);
    } // an open cursor would keep reading the old snapshot
    EXPECT_EQ(db.scalar("SELECT tabla_ext FROM envio_t WHERE tabla_o = 'FMBWCASEF'").toString(),
              "");
    // A quote inside a field is stored, and an empty third field becomes one blank.
    EXPECT_EQ(db.scalar("SELECT tabla_d FROM envio_t WHERE tabla_o = ?", {"FMBW'QUOTE"}).toString(),
              " ");

    // A blank line ends the file; a later run updates without doubling.
    writeDefinitions({"0QZN|FMBWCASEF|OTRA|  |9|0|1|1|1|1|1|1|1|", "   ",
                      "0QZN|FMBWNUEVA|X|Y|1|1|1|1|1|1|1|1|1|"});
    ASSERT_EQ(run(), 0) << log.join('\n').toStdString();
    EXPECT_EQ(count("SELECT count(*) FROM envio_t"), 3);
    EXPECT_EQ(db.scalar("SELECT tabla_d FROM envio_t WHERE tabla_o = 'FMBWCASEF'").toString(),
              "OTRA");
}

TEST_F(Upgrade, ABadDefinitionLineStopsTheRunAfterTheLinesBeforeIt) {
    writeDefinitions({"0QZN|FMBWCASEF|H|E|1|0|1|1|1|1|1|1|1|",
                      "0QZN|FMBWSOCIOS|H|E|1|0|1|1|1|1|1|1|",
                      "0QZN|FMBWVEHIC|H|E|1|0|1|1|1|1|1|1|1|"});
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(count("SELECT count(*) FROM envio_t"), 1);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].text.contains("línea 2"));
    EXPECT_EQ(log.size(), 1);
    EXPECT_EQ(count("SELECT count(*) FROM FMBWBALCUEN"), 296); // the steps before stay

    writeDefinitions({"0QZN|FMBWCASEF|H|E|300|0|1|1|1|1|1|1|1|"});
    EXPECT_EQ(run(), 1);
    QFile::remove(fixture.folder() + "tmp/envQZN.txt");
    EXPECT_EQ(run(), 1);
    EXPECT_TRUE(messages.shown().back().text.contains("envQZN.txt"));
}

// A pipe, a link to a device or a folder in the place of NOVRA.INI or of
// envQZN.txt is refused with a message, never read: a pipe would hold the
// run for ever, /dev/zero feed it without end. Nothing is created for it.
TEST_F(Upgrade, WhatIsNoRegularFileIsRefusedUnread) {
    for (const auto& entry : test::nonRegularFiles()) {
        SCOPED_TRACE(entry.what);
        messages.clear();
        const int before = count("SELECT count(*) FROM sqlite_master");
        const QString odd = fixture.folder() + "otra/NOVRA.INI";
        ASSERT_TRUE(QDir().mkpath(fixture.folder() + "otra"));
        ASSERT_TRUE(entry.make(odd));
        EXPECT_EQ(runUpgrade(messages, odd, [this](const QString& line) { log << line; }, {50}), 1);
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].text,
                  "No se puede leer el archivo de configuración NOVRA.INI: " + odd);
        EXPECT_EQ(count("SELECT count(*) FROM sqlite_master"), before);
        ASSERT_TRUE(QDir(fixture.folder() + "otra").removeRecursively());

        const QString definitions = fixture.folder() + "tmp/envQZN.txt";
        ASSERT_TRUE(QFile::remove(definitions));
        ASSERT_TRUE(entry.make(definitions));
        EXPECT_EQ(run(), 1);
        ASSERT_EQ(messages.shown().size(), 2u);
        EXPECT_EQ(messages.shown()[1].text, "No se puede leer el archivo de definiciones de "
                                            "envío " +
                                                definitions + ": no es un archivo regular.");
        EXPECT_EQ(count("SELECT count(*) FROM envio_t"), 0);
        QFile::remove(definitions);
        QDir().rmdir(definitions);
        SetUp();
    }
}

TEST_F(Upgrade, ASecondRunChangesNothingButTmpacta) {
    ASSERT_EQ(run(), 0);
    db.execute("INSERT INTO TMPACTA (per_pag, tipo_asist) VALUES ('200601', '4')");
    const QStringList before = snapshot();
    db.execute("DELETE FROM TMPACTA");
    ASSERT_EQ(run(), 0);
    EXPECT_TRUE(log.isEmpty()) << log.join('\n').toStdString();
    QStringList after = snapshot();
    QStringList expected = before;
    expected.removeIf([](const QString& line) { return line.startsWith("TMPACTA:"); });
    EXPECT_EQ(after, expected);
    EXPECT_EQ(count("SELECT count(*) FROM TMPACTA"), 0);
}

TEST_F(Upgrade, TextColumnsAcceptEmptyTextExactlyWhereWritersNeedIt) {
    ASSERT_EQ(run(), 0);
    struct Case {
        const char* table;
        const char* column;
        bool accepts;
    };
    const std::vector<Case> cases{{"FMBWSOCIOS", "cod_pais", true},
                                  {"FMBWSOCIOS", "nro_doc_socio", true},
                                  {"TMPFMBWDESMEDROS", "id_juzg_paz", true},
                                  {"FMBWDESMEDROS", "id_juzg_paz", true},
                                  {"HFMBWDESMEDROS", "id_juzg_paz", true},
                                  {"TMPFMBWBALANCE", "descrip", true},
                                  {"FMBWBALANCE", "saldos_ini_d", true},
                                  {"HFMBWBALANCE", "result_nat_g", true},
                                  {"TMPFMBWBALANCE", "tran_cance_h", true},
                                  {"FMBWMOV_IME", "SaldoFin", true},
                                  {"HFMBWMOVDA_IME", "Deprec", true},
                                  {"TMPFQZNADMINH", "mto_adicion_27", true},
                                  {"HFQZNDEMINH", "mto_deduc_tot", true},
                                  {"TMPFMBWCASEF", "des_nom_razon", true},
                                  {"FMBWCASEF", "des_razon", true},
                                  {"FMBWBALANCE", "indica", true},
                                  {"TMPACTA", "saluti", false},
                                  {"TMPACTA", "per_pag", false},
                                  {"FMBWSOCIOS", "cnumero", false},
                                  {"FMBWCASEF", "nro_doc", false},
                                  {"FMBWBALANCE", "codigo", false},
                                  {"FQZNADMINH", "num_conc_lote", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(db::refusesZeroLength(db, c.table, c.column), !c.accepts)
            << c.table << '.' << c.column;
    }
    EXPECT_EQ(test::errorNumberOf([&] {
                  db.execute(
                      "INSERT INTO TMPACTA (per_pag, tipo_asist, saluti) VALUES ('200601','4','')");
              }),
              err::ZeroLength);
}

TEST_F(Upgrade, CreditBoxesMoveToTheBoxesDeclaroKeepsThemUnder) {
    ASSERT_EQ(run(), 0);
    db.execute("DELETE FROM FMBWCREDITOS");
    const QString insert = "INSERT INTO FMBWCREDITOS (tip_doc_d, doc_id_d, periodo, formulario, "
                           "casilla, tip_norma, num_norma, anho_norma, art_norma) "
                           "VALUES (6, '20100070970', '2006', ?, ?, '1', '2', '2004', ?)";
    db.execute(insert, {"0QZN", "103", "1"});
    db.execute(insert, {"0QZN", "105", "1"});
    db.execute(insert, {"0XYZ", "103", "1"});
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(count("SELECT count(*) FROM FMBWCREDITOS WHERE formulario='0QZN' AND casilla IN "
                    "('103','105')"),
              0);
    EXPECT_EQ(count("SELECT count(*) FROM FMBWCREDITOS WHERE casilla IN ('546','554')"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM FMBWCREDITOS WHERE formulario='0XYZ' AND casilla='103'"),
              1);
}

TEST_F(Upgrade, FamiliesAreTestedByTheirFinalTableWhateverItsCase) {
    db::createTable(db, "fmbwregalias", {db::ColumnDef::text("x", 1)});
    ASSERT_EQ(run(), 0);
    EXPECT_FALSE(db::tableExists(db, "TMPFMBWREGALIAS"));
    EXPECT_FALSE(db::tableExists(db, "HFMBWREGALIAS"));
    db::dropTable(db, "TMPFMBWCASEF");
    db::dropTable(db, "HFMBWNODOMIC");
    ASSERT_EQ(run(), 0);
    EXPECT_FALSE(db::tableExists(db, "TMPFMBWCASEF"));
    EXPECT_TRUE(db::tableExists(db, "HFMBWNODOMIC"));
}

TEST_F(Upgrade, AFamilyIsCreatedWholeOrNotAtAll) {
    // Something in the way of the history twin fails the family's creation.
    db.execute("CREATE VIEW HFQZNADMINH AS SELECT 1 AS x");
    EXPECT_EQ(run(), 1);
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains("FQZNADMINH")) << log[0].toStdString();
    EXPECT_FALSE(db::tableExists(db, "FQZNADMINH"));
    EXPECT_FALSE(db::tableExists(db, "TMPFQZNADMINH"));
    EXPECT_TRUE(db::tableExists(db, "FQZNDEMINH")); // the other families are done
    EXPECT_EQ(count("SELECT count(*) FROM FMBWBALCUEN"), 296);

    // Once it is out of the way, the next run makes the whole family.
    db.execute("DROP VIEW HFQZNADMINH");
    log.clear();
    ASSERT_EQ(run(), 0) << log.join('\n').toStdString();
    for (const char* table : {"FQZNADMINH", "TMPFQZNADMINH", "HFQZNADMINH"}) {
        EXPECT_TRUE(db::tableExists(db, table)) << table;
        EXPECT_FALSE(db::keyColumns(db, table).isEmpty()) << table;
        EXPECT_FALSE(db::refusesZeroLength(db, table, "mto_adicion_tot")) << table;
        EXPECT_TRUE(db::refusesZeroLength(db, table, "cnumero")) << table;
    }
    EXPECT_EQ(db::keyColumns(db, "HFQZNADMINH").at(4), "correl");
}

TEST_F(Upgrade, AKeylessTwinLeftByAnOlderInstallationGetsItsKeyAndItsChecks) {
    const FamilyDef& socios =
        *std::find_if(returnFamilies().begin(), returnFamilies().end(),
                      [](const FamilyDef& f) { return f.finalTable == "FMBWSOCIOS"; });
    db::createTable(db, "TMPFMBWSOCIOS", workingTableOf(socios).columns);
    ASSERT_EQ(run(), 0) << log.join('\n').toStdString();
    EXPECT_EQ(db::keyColumns(db, "TMPFMBWSOCIOS"), workingTableOf(socios).key);
    EXPECT_FALSE(db::refusesZeroLength(db, "TMPFMBWSOCIOS", "cod_pais"));
    // The checks remade for the zero-length settings still test the key.
    EXPECT_EQ(test::errorNumberOf([&] {
                  db.execute("INSERT INTO TMPFMBWSOCIOS (tip_doc_d, doc_id_d, periodo, formulario, "
                             "tipo_socio, tipo_doc_socio, nro_doc_socio, cod_pais) "
                             "VALUES (6, '20100070970', '2006', '0QZN', '01', 1, NULL, '')");
              }),
              err::NullInKey);
}

TEST_F(Upgrade, ARerunRemakesOnlyTheTablesItRecreates) {
    // Every object of the schema with where it is stored: an object that is
    // dropped and made again (a table, key or check) comes back elsewhere.
    const auto objects = [&] {
        QStringList out;
        db::Query q = db.query("SELECT type, name, rootpage, sql, rowid FROM sqlite_master WHERE "
                               "tbl_name NOT IN ('TMPACTA', 'ACTA', 'HACTA') ORDER BY name");
        while (q.next()) {
            out << q.text(0) + '|' + q.text(1) + '|' + q.text(2) + '|' + q.text(4);
        }
        return out;
    };
    ASSERT_EQ(run(), 0);
    const QStringList before = objects();
    EXPECT_GT(before.size(), 3 * 67);
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(objects(), before);
}

TEST_F(Upgrade, UnexpectedFailuresAreLoggedShownAndMakeTheExitStatusNonZero) {
    db::dropKey(db, "ACTA");
    const QString row = "INSERT INTO ACTA (tip_doc_d, doc_id_d, periodo, formulario, per_pag, "
                        "tipo_asist) VALUES (6, '20100070970', '2006', '0QZN', '200601', '4')";
    db.execute(row);
    db.execute(row);
    EXPECT_EQ(run(), 1);
    const QString duplicates = "Los cambios solicitados en la tabla no se realizaron "
                               "correctamente porque crearían valores duplicados en el índice, "
                               "clave principal o relación.";
    EXPECT_EQ(log, QStringList{"upgrado: PK_ACTA: Error 3022: " + duplicates});
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0],
              (MessageBox{"Error Número : 3022\n" + duplicates,
                          "Error al actualizar la base de datos", Buttons::Ok, Icon::Critical, 0}));
    EXPECT_TRUE(db::keyColumns(db, "ACTA").isEmpty());
    EXPECT_EQ(count("SELECT count(*) FROM FMBWBALCUEN"), 296); // the other steps are done
}

// What the keys of ACTA and HACTA refuse while they stand: a row that
// repeats a stored key (3022) and a row whose key is all Null (3058).
struct KeyRefusal {
    const char* sql;
    int number;
};

const std::vector<KeyRefusal>& keyRefusals() {
    static const std::vector<KeyRefusal> refusals{
        {"INSERT INTO ACTA (tip_doc_d, doc_id_d, periodo, formulario, per_pag, tipo_asist) "
         "VALUES (6, '20100000000', '2006', '0QZN', '200601', '4')",
         err::DuplicateKey},
        {"INSERT INTO ACTA DEFAULT VALUES", err::NullInKey},
        {"INSERT INTO HACTA (tip_doc_d, doc_id_d, periodo, formulario, correl, per_pag, "
         "tipo_asist) VALUES (6, '20100000000', '2006', '0QZN', '001', '200601', '4')",
         err::DuplicateKey},
        {"INSERT INTO HACTA DEFAULT VALUES", err::NullInKey}};
    return refusals;
}

// The room runs out at one step or another of a run, the later the more room
// there is, until the run has all it needs: with the payments of many returns
// stored, the new keys of ACTA and HACTA take more room than dropping the old
// ones frees, so among the moments are the key's creation after its drop.
// Whatever step it is, that step leaves the schema as it was (every key and
// every check), the run says why it is incomplete, and once there is room the
// next run completes.
TEST_F(Upgrade, ARunWithoutRoomLeavesEveryKeyAndCheckAsTheyWere) {
    ASSERT_EQ(run(), 0) << log.join('\n').toStdString();
    {
        db::Transaction transaction(db);
        for (int i = 0; i < 5000; ++i) {
            const QString ruc = QString("20%1").arg(100000000 + i);
            db.execute("INSERT INTO ACTA (tip_doc_d, doc_id_d, periodo, formulario, per_pag, "
                       "tipo_asist) VALUES (6, ?, '2006', '0QZN', '200601', '4')",
                       {ruc});
            db.execute("INSERT INTO HACTA (tip_doc_d, doc_id_d, periodo, formulario, correl, "
                       "per_pag, tipo_asist) VALUES (6, ?, '2006', '0QZN', '001', '200601', '4')",
                       {ruc});
        }
        transaction.commit();
    }
    const auto schema = [&] {
        QStringList out;
        db::Query q = db.query("SELECT type, name, sql FROM sqlite_master ORDER BY type, name");
        while (q.next()) {
            out << q.text(0) + '|' + q.text(1) + '|' + q.text(2);
        }
        return out;
    };
    const QStringList before = schema();
    int failedRuns = 0;
    for (int kib = 100;; kib += 100) {
        ASSERT_LE(kib, 4096) << "no run completed";
        SCOPED_TRACE(QString("%1 KiB").arg(kib).toStdString());
        // Writes go to the database's log first: emptied, its size is the room.
        db.scalar("PRAGMA wal_checkpoint(TRUNCATE)");
        messages.clear();
        log.clear();
        int status = 0;
        {
            const test::FileSizeLimit full(static_cast<rlim_t>(kib) * 1024);
            status = run();
        }
        if (status == 0) {
            EXPECT_TRUE(log.isEmpty()) << log.join('\n').toStdString();
            EXPECT_TRUE(messages.shown().empty());
            break;
        }
        ++failedRuns;
        EXPECT_EQ(status, 1);
        // Each failed step tells the room as its cause, none a consequence of another.
        ASSERT_FALSE(log.isEmpty());
        for (const QString& line : std::as_const(log)) {
            EXPECT_EQ(line.section(": ", 2), "Error 3026: No hay suficiente espacio en el disco.")
                << line.toStdString();
        }
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(
            messages.shown()[0],
            (MessageBox{"Error Número : 3026\nNo hay suficiente espacio en el disco.",
                        "Error al actualizar la base de datos", Buttons::Ok, Icon::Critical, 0}));
        const QStringList after = schema();
        EXPECT_TRUE(after == before) << test::firstDifferences(before, after).toStdString();
        for (const KeyRefusal& refusal : keyRefusals()) {
            EXPECT_EQ(test::errorNumberOf([&] { db.execute(refusal.sql); }), refusal.number)
                << refusal.sql;
        }

        messages.clear();
        log.clear();
        ASSERT_EQ(run(), 0) << log.join('\n').toStdString();
        EXPECT_TRUE(messages.shown().empty());
        EXPECT_EQ(schema(), before);
    }
    EXPECT_GE(failedRuns, 3);
    EXPECT_EQ(schema(), before);
}

// Index names are one namespace for the whole file: a key named "PrimaryKey"
// is replaced by PK_ACTA only on ACTA itself; on another table it is that
// table's own and stays.
TEST_F(Upgrade, AKeyNamedPrimaryKeyIsReplacedOnlyOnItsOwnTable) {
    struct Case {
        const char* index;
        int left; // indexes named PrimaryKey after the run
    };
    const std::vector<Case> cases{
        {"CREATE UNIQUE INDEX PrimaryKey ON ACTA (tip_doc_d, doc_id_d, periodo, formulario, "
         "per_pag, tipo_asist)",
         0},
        {"CREATE UNIQUE INDEX PrimaryKey ON CONT (USUARIO)", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        db::dropKey(db, "ACTA");
        db.execute(c.index);
        ASSERT_EQ(run(), 0) << log.join('\n').toStdString();
        EXPECT_EQ(count("SELECT count(*) FROM sqlite_master WHERE name = 'PrimaryKey'"), c.left);
        EXPECT_EQ(db::keyColumns(db, "ACTA").size(), 6);
        db.execute("DROP INDEX IF EXISTS PrimaryKey");
    }
}

// The database file moved away or replaced while a step writes, or while
// its commit writes the file: the run ends as failed and says where the file
// went (and where that step went); nothing of the run is at the path.
class UpgradeDuringDisplacement : public Upgrade,
                                  public testing::WithParamInterface<test::DuringCommand> {};

TEST_P(UpgradeDuringDisplacement, EndsAsFailedAndSaysWhereTheFileWent) {
    const auto [how, moment] = GetParam();
    const QString path = fixture.path();
    const test::DisplacedDuringCommand displaced(path, how, moment);

    EXPECT_EQ(run(), 1);

    ASSERT_TRUE(displaced.displaced());
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_EQ(messages.shown().back(),
              (MessageBox{"Error Número : 3024\n" + test::toldText(path, how, moment),
                          "Error al actualizar la base de datos", Buttons::Ok, Icon::Critical, 0}));
    EXPECT_TRUE(displaced.filesAsExpected());
}

INSTANTIATE_TEST_SUITE_P(Displacements, UpgradeDuringDisplacement, test::duringCommand(),
                         test::nameOfCase);

TEST_F(Upgrade, StartFailuresShowTheirMessages) {
    ini::writeProfileString(ini, "Options", "SysPath", "   ");
    EXPECT_EQ(run(), 1);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0], (MessageBox{"Debe instalar primero el KVR ", "Mensaje",
                                               Buttons::Ok, Icon::Information, 0}));
    EXPECT_FALSE(db::tableExists(db, "FMBWCASEF"));

    // A SysPath ending in a doubled separator loses one.
    ini::writeProfileString(ini, "Options", "SysPath", fixture.folder() + "/");
    db.executeScript("BEGIN EXCLUSIVE");
    EXPECT_EQ(run(), 1);
    db.executeScript("ROLLBACK");
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[1], (MessageBox{" 3051- Base de datos esta bloqueda",
                                               "Error de Conección", Buttons::Ok, Icon::None, 0}));

    ini::writeProfileString(ini, "Options", "DBName", "otra.db");
    EXPECT_EQ(run(), 1);
    EXPECT_TRUE(messages.shown().back().text.endsWith("\n 3024"));
    EXPECT_FALSE(QFile::exists(fixture.folder() + "otra.db"));

    // A second name of the database file, or a pipe where its lock goes (it
    // would hold the run for ever), is refused before anything changes.
    ini::writeProfileString(ini, "Options", "DBName", QFileInfo(fixture.path()).fileName());
    const QString database = QFileInfo(fixture.path()).canonicalFilePath();
    const QByteArray copy = QFile::encodeName(fixture.folder() + "copia.db");
    ASSERT_EQ(::link(QFile::encodeName(database).constData(), copy.constData()), 0);
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(messages.shown().back().text,
              "La base de datos " + database +
                  " tiene otro nombre en el disco (un enlace duro): abierta por dos nombres a la "
                  "vez se dañaría. Deje un solo nombre para el archivo y vuelva a intentarlo.");
    ASSERT_EQ(::unlink(copy.constData()), 0);
    const QString lockPath = database + ".en-uso.lock";
    ASSERT_EQ(::mkfifo(QFile::encodeName(lockPath).constData(), 0600), 0);
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(messages.shown().back().text, "No se puede reservar la base de datos " + database +
                                                ": " + lockPath +
                                                " no es un archivo regular. Bórrelo y vuelva a "
                                                "intentarlo.");
    EXPECT_FALSE(db::tableExists(db, "FMBWCASEF"));
}

// NOVRA.INI naming no database file, or a folder, is told as such (a folder
// has more than one name on the disk, and was refused as a file with a hard
// link), and nothing is changed.
TEST_F(Upgrade, NoDatabaseFileNamedOrAFolderIsToldAsSuch) {
    for (const test::RefusedDatabaseName& c : test::refusedDatabaseNames(fixture.folder())) {
        SCOPED_TRACE(c.dbName);
        ini::writeProfileString(ini, "Options", "DBName", c.dbName);
        messages.clear();
        log.clear();
        EXPECT_EQ(run(), 1);
        EXPECT_EQ(messages.shown(), (std::vector<MessageBox>{{c.text, "Error de Conección",
                                                              Buttons::Ok, Icon::None, 0}}));
        EXPECT_EQ(log, QStringList{"upgrado: " + c.text});
    }
    EXPECT_FALSE(db::tableExists(db, "FMBWCASEF"));
}

// A file that is not the host's database is refused with its message before
// anything is written into it: no table created, its journal mode kept.
TEST_F(Upgrade, AFileThatIsNotTheHostsDatabaseIsLeftAsItWas) {
    for (const test::RefusedDatabase& c : test::refusedDatabases()) {
        SCOPED_TRACE(c.name);
        const QString path = fixture.folder() + "otra.db";
        QFile::remove(path);
        c.write(db, path);
        const QByteArray before = test::fileBytes(path);
        ini::writeProfileString(ini, "Options", "DBName", "otra.db");
        messages.clear();
        log.clear();
        EXPECT_EQ(run(), 1);
        const QString text = "La base de datos '" + path + "' " + c.why;
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0],
                  (MessageBox{text, "Error de Conección", Buttons::Ok, Icon::None, 0}));
        EXPECT_EQ(log, QStringList{"upgrado: " + text});
        EXPECT_TRUE(test::fileBytes(path) == before);
        EXPECT_FALSE(QFileInfo::exists(path + "-wal"));
    }
}

// While declaro works in the database (its start holds the lock beside the
// file), upgrado changes nothing: its re-created TMPACTA would take the
// payments of the return open there. It says who holds the database and ends
// with status 1; once declaro has ended, even stopped, it runs.
TEST_F(Upgrade, WhileDeclaroHoldsTheDatabaseNothingIsChanged) {
    ini::writeProfileString(ini, "Options", "DBPath", fixture.folder());
    QProcess declaro;
    const auto ended = qScopeGuard([&] {
        declaro.kill();
        declaro.waitForFinished();
    });
    declaro.start(test::programFolder() + "/declaro_load_child", {ini});
    bool loaded = false;
    while (!loaded && declaro.waitForReadyRead(30000)) {
        loaded = declaro.readAllStandardOutput().contains("cargado");
    }
    ASSERT_TRUE(loaded) << declaro.readAllStandardError().toStdString();
    const QStringList before = test::databaseContents(db);
    EXPECT_EQ(run(), 1);
    const QStringList after = test::databaseContents(db);
    EXPECT_TRUE(after == before) << test::firstDifferences(before, after).toStdString();
    const QString text = "La base de datos " + QFileInfo(fixture.path()).canonicalFilePath() +
                         " ya está abierta por otro usuario o en otro equipo.\nLa tiene abierta "
                         "el usuario " +
                         QFileInfo(fixture.folder()).owner() + " en el equipo " +
                         QSysInfo::machineHostName() + " (declaro_load_child, proceso " +
                         QString::number(declaro.processId()) + ").";
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0],
              (MessageBox{text, "Error de Conección", Buttons::Ok, Icon::None, 0}));
    EXPECT_EQ(log, QStringList{"upgrado: " + text});

    // A declaro that was stopped leaves the lock to the next program.
    declaro.kill();
    ASSERT_TRUE(declaro.waitForFinished(30000));
    EXPECT_EQ(run(), 0) << log.join('\n').toStdString();
    EXPECT_TRUE(db::tableExists(db, "FMBWCASEF"));
}

// A database no program may open as it stands: the journal of a save cut
// short beside it on a disk that came back read-only, or no file at its
// journal's place. upgrado tells why, naming what stands there, never waits
// on it, and ends with 1.
TEST_F(Upgrade, WhatStandsBesideTheDatabaseIsToldForWhatItIs) {
    const auto make = [](const QString& path, int) {
        createHostTables(*db::Database::create(path));
        const QString tmp = QFileInfo(path).path() + "/tmp/";
        ASSERT_TRUE(QDir().mkpath(tmp));
        ASSERT_TRUE(writeTextLines(tmp + "envQZN.txt",
                                   {"0QZN|FMBWCASEF|HFMBWCASEF|  |1|0|1|1|1|1|1|1|1|"}));
    };
    test::CasesNotTried notTried;
    test::forEachBesideCase(
        fixture.folder(), make, notTried, [&](const QString& folder, const test::Refusal& refusal) {
            ini::writeProfileString(ini, "Options", "SysPath", folder);
            messages.clear();
            log.clear();
            EXPECT_EQ(run(), 1);
            const QString text = refusal.text + "\n " + QString::number(refusal.number);
            EXPECT_EQ(messages.shown(), (std::vector<MessageBox>{{text, "Error de Conección",
                                                                  Buttons::Ok, Icon::None, 0}}));
            EXPECT_EQ(log, QStringList{"upgrado: " + text});
            QDir::setCurrent(fixture.folder());
        });
    notTried.skipIfAny();
}

// A save cut short left its journal beside an installation's database. The
// save is rolled back in the file it was written into, however that file
// comes back, and the run goes on; a journal of another file is refused with
// 3049, saying why, and both files stay as they were.
TEST_F(Upgrade, ACutShortSaveIsRolledBackOnlyInTheFileItWasWrittenInto) {
    const auto make = [](const QString& path, int rows) {
        const auto db = db::Database::create(path);
        createHostTables(*db);
        db->execute("INSERT INTO PARAM VALUES ('030', ?, 'LIMA', '000')",
                    {QString::number(10 + rows)});
    };
    const QString root = QFileInfo(fixture.folder()).canonicalFilePath() + '/';
    test::CasesNotTried notTried;
    test::forEachCutShortCase(
        root, "PARAM", test::CutAt::AfterTheFirstPage, make, notTried,
        [&](const test::ArrangedCase& c) {
            const test::CutShortDatabase& found = c.database;
            const QString sysPath = QFileInfo(found.reached).path() + '/';
            ASSERT_TRUE(QDir().mkpath(sysPath + "tmp"));
            ASSERT_TRUE(
                QFile::copy(fixture.folder() + "tmp/envQZN.txt", sysPath + "tmp/envQZN.txt"));
            ini::writeProfileString(ini, "Options", "SysPath", sysPath);
            ini::writeProfileString(ini, "Options", "DBName", QFileInfo(found.reached).fileName());
            messages.clear();
            log.clear();
            int ended = -1;
            c.run([&] { ended = run(); });
            if (c.outcome() != test::CutShortCase::Outcome::PlayedBack) {
                EXPECT_EQ(ended, 1);
                const QString text =
                    test::refusedJournalText(c.outcome(), found.reached, found.journal) + "\n 3049";
                EXPECT_EQ(messages.shown(),
                          (std::vector<MessageBox>{
                              {text, "Error de Conección", Buttons::Ok, Icon::None, 0}}));
                EXPECT_EQ(log, QStringList{"upgrado: " + text});
                c.expectLeftAsTheyWere();
                return;
            }
            EXPECT_EQ(ended, 0) << log.join('\n').toStdString();
            test::expectRolledBack(found.file);
            const auto upgraded = db::Database::open(found.file);
            EXPECT_EQ(upgraded
                          ->scalar("SELECT count(*) FROM PARAM WHERE Numero = '030' AND "
                                   "Argumento = '10'")
                          .toInt(),
                      1);
            EXPECT_TRUE(db::tableExists(*upgraded, "FMBWCASEF"));
        });
    notTried.skipIfAny();
}

} // namespace
