#pragma once

#include <QString>

namespace kvr {

// The text preceded by blanks up to `width` characters, so that texts of one
// column stand right-aligned; at most 80 blanks are added, and a text as long
// as the width or longer is returned whole, never cut.
QString fRellenaTexto(const QString& text, int width);

} // namespace kvr
