#pragma once

#include "CandidateGrid.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

// Helpers shared by the puzzle file and mail text tests.

// A grid from 81 digits, "0" for a cell without a value: {d} or all digits, as
// reading the cells gives it.
inline CandidateGrid GridOf(const char* rows) {
    CandidateGrid grid{};
    for (int i = 0; i < CellCount; ++i) {
        const int d = rows[i] - '0';
        if (d == 0)
            grid[i] = AllDigits;
        else
            grid[i].Include(d);
    }
    return grid;
}

// A file's bytes, or "<missing>" when it cannot be opened.
inline QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}
