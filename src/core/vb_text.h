#pragma once

#include <QString>

// Text functions of the BASIC runtime. Positions are 1-based and count
// characters; Trim removes blanks only (not tabs or line ends).
namespace kvr::vb {

QString Trim(const QString& text);
QString LTrim(const QString& text);
QString RTrim(const QString& text);

// Mid(text, start) and Mid(text, start, length): start below 1 or a negative
// length raise Error 5; a start past the end gives "" and a length past the
// end gives what exists.
QString Mid(const QString& text, int start);
QString Mid(const QString& text, int start, int length);
// Left/Right: a negative length raises Error 5; a length past the end gives the text.
QString Left(const QString& text, int length);
QString Right(const QString& text, int length);
int Len(const QString& text);

// Capitals within Windows-1252 (cp1252::upper): a letter whose capital the
// code page lacks stays as it is.
QString UCase(const QString& text);
QString LCase(const QString& text);
// `count` blanks (Error 5 when negative).
QString Space(int count);

} // namespace kvr::vb
