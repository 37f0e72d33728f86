#include "db_write_watch.h"

#include <algorithm>
#include <utility>

namespace kvr::db {

WriteWatch::WriteWatch(Database& db, QStringList tables, std::function<void()> before)
    : db_(db), tables_(std::move(tables)), before_(std::move(before)) {
    db_.watches_.push_back(this);
}

WriteWatch::~WriteWatch() {
    std::erase(db_.watches_, this);
}

void WriteWatch::beforeWriting(const QStringList& written) {
    if (paused_ > 0 || running_) {
        return;
    }
    const bool watched = std::any_of(written.begin(), written.end(), [this](const QString& table) {
        return tables_.contains(table, Qt::CaseInsensitive);
    });
    if (!watched) {
        return;
    }
    running_ = true;
    try {
        before_();
    } catch (...) {
        running_ = false;
        throw;
    }
    running_ = false;
}

} // namespace kvr::db
