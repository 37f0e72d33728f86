#pragma once

#include "messages.h"

#include <QString>

namespace kvr {

// Key codes are the Windows-1252 character codes the key filters receive and
// return; 8 is Backspace, 13 Enter and 46 the point.
inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyPoint = 46;

// The helper object of the KVR family that nearly every form calls to fit
// texts to a width, filter keystrokes and check fields. One instance lives for
// the whole run of declaro; message boxes go through the injected service.
class cUtilitarios {
public:
    explicit cUtilitarios(Messages& messages) : messages_(messages) {}

    // True when the path names an existing file.
    bool ExisteArchivo(const QString& path) const;

    // An 11-digit taxpayer number whose last digit is the modulo-11 check of the
    // first ten with weights 5 4 3 2 7 6 5 4 3 2 (check = 11 - sum mod 11; 10 -> 0, 11 -> 1).
    bool ValidaRuc(const QString& ruc) const;

    // The text followed by one check digit: the sum of each character's
    // Windows-1252 code times its 1-based position, modulo 10.
    QString CalculaVerificador(const QString& text) const;

    // The text at the left, blank-filled or cut to exactly `width` characters.
    QString AjustaTexto(const QString& text, int width) const;

    // The trimmed number text right-aligned in `width` characters: the empty
    // text gives only blanks. A digit is never lost: a number longer than the
    // width drops its thousands separators, and is given whole when it is still
    // longer; a longer caption keeps its first `width` characters unless a digit
    // stands after them ("TOTAL Casilla 317" keeps its box number whole).
    QString AjustaNumero(const QString& text, int width) const;

    // True when `date` is a real "dd/mm/yyyy" date between `first` and `last`
    // (both "dd/mm/yyyy", inclusive). An unfilled mask "__/__/____" is False.
    bool ValidaFecha(const QString& date, const QString& first, const QString& last) const;

    // Document numbers. Surrounding blanks are ignored; an empty text is False.
    // EsNumerico: digits only; with a non-zero first option one "." may stand
    // among the digits. EsAlfanumerico: letters (with Ñ and accented vowels),
    // digits and "-". The other options are accepted and unused.
    bool EsNumerico(const QString& text, int decimals, int option2, int option3) const;
    bool EsAlfanumerico(const QString& text, int option1, int option2) const;

    // Key filters: the key to keep, 0 to reject it.
    // FiltraTeclaNumerica: digits and Backspace; also "." when the first option is non-zero.
    int FiltraTeclaNumerica(int key, int decimals, int option2, int option3) const;
    // FiltraTeclaDocumento: letters A-Z and a-z, digits and Backspace.
    int FiltraTeclaDocumento(int key, int option1, int option2) const;
    // FiltraTeclaTexto: Backspace and every printable character except "|",
    // the field separator of the system's files; a letter with an accent, a
    // tilde or a diaeresis comes back as its base letter (Ñ -> N, á -> a,
    // ü -> u), so that fields that keep only ASCII letters keep the letter.
    int FiltraTeclaTexto(int key) const;
    // AceptaTeclaNombre: Backspace, blank, letters (with Ñ and accented vowels),
    // digits and & . , - ' / as used in names; returns the key or 0.
    int AceptaTeclaNombre(int key, int option) const;

    // The text filled on the right with the first character of `fill` up to
    // `width` characters, or cut to it.
    QString RellenaTexto(const QString& text, int width, const QString& fill) const;

    // True when `second` is the check part that ParteVerificadoraOrden gives
    // for the control number and `first` (1 to 10 digits), or when both parts
    // are empty (no order number).
    bool ValidaNumOrden(const QString& control, const QString& first, const QString& second) const;

    // Shows a message box and returns the answer's code (1 Aceptar, 2 Cancelar,
    // 6 Sí, 7 No, ...). Options: icon (0 none, 1 critical, 2 question,
    // 3 exclamation, 4 information), buttons (0 or 1 Aceptar, 2 Aceptar and
    // Cancelar, 3 Sí and No, 4 Sí, No and Cancelar, 5 Reintentar and Cancelar),
    // default button (1-based; others give the first).
    int MuestraMensaje(const QString& text, const QString& title, int icon, int buttons,
                       int defaultButton) const;

    // True when the trimmed text is not empty, holds only characters that
    // AceptaTeclaNombre accepts and at least one letter or digit.
    bool ValidaTexto(const QString& text, int option) const;

private:
    Messages& messages_;
};

// The two-digit second part of an order number that the host issues for a
// sent return: the ISO 7064 MOD 97-10 check of the control number's digits
// followed by the order number written with 10 digits. Empty when the order
// number is not 1 to 10 digits.
QString ParteVerificadoraOrden(const QString& control, const QString& orderNumber);

// A number written with thousands separators ("-1,234,567.50", "(1,234)")
// without them; any other text as it is.
QString withoutThousandsSeparators(const QString& text);

} // namespace kvr
