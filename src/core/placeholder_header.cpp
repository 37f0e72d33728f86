/*
 * Tells a real return header from the placeholder one by reading CAB's cNumero under the return's
 * key. Removal deletes the return's rows from each table of placeholderTables, in order, with the
 * same bound key clause, and does so only when the header is a placeholder.
 */
#include "placeholder_header.h"

#include "host_tables.h"
#include "row_control_code.h"
#include "vb_text.h"

namespace kvr {

HeaderStanding headerStanding(db::Database& db, const QString& ruc, const QString& periodo,
                              const QString& formulario) {
    db::Query q = db.query(QStringLiteral("SELECT cNumero FROM CAB") + kReturnRowsWhere,
                           {ruc, periodo, formulario});
    // Only the first CAB row under the key is looked at.
    if (!q.next()) {
        return HeaderStanding::None;
    }
    return vb::Trim(q.text(0)) == kPlaceholderCode ? HeaderStanding::Placeholder
                                                   : HeaderStanding::Saved;
}

const QStringList& placeholderTables() {
    static const QStringList tables{QStringLiteral("DET"), QStringLiteral("ACTA"),
                                    QStringLiteral("FMBWMOV_IME"), QStringLiteral("FMBWMOVDA_IME"),
                                    QStringLiteral("CAB")};
    return tables;
}

void removePlaceholderHeader(db::Database& db, const QString& ruc, const QString& periodo,
                             const QString& formulario) {
    // Checking first keeps any saved return, or a key with no header, from losing rows in these
    // tables.
    if (headerStanding(db, ruc, periodo, formulario) != HeaderStanding::Placeholder) {
        return;
    }
    // The list puts CAB last, so the header goes only after the rows stored under it.
    for (const QString& table : placeholderTables()) {
        db.execute(QStringLiteral("DELETE FROM ") + table + kReturnRowsWhere,
                   {ruc, periodo, formulario});
    }
}

} // namespace kvr
