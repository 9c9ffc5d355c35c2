// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecentFiles.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

namespace {

// Keeps a list of paths in memory and mirrors it in an INI file and a menu. Add, Remove and Clear
// change the list and then go through Store, which writes it and rebuilds the menu; Load goes the
// other way, from file to list to menu. The constructor builds the menu from a still empty list,
// so stored paths appear once Load has run. A change made before that replaces the stored list
// with the one in memory.
const QString Key = QStringLiteral("RecentFiles");

} // namespace

RecentFiles::RecentFiles(QMenu& menu, const QString& settingsPath, QObject* parent)
    : QObject(parent), Menu(menu), SettingsPath(settingsPath) {
    Menu.setObjectName(QStringLiteral("OpenRecent1"));
    Rebuild();
}

void RecentFiles::Load() {
    const QSettings settings(SettingsPath, QSettings::IniFormat);
    List.clear();
    // The file may have been edited by hand: empty entries and repeats are dropped, the first of
    // equal paths keeps its place, and paths beyond Capacity are ignored.
    for (const QString& path : settings.value(Key).toStringList())
        if (!path.isEmpty() && !List.contains(path) && List.size() < Capacity)
            List << path;
    Rebuild();
}

void RecentFiles::Add(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // Removing the path first moves a reopened file to the top instead of listing it twice.
    List.removeAll(absolute);
    List.prepend(absolute);
    while (List.size() > Capacity)
        List.removeLast();
    Store();
}

// Compares the text exactly, so path must be in the absolute form that Add stored.
void RecentFiles::Remove(const QString& path) {
    List.removeAll(path);
    Store();
}

void RecentFiles::Clear() {
    List.clear();
    Store();
}

void RecentFiles::Store() {
    QSettings settings(SettingsPath, QSettings::IniFormat);
    settings.setValue(Key, List);
    Rebuild();
}

void RecentFiles::Rebuild() {
    // An item may be the one whose signal is running: it goes once it ends.
    for (QAction* old : Menu.actions()) {
        Menu.removeAction(old);
        old->deleteLater();
    }
    for (int index = 0; index < List.size(); ++index) {
        const QString path = List[index];
        // Numbered for the keyboard; "&" in a name is shown, not a mnemonic.
        QString shown = QDir::toNativeSeparators(path);
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* item = Menu.addAction(QStringLiteral("&%1 %2").arg(index + 1).arg(shown));
        // The path is captured by value, so the item still names its file after the list has
        // changed.
        connect(item, &QAction::triggered, this, [this, path] { emit OpenRequested(path); });
    }
    if (!List.isEmpty())
        Menu.addSeparator();
    QAction* clear = Menu.addAction(tr("&Clear List"));
    clear->setObjectName(QStringLiteral("ClearRecent1"));
    clear->setEnabled(!List.isEmpty());
    connect(clear, &QAction::triggered, this, &RecentFiles::Clear);
}
