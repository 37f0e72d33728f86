/*
 * Runs the line checks that the counterparty imports share and writes the rows those checks
 * accept. A LineCheck gathers one line's verdict: each fail or note writes one report line under
 * the line's lead, and fail also marks the line invalid. Callers therefore run every check and
 * test valid() once at the end. newOrUpdated, rowExists and writeRow then choose between an insert
 * and an update and carry it out.
 */
#include "import_line_checks.h"

#include "cp1252.h"
#include "db_row.h"
#include "document_types.h"
#include "vb_text.h"

namespace kvr::importing {

void LineCheck::note(const QString& message, const cUtilitarios& util) {
    // Without a given lead, AjustaTexto fits f1 into 12 columns and f2 into 20, so every message
    // starts at the same column.
    const QString lead =
        lead_ ? *lead_
              : QString(5, u' ') + util.AjustaTexto(field(1), 12) + util.AjustaTexto(field(2), 20);
    report_.InsertaLineaRep(lead + message);
}

void LineCheck::fail(const QString& message, const cUtilitarios& util) {
    note(message, util);
    valid_ = false;
}

bool newOrUpdated(LineCheck& line, bool exists, long& lModificados, const cUtilitarios& util) {
    if (exists) {
        ++lModificados;
        line.note(QStringLiteral("Ya existe el tipo y número de documento. Se está actualizando el "
                                 "existente"),
                  util);
    }
    // A present row gives false (update) and is counted as modified; a missing one gives true
    // (insert). The notice leaves the line valid.
    return !exists;
}

int documentType(const QString& f1) {
    // Anything longer than three characters is refused before toInt. For example, "006" gives 6,
    // while "6a" or "1234" gives -1.
    if (f1.isEmpty() || f1.size() > 3) {
        return -1;
    }
    for (const QChar c : f1) {
        // isDigit also accepts non-ASCII Unicode digits; the bound of 127 keeps only '0' to '9'.
        if (!c.isDigit() || c.unicode() > 127) {
            return -1;
        }
    }
    return f1.toInt();
}

namespace {

void numberChecks(LineCheck& line, int type, db::Database& db, const cUtilitarios& util) {
    // A type of -1 reaches fValidaNumDoc as "0".
    const QString typeText = QString::number(type < 0 ? 0 : type);
    if (line.field(2).isEmpty()) {
        line.fail(QStringLiteral("El número de documento está en blanco"), util);
    }
    // This check runs even when f2 is blank. The RUC check applies only to type-6 numbers that
    // fValidaNumDoc has accepted.
    if (!fValidaNumDoc(db, util, typeText, line.field(2))) {
        line.fail(QStringLiteral("El número de documento es inválido"), util);
    } else if (type == 6 && !util.ValidaRuc(line.field(2))) {
        line.fail(QStringLiteral("El número de RUC es inválido"), util);
    }
}

void nameChecks(LineCheck& line, int type, const cUtilitarios& util) {
    const QString& kind = line.field(3);
    // Names count as given only when both f4 and f6 are filled; f5 may stay empty.
    const bool noNames = line.field(4).isEmpty() || line.field(6).isEmpty();
    // Types 6, 0 and -1 choose in f3 between names ("1") and a business name ("0"). Any other kind
    // returns early, since the checks below depend on it.
    if (type == 6 || type <= 0) {
        if (kind != QStringLiteral("1") && kind != QStringLiteral("0")) {
            line.fail(QStringLiteral("Debe registar 1 o 0 según vaya a consignar : 1=Nombres  "
                                     "0=Razón Social"),
                      util);
            return;
        }
        if (kind == QStringLiteral("0") && line.field(7).isEmpty()) {
            line.fail(QStringLiteral("Si indicó 0 debe registrar Razón Social."), util);
        }
        if (kind == QStringLiteral("1") && noNames) {
            line.fail(QStringLiteral("Si indicó 1 debe registrar por lo menos Apellido Paterno y "
                                     "Nombres."),
                      util);
        }
    } else if (noNames) {
        line.fail(QStringLiteral("Si el tipo de documento es diferente de RUC debe registrar por "
                                 "lo menos Apellido Paterno y Nombres."),
                  util);
    }
}

} // namespace

bool nameCanBeWritten(LineCheck& line, std::initializer_list<int> fields,
                      const cUtilitarios& util) {
    // Stops at the first field that cp1252 cannot encode, so a line gets this report line only
    // once.
    for (const int field : fields) {
        if (!cp1252::canEncode(line.field(field))) {
            line.fail(QStringLiteral("El nombre o razón social tiene caracteres que el sistema no "
                                     "puede escribir."),
                      util);
            return false;
        }
    }
    return true;
}

void numberAndNameChecks(LineCheck& line, int type, db::Database& db, const cUtilitarios& util) {
    numberChecks(line, type, db, util);
    nameChecks(line, type, util);
    // The result is dropped here; a failure has already marked the line invalid.
    nameCanBeWritten(line, {4, 5, 6, 7}, util);
}

std::vector<ColumnValue> nameColumns(const QStringList& campos, int type, int businessWidth) {
    // campos is zero-based: at(2) is f3, the name kind, and at(6) is f7, the business name.
    const bool business = (type == 6 || type == 0) && campos.at(2) == QStringLiteral("0");
    if (business) {
        const QString razon = vb::UCase(campos.at(6));
        return {{QStringLiteral("tipo_des"), QStringLiteral("0")},
                {QStringLiteral("des_nom_razon"), razon.left(businessWidth)},
                {QStringLiteral("des_razon"), razon.left(40)}};
    }
    // Types other than 6 and 0 always write kind "1". The full name is "f4 f5, f6", upper-cased
    // and cut to 60 characters; for example "A", "B", "C" gives "A B, C".
    const QString kind = (type == 6 || type == 0) ? campos.at(2) : QStringLiteral("1");
    const QString name = vb::UCase(campos.at(3) + QStringLiteral(" ") + campos.at(4) +
                                   QStringLiteral(", ") + campos.at(5));
    return {{QStringLiteral("tipo_des"), kind},
            {QStringLiteral("des_nom_razon"), name.left(60)},
            {QStringLiteral("des_apellido_p"), vb::UCase(campos.at(3)).left(20)},
            {QStringLiteral("des_apellido_m"), vb::UCase(campos.at(4)).left(20)},
            {QStringLiteral("des_nombres"), vb::UCase(campos.at(5)).left(20)}};
}

bool rowExists(db::Database& db, const QString& table, const std::vector<ColumnValue>& key) {
    db::Params values;
    const QString where = db::whereClause(*db::TableLayout::of(db, table), key, values);
    return db.scalar(QStringLiteral("SELECT count(*) FROM ") + db::quoted(table) + where, values)
               .toInt() > 0;
}

void writeRow(db::Database& db, const QString& table, bool isNew,
              const std::vector<ColumnValue>& key, const std::vector<ColumnValue>& columns,
              const std::vector<ColumnValue>& newOnly) {
    db::RowWriter writer(db, table);
    if (!isNew) {
        writer.update(columns, key);
        return;
    }
    // A new row lists the key first, then newOnly, then the columns. An update leaves both the key
    // and newOnly untouched.
    std::vector<ColumnValue> row = key;
    row.insert(row.end(), newOnly.begin(), newOnly.end());
    row.insert(row.end(), columns.begin(), columns.end());
    writer.insert(row);
}

} // namespace kvr::importing
