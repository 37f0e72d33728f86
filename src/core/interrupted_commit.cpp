#include "interrupted_commit.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sqlite3.h>
#include <unistd.h>

namespace kvr::db {

namespace {

QString journalOf(const QString& path) {
    return path + QStringLiteral("-journal");
}

quint32 bigEndian32(QByteArrayView bytes, qsizetype at) {
    return (quint32(quint8(bytes[at])) << 24) | (quint32(quint8(bytes[at + 1])) << 16) |
           (quint32(quint8(bytes[at + 2])) << 8) | quint32(quint8(bytes[at + 3]));
}

bool powerOfTwoBetween(quint32 value, quint32 low, quint32 high) {
    return value >= low && value <= high && (value & (value - 1)) == 0;
}

// The page size a database header gives (bytes 16 and 17; 1 stands for 65536).
quint32 pageSizeOf(QByteArrayView header) {
    const quint32 size = (quint32(quint8(header[16])) << 8) | quint32(quint8(header[17]));
    return size == 1 ? 65536 : size;
}

// Where a database header keeps its change counter, which every commit in
// a rollback journal raises by one.
constexpr qsizetype kChangeCounter = 24;

// What a journal tells of the file it was made for: the file's page size,
// and its change counter before the commit the journal undoes, read in the
// journal's copy of the file's first page when it holds one whole.
struct JournalOrigin {
    quint32 pageSize = 0;
    std::optional<quint32> changeCounter;
};

// Reads the journal as SQLite plays it back: segments of a header (a magic
// number, the count of its page records, the checksum seed, the database's
// size, the sector size and the page size) that fills one sector, then the
// records (page number, page, checksum). Nothing when it is no journal that
// SQLite would play back.
std::optional<JournalOrigin> readJournal(const QString& journalPath) {
    static constexpr unsigned char kMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
    constexpr qsizetype kHeaderSize = 28;
    constexpr quint32 kCountFromSize = 0xffffffff;
    QFile journal(journalPath);
    if (!journal.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const qint64 size = journal.size();
    std::optional<JournalOrigin> origin;
    qint64 segment = 0;
    while (segment + kHeaderSize <= size && journal.seek(segment)) {
        const QByteArray header = journal.read(kHeaderSize);
        if (header.size() < kHeaderSize || !header.startsWith(QByteArrayView(kMagic, 8))) {
            break;
        }
        const quint32 seed = bigEndian32(header, 12);
        const quint32 sectorSize = bigEndian32(header, 20);
        const quint32 pageSize = bigEndian32(header, 24);
        if (!powerOfTwoBetween(pageSize, 512, 65536) || !powerOfTwoBetween(sectorSize, 32, 65536)) {
            break;
        }
        if (!origin) {
            origin = JournalOrigin{pageSize, std::nullopt};
        }
        const qint64 recordSize = qint64(pageSize) + 8;
        const qint64 first = segment + sectorSize;
        quint32 records = bigEndian32(header, 8);
        if (records == kCountFromSize) {
            records = quint32(std::max<qint64>(0, (size - first) / recordSize));
        }
        for (quint32 i = 0; i < records; ++i) {
            const qint64 at = first + qint64(i) * recordSize;
            if (at + recordSize > size || !journal.seek(at)) {
                return origin;
            }
            const QByteArray number = journal.read(4);
            if (number.size() < 4 || bigEndian32(number, 0) != 1) {
                continue;
            }
            const QByteArray page = journal.read(recordSize - 4);
            if (page.size() < recordSize - 4) {
                return origin;
            }
            // A torn record is where SQLite stops playing back: its
            // checksum adds the seed and every 200th byte from the end.
            quint32 checksum = seed;
            for (qint64 k = qint64(pageSize) - 200; k > 0; k -= 200) {
                checksum += quint8(page[k]);
            }
            if (checksum == bigEndian32(page, pageSize)) {
                origin->changeCounter = bigEndian32(page, kChangeCounter);
            }
            return origin;
        }
        const qint64 end = first + qint64(records) * recordSize;
        segment = ((end + sectorSize - 1) / sectorSize) * sectorSize;
    }
    return origin;
}

// Whether a program holds the file's reserved lock, as SQLite's writers do
// from their first write until their journal is gone: its journal is being
// written, and is no journal to play back. Looked at through an open file
// description's lock query, which sees the locks of every process, this
// one's included. A file system without such locks tells nothing.
bool aProgramIsWriting(int databaseFd) {
    // The byte SQLite's writers lock, past the pending byte at 1 GiB.
    constexpr off_t kReservedByte = off_t(0x40000000) + 1;
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = kReservedByte;
    probe.l_len = 1;
    while (::fcntl(databaseFd, F_OFD_GETLK, &probe) != 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return probe.l_type != F_UNLCK;
}

} // namespace

bool journalIsForAnotherFile(const QString& path, int databaseFd, QByteArrayView header) {
    constexpr qsizetype kDatabaseHeaderSize = 100;
    if (header.size() < kDatabaseHeaderSize || !QFileInfo::exists(journalOf(path)) ||
        aProgramIsWriting(databaseFd)) {
        return false;
    }
    const std::optional<JournalOrigin> origin = readJournal(journalOf(path));
    if (!origin) {
        return false;
    }
    if (origin->pageSize != pageSizeOf(header)) {
        return true;
    }
    if (!origin->changeCounter) {
        return false;
    }
    // The file the journal was made for holds the count it had before the
    // commit, or the next one once the commit wrote its first page. A copy
    // of that file as the interruption left it is that file too.
    const quint32 counter = bigEndian32(header, kChangeCounter);
    return counter != *origin->changeCounter && counter != *origin->changeCounter + 1;
}

Error journalForAnotherFileError(const QString& path) {
    return Error(err::DatabaseDamaged,
                 QStringLiteral("La base de datos %1 no se abrió: junto a ella quedó el diario %2 "
                                "de una grabación interrumpida en otro archivo, que estaba en esa "
                                "ruta antes de que se pusiera allí el actual. Deshacer esa "
                                "grabación en este archivo lo dañaría. Vuelva a poner en esa ruta "
                                "el archivo en que se grababa y vuelva a intentarlo; o, para "
                                "trabajar con el archivo que ahora está allí, borre el diario %2 "
                                "y vuelva a intentarlo.")
                     .arg(path, journalOf(path)));
}

bool rollBackInterruptedCommit(const QString& path) {
    if (!QFileInfo::exists(journalOf(path))) {
        return true;
    }
    {
        QFile database(path);
        if (database.open(QIODevice::ReadOnly) &&
            journalIsForAnotherFile(path, database.handle(), database.read(100))) {
            return false;
        }
    }
    sqlite3* handle = nullptr;
    // The first read of a connection finds a journal that no program is
    // writing and plays it back into the file, then removes it.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, SQLITE_OPEN_READWRITE,
                        nullptr) == SQLITE_OK) {
        constexpr int kWaitMs = 2000;
        sqlite3_busy_timeout(handle, kWaitMs);
        sqlite3_exec(handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    sqlite3_close_v2(handle);
    return !QFileInfo::exists(journalOf(path));
}

} // namespace kvr::db
