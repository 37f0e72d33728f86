/*
 * Builds, on the first call only, the list of tables a send copies: CAB, DET and ACTA, then one
 * entry per return family. Each entry is paired with a history twin whose name is the table's name
 * with "H" in front.
 */
#include "sent_tables.h"

#include "return_schema.h"

namespace kvr::host {

namespace {

// For example, CAB pairs with HCAB.
SentTable twinOf(const QString& table, bool semana) {
    return {table, QStringLiteral("H") + table, semana};
}

} // namespace

const std::vector<SentTable>& sentTables() {
    static const std::vector<SentTable> tables = [] {
        std::vector<SentTable> list{twinOf(QStringLiteral("CAB"), false),
                                    twinOf(QStringLiteral("DET"), false),
                                    twinOf(QStringLiteral("ACTA"), false)};
        for (const schema::FamilyDef& family : schema::returnFamilies()) {
            list.push_back(twinOf(family.finalTable, family.semana));
        }
        return list;
    }();
    return tables;
}

} // namespace kvr::host
