#include "maximal_return.h"

#include "box_catalog.h"
#include "db_schema.h"
#include "return_schema.h"

#include <map>

namespace kvr::test {

namespace {

// The caps of the lists: 50 donations, the 100 principal partners, 5
// vehicles; the annexes are numbered by a byte, 255 statements and lines;
// every other list is taken as long (255 rows).
int capOf(const QString& family) {
    if (family == u"FQZNDONAC") {
        return 50;
    }
    if (family == u"FMBWSOCIOS") {
        return 100;
    }
    if (family == u"FMBWVEHIC") {
        return 5;
    }
    return 255;
}

int rowsOf(const QString& family, const ReturnFill& fill) {
    const int cap = capOf(family);
    return fill.rowsPerList > 0 && fill.rowsPerList < cap ? fill.rowsPerList : cap;
}

// The families filled row by row (the trial balance is the chart with amounts).
bool isDetailFamily(const schema::FamilyDef& family) {
    return family.working && family.finalTable != u"FMBWBALANCE";
}

// A value for a column of row n: key columns differ from row to row; text
// fits its column.
QVariant valueFor(const db::ColumnInfo& column, int n, bool key) {
    switch (column.type) {
    case db::ColumnType::Byte:
        return key ? n : 1;
    case db::ColumnType::Integer:
    case db::ColumnType::Long:
        return n;
    case db::ColumnType::Double:
        return 1.5;
    case db::ColumnType::Date:
        return QStringLiteral("2006-03-15");
    default: {
        const QString text = key ? QString::number(n, 36) : QStringLiteral("1234567890");
        return column.size > 0 ? text.left(column.size) : text;
    }
    }
}

void fillFamily(db::Database& db, const QString& table, const QString& ruc, int rows) {
    const db::Columns columns = db::columnsOf(db, table);
    const QStringList key = db::keyColumns(db, table);
    QStringList marks;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        marks << QStringLiteral("?");
    }
    db::Statement insert(db,
                         QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(table, marks.join(',')));
    for (int n = 1; n <= rows; ++n) {
        db::Params values;
        for (const db::ColumnInfo& column : columns) {
            const QString name = column.name.toLower();
            if (name == u"tip_doc_d") {
                values.push_back(6);
            } else if (name == u"doc_id_d") {
                values.push_back(ruc);
            } else if (name == u"periodo") {
                values.push_back(QStringLiteral("2006"));
            } else if (name == u"formulario") {
                values.push_back(QStringLiteral("0QZN"));
            } else if (name == u"semana") {
                values.push_back(0);
            } else if (name == u"tipo_des") {
                values.push_back(QStringLiteral("1"));
            } else if (name == u"cnumero") {
                values.push_back(QStringLiteral("000000")); // the save stamps its own code
            } else if (name.startsWith(u"mto_rei_")) {
                values.push_back(QStringLiteral("1000")); // every statement carries REI amounts
            } else if (name.startsWith(u"mto_")) {
                values.push_back(QStringLiteral("123456"));
            } else {
                values.push_back(
                    valueFor(column, n, key.contains(column.name, Qt::CaseInsensitive)));
            }
        }
        insert.reset();
        insert.bindAll(values);
        insert.step();
    }
}

// Every box of the form, the assistants' lines and the answers: every topic
// answered Yes except the ones that would drop lists (a rectification, an
// exonerated or unaffected taxpayer, a non-domiciled one, a stability
// agreement, which closes the benefits and the mining question) and one of
// the two industries.
std::map<int, QString> storedBoxes(const ReturnFill& fill) {
    std::map<int, QString> stored;
    for (const BoxDef& def : boxCatalog()) {
        stored[def.number] = QString::number(def.number * 100);
    }
    for (int n = 520; n <= 554; ++n) {
        stored[n] = QStringLiteral("10");
    }
    for (int n = 881; n <= 888; ++n) {
        stored[n] = QStringLiteral("5");
    }
    for (int n : {218, 219, 802, 808, 809, 810, 811, 813, 816, 819, 820, 821, 822,
                  823, 824, 825, 826, 827, 828, 829, 860, 873, 874, 875, 878, 880}) {
        stored[n] = QStringLiteral("1");
    }
    for (int n : {217, 803, 804, 805}) {
        stored[n] = QStringLiteral("0");
    }
    stored[807] = QStringLiteral("1");
    stored[fill.mining ? 820 : 822] = QStringLiteral("0");
    // The accountant's RUC is checked by the save: a valid one or none.
    stored[208] = QString();
    stored[226] = QString();
    return stored;
}

QString textOf(const QVariant& value) {
    return value.isNull() ? QStringLiteral("<null>") : value.toString();
}

} // namespace

