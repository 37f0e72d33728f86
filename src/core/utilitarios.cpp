/*
 * Field helpers for forms: fitting text to a width, keystroke filters, checks for document numbers
 * and dates, and a message box built from numeric options. Characters are judged by their
 * Windows-1252 codes through codeOf, so the text checks reuse the key filters; ValidaTexto runs
 * each character through AceptaTeclaNombre. The check-digit routines build modular sums from digit
 * values or codes, and ValidaNumOrden compares against ParteVerificadoraOrden. Only MuestraMensaje
 * uses shared state: the Messages service held by reference.
 */
#include "utilitarios.h"

#include "cp1252.h"
#include "paths.h"
#include "vb_text.h"

#include <QDate>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <optional>

namespace kvr {

namespace {

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool isAsciiLetter(int key) {
    return (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z');
}

// Ñ ñ and the accented vowels of Spanish names, as Windows-1252 codes.
bool isSpanishLetter(int key) {
    static constexpr std::array<int, 14> codes{209, 241, 193, 201, 205, 211, 218,
                                               220, 225, 233, 237, 243, 250, 252};
    return isAsciiLetter(key) || std::find(codes.begin(), codes.end(), key) != codes.end();
}

bool isDigitKey(int key) {
    return key >= '0' && key <= '9';
}

// The base letter of a letter written with an accent, a tilde or a
// diaeresis (Ñ -> N, á -> a, ü -> u); any other key as it is.
int baseLetter(int key) {
    constexpr int kFirstAccented = 192; // À
    // Only single-byte codes from the first accented letter up can be decoded as one Windows-1252
    // character.
    if (key < kFirstAccented || key > 255) {
        return key;
    }
    // NFD splits a composed letter into its base and combining marks: á becomes a plus an acute,
    // two characters, so 'a' comes back. A letter with no decomposition keeps its own code,
    // because parts then holds one character.
    const QString parts = QString(cp1252::decodeChar(static_cast<unsigned char>(key)))
                              .normalized(QString::NormalizationForm_D);
    const QChar base = parts.at(0);
    return parts.size() > 1 && isAsciiLetter(base.unicode()) ? base.unicode() : key;
}

int codeOf(QChar c) {
    return cp1252::encodeChar(c);
}

std::optional<QDate> parseDayMonthYear(const QString& text) {
    // The mask "__/__/____" fails the digit check. Day 31 in month 02 passes the shape check but
    // fails isValid().
    if (text.size() != 10 || text.at(2) != u'/' || text.at(5) != u'/') {
        return std::nullopt;
    }
    for (const int i : {0, 1, 3, 4, 6, 7, 8, 9}) {
        if (!isAsciiDigit(text.at(i))) {
            return std::nullopt;
        }
    }
    const QDate date(text.mid(6, 4).toInt(), text.mid(3, 2).toInt(), text.left(2).toInt());
    if (!date.isValid()) {
        return std::nullopt;
    }
    return date;
}

bool allDigits(const QString& text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), isAsciiDigit);
}

} // namespace

bool cUtilitarios::ExisteArchivo(const QString& path) const {
    // The path is normalized before the check. A folder or an empty path gives false.
    return !path.isEmpty() && QFileInfo(paths::normalize(path)).isFile();
}

bool cUtilitarios::ValidaRuc(const QString& ruc) const {
    if (ruc.size() != 11 || !allDigits(ruc)) {
        return false;
    }
    static constexpr std::array<int, 10> weights{5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    int sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        sum += ruc.at(static_cast<qsizetype>(i)).digitValue() * weights[i];
    }
    // For "10000000006" the sum is 1×5 = 5, and 5 mod 11 = 5, so check = 6, which matches the last
    // digit. A sum that is a multiple of 11 would give 11, mapped to 1.
    int check = 11 - sum % 11;
    if (check == 10) {
        check = 0;
    } else if (check == 11) {
        check = 1;
    }
    return ruc.at(10).digitValue() == check;
}

QString cUtilitarios::CalculaVerificador(const QString& text) const {
    long sum = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Positions count from 1, so swapping two characters changes the digit. For "AB": 1×65 +
        // 2×66 = 197, giving "AB7".
        sum += static_cast<long>(i + 1) * codeOf(text.at(i));
    }
    return text + QChar(u'0' + static_cast<char16_t>(sum % 10));
}

