#include "return_sending.h"

#include "db_schema.h"
#include "db_types.h"
#include "error.h"
#include "host_tables.h"
#include "last_save_copy.h"
#include "order_number.h"
#include "sent_tables.h"
#include "utilitarios.h"
#include "vb_text.h"

#include <QHash>

namespace kvr::host {

namespace {

// A header that a save stored complete, as opposed to one saved with
// inconsistencies (estado 9) or the placeholder of an assistant (code "0").
const QString kCompleteHeader =
    QStringLiteral(" AND A.estado = 0 AND trim(coalesce(A.cNumero, '')) <> '0'");

constexpr qint64 kLargestControl = 99999999; // eight digits

db::Params returnKey(const QString& ruc) {
    return {ruc, kPeriodo, kFormulario};
}

// One more than the largest control number of the copies sent, or 1.
qint64 nextControl(db::Database& db) {
    const qint64 next =
        db.scalar(QStringLiteral("SELECT coalesce(max(CAST(CONTROL AS INTEGER)), 0) FROM HCAB"))
            .toLongLong() +
        1;
    if (next > kLargestControl) {
        throw Error(err::Overflow, QStringLiteral("No quedan números de control para enviar."));
    }
    return next;
}

// Copies the return's rows of `sent.table` into its twin. A column of the
// twin takes the same column of the table; one the table does not have
// takes the value given for it, else stays empty.
void copyToHistory(db::Database& db, const SentTable& sent, const QString& ruc,
                   const QHash<QString, QVariant>& historyValues) {
    QHash<QString, QString> source; // by lower-case name
    for (const db::ColumnInfo& column : db::columnsOf(db, sent.table)) {
        source.insert(column.name.toLower(), column.name);
    }
    QStringList into;
    QStringList from;
    db::Params params;
    for (const db::ColumnInfo& column : db::columnsOf(db, sent.history)) {
        const QString name = column.name.toLower();
        if (source.contains(name)) {
            into << db::quoted(column.name);
            from << db::quoted(source.value(name));
        } else if (historyValues.contains(name)) {
            into << db::quoted(column.name);
            from << QStringLiteral("?");
            params.push_back(historyValues.value(name));
        }
    }
    if (source.isEmpty() || into.isEmpty()) {
        throw Error(err::TableMissing,
                    QStringLiteral("No se encuentra la tabla %1 o su tabla histórica %2.")
                        .arg(sent.table, sent.history));
    }
    params.insert(params.end(), {ruc, kPeriodo, kFormulario});
    db.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                       .arg(db::quoted(sent.history), into.join(QStringLiteral(", ")),
                            from.join(QStringLiteral(", ")), db::quoted(sent.table)) +
                   kReturnRowsWhere,
               params);
}

Error notSaved(const QString& ruc) {
    return Error(
        err::InvalidCall,
        QStringLiteral("La declaración de %1 no está grabada completa; no se envía.").arg(ruc));
}

// Box 806 of the copy holds the order number's second part, whatever the
// working boxes held under that number.
void writeOrderCheckBox(db::Database& db, const QString& ruc, const SentCopy& copy) {
    db::Params key = returnKey(ruc);
    key.push_back(copy.correl);
    key.push_back(kOrderCheckBox);
    db.execute(QStringLiteral("DELETE FROM HDET") + kReturnRowsWhere +
                   QStringLiteral(" AND Correl = ? AND Casilla = ?"),
               key);
    insertOrderCheckBox(db, ruc, kPeriodo, kFormulario, copy.correl, copy.orderCheck);
}

} // namespace

std::vector<SendableReturn> sendableReturns(db::Database& db) {
    std::vector<SendableReturn> found;
    db::Query q(db,
                QStringLiteral("SELECT A.DOC_ID_D, B.NOMBRE FROM CAB AS A LEFT JOIN CONT AS B"
                               " ON B.DOC_ID_D = A.DOC_ID_D AND B.TIP_DOC_D = 6"
                               " WHERE A.TIP_DOC_D = 6 AND A.PERIODO = ? AND A.FORMULARIO = ?") +
                    kCompleteHeader + QStringLiteral(" ORDER BY A.DOC_ID_D"),
                {kPeriodo, kFormulario});
    while (q.next()) {
        found.push_back({vb::Trim(q.text(0)), vb::Trim(q.text(1))});
    }
    return found;
}

QString nextCorrel(db::Database& db, const QString& ruc) {
    const qint64 next =
        db.scalar(QStringLiteral("SELECT coalesce(max(CAST(CORREL AS INTEGER)), 0) FROM HCAB") +
                      kReturnRowsWhere,
                  returnKey(ruc))
            .toLongLong() +
        1;
    if (next > 999) {
        throw Error(err::Overflow, QStringLiteral("La declaración ya tiene 999 copias enviadas."));
    }
    return QString::number(next).rightJustified(3, u'0');
}

SentCopy sendReturn(db::Database& db, const QString& ruc, const Clock& clock) {
    db::Transaction transaction(db, db::Transaction::Kind::Immediate);
    const bool sendable =
        db.scalar(QStringLiteral("SELECT count(*) FROM CAB AS A WHERE A.TIP_DOC_D = 6 AND "
                                 "A.DOC_ID_D = ? AND A.PERIODO = ? AND A.FORMULARIO = ?") +
                      kCompleteHeader,
                  returnKey(ruc))
            .toInt() > 0;
    if (!sendable) {
        throw notSaved(ruc);
    }
    SentCopy copy;
    copy.correl = nextCorrel(db, ruc);
    // Control numbers run over every copy the host sent. The order number is
    // the control number's value: the host issues both, and the order number
    // that a user registers later never holds a send back.
    const qint64 control = nextControl(db);
    copy.control = QString::number(control).rightJustified(8, u'0');
    copy.orderNumber = QString::number(control);
    copy.orderCheck = ParteVerificadoraOrden(copy.control, copy.orderNumber);
    const QHash<QString, QVariant> historyValues{
        {QStringLiteral("correl"), copy.correl},
        {QStringLiteral("norden"), static_cast<double>(control)},
        {QStringLiteral("fec_env"), db::isoDateTime(clock.now())},
        {QStringLiteral("control"), copy.control},
        {QStringLiteral("estado"), 0}};
    // The copy is the return as its last save left it, whatever declaro
    // wrote since (the return is open there, or a run ended without leaving it).
    const bool saved = last_save::whileAsLastSaved(db, ruc, kPeriodo, kFormulario, [&] {
        for (const SentTable& sent : sentTables()) {
            copyToHistory(db, sent, ruc, historyValues);
        }
    });
    if (!saved) {
        throw notSaved(ruc);
    }
    writeOrderCheckBox(db, ruc, copy);
    transaction.commit();
    return copy;
}

} // namespace kvr::host
