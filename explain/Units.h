// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CandidateGrid.h"

// Units numbered as the engine scans them: rows 0 to 8, columns 9 to 17,
// blocks 18 to 26 (SolveObserver.h).
inline constexpr int UnitCount = 27;
inline constexpr int FirstRowUnit = 0, FirstColumnUnit = 9, FirstBlockUnit = 18;

enum class UnitKind { Row, Column, Block };

constexpr UnitKind KindOfUnit(int unit) {
    return unit < FirstColumnUnit  ? UnitKind::Row
           : unit < FirstBlockUnit ? UnitKind::Column
                                   : UnitKind::Block;
}

// The unit's number among its kind, 0 to 8.
constexpr int UnitNumber(int unit) {
    return unit % 9;
}

// The k-th cell (0 to 8) of the unit in scan order.
constexpr int UnitCell(int unit, int k) {
    switch (KindOfUnit(unit)) {
    case UnitKind::Row:
        return CellIndex(UnitNumber(unit), k);
    case UnitKind::Column:
        return CellIndex(k, UnitNumber(unit));
    case UnitKind::Block:
        break;
    }
    return BlockCell(UnitNumber(unit), k);
}

constexpr bool UnitHoldsCell(int unit, int cell) {
    switch (KindOfUnit(unit)) {
    case UnitKind::Row:
        return cell / 9 == UnitNumber(unit);
    case UnitKind::Column:
        return cell % 9 == UnitNumber(unit);
    case UnitKind::Block:
        break;
    }
    return BlockOf(cell / 9, cell % 9) == UnitNumber(unit);
}

constexpr bool ArePeers(int a, int b) {
    return a != b &&
           (a / 9 == b / 9 || a % 9 == b % 9 || BlockOf(a / 9, a % 9) == BlockOf(b / 9, b % 9));
}
