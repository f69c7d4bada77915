// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/block_builders.h"

namespace kv::sim {

std::string BuildRefsBlock(FieldStyle style, const PointList& values) {
    std::string block;
    // The fields are joined with no separator, so the block is 16 × FieldWidth(style) characters
    // long.
    for (int value : values) {
        block += RefsField(style, value);
    }
    return block;
}

std::string BuildMapRowBlock(const EcuTables& tables, int row) {
    std::string block;
    // Columns are 1-based as Cell takes them, and each cell's cleared flag goes on to RefsField
    // with its value.
    for (int column = 1; column <= 16; ++column) {
        const MapCellValue& cell = tables.Cell(row, column);
        block += RefsField(FieldStyle::MapCell, cell.value, cell.cleared);
    }
    return block;
}

std::string BuildMapDump(const EcuTables& tables) {
    std::string dump;
    // Reserves the full 1280 characters up front, since 16 rows of 80 characters are appended.
    dump.reserve(kMapDumpLength);
    for (int row = 1; row <= 16; ++row) {
        dump += BuildMapRowBlock(tables, row);
    }
    return dump;
}

} // namespace kv::sim
