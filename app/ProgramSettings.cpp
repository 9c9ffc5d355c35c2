// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramSettings.h"

#include <QStandardPaths>

// Only builds the path, from the user's generic configuration folder; nothing is created or
// opened.
QString SettingsFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/gridmere/gridmere.conf");
}
