#include "return_deletion.h"

#include "db_schema.h"
#include "host_tables.h"
#include "last_save_copy.h"
#include "return_schema.h"

namespace kvr {

namespace {

// The trust and foreign-investment tables carry the same key as the detail
// families; a return's rows there go with the return.
const QStringList kTrustAndInvestment{QStringLiteral("FMBWFIDEICO"), QStringLiteral("FMBWINVEXT")};

QStringList familyTables(const QString& prefix) {
    QStringList tables;
    for (const schema::FamilyDef& family : schema::returnFamilies()) {
        tables << prefix + family.finalTable;
    }
    for (const QString& table : kTrustAndInvestment) {
        tables << prefix + table;
    }
    return tables;
}

void deleteFrom(db::Database& db, const QStringList& tables, const QString& condition,
                const db::Params& params) {
    db::Transaction transaction(db, db::Transaction::Kind::Immediate);
    for (const QString& table : tables) {
        if (db::tableExists(db, table)) { // an older installation may lack a family
            db.execute(QStringLiteral("DELETE FROM ") + db::quoted(table) + condition, params);
        }
    }
    transaction.commit();
}

} // namespace

QStringList finalReturnTables() {
    return familyTables(QString()) +
           QStringList{QStringLiteral("ACTA"), QStringLiteral("DET"), QStringLiteral("CAB")};
}

QStringList historyReturnTables() {
    return familyTables(QStringLiteral("H")) +
           QStringList{QStringLiteral("HACTA"), QStringLiteral("HDET"), QStringLiteral("HCAB")};
}

void deleteWorkingReturn(db::Database& db, const DeclarationKey& key) {
    db::Transaction transaction(db, db::Transaction::Kind::Immediate);
    deleteFrom(db, finalReturnTables(),
               QStringLiteral(" WHERE TIP_DOC_D = 6 AND DOC_ID_D = ? AND PERIODO = ? AND "
                              "FORMULARIO = ?"),
               {key.docIdD, key.periodo, key.formulario});
    // A copy of the return's last save goes with the return: put back later,
    // it would bring back rows of a return deleted.
    last_save::forget(db, key.docIdD, key.periodo, key.formulario);
    transaction.commit();
}

void deleteSentCopy(db::Database& db, const HistoryKey& key) {
    const DeclarationKey& d = key.declaration;
    deleteFrom(db, historyReturnTables(),
               QStringLiteral(" WHERE TIP_DOC_D = 6 AND DOC_ID_D = ? AND PERIODO = ? AND "
                              "FORMULARIO = ? AND CORREL = ?"),
               {d.docIdD, d.periodo, d.formulario, key.correl});
}

} // namespace kvr
