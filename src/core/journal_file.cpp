#include "journal_file.h"

#include <QFile>
#include <algorithm>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvr::db {

namespace {

quint32 bigEndian32(QByteArrayView bytes, qsizetype at) {
    return (quint32(quint8(bytes[at])) << 24) | (quint32(quint8(bytes[at + 1])) << 16) |
           (quint32(quint8(bytes[at + 2])) << 8) | quint32(quint8(bytes[at + 3]));
}

bool powerOfTwoBetween(quint32 value, quint32 low, quint32 high) {
    return value >= low && value <= high && (value & (value - 1)) == 0;
}

// Where a database's first page keeps what a commit changes.
constexpr qsizetype kPageSizeAt = 16;
constexpr qsizetype kChangeCounterAt = 24;
// The header's "user version", which nothing else of the system uses: the
// mark of the transaction that wrote the page last.
constexpr qsizetype kMarkAt = 60;
constexpr qsizetype kDatabaseHeaderSize = 100;

// A journal header: a magic number (written only once the records before
// it are on the disk), the count of its records, the nonce their checksums
// start from, the database's size before the transaction, the sector size
// (the header fills one sector) and the page size.
constexpr qsizetype kJournalHeaderSize = 28;
constexpr unsigned char kJournalMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
// A record count that stands for "every record to the journal's end".
constexpr quint32 kCountFromSize = 0xffffffff;

struct Segment {
    quint32 records = 0;
    quint32 nonce = 0;
    quint32 originalPages = 0;
    quint32 sectorSize = 0;
    quint32 pageSize = 0;
};

std::optional<Segment> segmentAt(QFile& journal, qint64 at) {
    if (!journal.seek(at)) {
        return std::nullopt;
    }
    const QByteArray header = journal.read(kJournalHeaderSize);
    if (header.size() < kJournalHeaderSize ||
        !header.startsWith(QByteArrayView(kJournalMagic, sizeof kJournalMagic))) {
        return std::nullopt;
    }
    const Segment segment{bigEndian32(header, 8), bigEndian32(header, 12), bigEndian32(header, 16),
                          bigEndian32(header, 20), bigEndian32(header, 24)};
    if (!powerOfTwoBetween(segment.sectorSize, 32, 65536) ||
        !powerOfTwoBetween(segment.pageSize, 512, 65536)) {
        return std::nullopt;
    }
    return segment;
}

// The checksum SQLite gives a journal record: the segment's nonce plus
// every 200th byte of the page, counted from its end.
quint32 checksumOf(QByteArrayView page, quint32 nonce) {
    quint32 sum = nonce;
    for (qsizetype k = page.size() - 200; k > 0; k -= 200) {
        sum += quint8(page[k]);
    }
    return sum;
}

// The pages the journal keeps, read through its records in the order
// SQLite plays them back: a record that is not whole, or whose checksum is
// wrong, ends the playback, and so the reading. A transaction of this
// system writes the first page first; one of an earlier version wrote it
// when its commit began.
std::vector<JournaledPage> pagesIn(QFile& journal, const Segment& first) {
    std::vector<JournaledPage> pages;
    const qint64 size = journal.size();
    const qint64 recordSize = qint64(first.pageSize) + 8;
    qint64 at = 0;
    std::optional<Segment> segment = first;
    while (segment && segment->pageSize == first.pageSize) {
        const qint64 begin = at + segment->sectorSize;
        qint64 records = segment->records;
        if (records == kCountFromSize) {
            records = std::max<qint64>(0, (size - begin) / recordSize);
        }
        for (qint64 i = 0; i < records; ++i) {
            const qint64 record = begin + i * recordSize;
            if (record + recordSize > size || !journal.seek(record)) {
                return pages;
            }
            const QByteArray number = journal.read(4);
            const QByteArray page = journal.read(first.pageSize);
            const QByteArray checksum = journal.read(4);
            if (number.size() < 4 || page.size() < qsizetype(first.pageSize) ||
                checksum.size() < 4 ||
                checksumOf(page, segment->nonce) != bigEndian32(checksum, 0)) {
                return pages;
            }
            pages.push_back({bigEndian32(number, 0), page});
        }
        if (segment->records == kCountFromSize) {
            return pages; // such a segment runs to the journal's end
        }
        const qint64 end = begin + records * recordSize;
        at = ((end + segment->sectorSize - 1) / segment->sectorSize) * segment->sectorSize;
        segment = at + kJournalHeaderSize <= size ? segmentAt(journal, at) : std::nullopt;
    }
    return pages;
}

int execute(sqlite3* handle, const QByteArray& sql) {
    return sqlite3_exec(handle, sql.constData(), nullptr, nullptr, nullptr);
}

// The nonce of the journal the transaction of `handle` opened, read
// through SQLite's own handle of it.
std::optional<quint32> nonceOfOpenJournal(sqlite3* handle) {
    sqlite3_file* journal = nullptr;
    if (sqlite3_file_control(handle, "main", SQLITE_FCNTL_JOURNAL_POINTER, &journal) != SQLITE_OK ||
        journal == nullptr || journal->pMethods == nullptr) {
        return std::nullopt;
    }
    char nonce[4] = {};
    if (journal->pMethods->xRead(journal, nonce, sizeof nonce, 12) != SQLITE_OK) {
        return std::nullopt;
    }
    return bigEndian32(QByteArrayView(nonce, sizeof nonce), 0);
}

QByteArray markStatement(quint32 mark) {
    // SQLite keeps the number as a signed one: the same four bytes.
    return "PRAGMA main.user_version = " + QByteArray::number(qint32(mark));
}

} // namespace

