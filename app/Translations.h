// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>

class QCoreApplication;

// Installs the program's translation for the locale, with Qt's own for its
// dialogs and standard buttons. English, the program's own language, needs
// neither; a language without a translation stays English too.
void InstallTranslations(QCoreApplication& application, const QLocale& locale = QLocale());
