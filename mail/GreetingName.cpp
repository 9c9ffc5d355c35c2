// SPDX-License-Identifier: GPL-3.0-or-later
#include "GreetingName.h"

#include <QHostInfo>
#include <QPromise>
#include <QThreadPool>

#include <memory>

#include <netdb.h>
#include <sys/socket.h>

namespace {

QString CanonicalName(const QString& host) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_CANONNAME;
    addrinfo* found = nullptr;
    if (host.isEmpty() || getaddrinfo(host.toUtf8().constData(), nullptr, &hints, &found) != 0)
        return {};
    const QString name = found->ai_canonname ? QString::fromUtf8(found->ai_canonname) : QString();
    freeaddrinfo(found);
    return name;
}

} // namespace

QFuture<QString> LookUpFullHostName() {
    auto promise = std::make_shared<QPromise<QString>>();
    QFuture<QString> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise] {
        const QString host = QHostInfo::localHostName();
        QString name = CanonicalName(host);
        if (!IsFullHostName(name))
            name = IsFullHostName(host) ? host : QString();
        if (name.endsWith(QLatin1Char('.')))
            name.chop(1);
        promise->addResult(name);
        promise->finish();
    });
    return future;
}

bool IsFullHostName(const QString& name) {
    QString trimmed = name;
    if (trimmed.endsWith(QLatin1Char('.')))
        trimmed.chop(1);
    if (trimmed.isEmpty() || trimmed.size() > 253)
        return false;
    const QStringList labels = trimmed.split(QLatin1Char('.'));
    if (labels.size() < 2 ||
        labels.first().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return false;
    for (const QString& label : labels) {
        if (label.isEmpty() || label.size() > 63 || label.startsWith(QLatin1Char('-')) ||
            label.endsWith(QLatin1Char('-')))
            return false;
        for (const QChar c : label)
            if (c.unicode() > 0x7f || (!c.isLetterOrNumber() && c != QLatin1Char('-')))
                return false;
    }
    // An address such as 192.0.2.1 is no name: its last label is all digits.
    bool digits = true;
    for (const QChar c : labels.last())
        digits = digits && c.isDigit();
    return !digits;
}

QString GreetingName(const QString& fullName, const QHostAddress& local) {
    if (IsFullHostName(fullName))
        return fullName;
    bool ipv4 = false; // an IPv4 address, or one mapped into IPv6
    const quint32 v4 = local.toIPv4Address(&ipv4);
    if (ipv4)
        return QLatin1Char('[') + QHostAddress(v4).toString() + QLatin1Char(']');
    QHostAddress address = local;
    address.setScopeId(QString());
    if (address.protocol() == QAbstractSocket::IPv6Protocol)
        return QStringLiteral("[IPv6:%1]").arg(address.toString());
    // No address known (no connection): the loopback's, which names no one.
    return QStringLiteral("[127.0.0.1]");
}
