#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>
#include <functional>

// Reads a text file one line at a time by the reading rule of text_file.h:
// CR LF, LF and a lone CR all end a line, a final line end does not make an
// extra empty line, and a file that is valid UTF-8 holding non-ASCII bytes is
// read as UTF-8 (its byte order mark dropped), any other as Windows-1252.
// Only the line in hand is held, so a huge file costs no more memory than its
// longest line. The encoding is learnt at the first line that holds non-ASCII
// bytes, by one reading of the rest of the file (up to a line past the
// longest allowed, where every reading stops with its fault after giving the
// lines before it); a file all ASCII is read only as often as the caller
// reads it. Each reading after the first starts with rewind().
namespace kvr {

// Told the bytes read so far and the bytes that the caller's readings together
// will read, after each block of the file (the bytes read once more to learn
// the encoding move nothing). It may throw: the exception leaves the
// reader's calls as it was thrown.
using ReadProgress = std::function<void(qint64 done, qint64 total)>;

struct LineReading {
    // The bytes a line may hold, its line end aside; 0 lets any length pass.
    qsizetype longestLine = 0;
    // How many times the caller reads the file through after it is opened.
    int readings = 1;
    ReadProgress progress = {};
};

class TextLineReader {
public:
    enum class Fault {
        None,
        Unreadable,     // missing, or it cannot be opened or read
        NotRegularFile, // a folder, a device, a pipe or a link to one
        LineTooLong,    // a line passed the longest allowed; nothing after it was read
    };

    explicit TextLineReader(const QString& path, LineReading reading = {});

    Fault fault() const { return fault_; }
    // The next line of the current reading; false at its end or on a fault.
    bool next(QString& line);
    // Starts another reading from the first line.
    void rewind();

private:
    bool nextBytes(QByteArray& line);
    bool fill();
    void learnEncoding(const QByteArray& firstNonAscii);

    QFile file_;
    LineReading reading_;
    Fault fault_ = Fault::None;
    QByteArray block_;
    qsizetype at_ = 0;
    bool skipLf_ = false; // the last line ended with CR: an LF right after it belongs to it
    bool utf8_ = false;
    bool encodingKnown_ = false; // learnt at the first line with non-ASCII bytes
    bool learning_ = false;      // reading on to learn it
    qint64 lineNumber_ = 0;      // lines given so far in this reading
    qint64 done_ = 0;
    qint64 total_ = 0;
};

} // namespace kvr
