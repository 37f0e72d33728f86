#include "stored_rows.h"

#include "error.h"

#include <algorithm>
#include <cstring>

namespace kvr {

StoredRows StoredRows::read(db::Query& query) {
    StoredRows rows;
    const int width = query.columnCount();
    for (int i = 0; i < width; ++i) {
        rows.fields_ << query.columnName(i);
    }
    while (query.next()) {
        for (int i = 0; i < width; ++i) {
            rows.add(query, i);
        }
        ++rows.rowCount_;
    }
    return rows;
}

void StoredRows::add(db::Query& query, int field) {
    Cell cell;
    const db::Stored kind = query.stored(field);
    cell.kind = static_cast<quint32>(kind);
    if (kind == db::Stored::Integer) {
        const qint64 value = query.integer(field);
        cell.size = sizeof value;
        cell.where = keep(reinterpret_cast<const char*>(&value), sizeof value);
    } else if (kind == db::Stored::Real) {
        const double value = query.real(field);
        cell.size = sizeof value;
        cell.where = keep(reinterpret_cast<const char*>(&value), sizeof value);
    } else if (kind != db::Stored::Null) {
        const QByteArrayView bytes =
            kind == db::Stored::Text ? query.utf8(field) : query.blob(field);
        cell.size = static_cast<quint32>(bytes.size());
        const auto width = static_cast<std::size_t>(fields_.size());
        const Cell* above = cellCount_ >= width ? &this->cell(cellCount_ - width) : nullptr;
        if (above && above->kind == cell.kind && above->size == cell.size &&
            std::memcmp(bytes.data(), bytesOf(*above), cell.size) == 0) {
            cell.where = above->where;
        } else {
            cell.where = keep(bytes.data(), bytes.size());
        }
    }
    if (cellCount_ % kCellsPerBlock == 0) {
        cellBlocks_.emplace_back();
        if (cellBlocks_.size() > 1) {
            cellBlocks_.back().reserve(kCellsPerBlock);
        }
    }
    cellBlocks_.back().push_back(cell);
    ++cellCount_;
}

quint32 StoredRows::keep(const char* data, qsizetype size) {
    if (blocks_.empty() || blocks_.back().size + size > blocks_.back().capacity) {
        if (blocks_.size() >= (std::size_t(1) << (32 - kWithinBits))) {
            throw Error(err::Overflow); // 4 GB of values
        }
        // A value longer than a block has a block of its own.
        const qsizetype growing = std::min(
            kBlockSize, kFirstBlockSize << std::min<std::size_t>(blocks_.size(), kWithinBits));
        const qsizetype capacity = std::max(growing, size);
        blocks_.push_back(
            {std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(capacity)), 0,
             capacity});
    }
    Block& block = blocks_.back();
    const auto where = static_cast<quint32>(((blocks_.size() - 1) << kWithinBits) |
                                            static_cast<std::size_t>(block.size));
    if (size > 0) {
        std::memcpy(block.bytes.get() + block.size, data, static_cast<std::size_t>(size));
    }
    block.size += size;
    return where;
}

const char* StoredRows::bytesOf(const Cell& cell) const {
    const Block& block = blocks_[cell.where >> kWithinBits];
    return block.bytes.get() + (cell.where & ((quint32(1) << kWithinBits) - 1));
}

int StoredRows::fieldIndex(const QString& field) const {
    for (int i = 0; i < fields_.size(); ++i) {
        if (db::sameName(fields_.at(i), field)) {
            return i;
        }
    }
    return -1;
}

QVariant StoredRows::value(int row, int field) const {
    if (row < 0 || row >= rowCount_ || field < 0 || field >= fields_.size()) {
        return {};
    }
    const Cell& cell =
        this->cell(static_cast<std::size_t>(row) * static_cast<std::size_t>(fields_.size()) +
                   static_cast<std::size_t>(field));
    switch (static_cast<db::Stored>(cell.kind)) {
    case db::Stored::Integer: {
        qint64 value = 0;
        std::memcpy(&value, bytesOf(cell), sizeof value);
        return QVariant::fromValue<qlonglong>(value);
    }
    case db::Stored::Real: {
        double value = 0;
        std::memcpy(&value, bytesOf(cell), sizeof value);
        return value;
    }
    case db::Stored::Text:
        return QString::fromUtf8(bytesOf(cell), static_cast<qsizetype>(cell.size));
    case db::Stored::Blob:
        return QByteArray(bytesOf(cell), static_cast<qsizetype>(cell.size));
    case db::Stored::Null:
        break;
    }
    return {};
}

} // namespace kvr
