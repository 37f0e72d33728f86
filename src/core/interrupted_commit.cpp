#include "interrupted_commit.h"

#include "journal_file.h"
#include "leading_bytes.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sqlite3.h>
#include <unistd.h>

namespace kvr::db {

namespace {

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

// What the journal tells of the file whose first page is `page`.
JournalStanding standingBy(const Journal& journal, const QByteArray& page) {
    const std::optional<FirstPage> now = firstPageOf(page);
    if (!now || now->pageSize != journal.pageSize) {
        return JournalStanding::AnotherFile;
    }
    if (!journal.originalFirstPage) {
        // A new database's first transaction journals no page, its first
        // page being new; once written, that page bears the transaction's
        // mark and the first count of commits.
        if (journal.originalPages == 0 && now->mark != 0) {
            return now->changeCounter == 1 && now->mark == journal.nonce
                       ? JournalStanding::OwnFile
                       : JournalStanding::AnotherFile;
        }
        return JournalStanding::Unproven;
    }
    // The commit had not written the first page yet: the file is the one
    // the journal copied it from. A copy of that file as it stood is the
    // same file to the journal, and playing it back there changes nothing.
    if (page == *journal.originalFirstPage) {
        return JournalStanding::OwnFile;
    }
    const std::optional<FirstPage> before = firstPageOf(*journal.originalFirstPage);
    if (!before) {
        return JournalStanding::Unproven;
    }
    // The commit wrote the first page: one more commit counted, and the
    // page marked with this journal's nonce; or, by an earlier version that
    // marked nothing, the mark left as it was.
    if (now->changeCounter == before->changeCounter + 1 &&
        (now->mark == journal.nonce || now->mark == before->mark)) {
        return JournalStanding::OwnFile;
    }
    return JournalStanding::AnotherFile;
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

JournalStanding journalStanding(const QString& path, int databaseFd) {
    const QString journalPath = journalOf(path);
    if (!QFileInfo::exists(journalPath) || aProgramIsWriting(databaseFd)) {
        return JournalStanding::None;
    }
    const std::optional<Journal> journal = readJournal(journalPath);
    if (!journal) {
        return JournalStanding::None;
    }
    return standingBy(*journal, leadingBytes(databaseFd, qsizetype(journal->pageSize)));
}

Error refusedJournalError(const QString& path, JournalStanding standing) {
    if (standing == JournalStanding::Unproven) {
        return Error(
            err::DatabaseDamaged,
            QStringLiteral("La base de datos %1 no se abrió: junto a ella quedó el diario %2 de "
                           "una grabación interrumpida, y ese diario no guarda la primera página "
                           "de la base de datos, que diría en qué archivo se grababa (lo dejó "
                           "una versión anterior del programa, o está dañado). Deshacerla en "
                           "otro archivo lo dañaría, y no deshacerla en el suyo dejaría media "
                           "grabación: no se tocó ninguno de los dos. Conserve ambos archivos "
                           "juntos, tal como están, y pida ayuda al soporte técnico.")
                .arg(path, journalOf(path)));
    }
    return Error(err::DatabaseDamaged,
                 QStringLiteral("La base de datos %1 no se abrió: junto a ella quedó el diario %2 "
                                "de una grabación interrumpida en otro archivo (otra base de "
                                "datos, o una copia de esta que siguió grabando por su cuenta), "
                                "no en el que ahora está en esa ruta. Deshacerla en este archivo "
                                "lo dañaría: no se tocó ninguno de los dos. Si el archivo en que "
                                "se grababa está en otro lugar, póngalo en esa ruta y vuelva a "
                                "intentarlo: la grabación se deshará en él. Para trabajar con el "
                                "archivo que ahora está allí, mueva el diario %2 a otra carpeta, "
                                "sin borrarlo, y vuelva a intentarlo.")
                     .arg(path, journalOf(path)));
}

bool rollBackInterruptedCommit(const QString& path) {
    if (!QFileInfo::exists(journalOf(path))) {
        return true;
    }
    {
        QFile database(path);
        if (!database.open(QIODevice::ReadOnly) ||
            isRefused(journalStanding(path, database.handle()))) {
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
