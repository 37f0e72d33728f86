#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <optional>

// Text files in the system's fixed formats: written in Windows-1252 with CR LF
// line ends; read line by line where CR LF, LF and a lone CR all end a line,
// and a file that is valid UTF-8 holding non-ASCII bytes is read as UTF-8.
namespace kvr {

// Whether some byte is outside ASCII.
bool hasNonAscii(const QByteArray& bytes);

// The text of raw file bytes by the reading rule above.
QString decodeFileText(const QByteArray& bytes);

// Splits into lines; a final line end does not make an extra empty line.
QStringList splitLines(const QString& text);

// The lines of a regular file, read whole (text_line_reader.h reads one line
// at a time); nullopt when it cannot be read or is no regular file.
std::optional<QStringList> readTextLines(const QString& path);

// Writes one file line by line; closes the file when destroyed.
class TextFileWriter {
public:
    enum class Mode { Truncate, Append };
    explicit TextFileWriter(const QString& path, Mode mode = Mode::Truncate);

    bool isOpen() const { return file_.isOpen(); }
    // Writes the text and CR LF; false when the write failed.
    bool writeLine(const QString& line);
    // Writes a line of ASCII bytes, which Windows-1252 spells as they are,
    // and CR LF; false when the write failed.
    bool writeAsciiLine(QByteArrayView line);
    // Writes the text without a line end.
    bool write(const QString& text);
    bool close();

private:
    QFile file_;
};

// Writes every line (each ended by CR LF); false when the file could not be written.
bool writeTextLines(const QString& path, const QStringList& lines);

} // namespace kvr