QString cUtilitarios::AjustaTexto(const QString& text, int width) const {
    if (width <= 0) {
        return {};
    }
    // The text is cut, then padded: "abcdef" at width 4 gives "abcd", and "ab" gives "ab  ".
    return text.left(width).leftJustified(width, u' ');
}

QString cUtilitarios::AjustaNumero(const QString& text, int width) const {
    if (width <= 0) {
        return {};
    }
    QString fitted = vb::Trim(text);
    if (fitted.size() > width) {
        // "1,234,567" at width 7 becomes "1234567" and fits.
        fitted = withoutThousandsSeparators(fitted);
    }
    const QStringView cutAway = QStringView(fitted).mid(width);
    // "Importe total" at width 7 leaves " total", which holds no digit, so it becomes "Importe".
    // For "TOTAL Casilla 317" at width 10, "lla 317" holds digits, so nothing is cut, and
    // rightJustified never shortens the text.
    if (std::none_of(cutAway.begin(), cutAway.end(), isAsciiDigit)) {
        fitted.truncate(width);
    }
    return fitted.rightJustified(width, u' ');
}

bool cUtilitarios::ValidaFecha(const QString& date, const QString& first,
                               const QString& last) const {
    const auto value = parseDayMonthYear(date);
    const auto from = parseDayMonthYear(first);
    const auto to = parseDayMonthYear(last);
    // All three texts must parse, and both bounds are inclusive.
    return value && from && to && *from <= *value && *value <= *to;
}

bool cUtilitarios::EsNumerico(const QString& text, int decimals, int, int) const {
    const QString t = vb::Trim(text);
    if (t.isEmpty()) {
        return false;
    }
    int points = 0;
    int digits = 0;
    // With decimals non-zero, "1.5" passes while "1.2.3" and a lone "." fail (the lone point has
    // no digit). With decimals 0, any point fails.
    for (const QChar c : t) {
        if (isAsciiDigit(c)) {
            ++digits;
        } else if (c == u'.' && decimals != 0 && points == 0) {
            ++points;
        } else {
            return false;
        }
    }
    return digits > 0;
}

bool cUtilitarios::EsAlfanumerico(const QString& text, int, int) const {
    const QString t = vb::Trim(text);
    return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) {
        const int code = codeOf(c);
        // Blanks inside the trimmed text are rejected.
        return isSpanishLetter(code) || isDigitKey(code) || code == '-';
    });
}

int cUtilitarios::FiltraTeclaNumerica(int key, int decimals, int, int) const {
    // Every other key, Enter among them, is turned into 0.
    if (isDigitKey(key) || key == kKeyBackspace || (key == '.' && decimals != 0)) {
        return key;
    }
    return 0;
}

int cUtilitarios::FiltraTeclaDocumento(int key, int, int) const {
    return (isAsciiLetter(key) || isDigitKey(key) || key == kKeyBackspace) ? key : 0;
}

int cUtilitarios::FiltraTeclaTexto(int key) const {
    if (key == kKeyBackspace) {
        return key;
    }
    // Codes 127 to 159 are rejected. The 'ñ' key comes back as 'n'.
    const bool printable = (key >= 32 && key <= 126) || (key >= 160 && key <= 255);
    return (printable && key != '|') ? baseLetter(key) : 0;
}

int cUtilitarios::AceptaTeclaNombre(int key, int) const {
    static const QString punctuation = QStringLiteral(" &.,-'/");
    // Only codes below 128 are looked up in the punctuation, as QChar(key) for those is the ASCII
    // character.
    const bool accepted = key == kKeyBackspace || isSpanishLetter(key) || isDigitKey(key) ||
                          (key > 0 && key < 128 && punctuation.contains(QChar(key)));
    return accepted ? key : 0;
}

QString cUtilitarios::RellenaTexto(const QString& text, int width, const QString& fill) const {
    if (width <= 0) {
        return {};
    }
    const QChar filler = fill.isEmpty() ? QChar(u' ') : fill.at(0);
    return text.left(width).leftJustified(width, filler);
}