std::optional<FirstPage> firstPageOf(QByteArrayView bytes) {
    static const QByteArray magic("SQLite format 3", 16); // with its final NUL
    if (bytes.size() < kDatabaseHeaderSize || !bytes.startsWith(magic)) {
        return std::nullopt;
    }
    const quint32 size =
        (quint32(quint8(bytes[kPageSizeAt])) << 8) | quint32(quint8(bytes[kPageSizeAt + 1]));
    return FirstPage{size == 1 ? 65536 : size, bigEndian32(bytes, kChangeCounterAt),
                     bigEndian32(bytes, kMarkAt)};
}

std::optional<QByteArray> Journal::originalFirstPage() const {
    for (const JournaledPage& page : pages) {
        if (page.number == 1) {
            return page.bytes;
        }
    }
    return std::nullopt;
}

std::optional<Journal> readJournal(const QString& path) {
    // Opened without waiting (a pipe put there would hold the open until
    // someone wrote into it) nor following a link, then read only when it
    // is a regular file.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat status {};
    QFile journal;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        !journal.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    const std::optional<Segment> first = segmentAt(journal, 0);
    if (!first) {
        return std::nullopt;
    }
    return Journal{first->nonce, first->pageSize, first->originalPages, pagesIn(journal, *first)};
}

std::optional<quint32> markSeenBy(sqlite3* handle) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(handle, "PRAGMA main.user_version", -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return std::nullopt;
    }
    std::optional<quint32> mark;
    if (sqlite3_step(raw) == SQLITE_ROW) {
        mark = quint32(sqlite3_column_int(raw, 0));
    }
    sqlite3_finalize(raw);
    return mark;
}

int markTransaction(sqlite3* handle) {
    const std::optional<quint32> before = markSeenBy(handle);
    if (!before) {
        return sqlite3_extended_errcode(handle);
    }
    // Writing the page's own number again is the transaction's first
    // write: it opens the journal and puts the page into it.
    int rc = execute(handle, markStatement(*before));
    if (rc != SQLITE_OK) {
        return sqlite3_extended_errcode(handle);
    }
    // Without a nonce the page keeps the number it had, as a commit of an
    // earlier version left it, and is judged as such a commit is.
    if (const std::optional<quint32> nonce = nonceOfOpenJournal(handle)) {
        rc = execute(handle, markStatement(*nonce));
    }
    return rc == SQLITE_OK ? SQLITE_OK : sqlite3_extended_errcode(handle);
}

} // namespace kvr::db
