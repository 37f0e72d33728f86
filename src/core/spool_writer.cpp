#include "spool_writer.h"

#include "error.h"
#include "spool_format.h"
#include "vb_number.h"

#include <QStringList>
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

// A command line: the keyword and each field followed by "|". Built by
// joining, so a "%" in a text is never taken for a placeholder.
QString command(const QStringList& fields) {
    return fields.join(u'|') + u'|';
}

} // namespace

SpoolWriter::SpoolWriter(const QString& path, Dialect dialect) : file_(path), dialect_(dialect) {}

void SpoolWriter::write(const QString& line) {
    // Tag lines pass as they are given; a line break inside one must not start
    // a line of its own.
    if (!file_.writeLine(spool::singleLine(line))) {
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
    if (line.startsWith(QStringLiteral("<!"))) {
        // Tag lines stand on the first page only. They are no lines of the
        // page: however many a print-out writes (one per landscape page), they
        // never fill a page, so they never break one.
        if (giHoja <= 1) {
            write(line);
        }
        return;
    }
    giPosY = add16(giPosY, 175);
    write(command({QStringLiteral("pPos"), QStringLiteral("10"), QString::number(giPosY),
                   spool::fieldText(line), QStringLiteral("False"), QStringLiteral("8"),
                   QString::number(giHoja - 1)}));
    giLineaPagina = add16(giLineaPagina, 1);
    if (giLineaPagina < pageLimit()) {
        return;
    }
    giLineaPagina = 0;
    giPagina = add16(giPagina, 1);
    giHoja = add16(giHoja, 1);
    pageBreak();
    if (pageHeader) {
        pageHeader(*this);
    }
}

void SpoolWriter::pEscribeTexto(int x, int y, const QString& text, int bold, double size,
                                int page) {
    if (text == u"pNuevaHoja") {
        pageBreak();
        return;
    }
    if (text.startsWith(QStringLiteral("<!"))) {
        if (giHoja <= 1) {
            write(text);
        }
        return;
    }
    positionedText(x, y, text, bold, size, page);
}

void SpoolWriter::positionedText(int x, int y, const QString& text, int bold, double size,
                                 int page) {
    const QString boldTrue =
        dialect_ == Dialect::Preview ? QStringLiteral("TRUE") : QStringLiteral("True");
    positionedTextSpelt(x, y, text, bold == -1 ? boldTrue : QStringLiteral("False"), size, page);
}

void SpoolWriter::positionedTextSpelt(int x, int y, const QString& text, const QString& boldField,
                                      double size, int page) {
    write(command({QStringLiteral("pPos"), QString::number(x), QString::number(y),
                   spool::fieldText(text), boldField, number(size), QString::number(page)}));
}

void SpoolWriter::pageBreak() {
    write(QStringLiteral("pNuevaHoja"));
}

void SpoolWriter::pEscribeCuadro(int x1, int y1, int x2, int y2, int page) {
    write(command({QStringLiteral("pCuadro"), QString::number(x1), QString::number(y1),
                   QString::number(x2), QString::number(y2), QString::number(page)}));
}

void SpoolWriter::tagLine(const QString& name, const QString& value) {
    write(QStringLiteral("<!%1!>%2<!/%1!>").arg(name, value));
}

} // namespace kvr
