#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The moments of a write transaction that the tests act at, seen in SQLite's
// own file access: its journal made (the transaction's first page written),
// and its journal removed, which in the rollback journal is the moment a
// commit lands (or a rollback ends), just before and just after.
namespace kvr::test {

enum class JournalEvent { Opened, Removing, Removed };

// The names SQLite may give the journal of the database at `path`.
QStringList journalNamesOf(const QString& path);

// While it lives, `seen` is told every event of the journals of every
// connection of the process, with the journal's name. Every connection of a
// test program that links this goes through a thin layer over SQLite's own
// file access, which does nothing else.
class JournalWatch {
public:
    using Seen = std::function<void(JournalEvent, const QString& journal)>;
    explicit JournalWatch(Seen seen);
    ~JournalWatch();
    JournalWatch(const JournalWatch&) = delete;
    JournalWatch& operator=(const JournalWatch&) = delete;

private:
    Seen seen_;
};

} // namespace kvr::test
