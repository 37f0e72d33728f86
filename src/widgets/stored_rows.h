#pragma once

#include "db_database.h"

#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace kvr {

// The rows of a query kept as the database holds them, for a grid that shows
// a few of many at a time. Each value is written once into blocks that never
// move as the rows come in (a number as its 8 bytes, text in UTF-8, bytes as
// they are; a text that repeats the one above it in its column shares its
// bytes) and becomes a Qt value only when it is read.
class StoredRows {
public:
    // Reads every row of the query; raises the query's Error.
    static StoredRows read(db::Query& query);

    int rowCount() const { return rowCount_; }
    const QStringList& fields() const { return fields_; }
    // The position of a field of the query, without regard to case; -1 when
    // the query has none.
    int fieldIndex(const QString& field) const;
    // A value as db::Query::value reads it: Null, a whole number, a real
    // number, text or bytes. Null for a row or field outside the rows.
    QVariant value(int row, int field) const;

private:
    struct Cell {
        quint32 where = 0; // block << kWithinBits | position in the block
        quint32 size : 29 = 0;
        quint32 kind : 3 = 0; // a db::Stored
    };
    static constexpr int kWithinBits = 18;
    static constexpr qsizetype kBlockSize = qsizetype(1) << kWithinBits;
    // The first block is small and each next one twice the last, up to
    // kBlockSize: most lists hold a few rows, and a large block asked for
    // and given back on every load costs the memory's pages each time.
    static constexpr qsizetype kFirstBlockSize = qsizetype(1) << 12;

    static constexpr int kCellBits = 14;
    static constexpr std::size_t kCellsPerBlock = std::size_t(1) << kCellBits;

    void add(db::Query& query, int field);
    quint32 keep(const char* data, qsizetype size);
    const Cell& cell(std::size_t index) const {
        return cellBlocks_[index >> kCellBits][index & (kCellsPerBlock - 1)];
    }
    const char* bytesOf(const Cell& cell) const;

    // A run of value bytes, filled from its start.
    struct Block {
        std::unique_ptr<char[]> bytes;
        qsizetype size = 0;
        qsizetype capacity = 0;
    };

    QStringList fields_;
    int rowCount_ = 0;
    // Row after row, fields_.size() to a row.
    std::size_t cellCount_ = 0;
    // kCellsPerBlock cells each; the first grows as rows come, the others
    // are taken whole.
    std::vector<std::vector<Cell>> cellBlocks_;
    std::vector<Block> blocks_;
};

} // namespace kvr
