// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

// The eleven toolbar pictures, numbered as the window's image list numbers them.
enum class ToolPicture {
    New = 0,
    Load = 1,
    Save = 2,
    Run = 3,
    SetupMail = 4,
    SendMail = 5,
    SaveMailText = 6,
    Help = 7,
    Exit = 8,
    NextStep = 9,
    Training = 10,
};

// The desktop theme's icon for the picture, or our own drawing of it where the
// theme has none (as under a bare X server), so no button is ever blank.
QIcon ToolIcon(ToolPicture picture);

// Our own drawing alone, at 16 x 16 and 32 x 32 pixels.
QIcon DrawnToolIcon(ToolPicture picture);

// The freedesktop icon name asked of the theme.
const char* ToolIconName(ToolPicture picture);
