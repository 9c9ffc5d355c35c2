// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The file of the program's own settings (zoom, shading, recent files) in the
// user's configuration folder, under a name that outlives an upgrade.
QString SettingsFilePath();
