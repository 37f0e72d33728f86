#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252, the code page of every fixed-format file the system reads or
// writes and of the character codes in the row control code.
namespace kvr::cp1252 {

// The code of one character; characters outside the code page give '?' (63).
unsigned char encodeChar(QChar c);
QChar decodeChar(unsigned char byte);

QByteArray encode(const QString& text);
// Appends the text's bytes to `out`.
void append(QByteArray& out, const QString& text);
QString decode(const QByteArray& bytes);

} // namespace kvr::cp1252
