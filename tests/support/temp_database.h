#pragma once

#include "db_database.h"

#include <QTemporaryDir>
#include <memory>

namespace kvr::test {

// A database file in a temporary folder, removed with the object. With host
// tables it holds what the host's installation creates.
class TempDatabase {
public:
    enum class Tables { None, Host };
    explicit TempDatabase(Tables tables = Tables::Host, const QString& fileName = "kvr.db");

    const QString& path() const { return path_; }
    QString folder() const { return dir_.path() + u'/'; }
    db::Database& db() { return *db_; }

private:
    QTemporaryDir dir_;
    QString path_;
    std::unique_ptr<db::Database> db_;
};

} // namespace kvr::test
