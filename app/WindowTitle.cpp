// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowTitle.h"

#include "Version.h"

#include <QCoreApplication>

QString MainWindowTitle(const QString& fileName, int shownIndex, int count) {
    QString source = fileName;
    if (count > 1) {
        const QString place =
            QCoreApplication::translate("TMain", "%1 of %2").arg(shownIndex + 1).arg(count);
        source = source.isEmpty() ? place : QStringLiteral("%1 (%2)").arg(source, place);
    }
    const QString caption = QLatin1String(GridmereCaption);
    return source.isEmpty() ? caption : QStringLiteral("%1 - %2").arg(caption, source);
}
