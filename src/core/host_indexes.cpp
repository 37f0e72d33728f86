#include "host_indexes.h"

#include "db_schema.h"
#include "host_tables.h"

#include <algorithm>

namespace kvr {

namespace {

bool hasColumns(db::Database& db, const HostIndex& index) {
    const db::Columns columns = db::columnsOf(db, index.table);
    for (const QString& wanted : index.columns) {
        const bool found =
            std::any_of(columns.begin(), columns.end(), [&](const db::ColumnInfo& c) {
                return c.name.compare(wanted, Qt::CaseInsensitive) == 0;
            });
        if (!found) {
            return false;
        }
    }
    return true;
}

} // namespace

std::vector<HostIndex> hostIndexes() {
    std::vector<HostIndex> indexes{
        {QStringLiteral("IX_CONT_USUARIO"),
         QStringLiteral("CONT"),
         {QStringLiteral("TIP_DOC_D"), QStringLiteral("USUARIO"), QStringLiteral("DOC_ID_D")}}};
    for (const QString& family : {QStringLiteral("FMBWFIDEICO"), QStringLiteral("FMBWINVEXT")}) {
        for (const QString& prefix : {QString(), QStringLiteral("TMP")}) {
            indexes.push_back(
                {QStringLiteral("IX_") + prefix + family, prefix + family, returnKeyColumns()});
        }
        indexes.push_back({QStringLiteral("IX_H") + family, QStringLiteral("H") + family,
                           returnKeyColumns() + QStringList{QStringLiteral("CORREL")}});
    }
    // The copy of a return's last save is read, replaced and let go by the return's key.
    indexes.push_back({QStringLiteral("IX_") + kLastSaveTable, kLastSaveTable, returnKeyColumns()});
    return indexes;
}

void addHostIndexes(db::Database& db) {
    for (const HostIndex& index : hostIndexes()) {
        if (!db::tableExists(db, index.table) || !hasColumns(db, index)) {
            continue;
        }
        QStringList columns;
        for (const QString& column : index.columns) {
            columns << db::quoted(column);
        }
        db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                       .arg(db::quoted(index.name), db::quoted(index.table),
                            columns.join(QStringLiteral(", "))));
    }
}

} // namespace kvr
