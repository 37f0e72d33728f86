#include "identification_answers.h"

#include "param_lookups.h"
#include "vb_text.h"

namespace kvr {

namespace {
constexpr int kProvinceLength = 25;
} // namespace

std::optional<QString> answerWords(const AnswerWords& words, const QString& stored) {
    const bool empty =
        words.empty == WhenEmpty::None ? vb::Trim(stored).isEmpty() : stored.isEmpty();
    if (empty && words.empty == WhenEmpty::None) {
        return std::nullopt;
    }
    if (empty && words.empty == WhenEmpty::Blank) {
        return QStringLiteral(" ");
    }
    return QString::fromUtf8(stored == QLatin1StringView(words.code) ? words.onCode
                                                                     : words.onOther);
}

QString locationDescription(db::Database& db, const QString& code) {
    if (vb::Trim(code).isEmpty()) {
        return {};
    }
    const QString separator = QStringLiteral(" - ");
    return vb::Trim(fNombreDepartamento(db, code)) + separator +
           vb::Trim(vb::Left(fNombreProvincia(db, code), kProvinceLength)) + separator +
           vb::Trim(fNombreDistrito(db, code));
}

} // namespace kvr
