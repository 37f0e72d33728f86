/*
 * Cuts, joins and checks the fixed-position argument string of a summary job. kFieldWidths
 * declares each field once, with its member pointer, width, fill, name and pattern. fieldForms
 * turns that table into FieldForm entries with running 1-based starts and compiled whole-field
 * patterns. cutSummaryArguments, joinSummaryArguments and argumentRefusal all walk those entries
 * in the same order, so reader, writer and check always agree on positions.
 */
#include "summary_arguments.h"

#include "vb_number.h"
#include "vb_text.h"

#include <QRegularExpression>

#include <array>

namespace kvr::mendero {

namespace {

// How a field is filled to its width when the string is written.
enum class Fill { BlanksRight, ZerosLeft };

// A field as the cut, join and check use it; its start is the sum of the widths before it, plus
// one.
struct FieldForm {
    QString SummaryJobArguments::*field; // where the cut goes
    int start;                           // 1-based
    int length;
    Fill fill;
    QString name;
    QRegularExpression pattern;
};

// The fields in their order: each starts where the one before ends.
struct FieldWidth {
    QString SummaryJobArguments::*field;
    int length;
    Fill fill;
    const char16_t* name;
    const char16_t* pattern;
};

// A pattern the whole field must match, up to its very last character: "$"
// would also let a final line feed through.
QRegularExpression whole(const QString& pattern) {
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern));
}

// With these widths the fields fall at positions 1-2, 3-17, 18-21, 22-27, 28 and 29-36, for 36
// characters in all.
constexpr std::array<FieldWidth, 6> kFieldWidths{{
    {&SummaryJobArguments::tipoDoc, 2, Fill::ZerosLeft, u"tipo de documento", u" *[0-9]{1,2} *"},
    {&SummaryJobArguments::numeroDoc, 15, Fill::BlanksRight, u"número de documento",
     u"[0-9A-Za-z]+ *"},
    {&SummaryJobArguments::formulario, 4, Fill::BlanksRight, u"formulario", u"[0-9A-Za-z]{4}"},
    {&SummaryJobArguments::periodo, 6, Fill::BlanksRight, u"periodo", u"[0-9]{4}(0[0-9]|1[0-2])"},
    {&SummaryJobArguments::marca, 1, Fill::BlanksRight, u"marca de archivo", u"[0-9A-Z]"},
    {&SummaryJobArguments::numControl, 8, Fill::ZerosLeft, u"número de control", u"[0-9]{8}"},
}};

constexpr int widthsTotal() {
    int total = 0;
    for (const FieldWidth& width : kFieldWidths) {
        total += width.length;
    }
    return total;
}
// Adding, removing or resizing a field without changing kArgumentLength stops the build here.
static_assert(widthsTotal() == kArgumentLength);

const std::vector<FieldForm>& fieldForms() {
    // Built on the first call only; every later call returns the same vector.
    static const std::vector<FieldForm> forms = [] {
        std::vector<FieldForm> out;
        int start = 1;
        for (const FieldWidth& width : kFieldWidths) {
            out.push_back({width.field, start, width.length, width.fill,
                           QString::fromUtf16(width.name),
                           whole(QString::fromUtf16(width.pattern))});
            start += width.length;
        }
        return out;
    }();
    return forms;
}

bool isAnnual(const QString& periodo) {
    // A month of "00" marks the annual return: "200600" is annual, "200612" is not.
    return vb::Right(periodo, 2) == u"00";
}

} // namespace

int SummaryJobArguments::tipoDocValue() const {
    return static_cast<int>(vb::Val(tipoDoc));
}

QString SummaryJobArguments::storedPeriod() const {
    // "200600" gives "2006"; "200612" is returned as it stands.
    return isAnnual(periodo) ? vb::Left(periodo, 4) : periodo;
}

QString SummaryJobArguments::printedPeriod() const {
    if (isAnnual(periodo)) {
        return vb::Left(periodo, 4);
    }
    // "200612" gives "12/2006".
    return vb::Mid(periodo, 5, 2) + u'/' + vb::Left(periodo, 4);
}

QString SummaryJobArguments::baseName() const {
    // The raw fields, unpadded: "0QZN", "200600", "A" and "00000123" give "0QZN200600A00000123".
    return formulario + periodo + marca + numControl;
}

SummaryJobArguments cutSummaryArguments(const QString& text) {
    SummaryJobArguments out;
    for (const FieldForm& form : fieldForms()) {
        out.*form.field = vb::Mid(text, form.start, form.length);
    }
    return out;
}

QString joinSummaryArguments(const SummaryJobArguments& job) {
    QString text;
    for (const FieldForm& form : fieldForms()) {
        // Cut to its width before filling, so an overlong value cannot shift the next field;
        // numControl "123" is written as "00000123".
        const QString cut = (job.*form.field).left(form.length);
        text += form.fill == Fill::ZerosLeft ? cut.rightJustified(form.length, u'0')
                                             : cut.leftJustified(form.length, u' ');
    }
    return text;
}

std::optional<QString> argumentRefusal(const QStringList& arguments) {
    if (arguments.size() != 1) {
        return QStringLiteral("mendero recibe un solo argumento de %1 caracteres (entre comillas); "
                              "recibió %2.")
            .arg(kArgumentLength)
            .arg(arguments.size());
    }
    const QString& text = arguments.first();
    // Only a minimum is enforced: a longer string passes, and its extra characters are never
    // looked at.
    if (text.size() < kArgumentLength) {
        return QStringLiteral("El argumento debe tener %1 caracteres; tiene %2.")
            .arg(kArgumentLength)
            .arg(text.size());
    }
    // Fields are checked in declared order and only the first that fails is named; periodo
    // "200613" fails on its month and is reported at positions 22 to 27.
    for (const FieldForm& form : fieldForms()) {
        const QString value = vb::Mid(text, form.start, form.length);
        if (!form.pattern.match(value).hasMatch()) {
            return QStringLiteral("El argumento no es válido: %1 (posiciones %2 a %3) \"%4\".")
                .arg(form.name)
                .arg(form.start)
                .arg(form.start + form.length - 1)
                .arg(value);
        }
    }
    return std::nullopt;
}

} // namespace kvr::mendero
