#pragma once

#include "db_database.h"

#include <QString>
#include <map>

namespace kvr {

// The short names of the document types flagged for listings, read once:
// a listing names the type of every row it prints.
class DocTypeNames {
public:
    explicit DocTypeNames(db::Database& db);

    // The name of the type whose two-digit code matches ("6" and "06"
    // alike), then "99" is "CONSOLIDADO" and "0" is "OTROS"; "" when the
    // type has no name.
    QString name(const QString& code) const;

private:
    std::map<QString, QString> names_; // by two-digit code, the first of each
};

} // namespace kvr
