#pragma once

#include "error.h"
#include "whole_file_writer.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// Text files in the system's fixed formats: written in Windows-1252 with CR LF
// line ends; read line by line where CR LF, LF and a lone CR all end a line,
// and a file that is valid UTF-8 holding non-ASCII bytes is read as UTF-8.
// (The imports read their files through text_line_reader.h, which decides
// the encoding of each line on its own.)
namespace kvr {

// Whether some byte is outside ASCII.
bool hasNonAscii(const QByteArray& bytes);

// Whether the bytes are valid UTF-8 (ASCII is).
bool isValidUtf8(QByteArrayView bytes);

// The text of raw file bytes by the reading rule above.
QString decodeFileText(const QByteArray& bytes);

// Splits into lines; a final line end does not make an extra empty line.
QStringList splitLines(const QString& text);

// The bytes of a regular file, read whole; nullopt when it cannot be read or
// is no regular file (a pipe would block the open, a device may never end).
std::optional<QByteArray> readFileBytes(const QString& path);

// The lines of a regular file, read whole (text_line_reader.h reads one line
// at a time); nullopt when it cannot be read or is no regular file.
std::optional<QStringList> readTextLines(const QString& path);

// Writes one file line by line. Whole writes the file whole or not at all
// through WholeFileWriter: close() puts it in place, and a writer dropped
// before close(), or one whose write failed, leaves the file as it was (an
// earlier file of that name, or no file). Append adds to its end, and when
// a write fails (a full disk) close() puts the file back as it was: cut back
// to its former end, or removed when the writer made it; it closes the file
// when the writer is destroyed. A name held by anything but a regular file
// (a pipe, a device, a folder) is not opened.
class TextFileWriter {
public:
    enum class Mode { Whole, Append };
    explicit TextFileWriter(const QString& path, Mode mode = Mode::Whole);
    ~TextFileWriter();
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;

    bool isOpen() const { return whole_ ? whole_->isOpen() : file_.isOpen(); }
    // Writes the text and CR LF; false when the write failed.
    bool writeLine(const QString& line);
    // Writes a line of ASCII bytes, which Windows-1252 spells as they are,
    // and CR LF; false when the write failed.
    bool writeAsciiLine(QByteArrayView line);
    // Writes the text without a line end.
    bool write(const QString& text);
    // Hands every line written so far to the system (in Whole mode the file
    // still unplaced); false when a write failed.
    bool flush();
    // Closes the file (puts it in place in Whole mode); false when some
    // write failed or the file could not be closed.
    bool close();
    // In Whole mode: gives up the file written so far, still unplaced, to be
    // placed with the other files of its run (RunFiles); nullptr when a write
    // failed (writeFailure then tells why).
    std::unique_ptr<WholeFileWriter> takeUnplaced();
    // Whether the file could not be written for lack of room: a full disk,
    // a quota or a file-size limit.
    bool noRoom() const { return whole_ ? whole_->noRoom() : noRoom_; }
    QString path() const { return file_.fileName(); }

private:
    bool put(QByteArrayView bytes);
    bool failed(); // records why the last call on the file failed; false
    void putBack();

    QFile file_;
    std::unique_ptr<WholeFileWriter> whole_;
    qint64 formerSize_ = -1; // the size the appended file had; -1 when the writer made it
    bool writeFailed_ = false;
    bool noRoom_ = false;
};

// The error of a file that could not be written, told with its cause (see
// fileWriteFailure).
Error writeFailure(const TextFileWriter& file);

// Writes every line (each ended by CR LF) as the whole file, in Whole mode;
// the failure, with its cause (writeFailure), when the file could not be
// written, and then it stays as it was.
std::optional<Error> writeTextFile(const QString& path, const QStringList& lines);

// writeTextFile, told only as whether the file was written.
bool writeTextLines(const QString& path, const QStringList& lines);

} // namespace kvr
