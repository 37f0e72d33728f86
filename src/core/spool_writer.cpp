#include "spool_writer.h"

#include "error.h"
#include "spool_format.h"
#include "vb_number.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <limits>
#include <string_view>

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

// A command line: the keyword and each field followed by "|". Fields are
// appended as they stand, so a "%" in a text is never taken for a placeholder.
class CommandLine {
public:
    CommandLine(QLatin1StringView keyword, qsizetype textSize) {
        line_.reserve(keyword.size() + textSize + 48);
        line_ += keyword;
        line_ += u'|';
    }
    CommandLine& operator<<(int value) {
        char digits[16];
        const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
        line_ += QLatin1StringView(digits, end - digits);
        line_ += u'|';
        return *this;
    }
    CommandLine& operator<<(const QString& field) {
        line_ += field;
        line_ += u'|';
        return *this;
    }
    const QString& text() const { return line_; }

private:
    QString line_;
};

// A command line of whole numbers: the keyword and each number followed by
// "|", all ASCII, so it is built as the bytes the file takes.
class NumberLine {
public:
    explicit NumberLine(std::string_view keyword) {
        end_ = std::copy(keyword.begin(), keyword.end(), bytes_.data());
        *end_++ = '|';
    }
    NumberLine& operator<<(int value) {
        end_ = std::to_chars(end_, bytes_.data() + bytes_.size(), value).ptr;
        *end_++ = '|';
        return *this;
    }
    QByteArrayView bytes() const { return {bytes_.data(), end_ - bytes_.data()}; }

private:
    // The keyword and five numbers of up to eleven characters, each with its bar.
    std::array<char, 16 + 5 * 12> bytes_;
    char* end_;
};

} // namespace

SpoolWriter::SpoolWriter(const QString& path, Dialect dialect) : file_(path), dialect_(dialect) {}

void SpoolWriter::throwWriteFailure() const {
    throw failure();
}

void SpoolWriter::write(const QString& line) {
    // Tag lines pass as they are given; a line break inside one must not start
    // a line of its own.
    if (!file_.writeLine(spool::singleLine(line))) {
        throwWriteFailure();
    }
}

void SpoolWriter::writeAscii(QByteArrayView line) {
    // No line break nor character outside ASCII to replace: the bytes go in
    // as they are.
    if (!file_.writeAsciiLine(line)) {
        throwWriteFailure();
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
    const QString field = spool::fieldText(line);
    write((CommandLine(QLatin1StringView("pPos"), field.size())
           << 10 << giPosY << field << QStringLiteral("False") << 8 << giHoja - 1)
              .text());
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
    const QString field = spool::fieldText(text);
    write((CommandLine(QLatin1StringView("pPos"), field.size() + boldField.size())
           << x << y << field << boldField << number(size) << page)
              .text());
}

void SpoolWriter::pageBreak() {
    writeAscii("pNuevaHoja");
}

void SpoolWriter::pEscribeCuadro(int x1, int y1, int x2, int y2, int page) {
    writeAscii((NumberLine("pCuadro") << x1 << y1 << x2 << y2 << page).bytes());
}

void SpoolWriter::tagLine(const QString& name, const QString& value) {
    write(QStringLiteral("<!%1!>%2<!/%1!>").arg(name, value));
}

} // namespace kvr
