#pragma once

#include "db_database.h"

#include <QStringList>
#include <functional>

namespace kvr::db {

// A step run before every statement that is about to write one of some
// tables, in that statement's transaction and before it changes any row.
// SQLite itself tells which tables a statement writes, as it prepares it,
// so no writer passes unseen, whatever route its statement takes. A watch
// ends with the object; a connection may have several.
class WriteWatch {
public:
    WriteWatch(Database& db, QStringList tables, std::function<void()> before);
    ~WriteWatch();
    WriteWatch(const WriteWatch&) = delete;
    WriteWatch& operator=(const WriteWatch&) = delete;

    // While one lives, the watch runs nothing: for a writer that makes
    // itself what the step would make.
    class Paused {
    public:
        explicit Paused(WriteWatch* watch) : watch_(watch) {
            if (watch_) {
                ++watch_->paused_;
            }
        }
        ~Paused() {
            if (watch_) {
                --watch_->paused_;
            }
        }
        Paused(const Paused&) = delete;
        Paused& operator=(const Paused&) = delete;

    private:
        WriteWatch* watch_;
    };

private:
    friend class Database;
    // `written`: the tables the statement about to run writes.
    void beforeWriting(const QStringList& written);

    Database& db_;
    QStringList tables_;
    std::function<void()> before_;
    int paused_ = 0;
    bool running_ = false; // the step's own statements are not watched
};

} // namespace kvr::db
