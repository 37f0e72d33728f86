#include "summary_arguments.h"

#include "vb_number.h"
#include "vb_text.h"

#include <QRegularExpression>

namespace kvr::mendero {

namespace {

struct FieldForm {
    QString SummaryJobArguments::*field; // where the cut goes
    int start;                           // 1-based
    int length;
    QString name;
    QRegularExpression pattern;
};

// A pattern the whole field must match, up to its very last character: "$"
// would also let a final line feed through.
QRegularExpression whole(const QString& pattern) {
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern));
}

const std::vector<FieldForm>& fieldForms() {
    static const std::vector<FieldForm> forms{
        {&SummaryJobArguments::tipoDoc, 1, 2, QStringLiteral("tipo de documento"),
         whole(QStringLiteral(" *[0-9]{1,2} *"))},
        {&SummaryJobArguments::numeroDoc, 3, 15, QStringLiteral("número de documento"),
         whole(QStringLiteral("[0-9A-Za-z]+ *"))},
        {&SummaryJobArguments::formulario, 18, 4, QStringLiteral("formulario"),
         whole(QStringLiteral("[0-9A-Za-z]{4}"))},
        {&SummaryJobArguments::periodo, 22, 6, QStringLiteral("periodo"),
         whole(QStringLiteral("[0-9]{4}(0[0-9]|1[0-2])"))},
        {&SummaryJobArguments::marca, 28, 1, QStringLiteral("marca de archivo"),
         whole(QStringLiteral("[0-9A-Za-z]"))},
        {&SummaryJobArguments::numControl, 29, 8, QStringLiteral("número de control"),
         whole(QStringLiteral("[0-9]{8}"))},
    };
    return forms;
}

bool isAnnual(const QString& periodo) {
    return vb::Right(periodo, 2) == u"00";
}

} // namespace

int SummaryJobArguments::tipoDocValue() const {
    return static_cast<int>(vb::Val(tipoDoc));
}

QString SummaryJobArguments::storedPeriod() const {
    return isAnnual(periodo) ? vb::Left(periodo, 4) : periodo;
}

QString SummaryJobArguments::printedPeriod() const {
    if (isAnnual(periodo)) {
        return vb::Left(periodo, 4);
    }
    return vb::Mid(periodo, 5, 2) + u'/' + vb::Left(periodo, 4);
}

QString SummaryJobArguments::baseName() const {
    return formulario + periodo + marca + numControl;
}

SummaryJobArguments cutSummaryArguments(const QString& text) {
    SummaryJobArguments out;
    for (const FieldForm& form : fieldForms()) {
        out.*form.field = vb::Mid(text, form.start, form.length);
    }
    return out;
}

std::optional<QString> argumentRefusal(const QStringList& arguments) {
    if (arguments.size() != 1) {
        return QStringLiteral("mendero recibe un solo argumento de %1 caracteres (entre comillas); "
                              "recibió %2.")
            .arg(kArgumentLength)
            .arg(arguments.size());
    }
    const QString& text = arguments.first();
    if (text.size() < kArgumentLength) {
        return QStringLiteral("El argumento debe tener %1 caracteres; tiene %2.")
            .arg(kArgumentLength)
            .arg(text.size());
    }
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