bool cUtilitarios::ValidaNumOrden(const QString& control, const QString& first,
                                  const QString& second) const {
    const QString order = vb::Trim(first);
    const QString check = vb::Trim(second);
    // Both parts blank means no order number was given. When only one part is blank, the
    // comparison decides, and a bad order number makes expected empty and the check fail.
    if (order.isEmpty() && check.isEmpty()) {
        return true;
    }
    const QString expected = ParteVerificadoraOrden(control, order);
    return !expected.isEmpty() && check == expected;
}

int cUtilitarios::MuestraMensaje(const QString& text, const QString& title, int icon, int buttons,
                                 int defaultButton) const {
    MessageBox box;
    box.text = text;
    box.title = title;
    switch (icon) {
    case 1:
        box.icon = Icon::Critical;
        break;
    case 2:
        box.icon = Icon::Question;
        break;
    case 3:
        box.icon = Icon::Exclamation;
        break;
    case 4:
        box.icon = Icon::Information;
        break;
    default:
        box.icon = Icon::None;
        break;
    }
    switch (buttons) {
    case 2:
        box.buttons = Buttons::OkCancel;
        break;
    case 3:
        box.buttons = Buttons::YesNo;
        break;
    case 4:
        box.buttons = Buttons::YesNoCancel;
        break;
    case 5:
        box.buttons = Buttons::RetryCancel;
        break;
    default:
        box.buttons = Buttons::Ok;
        break;
    }
    const int count = static_cast<int>(answersOf(box.buttons).size());
    // The 1-based option becomes a 0-based index, and one out of range falls to 0. If answersOf
    // gives two answers, 2 gives index 1 and 3 gives index 0.
    box.defaultButton = (defaultButton >= 1 && defaultButton <= count) ? defaultButton - 1 : 0;
    return static_cast<int>(messages_.show(box));
}

bool cUtilitarios::ValidaTexto(const QString& text, int option) const {
    const QString t = vb::Trim(text);
    if (t.isEmpty()) {
        return false;
    }
    bool alphanumeric = false;
    for (const QChar c : t) {
        const int code = codeOf(c);
        // AceptaTeclaNombre lets Backspace through as a key, but a character 8 inside the text is
        // refused here. "--" fails because it has no letter or digit.
        if (AceptaTeclaNombre(code, option) == 0 || code == kKeyBackspace) {
            return false;
        }
        alphanumeric = alphanumeric || isSpanishLetter(code) || isDigitKey(code);
    }
    return alphanumeric;
}

QString withoutThousandsSeparators(const QString& text) {
    // A sign or an opening parenthesis, digits grouped by commas, decimals,
    // a closing parenthesis.
    static const QRegularExpression number(
        QStringLiteral("^[-(]?[0-9]{1,3}(,[0-9]{3})*(\\.[0-9]*)?\\)?$"));
    // "-1,234.5" becomes "-1234.5". "1,23" and "12,345,6" break the three-digit groups and stay as
    // they are.
    if (!text.contains(u',') || !number.match(text).hasMatch()) {
        return text;
    }
    return QString(text).remove(u',');
}

QString ParteVerificadoraOrden(const QString& control, const QString& orderNumber) {
    if (orderNumber.isEmpty() || orderNumber.size() > 10 || !allDigits(orderNumber)) {
        return {};
    }
    QString digits;
    // Any characters of the control number that are not digits are dropped.
    for (const QChar c : control) {
        if (isAsciiDigit(c)) {
            digits += c;
        }
    }
    digits += orderNumber.rightJustified(10, u'0') + QStringLiteral("00");
    int remainder = 0;
    for (const QChar c : digits) {
        // Taking the remainder digit by digit keeps it below 97, so a long digit string cannot
        // overflow. With an empty control and order "1", the digits are "000000000100", and 100
        // mod 97 = 3.
        remainder = (remainder * 10 + c.digitValue()) % 97;
    }
    // The result runs from 1 to 98: a remainder of 3 gives "95", and 93 gives "05".
    return QString::number(98 - remainder).rightJustified(2, u'0');
}

} // namespace kvr
