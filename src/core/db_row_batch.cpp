#include "db_row_batch.h"

#include <span>
#include <utility>

namespace kvr::db {

namespace {

// Rows per full statement. The rest of a batch goes in statements of 8, 4, 2
// and 1 rows, so a table has at most five statement texts to prepare.
constexpr int kRowsPerStatement = 16;

int largestPowerOfTwoUpTo(std::size_t n) {
    int rows = kRowsPerStatement;
    while (static_cast<std::size_t>(rows) > n) {
        rows /= 2;
    }
    return rows;
}

} // namespace

RowBatch::RowBatch(Database& db, std::shared_ptr<const TableLayout> layout)
    : db_(db), layout_(std::move(layout)) {
    pending_.reserve(kRowsPerStatement);
}

void RowBatch::add(Row row) {
    pending_.push_back(std::move(row));
    if (pending_.size() == kRowsPerStatement) {
        flush();
    }
}

void RowBatch::flush() {
    const std::vector<Row> rows = std::exchange(pending_, {});
    pending_.reserve(kRowsPerStatement);
    std::size_t first = 0;
    while (first < rows.size()) {
        const int count = largestPowerOfTwoUpTo(rows.size() - first);
        write(std::span(rows).subspan(first, static_cast<std::size_t>(count)));
        first += static_cast<std::size_t>(count);
    }
}

void RowBatch::write(std::span<const Row> rows) {
    auto it = statements_.find(rows.size());
    if (it == statements_.end()) {
        it = statements_
                 .try_emplace(rows.size(), db_,
                              insertStatement(*layout_, static_cast<int>(rows.size())))
                 .first;
    } else {
        // Every parameter is bound below.
        it->second.resetForRebinding();
    }
    Statement& insert = it->second;
    int parameter = 1;
    for (const Row& row : rows) {
        for (int i = 0; i < row.size(); ++i) {
            insert.bind(parameter++, row.value(i));
        }
    }
    insert.step();
}

} // namespace kvr::db
