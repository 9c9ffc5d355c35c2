// SPDX-License-Identifier: GPL-3.0-or-later
#include "HelpBrowser.h"

#include "ChmArchive.h"

#include <QIcon>
#include <QImage>
#include <QStringDecoder>
#include <QStyle>

QUrl HelpUrl(const QString& local) {
    QUrl root;
    root.setScheme(QString::fromLatin1(HelpUrlScheme));
    root.setPath(QStringLiteral("/"));
    return root.resolved(QUrl(local));
}

QString HelpObjectPath(const QUrl& url) {
    return url.path(QUrl::FullyDecoded);
}

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent) {
    // The viewer follows links itself: pages of the help file open here, web
    // and mail addresses in the desktop's own programs.
    setOpenLinks(false);
}

// Only the help file is read. Whatever it lacks, and every other address, gets
// a value that is empty but never null: on a null value QTextDocument reads the
// address from the disk itself. A page may come from a replaced help file, and
// must not show the user's files or read /dev/zero.
QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    std::optional<QByteArray> data;
    if (name.scheme() == QLatin1String(HelpUrlScheme) && Archive != nullptr && Archive->IsOpen())
        data = Archive->Read(HelpObjectPath(name));
    switch (type) {
    case QTextDocument::HtmlResource:
        return PageText(name, data);
    case QTextDocument::ImageResource:
        return Picture(data);
    default:
        return data.value_or(QByteArray(""));
    }
}

QString HelpBrowser::PageText(const QUrl& name, const std::optional<QByteArray>& data) const {
    if (!data) {
        const QString file = Archive != nullptr ? Archive->FileName() : QString();
        return tr("<html><body><h1>Page not found</h1><p>The help file %1 has no page "
                  "%2.</p></body></html>")
            .arg(file.toHtmlEscaped(), HelpObjectPath(name).toHtmlEscaped());
    }
    // Pages name their character set in a <meta> tag; without one they are
    // taken as UTF-8.
    QStringDecoder decoder = QStringDecoder::decoderForHtml(*data);
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    return decoder.decode(*data);
}

// Pictures are decoded here. Given bytes that are no picture, or an empty
// picture, Qt's image handler loads the address named in the page as a path
// on the disk, relative to the working folder; a picture that cannot be shown
// becomes the file icon, as Qt shows one that is missing.
QImage HelpBrowser::Picture(const std::optional<QByteArray>& data) const {
    QImage picture;
    if (data)
        picture = QImage::fromData(*data);
    if (picture.isNull())
        picture = style()->standardIcon(QStyle::SP_FileIcon).pixmap(16).toImage();
    if (picture.isNull()) {
        picture = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
    }
    return picture;
}
