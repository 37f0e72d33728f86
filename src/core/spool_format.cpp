#include "spool_format.h"

#include "vb_number.h"
#include "vb_text.h"

#include <algorithm>
#include <cmath>

namespace kvr::spool {

namespace {

// The fields that follow the token, each up to its "|".
class Fields {
public:
    Fields(const QString& line, qsizetype start) : line_(line), pos_(start) {}
    QString next() { return nextView().toString(); }
    QStringView nextView() {
        const qsizetype bar = line_.indexOf(u'|', pos_);
        const QStringView field =
            QStringView(line_).mid(pos_, bar < 0 ? line_.size() - pos_ : bar - pos_);
        pos_ = bar < 0 ? line_.size() : bar + 1;
        return field;
    }
    int number() {
        const double value = numberValue();
        return value > 32767 || value < -32768 ? 0 : vb::CInt(value);
    }
    // A number held to low..high; a value too large for a double (infinity)
    // takes the bound on its side.
    int bounded(int low, int high) {
        const double value = numberValue();
        if (std::isnan(value)) {
            return 0; // no number at all: nothing to hold to a bound
        }
        return vb::CInt(std::clamp(value, double(low), double(high)));
    }
    int position() { return bounded(-kMaxTwips, kMaxTwips); }
    int size() { return bounded(0, kMaxFontSize); }

private:
    // The next field's leading number; the whole numbers the writers put
    // there are read at once, anything else as the viewer reads it.
    double numberValue() {
        const QStringView field = nextView();
        const bool negative = !field.isEmpty() && field.front() == u'-';
        const QStringView digits = negative ? field.mid(1) : field;
        if (!digits.isEmpty() && digits.size() <= 9) {
            int value = 0;
            for (const QChar c : digits) {
                if (c < u'0' || c > u'9') {
                    return vb::Val(field.toString());
                }
                value = value * 10 + (c.unicode() - u'0');
            }
            return negative ? -value : value;
        }
        return vb::Val(field.toString());
    }

    const QString& line_;
    qsizetype pos_;
};

bool isTrue(QStringView field) {
    if (field == u"False") {
        return false;
    }
    const QStringView t = field.trimmed();
    if (t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    const auto number = vb::ToNumber(t.toString());
    return number && *number != 0;
}

QString tagValue(const QString& line, qsizetype start, const QString& name) {
    const qsizetype end = line.indexOf(QStringLiteral("<!/") + name + QStringLiteral("!>"), start);
    return line.mid(start, end < 0 ? -1 : end - start);
}

} // namespace

Command parseLine(const QString& line) {
    // The token: up to "|" (dropped), "!>" or "aHoja".
    const QStringView text(line);
    qsizetype end = 0;
    qsizetype tokenEnd = text.size();
    while (end < text.size()) {
        const QChar c = text.at(end++);
        if (c == u'|') {
            tokenEnd = end - 1;
            break;
        }
        const QStringView read = text.first(end);
        if (read.endsWith(u"!>") || read.endsWith(u"aHoja")) {
            tokenEnd = end;
            break;
        }
    }
    const QStringView token = text.first(tokenEnd).trimmed();
    Command c;
    if (token == u"pPos" || token == u"pPosVerti") {
        Fields f(line, end);
        c.kind = token == u"pPos" ? Command::Kind::Text : Command::Kind::VerticalText;
        c.x = f.position();
        c.y = f.position();
        c.text = f.next();
        c.bold = isTrue(f.nextView());
        c.size = f.size();
        c.page = f.number();
    } else if (token == u"pCuadro") {
        Fields f(line, end);
        c.kind = Command::Kind::Box;
        c.x = f.position();
        c.y = f.position();
        c.x2 = f.position();
        c.y2 = f.position();
        c.page = f.number();
    } else if (token == u"pNuevaHoja") {
        c.kind = Command::Kind::NewPage;
    } else if (token == u"<!font!>") {
        c.kind = Command::Kind::Font;
        c.text = tagValue(line, end, QStringLiteral("font"));
    } else if (token == u"<!nHojas!>") {
        c.kind = Command::Kind::PageCount;
    } else if (token == u"<!Color!>") {
        c.kind = Command::Kind::Color;
        QString value = tagValue(line, end, QStringLiteral("Color"));
        value.chop(1); // the "&" that ends the value
        value = value.trimmed();
        if (value.startsWith(QStringLiteral("&H"), Qt::CaseInsensitive)) {
            c.color = value.mid(2).toUInt(nullptr, 16);
        }
    } else if (token == u"<!Orientacion!>") {
        c.kind = Command::Kind::Orientation;
        c.text = tagValue(line, end, QStringLiteral("Orientacion")).trimmed();
    }
    return c;
}

std::vector<Command> parse(const QStringList& lines) {
    std::vector<Command> commands;
    commands.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString& line : lines) {
        commands.push_back(parseLine(line));
    }
    return commands;
}

QString singleLine(const QString& line) {
    if (!line.contains(u'\r') && !line.contains(u'\n')) {
        return line;
    }
    QString out;
    out.reserve(line.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == u'\r' || c == u'\n') {
            out += u' ';
            if (c == u'\r' && i + 1 < line.size() && line.at(i + 1) == u'\n') {
                ++i; // CR LF is one break
            }
        } else {
            out += c;
        }
    }
    return out;
}

QString fieldText(const QString& text) {
    QString out = singleLine(text);
    out.replace(u'|', QChar(0x00A6));
    return out;
}

} // namespace kvr::spool
