// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QObject;

// Open in Mail Program: hands a mailto: address with the recipients and the
// subject of s1.sys (none when it does not open) and the message text as
// its body to the desktop, which starts the user's mail program. Looking up
// the registered program takes up to seconds, so this returns at once and
// done follows, unless context is gone by then, with the error text for the
// box when no mail program is registered, or nothing.
void OpenInMailProgram(const QString& mailHeaderPath, const QList<QByteArray>& body,
                       QObject* context, std::function<void(const std::optional<QString>&)> done);
