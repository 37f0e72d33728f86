#include "upgrade.h"

#include "database_lock.h"
#include "db_schema.h"
#include "error.h"
#include "host_indexes.h"
#include "host_tables.h"
#include "ini_file.h"
#include "paths.h"
#include "return_tables.h"
#include "seed_data.h"
#include "sending_definitions.h"
#include "zero_length.h"

#include <algorithm>
#include <optional>

namespace kvr::upgrado {

using schema::CreationGroup;
using schema::creationGroups;
using schema::TableDef;
using schema::tmpActaTable;

namespace {

const QString kForm = QStringLiteral("0QZN");
const QString kFailureTitle = QStringLiteral("Error al actualizar la base de datos");

class Upgrader {
public:
    Upgrader(db::Database& db, Messages& messages, const FailureLog& log, QString sysPath)
        : db_(db), messages_(messages), log_(log), sysPath_(std::move(sysPath)) {}

    int run() {
        renumberCredits();
        // What exists is read once; the steps below consult it and record what
        // they change, instead of asking the database table by table.
        schema_ = db::SchemaSnapshot::read(db_);
        createTables();
        step(QStringLiteral("índices de CONT, fideicomisos e inversiones"),
             [&] { addHostIndexes(db_); });
        for (const QString& name : zeroLengthTables()) {
            const db::TableSchema* existing = schema_.table(name);
            if (existing == nullptr) {
                continue;
            }
            db::TableSchema table = *existing;
            if (step(QStringLiteral("longitud cero en ") + name,
                     [&] { pPermiteLongitudCero(db_, table); })) {
                schema_.record(std::move(table));
            }
        }
        const bool seeded = seed();
        // Whoever ran the upgrade learns that it is incomplete, and why: the
        // first failure, which the later ones may only follow from.
        if (firstFailure_) {
            messages_.critical(numberedErrorText(*firstFailure_), kFailureTitle);
        } else if (!seeded) {
            messages_.critical(definitionsError_, kFailureTitle);
        }
        return firstFailure_ || !seeded ? 1 : 0;
    }

private:
    // Runs one step in its own transaction; a failure whose number is expected
    // passes in silence, any other is logged and marks the run as failed.
    // True when the step was committed.
    bool step(const QString& what, const std::function<void()>& body,
              std::initializer_list<int> expected = {}) {
        try {
            db::Transaction transaction(db_);
            body();
            transaction.commit();
            return true;
        } catch (const Error& e) {
            if (std::find(expected.begin(), expected.end(), e.number()) == expected.end()) {
                log_(QStringLiteral("upgrado: %1: Error %2: %3")
                         .arg(what)
                         .arg(e.number())
                         .arg(e.description()));
                if (!firstFailure_) {
                    firstFailure_ = e;
                }
            }
            return false;
        }
    }

    // The stored details of boxes 103 and 105 move to the boxes declaro keeps
    // them under. A row that would collide with one already moved stays where it is.
    void renumberCredits() {
        for (const auto& [fromBox, toBox] : {std::pair{"103", "546"}, std::pair{"105", "554"}}) {
            const QString from = QString::fromLatin1(fromBox);
            const QString to = QString::fromLatin1(toBox);
            step(QStringLiteral("casilla %1 de FMBWCREDITOS").arg(from),
                 [this, from, to] {
                     db_.execute(QStringLiteral("UPDATE OR IGNORE FMBWCREDITOS SET CASILLA = ? "
                                                "WHERE FORMULARIO = ? AND Casilla = ?"),
                                 {to, kForm, from});
                 },
                 {err::TableMissing});
        }
    }

