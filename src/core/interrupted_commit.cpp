#include "interrupted_commit.h"

#include "journal_file.h"
#include "leading_bytes.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>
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

// Whether every page the journal keeps of the database as it was stands so
// in the file: the file the journal was written for, before its commit
// wrote anything into it (a commit writes the first page first), or a copy
// of that file as it stood.
bool everyPageAsJournaled(const Journal& journal, int fd) {
    return std::all_of(journal.pages.begin(), journal.pages.end(), [&](const JournaledPage& page) {
        // A page past the database's old end was new: the playback drops it.
        return page.number > journal.originalPages ||
               bytesAt(fd, qint64(page.number - 1) * journal.pageSize,
                       qsizetype(journal.pageSize)) == page.bytes;
    });
}

// What the journal tells of the file open as `fd`, whose first page is `page`.
JournalStanding standingBy(const Journal& journal, const QByteArray& page, int fd) {
    const std::optional<FirstPage> now = firstPageOf(page);
    if (!now || now->pageSize != journal.pageSize) {
        return JournalStanding::AnotherFile;
    }
    const std::optional<QByteArray> original = journal.originalFirstPage();
    if (!original) {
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
    // the journal copied it from, and then every other page the journal
    // keeps stands in it as kept too. A copy of that file as it stood is
    // the same file to the journal, and playing it back there changes
    // nothing. A first page alike alone proves nothing where it bears no
    // mark: another installation at the same count of commits, last
    // written by an earlier version or another program, has the same one.
    if (page == *original) {
        return now->mark != 0 || everyPageAsJournaled(journal, fd) ? JournalStanding::OwnFile
                                                                   : JournalStanding::Unproven;
    }
    const std::optional<FirstPage> before = firstPageOf(*original);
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

// What stands at the journal's place, as the refusal names it, when it is
// no regular file.
QString whatStandsAt(const QString& journal) {
    struct stat status {};
    if (::lstat(QFile::encodeName(journal).constData(), &status) != 0) {
        return QStringLiteral("algo que no es un archivo");
    }
    if (S_ISDIR(status.st_mode)) {
        return QStringLiteral("una carpeta");
    }
    if (S_ISLNK(status.st_mode)) {
        return QStringLiteral("un enlace simbólico");
    }
    if (S_ISFIFO(status.st_mode)) {
        return QStringLiteral("una tubería (FIFO)");
    }
    if (S_ISSOCK(status.st_mode)) {
        return QStringLiteral("un socket");
    }
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) {
        return QStringLiteral("un dispositivo");
    }
    return QStringLiteral("algo que no es un archivo");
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
    struct stat status {};
    if (::lstat(QFile::encodeName(journalPath).constData(), &status) != 0) {
        return JournalStanding::None;
    }
    // Whatever stands at the journal's place is never opened unless it is
    // a regular file: a pipe would hold the open, a link or a folder would
    // be taken for a journal SQLite cannot use.
    if (!S_ISREG(status.st_mode)) {
        return JournalStanding::NotAFile;
    }
    if (aProgramIsWriting(databaseFd)) {
        return JournalStanding::None;
    }
    const std::optional<Journal> journal = readJournal(journalPath);
    if (!journal) {
        return JournalStanding::None;
    }
    return standingBy(*journal, leadingBytes(databaseFd, qsizetype(journal->pageSize)), databaseFd);
}

Error refusedJournalError(const QString& path, JournalStanding standing) {
    const QString journal = journalOf(path);
    if (standing == JournalStanding::NotAFile) {
        return Error(err::PathFileAccess,
                     QStringLiteral("La base de datos %1 no se abrió: en el lugar de su diario, "
                                    "%2, hay %3, no un archivo. Cada grabación escribe allí su "
                                    "diario, y lo que hay en ese lugar no se abre ni se toca. "
                                    "Muévalo a otra carpeta, sin tocar la base de datos, y vuelva "
                                    "a intentarlo.")
                         .arg(path, journal, whatStandsAt(journal)));
    }
    if (standing == JournalStanding::Unproven) {
        return Error(
            err::DatabaseDamaged,
            QStringLiteral("La base de datos %1 no se abrió: junto a ella quedó el diario %2 de "
                           "una grabación interrumpida, y nada de lo que ese diario guarda "
                           "prueba en qué archivo se grababa (lo dejó una versión anterior de "
                           "este programa u otro programa que usa esa base de datos, o está "
                           "dañado). Deshacerla en otro archivo lo dañaría, y no deshacerla en "
                           "el suyo dejaría media grabación: no se tocó ninguno de los dos. "
                           "Conserve ambos archivos juntos, tal como están, y pida ayuda al "
                           "soporte técnico.")
                .arg(path, journal));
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
                     .arg(path, journal));
}

bool rollBackInterruptedCommit(const QString& path) {
    struct stat status {};
    if (::lstat(QFile::encodeName(journalOf(path)).constData(), &status) != 0) {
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
