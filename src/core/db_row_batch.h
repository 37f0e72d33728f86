#pragma once

#include "db_row.h"

#include <map>
#include <span>
#include <vector>

namespace kvr::db {

// Stores rows of one table several at a time: each INSERT carries a batch of
// rows, in the order they were added. Inside a savepoint every statement costs
// its own statement journal, so a batch makes that cost once for many rows.
// A refusal raises from add() or flush() and leaves the rows of the failing
// statement unwritten; the caller's savepoint takes back the rest.
class RowBatch {
public:
    RowBatch(Database& db, std::shared_ptr<const TableLayout> layout);

    // Adds a row of the batch's layout; writes the batch once it is full.
    void add(Row row);
    // Writes the rows still waiting.
    void flush();

private:
    void write(std::span<const Row> rows);

    Database& db_;
    std::shared_ptr<const TableLayout> layout_;
    std::vector<Row> pending_;
    // The INSERT of each number of rows, prepared once for the whole batch.
    std::map<std::size_t, Statement> statements_;
};

} // namespace kvr::db
