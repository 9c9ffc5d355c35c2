// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFuture>
#include <QHostAddress>
#include <QString>

// The machine's fully qualified host name as the system's resolver gives it
// (getaddrinfo with AI_CANONNAME, /etc/hosts first), or an empty text when
// it has none: a bare name, "localhost", or no answer. The lookup may wait
// for a name server, so it runs on a worker thread; call from any thread.
QFuture<QString> LookUpFullHostName();

// Whether the name is a fully qualified domain name a server can check:
// letters, digits and hyphens in labels of 1 to 63 characters, at least two
// labels, no "localhost", a final dot allowed.
bool IsFullHostName(const QString& name);

// The argument of EHLO and HELO (RFC 5321, 4.1.1.1): the fully qualified
// name when there is one, else an address literal of the connection's local
// end as RFC 5321, 4.1.3 writes it, "[192.0.2.1]" or "[IPv6:2001:db8::1]"
// (an IPv4 address mapped into IPv6 written as IPv4, a scope dropped).
QString GreetingName(const QString& fullName, const QHostAddress& local);
