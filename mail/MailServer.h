// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

// Where the mail goes: host name or address, port, and whether TLS starts
// with the first byte (otherwise the connection starts plain and upgrades
// with STARTTLS when the server offers it).
struct MailServer {
    QString Host; // an IPv6 address without its brackets
    quint16 Port = 25;
    bool ImplicitTls = false;

    bool operator==(const MailServer&) const = default;
};

// Reads line 1 of s1.sys: "host", "host:port", "[IPv6]:port", "[IPv6]", a
// bare IPv6 address, "smtp://host[:port]" and "smtps://host[:port]" (curl's
// forms, a final "/" allowed). A bare host takes `plainPort`, smtps:// without
// a port takes `tlsPort`. Blanks around the value are ignored. Nothing for an
// empty value, a port outside 1 to 65535, or a host with blanks, "/", "@" or
// other characters no host name holds.
std::optional<MailServer> ParseMailHost(const QString& text, quint16 plainPort = 25,
                                        quint16 tlsPort = 465);
