// SPDX-License-Identifier: GPL-3.0-or-later
#include "PuzzleTransfer.h"

#include "ErrorBox.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

namespace {

// The file's name as the file system holds it. The address carries its bytes
// percent-encoded, and a name that is not UTF-8 survives only there: as text
// (toLocalFile) its other bytes would become replacement characters. An
// address with a host names the file as toLocalFile does.
QByteArray LocalFileName(const QUrl& url) {
    if (!url.host().isEmpty())
        return QFile::encodeName(url.toLocalFile());
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
}

// The puzzle in text, or nothing after the error box has said what held no
// puzzle (the clipboard, the dropped text) and why.
std::optional<Digits> PuzzleOrReason(QWidget* parent, const QString& text, const QString& refusal) {
    const PuzzleTextResult result = ReadPuzzleText(text);
    if (result.Kind == PuzzleTextKind::Puzzle)
        return result.Digits;
    ShowErrorBox(parent, refusal.arg(result.Reason));
    return std::nullopt;
}

} // namespace

void CopyGridToClipboard(const Digits& digits) {
    QGuiApplication::clipboard()->setText(QString::fromLatin1(FormatPuzzleLine(digits)));
}

std::optional<Digits> PuzzleFromClipboard(QWidget* parent) {
    return PuzzleOrReason(
        parent, QGuiApplication::clipboard()->text(),
        QCoreApplication::translate("PuzzleTransfer", "The clipboard holds no puzzle:\n%1."));
}

bool ClipboardHoldsPuzzle() {
    return ReadPuzzleText(QGuiApplication::clipboard()->text()).Kind == PuzzleTextKind::Puzzle;
}

std::optional<DroppedPuzzle> DroppedPuzzleOf(const QMimeData* data) {
    if (data == nullptr)
        return std::nullopt;
    if (data->hasUrls()) {
        for (const QUrl& url : data->urls()) {
            if (url.isLocalFile())
                return DroppedPuzzle{LocalFileName(url), QString()};
        }
        // A link to the web comes with its address as text, which is no
        // puzzle; it is not taken at all.
        return std::nullopt;
    }
    if (data->hasText())
        return DroppedPuzzle{QByteArray(), data->text()};
    return std::nullopt;
}

std::optional<Digits> PuzzleFromDroppedText(QWidget* parent, const QString& text) {
    return PuzzleOrReason(
        parent, text,
        QCoreApplication::translate("PuzzleTransfer", "The dropped text holds no puzzle:\n%1."));
}
