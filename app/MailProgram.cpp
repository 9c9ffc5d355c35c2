// SPDX-License-Identifier: GPL-3.0-or-later
#include "MailProgram.h"

#include "MailHeader.h"
#include "Mailto.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include <memory>
#include <utility>

namespace {

enum class Handler { Registered, Missing, Unknown };

// How long xdg-mime may take before the desktop's own answer decides.
constexpr int LookupTimeoutMs = 10000;

// The desktop starts xdg-open and does not hear whether it found a program,
// so the registration is looked up first, by xdg-mime, whose answer comes to
// found. Inside a Flatpak or Snap sandbox the desktop portal finds the
// program instead.
void LookUpMailtoHandler(QObject* context, std::function<void(Handler)> found) {
    if (QFile::exists(QStringLiteral("/.flatpak-info")) || qEnvironmentVariableIsSet("SNAP")) {
        found(Handler::Unknown);
        return;
    }
    auto* query = new QProcess(context);
    auto* limit = new QTimer(query);
    // Whichever comes first, the answer, a failed start or the time limit,
    // decides, once.
    auto decide = [query, found = std::move(found), decided = false](Handler handler) mutable {
        if (std::exchange(decided, true))
            return;
        query->disconnect();
        query->kill(); // a killed child ends at once, so its object's end waits for nothing
        query->deleteLater();
        found(handler);
    };
    auto shared = std::make_shared<decltype(decide)>(std::move(decide));
    QObject::connect(query, &QProcess::finished, context, [query, shared] {
        (*shared)(query->readAllStandardOutput().trimmed().isEmpty() ? Handler::Missing
                                                                     : Handler::Registered);
    });
    QObject::connect(query, &QProcess::errorOccurred, context,
                     [shared](QProcess::ProcessError error) {
                         // No xdg-utils: the desktop's own answer decides.
                         if (error == QProcess::FailedToStart)
                             (*shared)(Handler::Unknown);
                     });
    limit->setSingleShot(true);
    QObject::connect(limit, &QTimer::timeout, context, [shared] { (*shared)(Handler::Unknown); });
    limit->start(LookupTimeoutMs);
    query->start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                              QStringLiteral("x-scheme-handler/mailto")});
}

} // namespace

void OpenInMailProgram(const QString& mailHeaderPath, const QList<QByteArray>& body,
                       QObject* context, std::function<void(const std::optional<QString>&)> done) {
    // Only recipients and subject are used, so the keyring is not asked.
    const MailHeader header = ReadMailHeaderFile(mailHeaderPath).value_or(MailHeader{});
    const QUrl url = MailtoUrl(ParseRecipients(header.Recipients), header.Subject, body);
    LookUpMailtoHandler(context, [url, done = std::move(done)](Handler handler) {
        if (handler != Handler::Missing && QDesktopServices::openUrl(url)) {
            done(std::nullopt);
            return;
        }
        done(QCoreApplication::translate("MailProgram",
                                         "No mail program is set up to open mail addresses.\n"
                                         "Use Save eMail Text to write the message to a file for "
                                         "your mail program."));
    });
}
