// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GridHistory.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// What the window keeps from one run to the next: the grid and its undo
// history.
struct Session {
    GridState Now;
    std::vector<GridStep> Steps;
    int DoneCount = 0; // steps 0 .. DoneCount - 1 are done, the rest undone
};

// The session as text, one line each:
//   gridmere-session 1
//   now <cells> <givens>
//   done <count>
//   step <cells before> <givens before> <cells after> <givens after> <name>
// where a grid is 81 digits "0" to "9". The name is the rest of the line.
QByteArray SessionText(const Session& session);

// The session of such a text, or the reason it is not one.
struct SessionReadResult {
    std::optional<Session> Read;
    QString Error;
};
SessionReadResult SessionOfText(const QByteArray& text);

// The file in the user's data folder that keeps the session between runs.
QString SessionFilePath();

// Writes the session to path; false with the reason in *error on failure.
bool SaveSession(const QString& path, const Session& session, QString* error);
// The session in path; nothing, and no error, when there is no such file.
SessionReadResult LoadSession(const QString& path);
