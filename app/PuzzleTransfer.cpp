// SPDX-License-Identifier: GPL-3.0-or-later
#include "PuzzleTransfer.h"

#include "ErrorBox.h"
#include "PuzzleReader.h"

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

// The puzzles in text, or nothing after the error box has said what held no
// puzzle (the clipboard, the dropped text) and why.
std::optional<PuzzleSource> PuzzlesOrReason(QWidget* parent, const QString& text,
                                            const QString& html, const QString& refusal) {
    PuzzleReadResult result = ReadPuzzles(text, html);
    if (!result.Puzzles.empty())
        return PuzzleSource{std::move(result.Puzzles), result.SkippedLines, QString()};
    ShowErrorBox(parent, refusal.arg(result.Reason));
    return std::nullopt;
}

} // namespace

void CopyGridToClipboard(const Digits& digits) {
    QGuiApplication::clipboard()->setText(QString::fromLatin1(FormatPuzzleLine(digits)));
}

std::optional<PuzzleSource> PuzzlesFromClipboard(QWidget* parent) {
    const QString refusal =
        QCoreApplication::translate("PuzzleTransfer", "The clipboard holds no puzzle:\n%1.");
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // A copied file comes as its address, which is no puzzle text.
    if (data != nullptr && data->hasUrls()) {
        ShowErrorBox(parent, QCoreApplication::translate(
                                 "PuzzleTransfer",
                                 "The clipboard holds a copied file, not its text: open it with "
                                 "Load Puzzle (F2), or drop it on the window."));
        return std::nullopt;
    }
    if (data == nullptr || (!data->hasText() && !data->hasHtml())) {
        ShowErrorBox(parent, QCoreApplication::translate(
                                 "PuzzleTransfer",
                                 "The clipboard holds no text, so no puzzle: copy the puzzle "
                                 "as text."));
        return std::nullopt;
    }
    return PuzzlesOrReason(parent, data->text(), data->hasHtml() ? data->html() : QString(),
                           refusal);
}

std::optional<DroppedPuzzle> DroppedPuzzleOf(const QMimeData* data) {
    if (data == nullptr)
        return std::nullopt;
    if (data->hasUrls()) {
        for (const QUrl& url : data->urls()) {
            if (url.isLocalFile())
                return DroppedPuzzle{LocalFileName(url), QString(), QString()};
        }
        // A link to the web comes with its address as text, which is no
        // puzzle; it is not taken at all.
        return std::nullopt;
    }
    if (data->hasText() || data->hasHtml())
        return DroppedPuzzle{QByteArray(), data->text(),
                             data->hasHtml() ? data->html() : QString()};
    return std::nullopt;
}

std::optional<PuzzleSource> PuzzlesFromDroppedText(QWidget* parent, const DroppedPuzzle& dropped) {
    return PuzzlesOrReason(
        parent, dropped.Text, dropped.Html,
        QCoreApplication::translate("PuzzleTransfer", "The dropped text holds no puzzle:\n%1."));
}