    void createTables() {
        for (const CreationGroup& group : creationGroups()) {
            if (!schema_.hasTable(group.testTable)) {
                createGroup(group);
            }
        }
        // TMPACTA is emptied by its re-creation; the old table stays when the new one fails.
        const TableDef tmpActa = tmpActaTable();
        db::TableSchema created;
        if (step(QStringLiteral("CREATE TABLE ") + tmpActa.name, [&] {
                if (schema_.hasTable(tmpActa.name)) {
                    db::dropTable(db_, tmpActa.name);
                }
                created = createWithSettings(tmpActa);
            })) {
            schema_.record(std::move(created));
        }
        resetKey(QStringLiteral("ACTA"), {QStringLiteral("tip_doc_d"), QStringLiteral("doc_id_d"),
                                          QStringLiteral("periodo"), QStringLiteral("formulario"),
                                          QStringLiteral("per_pag"), QStringLiteral("tipo_asist")});
        resetKey(QStringLiteral("HACTA"),
                 {QStringLiteral("tip_doc_d"), QStringLiteral("doc_id_d"),
                  QStringLiteral("periodo"), QStringLiteral("formulario"), QStringLiteral("correl"),
                  QStringLiteral("per_pag"), QStringLiteral("tipo_asist")});
    }

    // A table with its key and the columns that accept "" as the zero-length
    // step leaves them, so a table never exists without its settings.
    db::TableSchema createWithSettings(const TableDef& table) {
        return db::createTable(db_, table.name, table.columns, table.key,
                               zeroLengthColumns(table.name));
    }

    // The missing tables of a family land together, in one transaction: the
    // family is tested by its final table, so a final table must never exist
    // without the twins created with it. A twin that exists already keeps its
    // columns; its key is still set, on its own, when it has none.
    void createGroup(const CreationGroup& group) {
        std::vector<db::TableSchema> created;
        std::vector<const TableDef*> keyless;
        const bool done = step(QStringLiteral("CREATE TABLE ") + group.testTable, [&] {
            for (const TableDef& table : group.tables) {
                if (const db::TableSchema* existing = schema_.table(table.name)) {
                    if (!table.key.isEmpty() && existing->key.isEmpty()) {
                        keyless.push_back(&table);
                    }
                    continue;
                }
                created.push_back(createWithSettings(table));
            }
        });
        if (!done) {
            return;
        }
        for (db::TableSchema& table : created) {
            schema_.record(std::move(table));
        }
        for (const TableDef* table : keyless) {
            if (step(QStringLiteral("PK_") + table->name,
                     [&] { db::addKey(db_, table->name, table->key); })) {
                recordKey(table->name, table->key);
            }
        }
    }

    // Keeps the snapshot true after a step that changed a table's key: the
    // checks made later from it must test the key's columns.
    void recordKey(const QString& name, const QStringList& key) {
        if (const db::TableSchema* existing = schema_.table(name)) {
            db::TableSchema table = *existing;
            table.key = key;
            schema_.record(std::move(table));
        }
    }

    // The key is dropped under either of its names and added again in one
    // step: when the new key cannot be made (no room for it, rows that repeat
    // it) the table keeps the key and the checks it had, and the failure
    // told is the one that stopped the step.
    void resetKey(const QString& table, const QStringList& key) {
        if (step(QStringLiteral("PK_") + table, [&] {
                for (const QString& name : {QString(), QStringLiteral("PrimaryKey")}) {
                    try {
                        db::dropKey(db_, table, name);
                    } catch (const Error& e) {
                        // A key absent under this name: nothing was changed.
                        if (e.number() != err::ConstraintMissing) {
                            throw;
                        }
                    }
                }
                db::addKey(db_, table, key);
            })) {
            recordKey(table, key);
        }
    }

    // Insert or update by key; each row stands alone inside its catalogue.
    void upsert(const QString& table, const QString& existsSql, const db::Params& key,
                const QString& updateSql, const db::Params& updateParams, const QString& insertSql,
                const db::Params& insertParams, const QString& what) {
        step(what, [&] {
            if (db_.scalar(existsSql, key).toInt() > 0) {
                db_.execute(updateSql, updateParams);
            } else {
                db_.execute(insertSql, insertParams);
            }
        });
        Q_UNUSED(table);
    }

