/*
 * Builds the databases and rows that the return form tests run on. preparedPath makes one upgraded
 * database per program run, fills it with parameter, user and taxpayer rows, and checkpoints it.
 * copyOfPreparedDatabase copies that file into each world's own temporary folder, so every
 * ReturnWorld starts from the same rows and none sees another's writes. insertFamilyRow,
 * insertHeader, insertBox and insertAssistantRows add rows under the fixed key of document type 6,
 * period 2006 and form 0QZN. ReturnWorld's rows and count read back what the form wrote, and its
 * open methods set the form's members as a chooser would before calling the loader.
 */
#include "opening_fixture.h"

#include "db_schema.h"
#include "return_control_names.h"
#include "upgraded_database.h"

#include <QFile>
#include <stdexcept>

namespace kvr::test {

namespace {

// The host's rows that the opening reads, once for the whole program.
QString preparedPath() {
    // Built on the first call and kept until the program ends; every later call returns the same
    // path.
    static std::unique_ptr<UpgradedDatabase> prepared;
    if (!prepared) {
        prepared = std::make_unique<UpgradedDatabase>();
        db::Database& db = prepared->db();
        // Each parameter row takes a group, a code and a text, with the last column fixed to
        // '000'.
        const QString param = QStringLiteral("INSERT INTO PARAM VALUES (?, ?, ?, '000')");
        // Zones, in the table's order (not the codes' order).
        db.execute(param, {"030", "02", "SELVA BAJA"});
        db.execute(param, {"030", "01", "SELVA ALTA"});
        // Countries under group 976. The beneficiary tests use 9589 and 0249, and any other code,
        // such as 1234, finds no name.
        db.execute(param, {"976", "9589", "PERU"});
        db.execute(param, {"976", "0249", "ALEMANIA"});
        db.execute("INSERT INTO CLAVES VALUES ('ana', '1'), ('jefe', '0')");
        // Three taxpayers of user ana, two of them of type 6. The new-return list offers just
        // those two, and the one without a name shows its RUC alone.
        db.execute("INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, USUARIO, NOMBRE) VALUES "
                   "(6, '20100070970', 'ana', 'EMPRESA UNO'), (6, '20000000001', 'ana', NULL), "
                   "(6, '20555555551', 'luis', 'DE OTRO USUARIO'), (1, '12345678', 'ana', 'DNI')");
        db::Query checkpoint = db.query("PRAGMA wal_checkpoint(TRUNCATE)");
        checkpoint.next();
    }
    return prepared->path();
}

QString textOf(const QVariant& value) {
    // Null is shown as "<null>" so that rows() can tell it from an empty text.
    if (value.isNull()) {
        return QStringLiteral("<null>");
    }
    return value.toString();
}

} // namespace

std::unique_ptr<db::Database> ReturnWorld::copyOfPreparedDatabase(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("kvr.db"));
    // QFile::copy does not overwrite an existing file, and each world's own temporary folder
    // starts empty. A failed copy throws because no world can run without its database.
    if (!QFile::copy(preparedPath(), path)) {
        throw std::runtime_error("the prepared database could not be copied");
    }
    return db::Database::open(path, {200});
}

void insertFamilyRow(db::Database& db, const QString& table, const QString& ruc, int n,
                     const Values& given, const QString& correl) {
    Values values;
    // Every key column starts as Null. The next loop gives only those columns a value, so non-key
    // columns stay unset unless given.
    for (const QString& key : db::keyColumns(db, table)) {
        values[key.toLower()] = QVariant();
    }
    for (const db::ColumnInfo& column : db::columnsOf(db, table)) {
        const QString name = column.name.toLower();
        if (!values.count(name)) {
            continue;
        }
        // For n = 1, numeric key columns get 1, dates get "2006-03-01" and any other type gets the
        // text "1".
        switch (column.type) {
        case db::ColumnType::Byte:
        case db::ColumnType::Integer:
        case db::ColumnType::Long:
        case db::ColumnType::Double:
            values[name] = n;
            break;
        case db::ColumnType::Date:
            values[name] = QStringLiteral("2006-03-%1").arg(n, 2, 10, QLatin1Char('0'));
            break;
        default:
            values[name] = QString::number(n);
            break;
        }
    }
    // The return's own key columns are removed and set again. semana and correl come back only for
    // tables that have such a column, so a table without them gets no value for them.
    values.erase(QStringLiteral("tip_doc_d"));
    values.erase(QStringLiteral("doc_id_d"));
    values.erase(QStringLiteral("periodo"));
    values.erase(QStringLiteral("formulario"));
    values.erase(QStringLiteral("semana"));
    values.erase(QStringLiteral("correl"));
    values[QStringLiteral("tip_doc_d")] = 6;
    values[QStringLiteral("doc_id_d")] = ruc;
    values[QStringLiteral("periodo")] = QStringLiteral("2006");
    values[QStringLiteral("formulario")] = QStringLiteral("0QZN");
    for (const db::ColumnInfo& column : db::columnsOf(db, table)) {
        if (column.name.compare(QStringLiteral("semana"), Qt::CaseInsensitive) == 0) {
            values[QStringLiteral("semana")] = 0;
        }
        if (column.name.compare(QStringLiteral("correl"), Qt::CaseInsensitive) == 0) {
            values[QStringLiteral("correl")] = correl;
        }
    }
    // Given values come last and override anything above, key columns included.
    for (const auto& [column, value] : given) {
        values[column.toLower()] = value;
    }
    insertRow(db, table, values);
}

