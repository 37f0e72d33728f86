#include "box_row.h"

#include "row_control_code.h"

namespace kvr {

// A table of box rows: its key columns and the " FROM <table> WHERE ..." that
// finds one box by them, made once (the box rows of a save are many).
struct BoxTable {
    QString name;
    QStringList key;
    QString fromBox;
};

namespace {

BoxTable boxTable(const QString& name, const QStringList& key) {
    QStringList tests;
    for (const QString& column : key) {
        tests << column + QStringLiteral(" = ?");
    }
    return {name, key,
            QStringLiteral(" FROM %1 WHERE %2").arg(name, tests.join(QStringLiteral(" AND ")))};
}

const BoxTable& tableOf(const BoxRowKey& key) {
    static const BoxTable working =
        boxTable(QStringLiteral("DET"), {QStringLiteral("DOC_ID_D"), QStringLiteral("TIP_DOC_D"),
                                         QStringLiteral("PERIODO"), QStringLiteral("FORMULARIO"),
                                         QStringLiteral("CASILLA")});
    static const BoxTable sent =
        boxTable(QStringLiteral("HDET"), {QStringLiteral("DOC_ID_D"), QStringLiteral("TIP_DOC_D"),
                                          QStringLiteral("PERIODO"), QStringLiteral("FORMULARIO"),
                                          QStringLiteral("CORREL"), QStringLiteral("CASILLA")});
    return key.correl ? sent : working;
}

// The values of the key columns, in their order.
db::Params keyValues(const BoxRowKey& key) {
    db::Params values{key.ruc, 6, key.periodo, key.formulario};
    if (key.correl) {
        values.push_back(*key.correl);
    }
    values.push_back(key.box);
    return values;
}

} // namespace

BoxRow::BoxRow(db::Database& db, const BoxRowKey& key)
    : db_(db), table_(tableOf(key)), key_(keyValues(key)), writer_(db, table_.name),
      row_(writer_.newRow()) {
    db::Query q = db_.query(QStringLiteral("SELECT *") + table_.fromBox, key_);
    stored_ = q.next();
    if (stored_) {
        row_.load(q);
        return;
    }
    for (qsizetype i = 0; i < table_.key.size(); ++i) {
        row_.set(table_.key[i], key_[static_cast<std::size_t>(i)]);
    }
}

void BoxRow::write(const db::ColumnValues& values, const db::ColumnValues& newOnly) {
    for (const db::ColumnValue& c : values) {
        row_.set(c.column, c.value);
    }
    if (!stored_) {
        for (const db::ColumnValue& c : newOnly) {
            row_.set(c.column, c.value);
        }
    }
    row_.set(QStringLiteral("cNumero"), fCalculaCNumero(row_, *controlCodeK(table_.name)));
    if (stored_) {
        writer_.update(row_, table_.key);
    } else {
        writer_.insert(row_);
        stored_ = true;
    }
}

void BoxRow::remove() {
    db_.execute(QStringLiteral("DELETE") + table_.fromBox, key_);
    stored_ = false;
}

} // namespace kvr
