// SPDX-License-Identifier: GPL-3.0-or-later
#include "MailServer.h"

#include <QHostAddress>

namespace {

std::optional<quint16> ParsePort(QStringView text) {
    if (text.isEmpty() || text.size() > 5)
        return std::nullopt;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    const int port = text.toInt();
    if (port < 1 || port > 65535)
        return std::nullopt;
    return static_cast<quint16>(port);
}

// Letters, digits, "-", "." and "_" (found in real host names), or
// anything beyond ASCII for an international name that the resolver turns
// into its ASCII form.
bool IsHostName(QStringView host) {
    if (host.isEmpty())
        return false;
    for (const QChar c : host) {
        if (c.unicode() > 0x7f)
            continue;
        if (!c.isLetterOrNumber() && c != QLatin1Char('-') && c != QLatin1Char('.') &&
            c != QLatin1Char('_'))
            return false;
    }
    return true;
}

} // namespace

std::optional<MailServer> ParseMailHost(const QString& text, quint16 plainPort, quint16 tlsPort) {
    QStringView rest = QStringView(text).trimmed();
    MailServer server;
    server.Port = plainPort;
    bool scheme = true;
    if (rest.startsWith(QLatin1String("smtps://"), Qt::CaseInsensitive)) {
        server.ImplicitTls = true;
        server.Port = tlsPort;
        rest = rest.mid(8);
    } else if (rest.startsWith(QLatin1String("smtp://"), Qt::CaseInsensitive)) {
        rest = rest.mid(7);
    } else {
        scheme = false;
    }
    if (scheme && rest.endsWith(QLatin1Char('/')))
        rest.chop(1);

    QStringView host = rest;
    if (rest.startsWith(QLatin1Char('['))) {
        const qsizetype close = rest.indexOf(QLatin1Char(']'));
        if (close < 0)
            return std::nullopt;
        host = rest.mid(1, close - 1);
        const QStringView after = rest.mid(close + 1);
        if (!after.isEmpty()) {
            if (!after.startsWith(QLatin1Char(':')))
                return std::nullopt;
            const std::optional<quint16> port = ParsePort(after.mid(1));
            if (!port)
                return std::nullopt;
            server.Port = *port;
        }
        const QHostAddress address(host.toString());
        if (address.protocol() != QAbstractSocket::IPv6Protocol)
            return std::nullopt;
    } else if (rest.count(QLatin1Char(':')) > 1) {
        // A bare IPv6 address; a port after one needs the brackets.
        if (QHostAddress(rest.toString()).protocol() != QAbstractSocket::IPv6Protocol)
            return std::nullopt;
    } else if (const qsizetype colon = rest.indexOf(QLatin1Char(':')); colon >= 0) {
        host = rest.left(colon);
        const std::optional<quint16> port = ParsePort(rest.mid(colon + 1));
        if (!port)
            return std::nullopt;
        server.Port = *port;
        if (!IsHostName(host))
            return std::nullopt;
    } else if (!IsHostName(host)) {
        return std::nullopt;
    }
    server.Host = host.toString();
    return server;
}