void insertTaxpayer(db::Database& db, const QString& ruc, const QString& name) {
    insertRow(db, "CONT",
              {{"TIP_DOC_D", 6}, {"DOC_ID_D", ruc}, {"USUARIO", "ana"}, {"NOMBRE", name}});
}

void insertHeader(db::Database& db, const QString& ruc, const QString& cNumero, int estado) {
    insertRow(db, "CAB",
              {{"TIP_DOC_D", 6},
               {"DOC_ID_D", ruc},
               {"PERIODO", "2006"},
               {"FORMULARIO", "0QZN"},
               {"estado", estado},
               {"cNumero", cNumero}});
}

void insertAssistantRows(db::Database& db, const QString& ruc) {
    insertHeader(db, ruc, "0");
    insertBox(db, "520", "1500", ruc);
    insertRow(db, "ACTA",
              {{"TIP_DOC_D", 6},
               {"DOC_ID_D", ruc},
               {"PERIODO", "2006"},
               {"FORMULARIO", "0QZN"},
               {"per_pag", "200601"},
               {"tipo_asist", "7"}});
    insertFamilyRow(db, "FMBWMOV_IME", ruc, 1);
    insertFamilyRow(db, "FMBWMOVDA_IME", ruc, 1);
}

void chooseTaxpayer(ControlRegistry& controls, const QString& ruc) {
    ComboState& list = controls.combo(ctl::CmbRuc);
    for (int i = 0; i < list.count(); ++i) {
        // Entries start with the RUC, padded and followed by the name, so a prefix match finds it.
        // The first match is chosen.
        if (list.items().at(i).startsWith(ruc)) {
            list.setListIndex(i);
            return;
        }
    }
    // FAIL records the failure and returns from this function only; the calling test goes on.
    FAIL() << "no entry for " << ruc.toStdString();
}

void insertBox(db::Database& db, const QString& casilla, const QString& valor, const QString& ruc,
               const QString& correl) {
    Values values{{"TIP_DOC_D", 6},       {"DOC_ID_D", ruc},    {"PERIODO", "2006"},
                  {"FORMULARIO", "0QZN"}, {"Casilla", casilla}, {"i_valor", valor},
                  {"idcasilla", "01"},    {"cNumero", "000000"}};
    // A null correlative means the final DET table. Any non-null one, even an empty QString(""),
    // writes HDET with that Correl.
    if (!correl.isNull()) {
        values["Correl"] = correl;
    }
    insertRow(db, correl.isNull() ? QStringLiteral("DET") : QStringLiteral("HDET"), values);
}

QStringList ReturnWorld::rows(const QString& sql, const db::Params& params) {
    QStringList out;
    db::Query q = db().query(sql, params);
    // Each row's columns are turned to text through textOf and joined by "|".
    while (q.next()) {
        QStringList columns;
        for (int i = 0; i < q.columnCount(); ++i) {
            columns << textOf(q.value(i));
        }
        out << columns.join(u'|');
    }
    return out;
}

int ReturnWorld::count(const QString& table) {
    // The table name is pasted into the SQL, so it must be a plain table name.
    return db().scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
}

bool ReturnWorld::openStored(const QString& ruc, const QString& razon) {
    form.iAccion = 1;
    form.sRuc = ruc;
    form.sRazon = razon;
    // openStored clears bHistorico but leaves sCorrel as it was.
    form.bHistorico = false;
    return loader.load(QStringLiteral("0"));
}

bool ReturnWorld::openSent(const QString& correl, const QString& orderNumber, const QString& ruc,
                           const QString& razon) {
    form.iAccion = 1;
    form.sRuc = ruc;
    form.sRazon = razon;
    form.bHistorico = true;
    form.sCorrel = correl;
    // A fixed control number is set, and the order number is passed to the loader. Tests pass "0"
    // for a copy without one.
    form.sNumControl = QStringLiteral("1234567890");
    return loader.load(orderNumber);
}

bool ReturnWorld::openNew() {
    // Only iAccion is set; the taxpayer is chosen later from the CmbRuc list.
    form.iAccion = 0;
    return loader.load(QStringLiteral("0"));
}

} // namespace kvr::test
