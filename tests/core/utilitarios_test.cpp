/*
 * Tests the cUtilitarios helpers through a fixture that builds one instance over a
 * ScriptedMessages service. The checks cover RUC and order-number check digits, fitting texts and
 * numbers to a width, date and document-number checks, the per-key input filters, file existence
 * and message boxes. Each test walks a table of inputs and expected results and tags every failure
 * with its input, so the failing row is named. The message test reads back from messages what u
 * showed, so both members must refer to the same service.
 */
#include "utilitarios.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kvr;

namespace {

// Members are built in declaration order, so messages must stay above u, which is built from it.
class Utilitarios : public testing::Test {
protected:
    ScriptedMessages messages;
    cUtilitarios u{messages};
};

TEST_F(Utilitarios, ValidaRucChecksElevenDigitsAndTheModulo11Digit) {
    // Every valid row is exactly eleven digits. A leading blank, a letter, ten or twelve digits,
    // or an empty text is refused, not trimmed. 20100070971 differs from a valid RUC only in its
    // last digit, so it shows that the check digit itself is compared.
    const std::vector<std::pair<const char*, bool>> cases{
        {"20100070970", true}, // check 10 -> 0
        {"17000000001", true}, // check 11 -> 1
        {"20000000001", true},  {"10000000006", true},   {"20100070971", false},
        {"10000000001", false}, {"2010007097", false},   {"201000709700", false},
        {"2010007097A", false}, {" 20100070970", false}, {"", false}};
    for (const auto& [ruc, valid] : cases) {
        EXPECT_EQ(u.ValidaRuc(QString::fromUtf8(ruc)), valid) << ruc;
    }
}

TEST_F(Utilitarios, FittingTextsAndNumbersToAWidth) {
    // AjustaTexto pads with blanks on the right and cuts from the right, so "ABCDEF" at width 3
    // keeps "ABC". Width 0 gives an empty text.
    EXPECT_EQ(u.AjustaTexto("ABC", 5), "ABC  ");
    EXPECT_EQ(u.AjustaTexto("ABCDEF", 3), "ABC");
    EXPECT_EQ(u.AjustaTexto("", 2), "  ");
    // Ñ counts as one character, so the 7-letter name gets 163 blanks to reach 170.
    EXPECT_EQ(u.AjustaTexto("MARAÑON", 170).size(), 170);
    EXPECT_EQ(u.AjustaTexto("X", 0), "");

    // AjustaNumero trims, then pads on the left, so " 12 " becomes "12" and then "  12" at width
    // 4.
    EXPECT_EQ(u.AjustaNumero("1,234", 8), "   1,234");
    EXPECT_EQ(u.AjustaNumero("", 4), "    ");
    EXPECT_EQ(u.AjustaNumero(" 12 ", 4), "  12");
    // "(1,234)" is exactly 7 characters, so it is returned unchanged.
    EXPECT_EQ(u.AjustaNumero("(1,234)", 7), "(1,234)");
    EXPECT_EQ(u.AjustaNumero("0", 16).trimmed(), "0"); // a number never gives only blanks

    // RellenaTexto keeps the text in front and fills after it, so "--" and "" both end as twenty
    // dashes.
    EXPECT_EQ(u.RellenaTexto("--", 20, "-"), QString(20, u'-'));
    EXPECT_EQ(u.RellenaTexto("", 20, "-"), QString(20, u'-'));
    EXPECT_EQ(u.RellenaTexto("AB", 5, "*"), "AB***");
    EXPECT_EQ(u.RellenaTexto("ABCDEF", 3, "-"), "ABC");
    // "A-" gives an A followed by nineteen dashes, so the result is not all dashes; the text is
    // kept, not replaced.
    EXPECT_NE(u.RellenaTexto("A-", 20, "-"), QString(20, u'-'));
}

// A text longer than its width loses no digit: a number is written without its
// thousands separators where that fits, and whole where even that is too long;
// a caption is cut to the width only where no digit stands after the cut.
TEST_F(Utilitarios, AjustaNumeroNeverDropsACharacter) {
    struct Case {
        const char* text;
        int width;
        const char* fitted;
    };
    // Each fallback traced: "139,999,999,995" is 15 characters, more than 14. Without commas it is
    // 12 digits, padded to 14. "(99,999,999,999,999)" is still 16 without commas, so it is given
    // whole. "TOTAL Casilla 317" cut at 14 would lose digits, so it stays whole. "EXPORTACION NO
    // TRADICIONAL" has no digit after the cut, so it is cut to 16. " 1,000 " is trimmed to 5
    // characters and then becomes "1000", still wider than 3.
    const std::vector<Case> cases{
        {"139,999,999,995", 14, "  139999999995"},
        {"1,259,999,999,955", 14, " 1259999999955"},
        {"119,999,999,999,880", 15, "119999999999880"},
        {"-9,999,999,999,999", 14, "-9999999999999"},
        {"(99,999,999,999,999)", 14, "(99999999999999)"},
        {"999,999,999,999.00", 15, "999999999999.00"},
        {"999999999999.99", 12, "999999999999.99"},
        {"123456", 4, "123456"},
        {"TOTAL Casilla 317", 14, "TOTAL Casilla 317"},
        {"1,2 y 3", 5, "1,2 y 3"}, // not a number: its commas stay
        {"EXPORTACION NO TRADICIONAL", 16, "EXPORTACION NO T"},
        {"AB12", 2, "AB12"},
        {"99,999,999,999", 14, "99,999,999,999"}, // fits as it is
        {" 1,000 ", 3, "1000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(u.AjustaNumero(QString::fromUtf8(c.text), c.width), QString::fromUtf8(c.fitted))
            << c.text;
    }
}

TEST_F(Utilitarios, ValidaFechaNeedsARealDateInsideTheRange) {
    // Both ends of the range are accepted, as the 01/01/2006 and 31/12/2006 rows show.
    const QString from = QStringLiteral("01/01/2006");
    const QString to = QStringLiteral("31/12/2006");
    // Only dd/mm/yyyy with two-digit day and month is read. "30/02/2006" has that form but is no
    // real date, and "1/1/2006" has single digits.
    const std::vector<std::pair<const char*, bool>> cases{
        {"15/06/2006", true},  {"01/01/2006", true},  {"31/12/2006", true},  {"01/01/2007", false},
        {"31/12/2005", false}, {"30/02/2006", false}, {"__/__/____", false}, {"1/1/2006", false},
        {"", false},           {"15-06-2006", false}};
    for (const auto& [date, valid] : cases) {
        EXPECT_EQ(u.ValidaFecha(QString::fromUtf8(date), from, to), valid) << date;
    }
    // 2004 is a leap year, so 29/02 is a real date there.
    EXPECT_TRUE(u.ValidaFecha("29/02/2004", "01/01/1900", to));
    // An unreadable lower bound makes a date that is otherwise inside the range fail.
    EXPECT_FALSE(u.ValidaFecha("15/06/2006", "__/__/____", to));
}

TEST_F(Utilitarios, DocumentNumberChecks) {
    // With option 0 only digits pass, after outer blanks are trimmed. With option -1 a single
    // decimal point is also allowed. A lone ".", a second point, an inner blank or a minus sign is
    // refused.
    const std::vector<std::tuple<const char*, int, bool>> numeric{
        {"123", 0, true},     {" 123 ", 0, true}, {"12.5", 0, false}, {"12.5", -1, true},
        {"1.2.3", -1, false}, {".", -1, false},   {"", 0, false},     {"12 3", 0, false},
        {"-12", 0, false},    {"12a", 0, false}};
    for (const auto& [text, option, valid] : numeric) {
        EXPECT_EQ(u.EsNumerico(QString::fromUtf8(text), option, 0, 0), valid)
            << text << " option " << option;
    }
    // Letters including Ñ, digits and hyphens pass, and outer blanks are trimmed. An inner blank,
    // underscore or apostrophe is refused, and so is an empty text.
    const std::vector<std::pair<const char*, bool>> alphanumeric{
        {"AB123", true}, {"AÑ-12", true}, {" X9 ", true}, {"A B", false},
        {"", false},     {"A_B", false},  {"A'B", false}};
    for (const auto& [text, valid] : alphanumeric) {
        EXPECT_EQ(u.EsAlfanumerico(QString::fromUtf8(text), 0, 0), valid) << text;
    }
}

// Each filter gives the key back when it keeps it and 0 when it drops it. FiltraTeclaTexto turns
// an accented Latin-1 letter into its plain letter, for example 209 into 'N'. AceptaTeclaNombre
// keeps such letters as they are but drops Ø, ° and @. Backspace passes every filter. '|', Enter
// and Tab pass none.
TEST_F(Utilitarios, KeyFiltersKeepOrRejectKeys) {
    struct Case {
        int key;
        int numeric;  // FiltraTeclaNumerica(key, 0, 0, 0)
        int decimal;  // FiltraTeclaNumerica(key, -1, 0, 0)
        int document; // FiltraTeclaDocumento(key, 0, 0)
        int text;     // FiltraTeclaTexto(key)
        int name;     // AceptaTeclaNombre(key, 0)
    };
    const std::vector<Case> cases{
        {'5', '5', '5', '5', '5', '5'},
        {kKeyBackspace, kKeyBackspace, kKeyBackspace, kKeyBackspace, kKeyBackspace, kKeyBackspace},
        {'.', 0, '.', 0, '.', '.'},
        {'a', 0, 0, 'a', 'a', 'a'},
        {'Z', 0, 0, 'Z', 'Z', 'Z'},
        {209 /* Ñ */, 0, 0, 0, 'N', 209},
        {241 /* ñ */, 0, 0, 0, 'n', 241},
        {225 /* á */, 0, 0, 0, 'a', 225},
        {201 /* É */, 0, 0, 0, 'E', 201},
        {252 /* ü */, 0, 0, 0, 'u', 252},
        {216 /* Ø */, 0, 0, 0, 216, 0},
        {176 /* ° */, 0, 0, 0, 176, 0},
        {' ', 0, 0, 0, ' ', ' '},
        {'&', 0, 0, 0, '&', '&'},
        {'-', 0, 0, 0, '-', '-'},
        {'|', 0, 0, 0, 0, 0},
        {'@', 0, 0, 0, '@', 0},
        {kKeyEnter, 0, 0, 0, 0, 0},
        {9 /* Tab */, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(u.FiltraTeclaNumerica(c.key, 0, 0, 0), c.numeric) << c.key;
        EXPECT_EQ(u.FiltraTeclaNumerica(c.key, -1, 0, 0), c.decimal) << c.key;
        EXPECT_EQ(u.FiltraTeclaDocumento(c.key, 0, 0), c.document) << c.key;
        EXPECT_EQ(u.FiltraTeclaTexto(c.key), c.text) << c.key;
        EXPECT_EQ(u.AceptaTeclaNombre(c.key, 0), c.name) << c.key;
    }
}

TEST_F(Utilitarios, ValidaTextoAcceptsNames) {
    // A name may hold dots, an apostrophe, Ñ, an ampersand or a leading digit. A text of only
    // blanks or only hyphens is refused, as is one holding '|' or '@'.
    const std::vector<std::pair<const char*, bool>> cases{
        {"EMPRESA S.A.C.", true}, {"D'ONOFRIO", true}, {"MUÑOZ & HIJOS", true}, {"3M", true},
        {"   ", false},           {"---", false},      {"ABC|D", false},        {"A@B", false}};
    for (const auto& [text, valid] : cases) {
        EXPECT_EQ(u.ValidaTexto(QString::fromUtf8(text), 0), valid) << text;
    }
}

TEST_F(Utilitarios, OrderNumbersAgreeWithTheControlNumber) {
    // Pinned: digits of the control, the order in 10 digits, ISO 7064 MOD 97-10.
    EXPECT_EQ(ParteVerificadoraOrden("1234567890", "123"), "17");
    EXPECT_EQ(ParteVerificadoraOrden("0", "1"), "95");
    // An empty result means no check part can be made. "12345678901" is eleven digits, more than
    // the ten the order takes, and "12A" holds a letter.
    EXPECT_EQ(ParteVerificadoraOrden("1234567890", "12345678901"), "");
    EXPECT_EQ(ParteVerificadoraOrden("1234567890", "12A"), "");

    const QString control = QStringLiteral("1234567890");
    EXPECT_TRUE(u.ValidaNumOrden(control, "123", "17"));
    // Both parts are trimmed, and the order is compared as a number, so "0000000123" matches
    // "123".
    EXPECT_TRUE(u.ValidaNumOrden(control, " 0000000123 ", " 17 "));
    EXPECT_FALSE(u.ValidaNumOrden(control, "123", "18"));
    EXPECT_FALSE(u.ValidaNumOrden("1234567891", "123", "17"));
    // An order without a check part, or a check part without an order, is refused. Only both empty
    // pass.
    EXPECT_FALSE(u.ValidaNumOrden(control, "123", ""));
    EXPECT_FALSE(u.ValidaNumOrden(control, "", "17"));
    EXPECT_TRUE(u.ValidaNumOrden(control, "", "")); // no order number: clears it
}

TEST_F(Utilitarios, CalculaVerificadorEndsWithACheckDigit) {
    // One digit is appended to the 14-character text. Changing the text's last digit from 8 to 7
    // changes the appended digit from 0 to a nonzero one.
    EXPECT_EQ(u.CalculaVerificador("QZN89999999998"), "QZN899999999980");
    const QString other = u.CalculaVerificador("QZN89999999997");
    EXPECT_EQ(other.size(), 15);
    EXPECT_TRUE(other.back().isDigit());
    EXPECT_NE(other.back(), u'0');
}

TEST_F(Utilitarios, ExisteArchivoSeesFilesOnly) {
    QTemporaryDir dir;
    const QString path = dir.filePath("envQZN.txt");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(u.ExisteArchivo(path));
    // The folder itself exists but is refused, as are a missing file and an empty path.
    EXPECT_FALSE(u.ExisteArchivo(dir.path()));
    EXPECT_FALSE(u.ExisteArchivo(dir.filePath("otro.txt")));
    EXPECT_FALSE(u.ExisteArchivo(""));
}

TEST_F(Utilitarios, MuestraMensajeGoesThroughTheMessagesService) {
    // With nothing scripted the call still answers, here 1. Arguments (1, 1, 1) are recorded as Ok
    // buttons, a Critical icon and default button 0.
    EXPECT_EQ(u.MuestraMensaje("Seleccione un registro", "Error", 1, 1, 1), 1);
    // The script holds one answer, so only the first of the two calls below takes it.
    messages.script({Answer::No});
    EXPECT_EQ(u.MuestraMensaje("¿Eliminar?", "Aviso", 2, 3, 2), 7);
    EXPECT_EQ(u.MuestraMensaje("¿Eliminar?", "Aviso", 2, 3, 2), 7); // default: second
    ASSERT_EQ(messages.shown().size(), 3u);
    EXPECT_EQ(messages.shown()[0],
              (MessageBox{"Seleccione un registro", "Error", Buttons::Ok, Icon::Critical, 0}));
    // Arguments (2, 3, 2) are recorded as YesNo, Question and default 1. The last argument counts
    // from 1, while the recorded default counts from 0.
    EXPECT_EQ(messages.shown()[1].buttons, Buttons::YesNo);
    EXPECT_EQ(messages.shown()[1].icon, Icon::Question);
    EXPECT_EQ(messages.shown()[1].defaultButton, 1);
}

} // namespace
