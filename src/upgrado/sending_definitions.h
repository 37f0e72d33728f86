#pragma once

#include <QString>
#include <QVariant>
#include <vector>

namespace kvr::upgrado {

// One line of the sending-definition file envQZN.txt: 13 fields, each ended
// by "|"; the first is not used (the form is always "0QZN").
struct SendingDefinition {
    QString tablaO;                    // trimmed
    QString tablaD;                    // as written; an empty field becomes one blank
    QString tablaExt;                  // trimmed
    QVariant indice, obliga, cTipDocD; // whole numbers 0 to 255
    QVariant cDocIdD, cFormulario, cPeriodo, cEstado, cEnvio, cSemana; // numbers
};

struct SendingDefinitions {
    std::vector<SendingDefinition> definitions; // the lines read before any stop
    QString error; // why reading stopped early (missing file, short line, bad number); "" otherwise
};

// Reads the file up to its end or its first blank line; a pipe, a device or
// a folder in its place is not read.
SendingDefinitions readSendingDefinitions(const QString& path);

} // namespace kvr::upgrado
