#include "doc_type_names.h"

#include "vb_format.h"
#include "vb_text.h"

namespace kvr {

namespace {

QString twoDigitCode(const QString& code) {
    return vb::Format(vb::Trim(code), QStringLiteral("00"));
}

} // namespace

DocTypeNames::DocTypeNames(db::Database& db) {
    db::Query types =
        db.query(QStringLiteral("SELECT Argumento, substr(Funcion, 32, 11) FROM PARAM "
                                "WHERE Numero = '044' AND substr(Funcion, 82, 1) = '1'"));
    while (types.next()) {
        names_.try_emplace(twoDigitCode(types.text(0)), vb::Trim(types.text(1)));
    }
}

QString DocTypeNames::name(const QString& code) const {
    if (code == u"99") {
        return QStringLiteral("CONSOLIDADO");
    }
    if (code == u"0") {
        return QStringLiteral("OTROS");
    }
    const auto found = names_.find(twoDigitCode(code));
    return found == names_.end() ? QString() : found->second;
}

} // namespace kvr
