#include "beneficiary_rows.h"

#include "db_row.h"
#include "row_control_code.h"

#include <QStringList>

namespace kvr::details {

namespace {

// The key columns of FMBWNODOMIC: the row code counts them apart.
const QStringList kBeneficiaryKey{QStringLiteral("tip_doc_d"), QStringLiteral("doc_id_d"),
                                  QStringLiteral("Periodo"),   QStringLiteral("formulario"),
                                  QStringLiteral("Semana"),    QStringLiteral("tipo_doc"),
                                  QStringLiteral("nro_doc")};

QString table(const char* name) {
    return QString::fromLatin1(name);
}

int codeK(const QString& finalTable) {
    return controlCodeK(finalTable).value_or(0);
}

void setValues(db::Row& row, const ColumnValues& values) {
    for (const ColumnValue& value : values) {
        row.set(value.column, value.value);
    }
}

// The code is computed once every other column holds its value.
void stamp(db::Row& row, const QString& finalTable) {
    row.set(QStringLiteral("cnumero"), fCalculaCNumero(row, codeK(finalTable)));
}

db::Params documentParams(const Beneficiary& b) {
    return {b.declaration.ruc, b.declaration.periodo, b.declaration.formulario, b.tipoDoc,
            b.nroDoc};
}

const QString kDocumentRows =
    QStringLiteral(" WHERE tip_doc_d = 6 AND doc_id_d = ? AND periodo = ? AND formulario = ? "
                   "AND tipo_doc = ? AND nro_doc = ?");

} // namespace

ColumnValues documentOf(const Beneficiary& b) {
    return {{QStringLiteral("tipo_doc"), b.tipoDoc}, {QStringLiteral("nro_doc"), b.nroDoc}};
}

bool beneficiaryStored(db::Database& db, const Beneficiary& b) {
    return db.scalar(QStringLiteral("SELECT count(*) FROM FMBWNODOMIC") + kDocumentRows,
                     documentParams(b))
               .toInt() > 0;
}

void insertBeneficiary(db::Database& db, const Beneficiary& b, const ColumnValues& values) {
    const QString finalTable = table(kBeneficiaryTable);
    db::RowWriter writer(db, finalTable);
    db::Row row = writer.newRow();
    row.set(QStringLiteral("tip_doc_d"), 6);
    row.set(QStringLiteral("doc_id_d"), b.declaration.ruc);
    row.set(QStringLiteral("Periodo"), b.declaration.periodo);
    row.set(QStringLiteral("formulario"), b.declaration.formulario);
    row.set(QStringLiteral("Semana"), 0);
    row.set(QStringLiteral("tipo_doc"), b.tipoDoc);
    row.set(QStringLiteral("nro_doc"), b.nroDoc);
    setValues(row, values);
    stamp(row, finalTable);
    writer.insert(row);
}

bool updateBeneficiary(db::Database& db, const Beneficiary& b, const ColumnValues& values) {
    const QString finalTable = table(kBeneficiaryTable);
    db::RowWriter writer(db, finalTable);
    db::Query stored = db.query(QStringLiteral("SELECT * FROM FMBWNODOMIC") + kDocumentRows +
                                    QStringLiteral(" AND Semana = 0"),
                                documentParams(b));
    if (!stored.next()) {
        return false;
    }
    db::Row row = writer.newRow();
    row.load(stored);
    setValues(row, values);
    stamp(row, finalTable);
    return writer.update(row, kBeneficiaryKey) > 0;
}

WorkingRows workingExpenses(db::Database& db, const DeclarationKey& declaration) {
    return WorkingRows(db, table(kWorkingExpenseTable), declaration, true);
}

void copyExpensesToFinal(db::Database& db, const Beneficiary& b) {
    const QString finalTable = table(kFinalExpenseTable);
    db.execute(QStringLiteral("DELETE FROM FMBWGNDOMRRTA") + kDocumentRows, documentParams(b));
    db::RowWriter writer(db, finalTable);
    db::Query working = db.query(QStringLiteral("SELECT * FROM TMPFMBWGNDOMRRTA") + kDocumentRows +
                                     QStringLiteral(" ORDER BY rowid"),
                                 documentParams(b));
    while (working.next()) {
        db::Row row = writer.newRow();
        row.load(working);
        stamp(row, finalTable);
        writer.insert(row);
    }
}

} // namespace kvr::details
