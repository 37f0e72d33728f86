#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252, the code page of every fixed-format file the system reads or
// writes and of the character codes in the row control code.
namespace kvr::cp1252 {

// The code of one character; characters outside the code page give '?' (63).
unsigned char encodeChar(QChar c);
QChar decodeChar(unsigned char byte);

// True when every character of the text has a code, so that it is written
// as it is and read back the same.
bool canEncode(const QString& text);

QByteArray encode(const QString& text);
// Appends the text's bytes to `out`.
void append(QByteArray& out, const QString& text);
QString decode(const QByteArray& bytes);

} // namespace kvr::cp1252
