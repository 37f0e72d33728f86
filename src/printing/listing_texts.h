#pragma once

#include <QString>

// The texts the detail listings print for the codes their tables store.
namespace kvr {

// The kind of partner: "01" "PN Dom.", "02" "PJ Dom.", "03" "PN No Dom.",
// "04" "PJ No Dom."; "" for any other code.
QString fTipoSocio(const QString& code);

// An indicator of an extraordinary loss: "1" "SI", "0" "NO", two blanks for
// anything else (no value included).
QString fIndicadorSiNo(const QString& code);

// A vehicle category: the code, " : " and its engine size for "A2", "A3" and
// "A4"; "" for any other code.
QString fDescripcionCategoria(const QString& code);

} // namespace kvr
