#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>
#include <functional>

// Reads a text file one line at a time: CR LF, LF and a lone CR all end a
// line, and a final line end does not make an extra empty line. Each line is
// decoded on its own: a line that is valid UTF-8 is read as UTF-8, any other
// as Windows-1252, so a file whose lines were written by different programs
// loses none of them; a UTF-8 byte order mark at the start of the file is
// dropped. Only the line in hand is held, so a huge file costs no more memory
// than its longest line, and the file is read only as often as the caller
// reads it. Each reading after the first starts with rewind().
namespace kvr {

// Told the bytes read so far and the bytes that the caller's readings together
// will read, after each block of the file. It may throw: the exception leaves
// the reader's calls as it was thrown.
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

    QFile file_;
    LineReading reading_;
    Fault fault_ = Fault::None;
    QByteArray block_;
    qsizetype at_ = 0;
    bool skipLf_ = false;  // the last line ended with CR: an LF right after it belongs to it
    bool atStart_ = false; // nothing of this reading given yet: a byte order mark may come
    qint64 done_ = 0;
    qint64 total_ = 0;
};

} // namespace kvr
