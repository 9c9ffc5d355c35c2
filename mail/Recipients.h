// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

// One entry of an address list: the display name (may be empty) and the
// address as it stands.
struct MailAddress {
    QString Name;
    QString Address;

    bool operator==(const MailAddress&) const = default;
};

// Parses the recipient line in the manner of an RFC 5322 address list
// (section 3.4): entries are separated by commas, a semicolon also ends one;
// quoted strings and comments may hold either without splitting an entry;
// text up to a colon (a group name) is dropped; empty entries and "<>" are
// dropped. An entry without a display name takes its comment as the name, as
// mail readers do.
QList<MailAddress> ParseRecipients(const QString& line);
