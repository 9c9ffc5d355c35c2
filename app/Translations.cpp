// SPDX-License-Identifier: GPL-3.0-or-later
#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

void Install(QCoreApplication& application, const QLocale& locale, const QString& name,
             const QString& folder) {
    auto* translator = new QTranslator(&application);
    if (translator->load(locale, name, QStringLiteral("_"), folder))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

void InstallTranslations(QCoreApplication& application, const QLocale& locale) {
    // Qt's translations come with the system's Qt, the keyring library's
    // beside Qt's data folder (/usr/share/qt6keychain beside /usr/share/qt6);
    // the program's are built into it.
    Install(application, locale, QStringLiteral("qtbase"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    Install(application, locale, QStringLiteral("qtkeychain"),
            QLibraryInfo::path(QLibraryInfo::DataPath) +
                QStringLiteral("/../qt6keychain/translations"));
    Install(application, locale, QStringLiteral("gridmere"), QStringLiteral(":/i18n"));
}
