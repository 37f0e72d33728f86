#pragma once

#include "temp_database.h"

namespace kvr::test {

// A database with the host tables after one upgrado run: the return's tables,
// the seeded PARAM rows, the chart of accounts and Reportes.
class UpgradedDatabase : public TempDatabase {
public:
    UpgradedDatabase();
};

} // namespace kvr::test
