#pragma once

#include <QStringList>

namespace kvr::test {

// A report of five pages: each page's number as text and one rectangle, a
// page break after each page, and the page-count and colour tags at the end,
// as the return print-out leaves them.
inline QStringList fivePageReport(int x = 300, int y = 350) {
    QStringList lines{"<!font!>Courier New<!/font!>"};
    for (int p = 0; p < 5; ++p) {
        if (p > 0) {
            lines << "pNuevaHoja";
        }
        lines << QString("pPos|%1|%2|pagina %3|False|8|%4|").arg(x).arg(y).arg(p + 1).arg(p);
        lines << QString("pCuadro|720|720|5000|3000|%1|").arg(p);
    }
    lines << "pNuevaHoja"
          << "<!nHojas!>5<!/nHojas!>"
          << "<!Color!>&H00FFFFC0&<!/Color!>";
    return lines;
}

} // namespace kvr::test
