#include "temp_database.h"

#include "host_tables.h"

namespace kvr::test {

TempDatabase::TempDatabase(Tables tables, const QString& fileName)
    : path_(dir_.filePath(fileName)), db_(db::Database::create(path_, {200})) {
    if (tables == Tables::Host) {
        createHostTables(*db_);
    }
}

} // namespace kvr::test
