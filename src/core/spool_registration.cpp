#include "spool_registration.h"

#include "clock.h"
#include "error.h"

namespace kvr {

namespace {

// The highest number of a text column (over the rows the condition selects);
// 0 when there is none. A value that is empty or holds anything but digits
// (once trimmed) is no number this system wrote: such a row, written by
// another program or damaged, is passed over rather than stopping every
// later report.
qlonglong highest(db::Database& db, const QString& expression, const QString& where,
                  const db::Params& params) {
    const QString text = QStringLiteral("trim(%1)").arg(expression);
    return db
        .scalar(QStringLiteral("SELECT coalesce(max(CAST(%1 AS INTEGER)), 0) FROM SPOOL WHERE %2 "
                               "AND %1 <> '' AND %1 NOT GLOB '*[^0-9]*'")
                    .arg(text, where),
                params)
        .toLongLong();
}

} // namespace

QString fRegistraSpool(db::Database& db, const QString& codRep, int tipDoc, const QString& docId,
                       const QString& usuario, const Clock& clock) {
    db::Transaction transaction(db, db::Transaction::Kind::Immediate);
    const qlonglong sequence =
        highest(db, QStringLiteral("Secuencia"),
                QStringLiteral("CodRep = ? AND Secuencia IS NOT NULL"), {codRep}) +
        1;
    const qlonglong file = highest(db, QStringLiteral("substr(Archivo, 1, 8)"),
                                   QStringLiteral("Archivo IS NOT NULL"), {}) +
                           1;
    if (file > 99999999 || sequence > 999999) {
        throw Error(err::Overflow);
    }
    const QString name = QString::number(file).rightJustified(8, u'0') + QStringLiteral(".PRN");
    db.execute(
        QStringLiteral("INSERT INTO SPOOL (CodRep, Secuencia, Archivo, Fecha, Usuario, TIP_DOC_D, "
                       "Doc_id_d) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {codRep, QString::number(sequence).rightJustified(6, u'0'), name, clock.now(), usuario,
         tipDoc, docId});
    transaction.commit();
    return name;
}

} // namespace kvr
