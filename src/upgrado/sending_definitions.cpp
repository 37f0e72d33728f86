/*
 * Reads the sending-definition file into SendingDefinition records, one per line, stopping at the
 * end of the file, at the first blank line, or at the first line that is short or holds a bad
 * number. cutFields splits a line on "|". The number lambda converts fields 5 to 13. Fields 5 to 7
 * pass through vb::CByte, and the rest pass through numberValue. When reading stops early, the
 * records read so far are kept and error says why.
 */
#include "sending_definitions.h"

#include "error.h"
#include "paths.h"
#include "text_file.h"
#include "vb_number.h"
#include "vb_text.h"

#include <cmath>

namespace kvr::upgrado {

namespace {

constexpr int kFields = 13;

// The first 13 "|"-ended fields of a line; fewer than 13 when the line is short.
QStringList cutFields(const QString& line) {
    QStringList fields;
    qsizetype start = 0;
    while (fields.size() < kFields) {
        // Text after the last "|" is dropped: "a|b|c" gives only "a" and "b".
        const qsizetype bar = line.indexOf(u'|', start);
        if (bar < 0) {
            break;
        }
        fields << line.mid(start, bar - start);
        start = bar + 1;
    }
    return fields;
}

QVariant numberValue(double value) {
    // A whole value below 9e15 in magnitude becomes a qlonglong, so 12.0 gives 12, while 12.5
    // stays a double. The bound keeps the cast within the range where a double holds every integer
    // exactly.
    if (value == std::trunc(value) && std::fabs(value) < 9e15) {
        return QVariant::fromValue<qlonglong>(static_cast<qlonglong>(value));
    }
    return value;
}

} // namespace

SendingDefinitions readSendingDefinitions(const QString& path) {
    SendingDefinitions out;
    if (paths::heldByNonRegularFile(path)) {
        out.error = QStringLiteral("No se puede leer el archivo de definiciones de envío %1: "
                                   "no es un archivo regular.")
                        .arg(path);
        return out;
    }
    const auto lines = readTextLines(path);
    if (!lines) {
        out.error =
            QStringLiteral("No se encontró el archivo de definiciones de envío %1.").arg(path);
        return out;
    }
    int lineNumber = 0;
    for (const QString& line : *lines) {
        ++lineNumber;
        if (vb::Trim(line).isEmpty()) {
            break; // a blank line ends the definitions
        }
        const QStringList f = cutFields(line);
        if (f.size() < kFields) {
            out.error =
                QStringLiteral("La línea %1 de %2 no tiene los 13 campos terminados en \"|\".")
                    .arg(lineNumber)
                    .arg(path);
            return out;
        }
        QString badField;
        auto number = [&](int index, bool byte) -> QVariant {
            const auto value = vb::ToNumber(f.at(index));
            try {
                if (value) {
                    return byte ? QVariant::fromValue<qlonglong>(vb::CByte(*value))
                                : numberValue(*value);
                }
            } catch (const Error&) {
                // out of range for a byte: reported below
            }
            // Only the first bad field is reported. Later fields are still converted but leave
            // this message as it is.
            if (badField.isEmpty()) {
                badField = QStringLiteral(
                               "El campo %1 de la línea %2 de %3 no es un número válido: \"%4\".")
                               .arg(index + 1)
                               .arg(lineNumber)
                               .arg(path, f.at(index));
            }
            return {};
        };
        SendingDefinition d;
        d.tablaO = vb::Trim(f.at(1));
        d.tablaD = f.at(2).isEmpty() ? QStringLiteral(" ") : f.at(2);
        d.tablaExt = vb::Trim(f.at(3));
        d.indice = number(4, true);
        d.obliga = number(5, true);
        d.cTipDocD = number(6, true);
        d.cDocIdD = number(7, false);
        d.cFormulario = number(8, false);
        d.cPeriodo = number(9, false);
        d.cEstado = number(10, false);
        d.cEnvio = number(11, false);
        d.cSemana = number(12, false);
        // A line is added only when all nine numbers were converted. Otherwise reading stops, and
        // the earlier lines stay in definitions.
        if (!badField.isEmpty()) {
            out.error = badField;
            return out;
        }
        out.definitions.push_back(d);
    }
    return out;
}

} // namespace kvr::upgrado
