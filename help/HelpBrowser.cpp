#include "HelpBrowser.h"

#include "ChmArchive.h"

#include <QStringDecoder>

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

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    if (name.scheme() != QLatin1String(HelpUrlScheme) || Archive == nullptr || !Archive->IsOpen()) {
        return QVariant();
    }
    const QString path = HelpObjectPath(name);
    const std::optional<QByteArray> data = Archive->Read(path);
    if (type != QTextDocument::HtmlResource) {
        return data ? QVariant(*data) : QVariant();
    }
    if (!data) {
        return tr("<html><body><h1>Page not found</h1><p>The help file %1 has no page "
                  "%2.</p></body></html>")
            .arg(Archive->FileName().toHtmlEscaped(), path.toHtmlEscaped());
    }
    // Pages name their character set in a <meta> tag; without one they are
    // taken as UTF-8.
    QStringDecoder decoder = QStringDecoder::decoderForHtml(*data);
    if (!decoder.isValid()) {
        decoder = QStringDecoder(QStringDecoder::Utf8);
    }
    return QString(decoder.decode(*data));
}
