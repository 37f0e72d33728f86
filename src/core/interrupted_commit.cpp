#include "interrupted_commit.h"

#include "file_identity.h"
#include "journal_owner.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sqlite3.h>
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

// Whether SQLite would play the journal back: it starts with a header
// (a magic number, the count of its page records, the checksum seed, the
// database's size, the sector size and the page size). Even one that holds
// no page record cuts the file back to the size the header gives.
bool isPlayable(const QString& journalPath) {
    static constexpr unsigned char kMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
    constexpr qsizetype kHeaderSize = 28;
    QFile journal(journalPath);
    if (!journal.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray header = journal.read(kHeaderSize);
    return header.size() == kHeaderSize && header.startsWith(QByteArrayView(kMagic, 8)) &&
           powerOfTwoBetween(bigEndian32(header, 20), 32, 65536) &&
           powerOfTwoBetween(bigEndian32(header, 24), 512, 65536);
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

QString databaseFileOf(const QString& path) {
    const QFileInfo file(path);
    const QString canonical = file.canonicalFilePath();
    return canonical.isEmpty() ? file.absoluteFilePath() : canonical;
}

QString journalOf(const QString& path) {
    return databaseFileOf(path) + QStringLiteral("-journal");
}

bool journalIsForAnotherFile(const QString& path, int databaseFd) {
    const QString journal = journalOf(path);
    if (!QFileInfo::exists(journal) || aProgramIsWriting(databaseFd) || !isPlayable(journal)) {
        return false;
    }
    const std::optional<FileIdentity> file = fileIdentityOf(databaseFd);
    return !file || !isRecordedJournalOwner(databaseFileOf(path), *file);
}

Error journalForAnotherFileError(const QString& path) {
    return Error(err::DatabaseDamaged,
                 QStringLiteral("La base de datos %1 no se abrió: junto a ella quedó el diario %2 "
                                "de una grabación interrumpida, y no consta que esa grabación se "
                                "hiciera en el archivo que ahora está en esa ruta (pudo hacerse en "
                                "otro archivo que estuvo allí, o en aquel del que este es una "
                                "copia). Deshacerla en otro archivo lo dañaría. Vuelva a poner en "
                                "esa ruta el archivo en que se grababa y vuelva a intentarlo; o, "
                                "para trabajar con el archivo que ahora está allí, borre el diario "
                                "%2 y vuelva a intentarlo.")
                     .arg(path, journalOf(path)));
}

bool rollBackInterruptedCommit(const QString& path) {
    if (!QFileInfo::exists(journalOf(path))) {
        return true;
    }
    {
        QFile database(path);
        if (!database.open(QIODevice::ReadOnly) ||
            journalIsForAnotherFile(path, database.handle())) {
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
