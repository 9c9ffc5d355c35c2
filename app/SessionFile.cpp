// SPDX-License-Identifier: GPL-3.0-or-later
#include "SessionFile.h"

#include "RegularFile.h"
#include "SafeWrite.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Saves a session as lines of text and reads it back. The first line is this header, the second
// the current grid, the third the count of steps done, and each further line one step with its
// grids before and after and its name. SaveSession writes what SessionText builds; LoadSession
// passes the file's bytes to SessionOfText, which checks every line and gives either a whole
// session or a reason, never a part of one. A change to the layout has to be made in both the
// writer and the reader.
constexpr char Header[] = "gridmere-session 1";
// A thousand steps of about 350 bytes each, with room to spare.
constexpr qsizetype SizeCap = 1 << 20;

// One character per cell in cell order, with no separator, so a grid is a single field between
// spaces.
QByteArray GridText(const Digits& digits) {
    QByteArray text(CellCount, '0');
    for (int cell = 0; cell < CellCount; ++cell)
        text[cell] = DigitChar(digits[cell]);
    return text;
}

// The reverse of GridText: a wrong length or one character that CharDigit refuses rejects the
// whole grid.
std::optional<Digits> GridOfText(const QByteArray& text) {
    if (text.size() != CellCount)
        return std::nullopt;
    Digits digits;
    for (int cell = 0; cell < CellCount; ++cell) {
        const int digit = CharDigit(static_cast<unsigned char>(text[cell]));
        if (digit < 0)
            return std::nullopt;
        digits[cell] = static_cast<std::uint8_t>(digit);
    }
    return digits;
}

// Two grids from fields first and first + 1.
std::optional<GridState> StateOf(const QList<QByteArray>& fields, qsizetype first) {
    // Checked before indexing, as the fields come from a file: with first = 3 there must be at
    // least five.
    if (fields.size() < first + 2)
        return std::nullopt;
    const std::optional<Digits> cells = GridOfText(fields[first]);
    const std::optional<Digits> givens = GridOfText(fields[first + 1]);
    if (!cells || !givens)
        return std::nullopt;
    return GridState{*cells, *givens};
}

SessionReadResult Failed(const QString& reason) {
    return {std::nullopt, reason};
}

} // namespace

QByteArray SessionText(const Session& session) {
    QByteArray text = QByteArray(Header) + '\n';
    text += "now " + GridText(session.Now.Cells) + ' ' + GridText(session.Now.Givens) + '\n';
    text += "done " + QByteArray::number(session.DoneCount) + '\n';
    for (const GridStep& step : session.Steps) {
        QString name = step.Name;
        // A line end inside the name would split the step in two on reading. Spaces may stay,
        // because the name comes last.
        name.replace(QLatin1Char('\n'), QLatin1Char(' '));
        text += "step " + GridText(step.Before.Cells) + ' ' + GridText(step.Before.Givens) + ' ' +
                GridText(step.After.Cells) + ' ' + GridText(step.After.Givens) + ' ' +
                name.toUtf8() + '\n';
    }
    return text;
}

SessionReadResult SessionOfText(const QByteArray& text) {
    // A session without steps gives exactly four pieces: header, grid, count and the empty one
    // after the last line end.
    const QList<QByteArray> lines = text.split('\n');
    // The last line ends in a line end, so the split leaves an empty piece.
    if (lines.size() < 4 || lines.first() != Header || !lines.last().isEmpty())
        return Failed(QStringLiteral("not a saved session"));
    Session session;
    const QList<QByteArray> now = lines[1].split(' ');
    const std::optional<GridState> state = StateOf(now, 1);
    if (now.size() != 3 || now[0] != "now" || !state)
        return Failed(QStringLiteral("line 2 is no grid"));
    session.Now = *state;
    const QList<QByteArray> done = lines[2].split(' ');
    bool number = false;
    // When the line has the wrong shape, toInt is not called and number stays false, so the one
    // test below covers both a bad shape and a bad number.
    session.DoneCount = done.size() == 2 && done[0] == "done" ? done[1].toInt(&number) : 0;
    if (!number)
        return Failed(QStringLiteral("line 3 is no count of steps"));
    // Stops before the empty last piece. The index counts from 0, so the messages add 1.
    for (qsizetype line = 3; line + 1 < lines.size(); ++line) {
        const QList<QByteArray> fields = lines[line].split(' ');
        const std::optional<GridState> before = StateOf(fields, 1);
        const std::optional<GridState> after = StateOf(fields, 3);
        // Six fields are the word, four grids and the name; an empty name still counts, as the
        // space before it leaves an empty field.
        if (fields.size() < 6 || fields[0] != "step" || !before || !after)
            return Failed(QStringLiteral("line %1 is no step").arg(line + 1));
        // The name is all that follows the fifth space.
        const QByteArray& whole = lines[line];
        // Taken from the whole line, since the split has cut a name with spaces into pieces. With
        // 81 cells nameStart goes 0, 5, 87, 169, 251, 333.
        qsizetype nameStart = 0;
        for (int space = 0; space < 5; ++space)
            nameStart = whole.indexOf(' ', nameStart) + 1;
        session.Steps.push_back({*before, *after, QString::fromUtf8(whole.mid(nameStart))});
    }
    // Both ends are allowed: with three steps the count may be 0 (none done) to 3 (all done).
    if (session.DoneCount < 0 || session.DoneCount > qsizetype(session.Steps.size()))
        return Failed(QStringLiteral("the count of steps done is out of range"));
    return {session, {}};
}

QString SessionFilePath() {
    // A fixed folder, as for the mail templates: the application's name
    // carries the version, and the session must outlive an upgrade.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/gridmere/session");
}

// The reason is written to error only on failure, and error must not be null.
bool SaveSession(const QString& path, const Session& session, QString* error) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    const SaveResult result = ReplaceFile(path, {SessionText(session)});
    if (result.Kind == SaveKind::Saved)
        return true;
    *error = result.Reason;
    return false;
}

SessionReadResult LoadSession(const QString& path) {
    // A missing file is no failure: both the session and the reason come back empty. exists()
    // follows links, so a link to a missing target is tested separately and goes on to the reader
    // instead of passing for no session.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return {};
    const RegularFileResult file = ReadRegularFile(path, SizeCap);
    if (file.Kind == RegularFileKind::TooLarge)
        return Failed(QStringLiteral("larger than %1 bytes").arg(SizeCap));
    if (file.Kind != RegularFileKind::Read)
        return Failed(file.Reason);
    return SessionOfText(file.Bytes);
}
