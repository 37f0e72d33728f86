#include "spool_writer.h"

#include "error.h"
#include "spool_format.h"
#include "vb_number.h"

#include <limits>

namespace kvr {

namespace {

int16_t add16(int16_t value, int step) {
    const int sum = value + step;
    if (sum > std::numeric_limits<int16_t>::max() || sum < std::numeric_limits<int16_t>::min()) {
        throw Error(err::Overflow);
    }
    return static_cast<int16_t>(sum);
}

QString number(double value) {
    return vb::CStr(value);
}

} // namespace

SpoolWriter::SpoolWriter(const QString& path) : file_(path) {}

void SpoolWriter::write(const QString& line) {
    if (!file_.writeLine(line)) {
        throw Error(err::FileNotFound,
                    QStringLiteral("No se pudo escribir el archivo del reporte."));
    }
}

int SpoolWriter::pageLimit() const {
    if (giAnchoReporte >= 150) {
        return 64;
    }
    return giAnchoReporte < 83 ? 85 : 83;
}

void SpoolWriter::pEscribeSpool(const QString& line) {
    QString out = line;
    if (!line.startsWith(QStringLiteral("<!"))) {
        giPosY = add16(giPosY, 175);
        out = QStringLiteral("pPos|10|%1|%2|False|8|%3|")
                  .arg(giPosY)
                  .arg(spool::fieldText(line))
                  .arg(giHoja - 1);
    } else if (giHoja > 1) {
        return; // tag lines stand on the first page only
    }
    write(out);
    giLineaPagina = add16(giLineaPagina, 1);
    if (giLineaPagina < pageLimit()) {
        return;
    }
    giLineaPagina = 0;
    giPagina = add16(giPagina, 1);
    giHoja = add16(giHoja, 1);
    write(QStringLiteral("pNuevaHoja"));
    if (pageHeader) {
        pageHeader(*this);
    }
}

void SpoolWriter::pEscribeTexto(int x, int y, const QString& text, int bold, double size,
                                int page) {
    if (text == u"pNuevaHoja") {
        write(text);
        return;
    }
    if (text.startsWith(QStringLiteral("<!"))) {
        if (giHoja <= 1) {
            write(text);
        }
        return;
    }
    write(QStringLiteral("pPos|%1|%2|%3|%4|%5|%6|")
              .arg(x)
              .arg(y)
              .arg(spool::fieldText(text),
                   bold == -1 ? QStringLiteral("True") : QStringLiteral("False"), number(size))
              .arg(page));
}

void SpoolWriter::pEscribeCuadro(int x1, int y1, int x2, int y2, int page) {
    write(QStringLiteral("pCuadro|%1|%2|%3|%4|%5|").arg(x1).arg(y1).arg(x2).arg(y2).arg(page));
}

} // namespace kvr
