#include "placeholder_header.h"

#include "vb_text.h"

namespace kvr {

namespace {

const QString kReturnKey =
    QStringLiteral(" WHERE DOC_ID_D = ? AND TIP_DOC_D = 6 AND PERIODO = ? AND FORMULARIO = ?");

const char* const kPlaceholderTables[] = {"DET", "ACTA", "FMBWMOV_IME", "FMBWMOVDA_IME", "CAB"};

} // namespace

void removePlaceholderHeader(db::Database& db, const QString& ruc, const QString& periodo,
                             const QString& formulario) {
    const db::Params key{ruc, periodo, formulario};
    const QVariant code = db.scalar(QStringLiteral("SELECT cNumero FROM CAB") + kReturnKey, key);
    if (code.isNull() || vb::Trim(code.toString()) != u"0") {
        return;
    }
    for (const char* table : kPlaceholderTables) {
        db.execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table) + kReturnKey, key);
    }
}

} // namespace kvr