    void upsertParams(const std::vector<ParamRow>& rows) {
        step(QStringLiteral("PARAM"), [&] {
            for (const ParamRow& r : rows) {
                upsert(
                    QStringLiteral("PARAM"),
                    QStringLiteral("SELECT count(*) FROM Param WHERE Numero = ? AND Argumento = ?"),
                    {r.numero, r.argumento},
                    QStringLiteral("UPDATE Param SET Funcion = ?, Correl_param = ? "
                                   "WHERE Numero = ? AND Argumento = ?"),
                    {r.funcion, r.correl, r.numero, r.argumento},
                    QStringLiteral("INSERT INTO Param VALUES (?, ?, ?, ?)"),
                    {r.numero, r.argumento, r.funcion, r.correl},
                    QStringLiteral("PARAM %1 %2").arg(r.numero, r.argumento));
            }
        });
    }

    void upsertReports() {
        step(QStringLiteral("Reportes"), [&] {
            for (const ReportName& r : reportNames()) {
                upsert(QStringLiteral("Reportes"),
                       QStringLiteral("SELECT count(*) FROM Reportes WHERE CodRep = ?"), {r.codRep},
                       QStringLiteral("UPDATE Reportes SET DescRep = ? WHERE CodRep = ?"),
                       {r.descRep, r.codRep},
                       QStringLiteral("INSERT INTO Reportes VALUES (?, ?, 1)"),
                       {r.codRep, r.descRep}, QStringLiteral("Reportes ") + r.codRep);
            }
        });
    }

    void deleteDistricts() {
        step(QStringLiteral("PARAM 001"), [&] {
            for (const QString& argumento : deletedDistricts()) {
                db_.execute(
                    QStringLiteral("DELETE FROM Param WHERE Numero = '001' AND Argumento = ?"),
                    {argumento});
            }
        });
    }

    void loadChart() {
        step(QStringLiteral("FMBWBALCUEN"), [&] {
            db_.execute(QStringLiteral("DELETE FROM FMBWBALCUEN"));
            for (const Account& a : chartOfAccounts()) {
                upsert(QStringLiteral("FMBWBALCUEN"),
                       QStringLiteral("SELECT count(*) FROM FMBWBALCUEN WHERE codigo = ?"),
                       {a.codigo},
                       QStringLiteral(
                           "UPDATE FMBWBALCUEN SET descrip = ?, indica = ? WHERE codigo = ?"),
                       {a.descrip, a.indica, a.codigo},
                       QStringLiteral("INSERT INTO FMBWBALCUEN VALUES (?, ?, ?)"),
                       {a.codigo, a.descrip, a.indica}, QStringLiteral("cuenta ") + a.codigo);
            }
        });
    }

