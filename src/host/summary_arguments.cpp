/*
 * Lays out mendero's one argument by fixed positions, cutting each field to its width before
 * padding it so that no field moves the next.
 */
#include "summary_arguments.h"

namespace kvr::host {

namespace {

// Text fields are left-aligned and numeric ones right-aligned; control "123" with fill '0' becomes
// "00000123".
QString field(const QString& text, int width, QChar fill, bool numeric) {
    const QString cut = text.left(width);
    return numeric ? cut.rightJustified(width, fill) : cut.leftJustified(width, fill);
}

} // namespace

QString summaryJobArguments(const QString& ruc, const QString& formulario, const QString& periodo,
                            const QString& marker, const QString& control) {
    // An annual period ("2006") stands as its year and month "00".
    const QString yearMonth = periodo.size() == 4 ? periodo + QStringLiteral("00") : periodo;
    // The widths 2+15+4+6+1+8 add up to 36 characters; period "2006" enters as "200600".
    return QStringLiteral("06") + field(ruc, 15, u' ', false) + field(formulario, 4, u' ', false) +
           field(yearMonth, 6, u' ', false) + field(marker, 1, u' ', false) +
           field(control, 8, u'0', true);
}

} // namespace kvr::host
