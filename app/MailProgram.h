// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// Open in Mail Program: hands a mailto: address with the recipients and the
// subject of s1.sys (none when it does not open) and the message text as
// its body to the desktop, which starts the user's mail program. The error
// text for the box when no mail program is registered, or nothing.
std::optional<QString> OpenInMailProgram(const QString& mailHeaderPath,
                                         const QList<QByteArray>& body);
