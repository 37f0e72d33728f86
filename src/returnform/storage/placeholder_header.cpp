/*
 * Deletes a return whose header is a placeholder, meaning its CAB cNumero trims to "0". The header
 * and its rows in DET, ACTA and the two FMBWMOV tables are deleted, each matched by RUC, period,
 * form and TIP_DOC_D 6.
 */
#include "placeholder_header.h"

#include "vb_text.h"

namespace kvr {

namespace {

const QString kReturnKey =
    QStringLiteral(" WHERE DOC_ID_D = ? AND TIP_DOC_D = 6 AND PERIODO = ? AND FORMULARIO = ?");

} // namespace

const QStringList& placeholderTables() {
    static const QStringList tables{QStringLiteral("DET"), QStringLiteral("ACTA"),
                                    QStringLiteral("FMBWMOV_IME"), QStringLiteral("FMBWMOVDA_IME"),
                                    QStringLiteral("CAB")};
    return tables;
}

void removePlaceholderHeader(db::Database& db, const QString& ruc, const QString& periodo,
                             const QString& formulario) {
    const db::Params key{ruc, periodo, formulario};
    const QVariant code = db.scalar(QStringLiteral("SELECT cNumero FROM CAB") + kReturnKey, key);
    // A missing header or any other control number leaves every table untouched.
    if (code.isNull() || vb::Trim(code.toString()) != u"0") {
        return;
    }
    // The header is checked once, before any delete, and CAB is deleted last after its detail
    // tables.
    for (const QString& table : placeholderTables()) {
        db.execute(QStringLiteral("DELETE FROM ") + table + kReturnKey, key);
    }
}

} // namespace kvr
