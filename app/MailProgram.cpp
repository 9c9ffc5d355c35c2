// SPDX-License-Identifier: GPL-3.0-or-later
#include "MailProgram.h"

#include "MailHeader.h"
#include "Mailto.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QProcess>

namespace {

enum class Handler { Registered, Missing, Unknown };

// The desktop starts xdg-open and does not hear whether it found a program,
// so the registration is looked up first. Inside a Flatpak or Snap sandbox
// the desktop portal finds the program instead.
Handler MailtoHandler() {
    if (QFile::exists(QStringLiteral("/.flatpak-info")) || qEnvironmentVariableIsSet("SNAP"))
        return Handler::Unknown;
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                             QStringLiteral("x-scheme-handler/mailto")});
    if (!query.waitForStarted(5000))
        return Handler::Unknown; // no xdg-utils: the desktop's own answer decides
    if (!query.waitForFinished(10000)) {
        query.kill();
        query.waitForFinished(1000);
        return Handler::Unknown;
    }
    return query.readAllStandardOutput().trimmed().isEmpty() ? Handler::Missing
                                                             : Handler::Registered;
}

} // namespace

std::optional<QString> OpenInMailProgram(const QString& mailHeaderPath,
                                         const QList<QByteArray>& body) {
    // Only recipients and subject are used, so the keyring is not asked.
    const MailHeader header = ReadMailHeaderFile(mailHeaderPath).value_or(MailHeader{});
    const QUrl url = MailtoUrl(ParseRecipients(header.Recipients), header.Subject, body);
    if (MailtoHandler() != Handler::Missing && QDesktopServices::openUrl(url))
        return std::nullopt;
    return QCoreApplication::translate("MailProgram",
                                       "No mail program is set up to open mail addresses.\n"
                                       "Use Save eMail Text to write the message to a file for "
                                       "your mail program.");
}