    // Upserts the sending definitions; false when the run had to stop.
    bool loadSendingDefinitions() {
        const QString folder =
            paths::resolveCaseInsensitive(sysPath_, QStringLiteral("tmp")) + u'/';
        const QString path = paths::resolveCaseInsensitive(folder, QStringLiteral("envQZN.txt"));
        const SendingDefinitions file = readSendingDefinitions(path);
        for (const SendingDefinition& d : file.definitions) {
            step(QStringLiteral("envio_t ") + d.tablaO, [&] {
                const db::Params values{d.tablaD,   d.tablaExt, d.indice,      d.obliga,
                                        d.cTipDocD, d.cDocIdD,  d.cFormulario, d.cPeriodo,
                                        d.cEstado,  d.cEnvio,   d.cSemana};
                db::Params key{kForm, d.tablaO};
                if (db_.scalar(QStringLiteral("SELECT count(*) FROM envio_t WHERE formulario = ? "
                                              "AND tabla_o = ?"),
                               key)
                        .toInt() > 0) {
                    db::Params params = values;
                    params.insert(params.end(), key.begin(), key.end());
                    db_.execute(QStringLiteral("UPDATE envio_t SET tabla_d = ?, tabla_ext = ?, "
                                               "indice = ?, obliga = ?, c_tip_doc_d = ?, "
                                               "c_doc_id_d = ?, c_Formulario = ?, c_periodo = ?, "
                                               "c_estado = ?, c_envio = ?, c_semana = ? "
                                               "WHERE formulario = ? AND tabla_o = ?"),
                                params);
                } else {
                    db::Params params = key;
                    params.insert(params.end(), values.begin(), values.end());
                    db_.execute(QStringLiteral("INSERT INTO envio_t VALUES "
                                               "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                params);
                }
            });
        }
        if (!file.error.isEmpty()) {
            log_(QStringLiteral("upgrado: ") + file.error);
            definitionsError_ = file.error;
            return false;
        }
        return true;
    }

    bool seed() {
        upsertParams(registryRows());
        upsertParams(hostFormRows());
        upsertReports();
        upsertParams(locationRows());
        deleteDistricts();
        upsertParams(newDistrictRows());
        upsertParams(bankRows());
        upsertParams(uitRows());
        upsertParams(serviceRows());
        upsertParams(regimeRows());
        upsertParams(legalBasisRows());
        upsertParams(documentTypeRows());
        loadChart();
        return loadSendingDefinitions();
    }

    db::Database& db_;
    Messages& messages_;
    const FailureLog& log_;
    QString sysPath_;
    db::SchemaSnapshot schema_;
    std::optional<Error> firstFailure_; // the first failure a step did not expect
    QString definitionsError_;          // why the sending definitions could not be read
};

QString readSysPath(const QString& iniPath) {
    return paths::normalize(
        ini::readProfileString(iniPath, QStringLiteral("Options"), QStringLiteral("SysPath"))
            .trimmed());
}

} // namespace

int runUpgrade(Messages& messages, const QString& iniPath, const FailureLog& log,
               const db::OpenOptions& options) {
    // A pipe in NOVRA.INI's place would hold the run for ever, a link to a
    // device feed it without end: only a regular file is read.
    if (paths::heldByNonRegularFile(iniPath)) {
        const QString text = ini::unreadableNovraIniText(iniPath);
        log(QStringLiteral("upgrado: ") + text);
        messages.critical(text, kFailureTitle);
        return 1;
    }
    const QString sysPath = readSysPath(iniPath);
    if (sysPath.isEmpty()) {
        const QString text = QStringLiteral("Debe instalar primero el KVR ");
        log(QStringLiteral("upgrado: ") + text);
        messages.show(
            MessageBox{text, QStringLiteral("Mensaje"), Buttons::Ok, Icon::Information, 0});
        return 1;
    }
    const QString dbName =
        ini::readProfileString(iniPath, QStringLiteral("Options"), QStringLiteral("DBName"));
    // What keeps upgrado from connecting to the database, logged and shown.
    const auto refuseConnection = [&](const QString& text) {
        log(QStringLiteral("upgrado: ") + text);
        messages.show(
            MessageBox{text, QStringLiteral("Error de Conección"), Buttons::Ok, Icon::None, 0});
        return 1;
    };
    if (const std::optional<QString> refusal = databaseFileRefusal(sysPath + dbName)) {
        return refuseConnection(*refusal);
    }
    std::unique_ptr<db::Database> db;
    try {
        db = db::Database::open(sysPath + dbName, hostDatabase(options));
    } catch (const Error& e) {
        return refuseConnection(
            openFailureText(e, QStringLiteral("- Base de datos esta bloqueda")));
    }
    // While declaro works in the database, upgrado changes nothing: its
    // re-created TMPACTA would take the payments of the return open there.
    // Held for the run, the lock keeps declaro, mendero and the host's send
    // out until the upgrade is done.
    DatabaseLock lock(db->path(), DatabaseLock::Hold::WholeFile);
    if (!lock.take()) {
        return refuseConnection(lock.refusal());
    }
    try {
        return Upgrader(*db, messages, log, sysPath).run();
    } catch (const Error& e) {
        // A failure outside the statements (an existence test, reading the
        // table list) stops the run, as it did in the original.
        const QString text = numberedErrorText(e);
        log(QStringLiteral("upgrado: ") + text);
        messages.critical(text, kFailureTitle);
        return 1;
    }
}

} // namespace kvr::upgrado
