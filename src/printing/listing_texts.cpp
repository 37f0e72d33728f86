#include "listing_texts.h"

#include <array>

namespace kvr {

namespace {

struct CodeText {
    const char* code;
    const char* text;
};

const std::array<CodeText, 4> kTiposSocio{{
    {"01", "PN Dom."},
    {"02", "PJ Dom."},
    {"03", "PN No Dom."},
    {"04", "PJ No Dom."},
}};

const std::array<CodeText, 2> kIndicadores{{
    {"1", "SI"},
    {"0", "NO"},
}};

const std::array<CodeText, 3> kCategorias{{
    {"A2", "1051 a 1500 cc"},
    {"A3", "1501 a 2000 cc"},
    {"A4", "más de 2000 cc"},
}};

// The entry of `table` whose code is exactly `code`, nullptr when none.
template <std::size_t N>
const CodeText* find(const std::array<CodeText, N>& table, const QString& code) {
    for (const CodeText& entry : table) {
        if (code == QLatin1StringView(entry.code)) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace

QString fTipoSocio(const QString& code) {
    const CodeText* found = find(kTiposSocio, code);
    return found ? QString::fromUtf8(found->text) : QString();
}

QString fIndicadorSiNo(const QString& code) {
    const CodeText* found = find(kIndicadores, code);
    return found ? QString::fromUtf8(found->text) : QStringLiteral("  ");
}

QString fDescripcionCategoria(const QString& code) {
    const CodeText* found = find(kCategorias, code);
    return found ? code + QStringLiteral(" : ") + QString::fromUtf8(found->text) : QString();
}

} // namespace kvr
