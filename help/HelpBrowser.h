// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QTextBrowser>

#include <optional>

class ChmArchive;

// Pages of the help file are addressed as "chm:/page.html#anchor", so that
// links and pictures inside a page resolve against the page's own path.
inline constexpr char HelpUrlScheme[] = "chm";

// The URL of a page given relative to the help file's root, as the contents
// and index files and the default topic give them.
QUrl HelpUrl(const QString& local);
// The object path inside the help file that a help URL names ("/page.html").
QString HelpObjectPath(const QUrl& url);

// A text browser that reads its pages, style sheets and pictures from the
// help file, and nothing from the disk.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit HelpBrowser(QWidget* parent = nullptr);

    // The browser does not own the archive; it may be closed (or null) to show
    // nothing.
    void SetArchive(const ChmArchive* archive) { Archive = archive; }

    QVariant loadResource(int type, const QUrl& name) override;

private:
    QString PageText(const QUrl& name, const std::optional<QByteArray>& data) const;
    QImage Picture(const std::optional<QByteArray>& data) const;

    const ChmArchive* Archive = nullptr;
};