void fillMaximalReturn(db::Database& db, const QString& ruc, const ReturnFill& fill) {
    db::Transaction transaction(db);
    for (const schema::FamilyDef& family : schema::returnFamilies()) {
        if (isDetailFamily(family)) {
            fillFamily(db, family.finalTable, ruc, rowsOf(family.finalTable, fill));
        }
    }
    db.execute(QStringLiteral("INSERT INTO CAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, fec_pro, "
                              "estado, rectifica, cNumero) VALUES (6, ?, '2006', '0QZN', "
                              "'01/02/2007', 9, '0', '0')"),
               {ruc});
    db::Statement box(db, QStringLiteral("INSERT INTO DET VALUES (6, ?, '2006', '0QZN', ?, ?, "
                                         "'01', '000000')"));
    for (const auto& [n, value] : storedBoxes(fill)) {
        box.reset();
        box.bindAll({ruc, QString::number(n), value});
        box.step();
    }
    // Sixteen months of the four kinds of payments.
    db::Statement payment(db, QStringLiteral("INSERT INTO ACTA VALUES (6, ?, '2006', '0QZN', ?, "
                                             "'100', '1', '2', '3', '4', '5', ?, 1, '000000')"));
    for (int month = 1; month <= 16; ++month) {
        const QString perPag =
            month <= 12 ? QStringLiteral("2006%1").arg(month, 2, 10, QLatin1Char('0'))
                        : QStringLiteral("2007%1").arg(month - 12, 2, 10, QLatin1Char('0'));
        for (const char* kind : {"4", "7", "8", "9"}) {
            payment.reset();
            payment.bindAll({ruc, perPag, QString::fromLatin1(kind)});
            payment.step();
        }
    }
    // The whole trial balance with its fourteen amounts.
    QStringList amounts;
    for (int k = 0; k < 14; ++k) {
        amounts << QStringLiteral("'%1'").arg(1000 + k);
    }
    db.execute(QStringLiteral("INSERT INTO FMBWBALANCE SELECT 6, ?, '2006', '0QZN', codigo, %1, "
                              "'1', '000000' FROM FMBWBALCUEN")
                   .arg(amounts.join(',')),
               {ruc});
    transaction.commit();
}

QStringList maximalReturnTables() {
    QStringList tables{QStringLiteral("CAB"), QStringLiteral("DET"), QStringLiteral("ACTA")};
    for (const schema::FamilyDef& family : schema::returnFamilies()) {
        if (family.working) {
            tables << family.finalTable;
        }
    }
    return tables;
}

QStringList returnRowsOf(db::Database& db, const QString& table, const QString& ruc) {
    QStringList out;
    db::Query q = db.query(QStringLiteral("SELECT * FROM %1 WHERE TIP_DOC_D = 6 AND DOC_ID_D = ? "
                                          "AND PERIODO = '2006' AND FORMULARIO = '0QZN'")
                               .arg(table),
                           {ruc});
    while (q.next()) {
        QStringList columns;
        for (int i = 0; i < q.columnCount(); ++i) {
            columns << textOf(q.value(i));
        }
        out << columns.join(u'|');
    }
    out.sort();
    return out;
}

} // namespace kvr::test
