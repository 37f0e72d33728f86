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

// Upper-casing that stays within the code page: the capital of a character
// when Windows-1252 has it, else the character as it is ("µ", "ƒ" and "ß",
// whose capitals it lacks, stay as they are), one character for one. Every
// name the system upper-cases, typed or imported, is written as it reads.
QChar upper(QChar c);
QString upper(const QString& text);
// The same for the code of a typed key (0 to 255); any other key as it is.
int upperKey(int key);

QByteArray encode(const QString& text);
// Appends the text's bytes to `out`.
void append(QByteArray& out, const QString& text);
QString decode(const QByteArray& bytes);

} // namespace kvr::cp1252
